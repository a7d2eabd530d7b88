// air check: what an airline's acceptance clerk would reject (error) or
// query (warning) on an air declaration, through the same check the window
// runs before printing. One finding a line on standard output, or JSON;
// "no findings" on standard error when there are none. Ends with 1 when a
// finding is an error.

#include "core/air/air_declaration.h"
#include "cli/support/cli_context.h"
#include "cli/commands/air_cli.h"
#include "cli/commands/check_findings.h"
#include "cli/commands/command.h"

namespace vantrel::cli {

int runAirCheck(CliContext& context)
{
    requireKnownOptions(context, "air check", {QStringLiteral("dec")});
    requireAirRights(context, false);
    const std::unique_ptr<air::AirDeclaration> declaration = openDeclaration(context);
    return printFindings(context, declaration->CheckBeforePrinting());
}

} // namespace vantrel::cli
