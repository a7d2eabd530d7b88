/*
 * Paints a waybill printout and sends it to a PDF file or a printer, both on a Letter page with
 * zero margins. PaintFedExForm does the drawing: an optional outline of the form's boxes, then
 * each placed text at the size and line breaks fitting gave it. WriteFedExFormPdf and
 * PrintFedExFormOnPrinter call the settings' margin getters before any output is opened and then
 * paint. FedExFormOutput picks the destination from its file name, which is empty for the printer.
 * PrintedCopy gives back the PDF bytes, rendering to a temporary file first when the destination
 * is the printer.
 */
#include "output/fedex/fedex_form_output.h"

#include "core/base/errors.h"
#include "core/data/output_file.h"
#include "output/fedex/fedex_form_font.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>

namespace vantrel::output {

namespace {

const QString kJobTitle = QStringLiteral("FedEx Air Waybill");

QPageLayout letterPage()
{
    // Zero margins make the page origin the paper's edge, so form positions plus the settings'
    // margins are measured from the edge.
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void paintOutline(QPainter& painter, int dpi, const fedex::FormPrintout& printout)
{
    painter.save();
    // The outline is drawn shifted by the outline offsets, which are given in inches and
    // multiplied by the resolution.
    painter.translate(fedex::kOutlineLeftShift * dpi, fedex::kOutlineTopShift * dpi);
    // The pen is dpi/150 pixels wide but never thinner than one pixel: 2 pixels at 300 dpi, 1
    // pixel below 300 dpi.
    painter.setPen(QPen(QColor(185, 195, 210), std::max(1, dpi / 150)));
    painter.setBrush(Qt::NoBrush);
    QFont caption(QStringLiteral("DejaVu Sans"));
    caption.setPointSizeF(5.5);
    painter.setFont(caption);
    for (const fedex::OutlineBox& box : printout.outline) {
        const QRectF rect(box.left * dpi, box.top * dpi, box.width * dpi, box.height * dpi);
        painter.drawRect(rect);
        if (!box.caption.isEmpty()) {
            // Captions use a darker pen; the box pen is set again after each caption so the next
            // rectangle keeps its colour.
            painter.setPen(QColor(150, 160, 180));
            // In the box's top right corner, where the form's own values leave room.
            painter.drawText(rect.adjusted(0, dpi * 0.01, -dpi * 0.04, 0), Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip,
                             box.caption);
            painter.setPen(QPen(QColor(185, 195, 210), std::max(1, dpi / 150)));
        }
    }
    // Undoes the translation, pen, brush and font, so the texts below are painted without the
    // outline's shift.
    painter.restore();
}

} // namespace

void PaintFedExForm(QPainter& painter, int dotsPerInch, const fedex::FormPrintout& printout,
                    const fedex::FormPrintSettings& settings, bool outline)
{
    const double left = settings.leftInches();
    const double top = settings.topInches();
    if (outline)
        paintOutline(painter, dotsPerInch, printout);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const fedex::PlacedText& text : printout.texts) {
        // The device pixel comes from the text's form position, the left or top margin and the
        // resolution.
        const int x = fedex::DevicePosition(text.left, left, dotsPerInch);
        const int y = fedex::DevicePosition(text.top, top, dotsPerInch);
        // Fitting gave the text its size and lines; an "X" prints at the chosen size.
        const double points = text.points > 0 ? text.points : settings.fontSize;
        // A text fitting left unbroken prints as one line of its raw text.
        const QStringList lines = text.lines.isEmpty() ? QStringList{text.text} : text.lines;
        const QFont font = FedExFormFont(settings.font, points);
        // One spacing for all lines: the larger of the font's height and the height of every line
        // joined and laid out together, so a line printed in a taller fallback font spaces the
        // whole text evenly.
        const double lineHeight = std::max(QFontMetricsF(font, painter.device()).height(),
                                           FedExTextLine(lines.join(QLatin1Char(' ')), font, painter.device())->lineAt(0).height());
        for (qsizetype i = 0; i < lines.size(); ++i)
            FedExTextLine(lines.at(i), font, painter.device())->draw(&painter, QPointF(x, y + i * lineHeight));
    }
}

void WriteFedExFormPdf(const QString& file, const fedex::FormPrintout& printout,
                       const fedex::FormPrintSettings& settings, bool outline)
{
    if (file.trimmed().isEmpty())
        throw UsageError(QStringLiteral("The FedEx air waybill cannot be written: no PDF file was named."));
    // The margins are checked before the file is touched.
    settings.leftInches();
    settings.topInches();
    // The waybill may carry a credit card number: an owner-only file, never
    // written through a link (data::OutputFile).
    data::OutputFile out(file);
    {
        QPdfWriter writer(&out.device());
        writer.setResolution(300);
        writer.setTitle(kJobTitle);
        writer.setCreator(QStringLiteral("Vantrel"));
        writer.setPageLayout(letterPage());
        QPainter painter(&writer);
        try {
            PaintFedExForm(painter, writer.resolution(), printout, settings, outline);
        } catch (...) {
            painter.end();
            throw;
        }
    }
    out.commit();
}

void PrintFedExFormOnPrinter(const fedex::FormPrintout& printout, const fedex::FormPrintSettings& settings)
{
    // Called for their checks, before any printer is looked up.
    settings.leftInches();
    settings.topInches();
    const QPrinterInfo info =
        settings.printer.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(settings.printer);
    if (info.isNull())
        throw Error(settings.printer.isEmpty()
                        ? QStringLiteral("No printer is set up on this computer.")
                        : QStringLiteral("The printer %1 is not set up on this computer.").arg(settings.printer));
    // HighResolution makes printer.resolution() the device's own resolution, and the positions are
    // computed at it.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(letterPage());
    printer.setDocName(kJobTitle);
    QPainter painter;
    // If the printer refuses to start, an Error is thrown and nothing is painted.
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("The printer %1 cannot print the FedEx air waybill.").arg(info.printerName()));
    // The pre-printed form never gets the outline, whatever m_outline says.
    PaintFedExForm(painter, printer.resolution(), printout, settings, false);
    painter.end();
}

void FedExFormOutput::PrintForm(const fedex::FormPrintout& printout, const fedex::FormPrintSettings& settings)
{
    // An empty file name means the printer.
    if (m_file.isEmpty())
        PrintFedExFormOnPrinter(printout, settings);
    else
        WriteFedExFormPdf(m_file, printout, settings, m_outline);
}

QByteArray FedExFormOutput::PrintedCopy(const fedex::FormPrintout& printout, const fedex::FormPrintSettings& settings)
{
    QString file = m_file;
    // The temporary directory and the PDF in it are removed when this method returns; the bytes
    // have already been read by then.
    QTemporaryDir rendered;
    if (file.isEmpty()) {
        // What the printer received, as the PDF of the same form.
        if (!rendered.isValid())
            return {};
        file = rendered.filePath(QStringLiteral("FedEx Air Waybill.pdf"));
        // Rendered without the outline, as the printer receives it.
        WriteFedExFormPdf(file, printout, settings, false);
    }
    QFile pdf(file);
    // A file that cannot be opened yields an empty array, not an exception.
    return pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
}

QString FedExFormOutput::Destination(const fedex::FormPrintSettings& settings) const
{
    // A file destination is shown as its absolute path with the platform's separators.
    if (!m_file.isEmpty())
        return QStringLiteral("file ") + QDir::toNativeSeparators(QFileInfo(m_file).absoluteFilePath());
    return QStringLiteral("printer ") + (settings.printer.isEmpty() ? QStringLiteral("(the default printer)") : settings.printer);
}

} // namespace vantrel::output
