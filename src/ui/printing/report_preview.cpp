#include "ui/printing/report_preview.h"

#include "core/base/errors.h"
#include "output/report_renderer.h"
#include "ui/shell/printer_pdf.h"
#include "ui/shell/window_fit.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

namespace vantrel::ui {

bool PreviewReport(const output::RunSettings& settings, const output::ReportDef& report,
                   const output::FieldSource& fields, const output::ElementStates& states)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!settings.printer.isEmpty())
        printer.setPrinterName(settings.printer);
    output::SetUpPrinter(printer, settings, report);
    // The window names the document it shows (an emergency response form,
    // the TSCA certification, ...), not the run it belongs to; so does a
    // job printed from it.
    const QString caption = fields.Title(settings.title);
    printer.setDocName(caption);
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(caption);
    placeToFit(&dialog, QSize(810, 1100), QPoint(10, 10));
    QString failure;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        try {
            const auto render = [&](QPagedPaintDevice& device) {
                output::RenderReport(device, report, fields, states, settings.GeometryOf(report));
            };
            if (!paintPrinterPdf(*target, render))
                render(*target);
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
    dialog.exec();
    if (!failure.isEmpty())
        throw Error(failure);
    // Closing the preview is its normal end, printed from or not: the run
    // goes on with the next document.
    return true;
}

} // namespace vantrel::ui
