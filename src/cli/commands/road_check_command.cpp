// road check: what the print of a road declaration would refuse or ask about,
// and what a carrier would turn the load down for, through the check the
// window shows beside the lines. One finding a line on standard output, or
// JSON; "no findings" on standard error when there are none. Ends with 1
// when a finding is an error. A line whose liquid or solid state decides a
// pair gets a note on standard error naming the option that answers it.

#include "cli/commands/check_findings.h"
#include "cli/commands/command.h"
#include "cli/commands/road_cli.h"
#include "cli/support/cli_context.h"
#include "core/road/road_check.h"
#include "core/road/road_declaration.h"

namespace vantrel::cli {

int runRoadCheck(CliContext& context)
{
    requireNoWords(context, "road check");
    requireKnownOptions(context, "road check", {QStringLiteral("dec")});
    requireRoadRights(context, false);
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    const int code = printFindings(context, declaration->CheckBeforePrinting());
    // A line whose state decides a pair is answered with road set-line --state.
    for (int lineNo : road::LinesToAskForState(road::SummarizeLoad(*declaration).segregation))
        context.err() << "note: say whether line " << lineNo << " is a liquid or a solid with road set-line --dec "
                      << declaration->id() << " --line " << lineNo << " --state liquid|solid\n";
    return code;
}

} // namespace vantrel::cli
