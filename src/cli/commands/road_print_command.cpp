// road totals, labels and print: the totals a bill of lading prints, the
// label texts of its lines, and the bill of lading with its emergency
// response forms as PDF files or on a printer, through the same print run as
// the window; the totals, the output options and the questions are answered
// by options. The bill of lading goes through the check of "road check"
// first: its findings go to standard error, and an error refuses the run
// unless --force yes --reason TEXT.

#include "cli/commands/check_findings.h"
#include "cli/commands/command.h"
#include "cli/commands/print_options.h"
#include "cli/commands/road_cli.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/road/road_print_run.h"
#include "core/road/road_labels.h"


namespace vantrel::cli {

namespace {

void checkRoadBeforePrinting(CliContext& context, road::RoadDeclaration& declaration)
{
    checkBeforePrinting(context, declaration, QStringLiteral("Bill of lading %1").arg(declaration.id()));
}

} // namespace

int runRoadTotals(CliContext& context)
{
    requireNoWords(context, "road totals");
    requireKnownOptions(context, "road totals", {QStringLiteral("dec")});
    requireRoadRights(context, false);
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    const printing::TotalsTexts totals =
        printing::RoadTotalsOf(printing::RoadShipDecData(declaration->customer(), declaration->id()));
    if (context.args().json)
        context.printJson(QJsonObject{{QStringLiteral("packages"), totals.packages}, {QStringLiteral("weight"), totals.weight}});
    else
        context.out() << totals.packages << '\n' << totals.weight << '\n';
    return 0;
}

int runRoadLabels(CliContext& context)
{
    requireNoWords(context, "road labels");
    requireKnownOptions(context, "road labels", {QStringLiteral("dec")});
    requireRoadRights(context, false);
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    printLabelJob(context, road::RoadLabelItems(*declaration));
    return 0;
}

int runRoadPrint(CliContext& context)
{
    requireNoWords(context, "road print");
    requireKnownOptions(context, "road print",
                        {"dec", "pdf", "printer", "only", "declaration", "erf", "copies", "erf-copies", "total-packages",
                         "total-weight", "date", "signatory-mismatch", "create-folder", "overwrite", "force", "reason",
                         "values-not-printed"});
    requireRoadRights(context, false);
    const QString only = onlyOption(context, {QStringLiteral("erf")});
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    if (only.isEmpty())
        checkRoadBeforePrinting(context, *declaration);
    runPrintCommand(context, "road print", declaration->id(), [&](const printing::PrintServices& services) {
        return only.isEmpty() ? printing::PrintRoadDeclaration(*declaration, services) : printing::PrintRoadEmergencyForms(*declaration, services);
    });
    return 0;
}

} // namespace vantrel::cli
