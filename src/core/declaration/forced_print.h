#pragma once
// Printing a declaration whose check before printing found errors. Only a
// user who may sign declarations of the mode may pass them, and only with a
// reason; the pass goes into the declaration's history with the user, the
// time, the reason and what the check found. The window's "Print Anyway"
// and the command line's --force yes --reason TEXT both come here.

#include "core/declaration/findings.h"

#include <QString>

#include <vector>

namespace vantrel::security {
struct LogonUser;
}

namespace vantrel::declaration {

class Declaration;
struct DeclarationKind;

// Whether the user may print a declaration of the kind despite errors of its check.
bool mayPrintDespiteErrors(const DeclarationKind& kind, const security::LogonUser& user);

// Why the user may not pass errors: "The user CLERK may not print a
// declaration with errors: ...". Empty when they may.
QString printDespiteErrorsRefusal(const DeclarationKind& kind, const security::LogonUser& user);

// The gate before a print, after the check: returns when the print may go
// ahead. With no errors, nothing happens. With errors and `force`, the user
// must have the kind's signer permission (AccessError) and give a reason
// that is not blank (RuleError); the pass is recorded in the history of the
// stored declaration (DatabaseError when it cannot be: then nothing prints).
// With errors and no force: RuleError(refusal).
void passCheckBeforePrinting(Declaration& declaration, const std::vector<Finding>& findings, bool force,
                             const QString& reason, const QString& refusal);

} // namespace vantrel::declaration
