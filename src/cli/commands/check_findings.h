#pragma once
// What the check commands and the checks before printing of every mode
// share: a mode's findings (each with its level, line and message) on
// standard output or as JSON, and the refusal of a print whose check found
// an error. A mode gives its findings and how it words them.

#include "cli/support/cli_context.h"
#include "core/base/errors.h"

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace vantrel::cli {

// One finding a line on standard output ("no findings" on standard error
// when there are none), or with --json {"findings": [{level, line,
// message}]}. Returns the command's exit code: 1 when a finding is an error.
template <class Finding, class LevelName, class Text>
int printFindings(CliContext& context, const std::vector<Finding>& findings, LevelName levelName, Text text, bool hasErrors)
{
    if (context.args().json) {
        QJsonArray array;
        for (const Finding& finding : findings)
            array.append(QJsonObject{{QStringLiteral("level"), levelName(finding.level)},
                                     {QStringLiteral("line"), finding.line},
                                     {QStringLiteral("message"), finding.message}});
        context.printJson(QJsonObject{{QStringLiteral("findings"), array}});
    } else {
        for (const Finding& finding : findings)
            context.out() << text(finding) << '\n';
        if (findings.empty())
            context.err() << "no findings\n";
    }
    return hasErrors ? 1 : 0;
}

// The check before printing: the findings on standard error; refuses the
// run with `refusal` when `refused` (an error the user did not override
// with --force yes).
template <class Finding, class Text>
void refuseFindingsBeforePrinting(CliContext& context, const std::vector<Finding>& findings, Text text, bool refused,
                                  const QString& refusal)
{
    for (const Finding& finding : findings)
        context.err() << text(finding) << '\n';
    if (refused)
        throw RuleError(refusal);
}

} // namespace vantrel::cli
