// road totals, labels and print: the totals a bill of lading prints, the
// label texts of its lines, and the bill of lading with its emergency
// response forms as PDF files or on a printer, through the same print run as
// the window; the totals, the output options and the questions are answered
// by options.

#include "cli/commands/command.h"
#include "cli/commands/print_options.h"
#include "cli/commands/road_cli.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/data/documents_folder.h"
#include "core/printing/road_print_run.h"
#include "core/road/road_labels.h"
#include "output/report_system.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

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
    const declaration::LabelJob job = road::RoadLabelItems(*declaration);
    if (context.args().json) {
        QJsonArray items;
        for (const declaration::LabelItem& item : job.items)
            items.append(QJsonObject{{QStringLiteral("Text"), item.text}, {QStringLiteral("LabelCount"), item.props.LabelCount()}});
        context.printJson(QJsonObject{{QStringLiteral("Shipper"), job.shipper},
                                      {QStringLiteral("Consignee"), job.consignee},
                                      {QStringLiteral("Items"), items}});
        return 0;
    }
    QTextStream& out = context.out();
    out << "Labels: " << job.items.size() << '\n';
    int number = 0;
    for (const declaration::LabelItem& item : job.items)
        out << ++number << ": " << item.text << "   LabelCount=" << item.props.LabelCount() << '\n';
    return 0;
}

int runRoadPrint(CliContext& context)
{
    requireNoWords(context, "road print");
    requireKnownOptions(context, "road print",
                        {"dec", "pdf", "printer", "only", "declaration", "erf", "copies", "erf-copies", "total-packages",
                         "total-weight", "date", "signatory-mismatch", "create-folder", "overwrite"});
    requireRoadRights(context, false);
    const QString only = context.args().option(QStringLiteral("only")).trimmed().toLower();
    if (!only.isEmpty() && only != QLatin1String("erf"))
        throw UsageError(QStringLiteral("--only takes erf."));
    const printing::ReportSetup reports = output::MakeReportSetup(output::FindReportProject(context.user().ReportFileName));
    if (!reports.createEngine)
        throw DatabaseError(QStringLiteral("The report project \"%1\" was not found.").arg(context.user().ReportFileName));
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    OptionPrintDialogs dialogs(context, "road print");
    const printing::PrintServices services{dialogs, reports.createEngine, reports.pictureFolder, data::DocumentsFolder(),
                                         QDate::currentDate()};
    const printing::PrintResult result = only.isEmpty() ? printing::PrintRoadDeclaration(*declaration, services)
                                                        : printing::PrintRoadEmergencyForms(*declaration, services);
    reportPrintResult(context, result, declaration->id());
    return 0;
}

} // namespace vantrel::cli
