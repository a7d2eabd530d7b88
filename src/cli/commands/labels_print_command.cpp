// labels print: the automatic label runs of a declaration on the label
// printer (a CUPS queue) or into a folder of PNG files, as the main window's
// label commands print them. Prints one line per label job: the job text
// (its name and number of copies).

#include "cli/commands/command.h"
#include "cli/commands/declaration_cli.h"
#include "cli/commands/labels_cli.h"
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"
#include "core/data/settings_store.h"
#include "core/labels/label_destination.h"
#include "core/labels/label_runs.h"
#include "core/printing/printed_copies.h"
#include "label_output/label_station.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

namespace {

// Gives --printer or --png, never both. Without either, the domain setting decides, and a setting
// that names no destination is a UsageError.
labels::LabelDestination destinationOf(CliContext& context)
{
    const std::optional<QString> printer = textOption(context, "printer");
    const std::optional<QString> png = textOption(context, "png");
    if (printer && png)
        throw UsageError(QStringLiteral("Give --printer QUEUE or --png DIR, not both."));
    if (printer) {
        if (printer->trimmed().isEmpty())
            throw UsageError(QStringLiteral("--printer needs the name of a printer queue."));
        return labels::LabelDestination::queue(printer->trimmed());
    }
    if (png) {
        if (png->trimmed().isEmpty())
            throw UsageError(QStringLiteral("--png needs a folder."));
        // The PNG folder is passed untrimmed, unlike the queue name.
        return labels::LabelDestination::pngFolder(*png);
    }
    const labels::LabelDestination fromSetting = labels::labelDestinationFromSetting(
        data::GetDomainSetting(context.dataModule().CustDB(), labels::kLabelPrinterSetting));
    if (fromSetting.kind == labels::LabelDestination::Kind::None)
        throw UsageError(QStringLiteral("No label printer: give --printer QUEUE or --png DIR, or store the domain "
                                        "setting \"%1\".").arg(labels::kLabelPrinterSetting));
    return fromSetting;
}

} // namespace

int runLabelsPrint(CliContext& context)
{
    requireNoWords(context, "labels print");
    requireKnownOptions(context, "labels print", {"dec", "mode", "run", "printer", "png"});
    const QString mode = context.args().option(QStringLiteral("mode")).trimmed().toLower();
    // Without --run, separate runs are printed.
    const QString run = context.args().has(QStringLiteral("run"))
        ? context.args().option(QStringLiteral("run")).trimmed().toLower() : QStringLiteral("separate");
    if (mode != QLatin1String("air") && mode != QLatin1String("ocean") && mode != QLatin1String("road"))
        throw UsageError(QStringLiteral("--mode takes air, ocean or road."));
    if (run != QLatin1String("separate") && run != QLatin1String("combined") && run != QLatin1String("overpacks"))
        throw UsageError(QStringLiteral("--run takes separate, combined or overpacks."));
    // This is checked before anything is read or printed.
    if (run == QLatin1String("overpacks") && mode != QLatin1String("air"))
        throw UsageError(QStringLiteral("--run overpacks is for air declarations (only they have overpacks)."));

    // readLabelJob checks --mode again and requires the rights to read that mode.
    const CliLabelJob read = readLabelJob(context);
    const declaration::LabelJob& job = read.job;
    const std::vector<labels::LabelItem>& overpackItems = read.overpackItems;

    const labels::LabelStation station(destinationOf(context));
    // The environment gets the context's prompter and the labels to archive for the declaration
    // read.
    const labels::LabelEnvironment env =
        station.environment(context.prompter(), printing::ArchiveLabelsOf(*read.declaration, job));
    labels::LabelRunReport report;
    if (run == QLatin1String("overpacks")) {
        // The overpacks run prints only the overpack items, as one SmallOverpack run between
        // shipper and consignee.
        report = labels::PrintLabelRun(env, job.shipper, job.consignee, 0, labels::LabelRunKind::SmallOverpack,
                                       overpackItems);
    } else {
        // "combined" sets the combined flag. Only air passes its overpack items, and the other
        // modes pass nullptr.
        report = labels::AutoPrintLabels(env, job, run == QLatin1String("combined"),
                                         mode == QLatin1String("air") ? &overpackItems : nullptr);
    }

    // JSON reports whether the run completed, the label count, and each printed label with its
    // template, job text, copies and hazard label.
    if (context.args().json) {
        QJsonArray printed;
        for (const labels::PrintedLabel& label : report.printed)
            printed.append(QJsonObject{{QStringLiteral("Template"), label.templateFile},
                                       {QStringLiteral("Job"), label.jobText},
                                       {QStringLiteral("Copies"), label.copies},
                                       {QStringLiteral("HazardLabel"), label.hazardLabel}});
        context.printJson(QJsonObject{{QStringLiteral("Completed"), report.completed},
                                      {QStringLiteral("Labels"), report.labelCount()},
                                      {QStringLiteral("Printed"), printed}});
    } else {
        for (const labels::PrintedLabel& label : report.printed)
            context.out() << label.jobText << '\n';
    }
    // None gives 0 and Refused gives 1. A missing template or a failed printer gives 4, as any
    // other stop would.
    switch (report.stop) {
    case labels::LabelRunStop::None:
        return 0;
    case labels::LabelRunStop::Refused:
        return 1;
    case labels::LabelRunStop::TemplateMissing:
    case labels::LabelRunStop::PrinterFailed:
        break;
    }
    return 4;
}

} // namespace vantrel::cli
