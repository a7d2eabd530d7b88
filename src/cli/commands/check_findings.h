#pragma once
// What the check commands and the checks before printing of every mode
// share: the findings of a declaration's check on standard output or as
// JSON, and the gate of a print whose check found an error.

#include "cli/support/cli_context.h"
#include "core/declaration/findings.h"
#include "core/declaration/shared_checks.h"

#include <vector>

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::cli {

// One finding a line on standard output ("no findings" on standard error
// when there are none), or with --json {"findings": [{level, line,
// message}]}. Returns the command's exit code: 1 when a finding is an error.
int printFindings(CliContext& context, const std::vector<declaration::Finding>& findings);

// The options a print command takes for its check.
inline const QStringList kCheckBeforePrintingOptions = {QStringLiteral("force"), QStringLiteral("reason")};

// The check before printing: the findings on standard error; an error
// refuses the run unless --force yes with --reason TEXT from a user who may
// sign the mode's declarations, which is recorded in the declaration's
// history. `what` names the document in the refusal ("Declaration 12",
// "Bill of lading 12").
void checkBeforePrinting(CliContext& context, declaration::Declaration& declaration, const QString& what,
                         const declaration::CheckOptions& options = {});

} // namespace vantrel::cli
