// air check: what an airline's acceptance clerk would reject (error) or
// query (warning) on an air declaration, through the same check the window
// runs before printing. One finding a line on standard output, or JSON;
// "no findings" on standard error when there are none. Ends with 1 when a
// finding is an error.

#include "core/air/acceptance_check.h"
#include "cli/support/cli_context.h"
#include "cli/commands/air_cli.h"
#include "cli/commands/command.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

int runAirCheck(CliContext& context)
{
    requireKnownOptions(context, "air check", {QStringLiteral("dec")});
    requireAirRights(context, false);
    const std::unique_ptr<air::AirDeclaration> declaration = openDeclaration(context);
    const std::vector<air::Finding> findings = air::acceptanceFindings(*declaration);
    if (context.args().json) {
        QJsonArray array;
        for (const air::Finding& finding : findings)
            array.append(QJsonObject{{QStringLiteral("level"), air::levelName(finding.level)},
                                     {QStringLiteral("line"), finding.line},
                                     {QStringLiteral("message"), finding.message}});
        context.printJson(QJsonObject{{QStringLiteral("findings"), array}});
    } else {
        for (const air::Finding& finding : findings)
            context.out() << air::findingText(finding) << '\n';
        if (findings.empty())
            context.err() << "no findings\n";
    }
    return air::hasErrors(findings) ? 1 : 0;
}

} // namespace vantrel::cli
