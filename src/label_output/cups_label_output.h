#pragma once
// A label output that sends each print to a CUPS queue (the label printer's,
// such as a "Brother QL-550 Foomatic/ptouch-ql" queue) as a PDF page with the
// label rendered at 300 dpi, the job text as the job's title and its number
// of copies. The page is the label's size made longer by the queue's
// unprinted ends (label_page.h), so that the whole label reaches the tape. A
// queue of a monochrome printer gets the label in black and white
// (RenderMonochromeLabel), a colour one in its colours. The CUPS server is the
// one libcups finds (CUPS_SERVER, client.conf or the local one).

#include "core/labels/label_printer.h"
#include "label_output/label_page.h"
#include "label_output/label_picture_cache.h"

#include <functional>
#include <vector>

namespace vantrel::labels {

// A queue of the print server, as Preferences offers it.
struct CupsQueue {
    QString name;          // "QL550"
    QString description;   // its make and model or its description ("Brother QL-550 Foomatic/ptouch-ql")
    bool isDefault = false;
};

// The queues of the print server libcups finds, by name. Empty when the
// server has none or cannot be reached (see cupsServerName()).
std::vector<CupsQueue> listCupsQueues();
// The print server libcups reaches: a host name, or the path of its socket.
QString cupsServerName();

class CupsLabelOutput : public LabelOutput {
public:
    // LabelPrinterError when the server does not know the queue. notify
    // receives a note for the user (a label scaled to fit the queue's page),
    // once per output.
    CupsLabelOutput(const QString& queue, LabelPictures pictures,
                    std::function<void(const QString&)> notify = {});
    void print(const LabelPrint& label) override;

    const QueueGeometry& geometry() const { return m_geometry; }
    bool colour() const { return m_colour; }

    // The PDF sent for a label: one page as planned, the tape running down
    // the page, the label at its offset and scale.
    static QByteArray labelPdf(const LabelPrint& label, const QImage& image, const LabelPage& page);
    // A page of the label's own size.
    static QByteArray labelPdf(const LabelPrint& label, const QImage& image);

private:
    QString m_queue;
    LabelPictureCache m_pictures;
    std::function<void(const QString&)> m_notify;
    QueueGeometry m_geometry;
    bool m_colour = false;
    bool m_noted = false;
};

} // namespace vantrel::labels
