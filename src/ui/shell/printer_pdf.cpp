#include "ui/shell/printer_pdf.h"

#include "core/data/output_file.h"

#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrinter>

namespace vantrel::ui {

bool paintPrinterPdf(QPrinter& printer, const std::function<void(QPagedPaintDevice&)>& paint)
{
    // A preview paints its pages through a picture engine, also when the
    // printer is set to a file.
    const QPaintEngine* engine = printer.paintEngine();
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty() || !engine
        || engine->type() != QPaintEngine::Pdf)
        return false;
    data::OutputFile out(printer.outputFileName());
    {
        QPdfWriter writer(&out.device());
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(QStringLiteral("Vantrel"));
        paint(writer);
    }
    out.commit();
    return true;
}

} // namespace vantrel::ui
