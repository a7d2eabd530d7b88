// ocean labels and ocean print: the label texts of an ocean declaration, and
// its multimodal dangerous goods form with the emergency response forms as
// PDF files or on a printer, through the same print run as the window; the
// output options and the questions are answered by options.

#include "cli/commands/command.h"
#include "cli/commands/ocean_cli.h"
#include "cli/commands/print_options.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/data/documents_folder.h"
#include "core/ocean/ocean_labels.h"
#include "core/printing/ocean_print_run.h"
#include "output/report_system.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

int runOceanLabels(CliContext& context)
{
    requireNoWords(context, "ocean labels");
    requireKnownOptions(context, "ocean labels", {QStringLiteral("dec")});
    requireOceanRights(context, false);
    std::unique_ptr<ocean::OceanDeclaration> declaration = openOceanDeclaration(context);
    const declaration::LabelJob job = ocean::OceanLabelItems(*declaration);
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

int runOceanPrint(CliContext& context)
{
    requireNoWords(context, "ocean print");
    requireKnownOptions(context, "ocean print",
                        {"dec", "pdf", "printer", "only", "declaration", "erf", "copies", "erf-copies", "booking-copy", "hatching",
                         "date", "signatory-mismatch", "missing-signatory", "missing-data", "create-folder", "overwrite"});
    requireOceanRights(context, false);
    const QString only = context.args().option(QStringLiteral("only")).trimmed().toLower();
    if (!only.isEmpty() && only != QLatin1String("erf"))
        throw UsageError(QStringLiteral("--only takes erf."));
    const printing::ReportSetup reports = output::MakeReportSetup(output::FindReportProject(context.user().ReportFileName));
    if (!reports.createEngine)
        throw DatabaseError(QStringLiteral("The report project \"%1\" was not found.").arg(context.user().ReportFileName));
    std::unique_ptr<ocean::OceanDeclaration> declaration = openOceanDeclaration(context);
    OptionPrintDialogs dialogs(context, "ocean print");
    const printing::PrintServices services{dialogs, reports.createEngine, reports.pictureFolder, data::DocumentsFolder(),
                                         QDate::currentDate()};
    const printing::PrintResult result = only.isEmpty() ? printing::PrintOceanDeclaration(*declaration, services)
                                                        : printing::PrintOceanEmergencyForms(*declaration, services);
    reportPrintResult(context, result, declaration->id());
    return 0;
}

} // namespace vantrel::cli
