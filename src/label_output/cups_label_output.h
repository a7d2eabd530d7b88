#pragma once
// A label output that sends each print to a CUPS queue (the label printer's,
// such as a "Brother QL-550 Foomatic/ptouch-ql" queue) as a PDF page of the
// label's size, the label rendered at 300 dpi, with the job text as the
// job's title and its number of copies. The CUPS server is the one libcups
// finds (CUPS_SERVER, client.conf or the local one).

#include "core/labels/label_printer.h"
#include "label_output/label_picture_cache.h"

namespace vantrel::labels {

class CupsLabelOutput : public LabelOutput {
public:
    // LabelPrinterError when the server does not know the queue.
    CupsLabelOutput(const QString& queue, LabelPictures pictures);
    void print(const LabelPrint& label) override;

    // The PDF sent for a label: one page of 62 mm x the label's length,
    // the tape running down the page.
    static QByteArray labelPdf(const LabelPrint& label, const QImage& image);

private:
    QString m_queue;
    LabelPictureCache m_pictures;
};

} // namespace vantrel::labels
