/*
 * Talks to the print server through libcups: it lists queues, reads one queue's margins and custom
 * page limit, and sends each label as a one-page PDF job. The constructor looks the queue up once
 * and keeps its geometry and colour flag. print then plans the page with PlanLabelPage, renders in
 * colour or monochrome, builds the PDF with labelPdf and streams it to a newly created job,
 * cancelling the job when a step fails. The PDF that reached the queue is passed to deliver.
 */
#include "label_output/cups_label_output.h"

#include "core/labels/label_printer_choice.h"

#include <QFileInfo>
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTransform>

#include <cups/cups.h>

#include <algorithm>

namespace vantrel::labels {

namespace {

QString lastCupsError()
{
    // This must be read before another libcups call replaces the last error.
    return QString::fromUtf8(cupsLastErrorString());
}

// The largest of an integer attribute's values the queue supports
// (hundredths of a millimetre for the margins); 0 when it names none.
int largestSupported(cups_dest_t* dest, cups_dinfo_t* info, const char* name)
{
    int largest = 0;
    if (ipp_attribute_t* values = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, name))
        for (int i = 0; i < ippGetCount(values); ++i)
            largest = std::max(largest, ippGetInteger(values, i));
    return largest;
}

// The queue's unprinted margins and its longest custom page ("custom_max_WxHmm"
// or "...in" among its media).
QueueGeometry readGeometry(cups_dest_t* dest)
{
    QueueGeometry geometry;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (!info)
        return geometry;
    // Margins come in hundredths of a millimetre, so 296 gives 2.96 mm; the larger value of each
    // pair is used for both ends or both sides.
    geometry.endMarginMm = std::max(largestSupported(dest, info, "media-top-margin"),
                                    largestSupported(dest, info, "media-bottom-margin")) / 100.0;
    geometry.sideMarginMm = std::max(largestSupported(dest, info, "media-left-margin"),
                                     largestSupported(dest, info, "media-right-margin")) / 100.0;
    static const QRegularExpression customMax(QStringLiteral("^custom_max_([0-9.]+)x([0-9.]+)(mm|in)$"));
    if (ipp_attribute_t* media = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media"))
        for (int i = 0; i < ippGetCount(media); ++i) {
            const QRegularExpressionMatch match = customMax.match(QString::fromUtf8(ippGetString(media, i, nullptr)));
            if (match.hasMatch()) {
                // An "in" size is converted to millimetres and the longer dimension is kept:
                // "custom_max_4x39in" gives 39 * 25.4 = 990.6 mm.
                const double unit = match.captured(3) == QLatin1String("in") ? 25.4 : 1.0;
                geometry.maxLengthMm = std::max(match.captured(1).toDouble(), match.captured(2).toDouble()) * unit;
            }
        }
    cupsFreeDestInfo(info);
    return geometry;
}

} // namespace

std::vector<CupsQueue> listCupsQueues()
{
    std::vector<CupsQueue> queues;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        if (dest.instance)
            continue;   // an instance is the same queue with other options
        CupsQueue queue;
        queue.name = QString::fromUtf8(dest.name);
        // The description is the first non-empty value of make-and-model and printer-info; a queue
        // with neither keeps an empty description.
        for (const char* option : {"printer-make-and-model", "printer-info"})
            if (const char* value = cupsGetOption(option, dest.num_options, dest.options); value && *value) {
                queue.description = QString::fromUtf8(value);
                break;
            }
        queue.isDefault = dest.is_default != 0;
        queues.push_back(queue);
    }
    cupsFreeDests(count, dests);
    // Queues are sorted case-insensitively by name, whatever order the server returned them in.
    std::sort(queues.begin(), queues.end(),
              [](const CupsQueue& a, const CupsQueue& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    return queues;
}

QString cupsServerName()
{
    return QString::fromUtf8(cupsServer());
}

CupsLabelOutput::CupsLabelOutput(const QString& queue, LabelPictures pictures,
                                 std::function<void(const QString&)> notify)
    : m_queue(queue), m_pictures(std::move(pictures)), m_notify(std::move(notify))
{
    // The queue is looked up once; the geometry and colour flag read here serve every later print.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest)
        throw LabelPrinterError(
            QStringLiteral("The label printer's CUPS queue \"%1\" is not known to the print server %2 (%3).")
                .arg(queue, QString::fromUtf8(cupsServer()), lastCupsError())
            + QStringLiteral("\r\n\r\n") + kChooseLabelPrinter);
    m_geometry = readGeometry(dest);
    const char* type = cupsGetOption("printer-type", dest->num_options, dest->options);
    // printer-type is read as a decimal bitmask; a missing option, or one without the colour bit,
    // leaves the queue monochrome.
    m_colour = type && (QByteArray(type).toLongLong() & CUPS_PRINTER_COLOR) != 0;
    cupsFreeDests(1, dest);
}

QByteArray CupsLabelOutput::labelPdf(const LabelPrint& label, const QImage& image)
{
    // A default QueueGeometry has no end margin, so the page is the label's own size, at scale 1
    // and offset 0.
    return labelPdf(label, image, PlanLabelPage(label.label->tapeWidth, label.label->length, {}));
}

QByteArray CupsLabelOutput::labelPdf(const LabelPrint& label, const QImage& image, const LabelPage& page)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kLabelDpi);
    // ExactMatch keeps Qt from snapping the page to a nearby standard size.
    writer.setPageSize(QPageSize(QSizeF(page.widthMm, page.lengthMm), QPageSize::Millimeter, QStringLiteral("Label"),
                                 QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(label.jobText);
    writer.setCreator(QStringLiteral("Vantrel"));
    QPainter painter(&writer);
    // The image reads left to right along the tape; on the page the tape runs down.
    const QImage turned = image.transformed(QTransform().rotate(90));
    // dotsPerMm maps millimetres on the page to the writer's device units along the tape.
    const double dotsPerMm = writer.height() / page.lengthMm;
    const double width = page.widthMm * page.scale;
    const double length = label.label->length * page.scale;
    // A scaled label is centred across the tape and starts offsetMm down the page: a width of 62
    // mm at scale 0.9 becomes 55.8 mm, placed 3.1 mm from the edge.
    painter.drawImage(QRectF((page.widthMm - width) / 2 * dotsPerMm, page.offsetMm * dotsPerMm, width * dotsPerMm,
                             length * dotsPerMm),
                      turned);
    painter.end();
    return pdf;
}

void CupsLabelOutput::print(const LabelPrint& label)
{
    const LabelPage page = PlanLabelPage(label.label->tapeWidth, label.label->length, m_geometry, m_queue);
    // m_noted limits the note to the first print that needs one.
    if (!page.note.isEmpty() && !m_noted && m_notify) {
        m_noted = true;
        m_notify(page.note);
    }
    // A monochrome printer gets black and white, not its driver's halftone
    // of the hazard labels' colours.
    const QImage image = m_colour ? PaintLabel(label, m_pictures) : RenderMonochromeLabel(label, m_pictures);
    const QByteArray pdf = labelPdf(label, image, page);
    const QByteArray queue = m_queue.toUtf8();
    const QByteArray title = label.jobText.toUtf8();
    const QByteArray copies = QByteArray::number(label.copies);
    // The media option names the planned page, such as "Custom.62x106.92mm", so the queue prints
    // on a page that long.
    const QByteArray media =
        QStringLiteral("Custom.%1x%2mm").arg(page.widthMm).arg(QString::number(page.lengthMm, 'f', 2)).toUtf8();
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("copies", copies.constData(), count, &options);
    count = cupsAddOption("media", media.constData(), count, &options);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), count, options);
    cupsFreeOptions(count, options);
    // cupsCreateJob answers 0 when the queue refuses the job.
    if (job == 0)
        throw LabelPrinterError(QStringLiteral("The label printer's CUPS queue \"%1\" took no job: %2")
                                    .arg(m_queue, lastCupsError()));
    // Each step runs only if the previous one succeeded: the document is announced, the whole PDF
    // is written, and the request is finished.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(), CUPS_FORMAT_PDF, 1)
            != HTTP_STATUS_CONTINUE
        || cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), static_cast<size_t>(pdf.size())) != HTTP_STATUS_CONTINUE
        || cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) != IPP_STATUS_OK) {
        // The error is read before cupsCancelJob2, whose own status would otherwise replace it.
        const QString error = lastCupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        throw LabelPrinterError(QStringLiteral("The label \"%1\" could not be sent to \"%2\": %3").arg(label.jobText, m_queue, error));
    }    // What the queue received, for the shipper's archive.
    // The archive entry is named after the label template's base name.
    deliver({QFileInfo(label.templateFile).completeBaseName() + QStringLiteral(".pdf"), pdf,
             QStringLiteral("printer ") + m_queue});
}

} // namespace vantrel::labels
