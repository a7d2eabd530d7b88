#pragma once
// The commands every mode runs the same way on the declaration it opened
// from --dec: clone, delete and delete-lines. A mode's command checks its
// rights, opens its declaration and hands it here.

#include <vector>

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::cli {

class CliContext;

// Copies the declaration and prints the copy's ID; RuleError when the clone did not proceed.
void cloneDeclaration(CliContext& context, declaration::Declaration& declaration);
// Deletes it (after the question --confirm answers) and prints its ID.
void deleteDeclaration(CliContext& context, declaration::Declaration& declaration);
// Deletes the lines of --lines (every one must exist) and prints their sort orders.
void deleteDeclarationLines(CliContext& context, declaration::Declaration& declaration);

} // namespace vantrel::cli
