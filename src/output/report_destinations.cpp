#include "report_destinations.h"

#include "report_renderer.h"
#include "shell/errors.h"

#include <QApplication>
#include <QDir>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTimer>

namespace vantrel::output {

int WritePdf(const QString& file, const RunSettings& settings, const ReportDef& report, const FieldSource& fields,
             const ElementStates& states)
{
    if (file.trimmed().isEmpty())
        throw UsageError(QStringLiteral("The report %1 cannot be written: no PDF file was named.").arg(report.name));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("The PDF file %1 cannot be written: %2").arg(QDir::toNativeSeparators(file), out.errorString()));
    int pages = 0;
    {
        QPdfWriter writer(&out);
        writer.setResolution(300);
        writer.setTitle(settings.title);
        writer.setCreator(QStringLiteral("Vantrel"));
        writer.setPageLayout(PaperLayout(report.page));
        try {
            pages = RenderReport(writer, report, fields, states);
        } catch (...) {
            out.cancelWriting();
            throw;
        }
    }
    if (!out.commit())
        throw Error(QStringLiteral("The PDF file %1 cannot be written: %2").arg(QDir::toNativeSeparators(file), out.errorString()));
    return pages;
}

namespace {

void setUp(QPrinter& printer, const RunSettings& settings, const ReportDef& report)
{
    printer.setFullPage(true);
    printer.setPageLayout(PaperLayout(report.page));
    printer.setDocName(settings.title);
    printer.setCopyCount(std::max(1, settings.copies));
}

} // namespace

bool PrintReport(const RunSettings& settings, const ReportDef& report, const FieldSource& fields, const ElementStates& states)
{
    const QPrinterInfo info = settings.printer.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(settings.printer);
    if (info.isNull())
        throw Error(settings.printer.isEmpty() ? QStringLiteral("No printer is set up on this computer.")
                                               : QStringLiteral("The printer %1 is not set up on this computer.").arg(settings.printer));
    QPrinter printer(info, QPrinter::HighResolution);
    setUp(printer, settings, report);
    RenderReport(printer, report, fields, states);
    return true;
}

bool PreviewReport(const RunSettings& settings, const ReportDef& report, const FieldSource& fields, const ElementStates& states)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw UsageError(QStringLiteral("The print preview is only shown by the windowed program; print to a PDF file instead."));
    QPrinter printer(QPrinter::HighResolution);
    if (!settings.printer.isEmpty())
        printer.setPrinterName(settings.printer);
    setUp(printer, settings, report);
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(settings.title);
    dialog.resize(810, 1100);
    dialog.move(10, 10);
    QString failure;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        try {
            RenderReport(*target, report, fields, states);
        } catch (const Error& error) {
            failure = error.message();
        }
    });
    // Opens at 90 %, once the dialog has set its own fitting.
    const auto zoom = [&dialog] {
        if (QPrintPreviewWidget* preview = dialog.findChild<QPrintPreviewWidget*>()) {
            preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
            preview->setZoomFactor(0.9);
        }
    };
    zoom();
    QTimer::singleShot(0, &dialog, zoom);
    const int result = dialog.exec();
    Q_UNUSED(result);
    if (!failure.isEmpty())
        throw Error(failure);
    // Closing the preview is its normal end, printed from or not: the run
    // goes on with the next document.
    return true;
}

} // namespace vantrel::output
