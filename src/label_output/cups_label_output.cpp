#include "label_output/cups_label_output.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTransform>

#include <cups/cups.h>

namespace vantrel::labels {

namespace {

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

CupsLabelOutput::CupsLabelOutput(const QString& queue, LabelPictures pictures)
    : m_queue(queue), m_pictures(std::move(pictures))
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest)
        throw LabelPrinterError(QStringLiteral("The label printer \"%1\" is not known to the print server %2 (%3).")
                                    .arg(queue, QString::fromUtf8(cupsServer()), lastCupsError()));
    cupsFreeDests(1, dest);
}

QByteArray CupsLabelOutput::labelPdf(const LabelPrint& label, const QImage& image)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kLabelDpi);
    writer.setPageSize(QPageSize(QSizeF(label.label->tapeWidth, label.label->length), QPageSize::Millimeter,
                                 QStringLiteral("Label"), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(label.jobText);
    writer.setCreator(QStringLiteral("Vantrel"));
    QPainter painter(&writer);
    // The image reads left to right along the tape; on the page the tape runs down.
    const QImage turned = image.transformed(QTransform().rotate(90));
    painter.drawImage(QRectF(0, 0, writer.width(), writer.height()), turned);
    painter.end();
    return pdf;
}

void CupsLabelOutput::print(const LabelPrint& label)
{
    // The label as painted, a hazard picture in its colours: the queue's
    // driver prints what its printer has (the QL-550 halftones them in black).
    const QByteArray pdf = labelPdf(label, PaintLabel(label, m_pictures));
    const QByteArray queue = m_queue.toUtf8();
    const QByteArray title = label.jobText.toUtf8();
    const QByteArray copies = QByteArray::number(label.copies);
    const QByteArray media = QStringLiteral("Custom.%1x%2mm").arg(label.label->tapeWidth).arg(label.label->length).toUtf8();
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("copies", copies.constData(), count, &options);
    count = cupsAddOption("media", media.constData(), count, &options);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0)
        throw LabelPrinterError(QStringLiteral("The label printer \"%1\" took no job: %2").arg(m_queue, lastCupsError()));
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(), CUPS_FORMAT_PDF, 1)
            != HTTP_STATUS_CONTINUE
        || cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), static_cast<size_t>(pdf.size())) != HTTP_STATUS_CONTINUE
        || cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) != IPP_STATUS_OK) {
        const QString error = lastCupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        throw LabelPrinterError(QStringLiteral("The label \"%1\" could not be sent to \"%2\": %3").arg(label.jobText, m_queue, error));
    }
}

} // namespace vantrel::labels
