// road check: what the print of a road declaration would refuse or ask about,
// and what a carrier would turn the load down for, through the check the
// window shows beside the lines. One finding a line on standard output, or
// JSON; "no findings" on standard error when there are none. Ends with 1
// when a finding is an error.

#include "cli/commands/check_findings.h"
#include "cli/commands/command.h"
#include "cli/commands/road_cli.h"
#include "cli/support/cli_context.h"
#include "core/road/road_declaration.h"

namespace vantrel::cli {

int runRoadCheck(CliContext& context)
{
    requireNoWords(context, "road check");
    requireKnownOptions(context, "road check", {QStringLiteral("dec")});
    requireRoadRights(context, false);
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    return printFindings(context, declaration->CheckBeforePrinting());
}

} // namespace vantrel::cli
