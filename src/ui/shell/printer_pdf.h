#pragma once
// "Print to File (PDF)" of a print dialog: the program writes the PDF itself
// (data::OutputFile: owner-only, never through a link or into a FIFO or a
// device, all or nothing) instead of letting the printer open the file with
// the umask's permissions.

#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace vantrel::ui {

// When the printer is about to write a PDF file, paints the pages on a PDF
// of the same page layout and puts it in the printer's file, and returns
// true: nothing is then painted on the printer. False for a real printer
// and for a preview's pages: paint on the printer as usual. Throws Error
// when the file cannot be written.
bool paintPrinterPdf(QPrinter& printer, const std::function<void(QPagedPaintDevice&)>& paint);

} // namespace vantrel::ui
