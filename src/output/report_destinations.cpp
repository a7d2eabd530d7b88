/*
 * Sends a report to one of three places, each building its page from settings.GeometryOf(report)
 * through PaperLayout and filling it with RenderReport. WritePdf renders into a file that is
 * replaced only at commit and returns the page count. CheckReport renders into a memory buffer
 * that is then dropped and keeps only the problems found. PrintReport renders on the named
 * printer, or the system's default when none is named.
 */
#include "output/report_destinations.h"

#include "output/report_renderer.h"
#include "core/base/errors.h"
#include "core/data/output_file.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vantrel::output {

int WritePdf(const QString& file, const RunSettings& settings, const ReportDef& report, const FieldSource& fields,
             const ElementStates& states)
{
    if (file.trimmed().isEmpty())
        throw UsageError(QStringLiteral("The report %1 cannot be written: no PDF file was named.").arg(report.name));
    data::OutputFile out(file);
    int pages = 0;
    {
        QPdfWriter writer(&out.device());
        writer.setResolution(300);
        // The PDF title comes from fields.Title applied to the run's title.
        writer.setTitle(fields.Title(settings.title));
        writer.setCreator(QStringLiteral("Vantrel"));
        const PageGeometry geometry = settings.GeometryOf(report);
        writer.setPageLayout(PaperLayout(geometry));
        pages = RenderReport(writer, report, fields, states, geometry);
    }
    out.commit();
    return pages;
}

QStringList CheckReport(const RunSettings& settings, const ReportDef& report, const FieldSource& fields,
                        const ElementStates& states)
{
    // The rendered PDF is thrown away with the buffer; only the problems list leaves this
    // function.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QStringList problems;
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    const PageGeometry geometry = settings.GeometryOf(report);
    writer.setPageLayout(PaperLayout(geometry));
    // Passing the problems list makes the render record what it cannot print instead of only
    // painting.
    RenderReport(writer, report, fields, states, geometry, &problems);
    return problems;
}

void SetUpPrinter(QPrinter& printer, const RunSettings& settings, const ReportDef& report)
{
    // The job keeps the run's title: the print queue shows it.
    printer.setFullPage(true);
    printer.setPageLayout(PaperLayout(settings.GeometryOf(report)));
    printer.setDocName(settings.title);
    // At least one copy, even if the settings carry zero or less.
    printer.setCopyCount(std::max(1, settings.copies));
}

bool PrintReport(const RunSettings& settings, const ReportDef& report, const FieldSource& fields, const ElementStates& states)
{
    // An empty printer name means the system's default printer.
    const QPrinterInfo info = settings.printer.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(settings.printer);
    if (info.isNull())
        throw Error(settings.printer.isEmpty() ? QStringLiteral("No printer is set up on this computer.")
                                               : QStringLiteral("The printer %1 is not set up on this computer.").arg(settings.printer));
    QPrinter printer(info, QPrinter::HighResolution);
    SetUpPrinter(printer, settings, report);
    // The page count from rendering is not passed on; a successful print always returns true.
    RenderReport(printer, report, fields, states, settings.GeometryOf(report));
    return true;
}

} // namespace vantrel::output
