/*
 * Writes the findings of a declaration's check and gates a print on them. printFindings reports
 * the findings and gives an exit code. checkBeforePrinting first checks the --force and --reason
 * pair. It then runs the declaration's own check, writes every finding to standard error, and
 * hands the findings with the force choice to passCheckBeforePrinting, which makes the final
 * decision.
 */
#include "cli/commands/check_findings.h"

#include "cli/support/option_values.h"
#include "core/base/errors.h"
#include "core/declaration/declaration.h"
#include "core/declaration/forced_print.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

// With --json every finding goes into one array, even when there are none. As text each finding
// gets a line of its own.
int printFindings(CliContext& context, const std::vector<declaration::Finding>& findings)
{
    if (context.args().json) {
        QJsonArray array;
        for (const declaration::Finding& finding : findings)
            array.append(QJsonObject{{QStringLiteral("level"), declaration::levelName(finding.level)},
                                     {QStringLiteral("line"), finding.line},
                                     {QStringLiteral("message"), finding.message}});
        context.printJson(QJsonObject{{QStringLiteral("findings"), array}});
    } else {
        for (const declaration::Finding& finding : findings)
            context.out() << declaration::findingText(finding) << '\n';
        if (findings.empty())
            context.err() << "no findings\n";
    }
    // Warnings alone give 0; a single error-level finding gives 1.
    return declaration::hasErrors(findings) ? 1 : 0;
}

void checkBeforePrinting(CliContext& context, declaration::Declaration& declaration, const QString& what,
                         const declaration::CheckOptions& options)
{
    const bool force = yesNoOption(context, QStringLiteral("force"), false);
    const std::optional<QString> reason = textOption(context, "reason");
    // A lone --reason is refused here, before the check even runs.
    if (reason && !force)
        throw UsageError(QStringLiteral("--reason goes with --force yes: it says why a declaration with errors is "
                                        "printed anyway."));
    const std::vector<declaration::Finding> findings = declaration.CheckBeforePrinting(options);
    for (const declaration::Finding& finding : findings)
        context.err() << declaration::findingText(finding) << '\n';
    // --force yes with no errors needs no reason; the empty string is then passed on.
    if (force && declaration::hasErrors(findings) && !reason)
        throw UsageError(QStringLiteral("%1 has errors: printing it anyway needs the reason, with --reason TEXT.")
                             .arg(what));
    // The refusal text is built in every case. Refusing or passing is left to
    // passCheckBeforePrinting.
    declaration::passCheckBeforePrinting(
        declaration, findings, force, reason.value_or(QString()),
        QStringLiteral("%1 has errors: correct them, or print anyway with --force yes --reason TEXT (a user who may "
                       "sign these declarations).")
            .arg(what));
}

} // namespace vantrel::cli
