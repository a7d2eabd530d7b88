/*
 * Plans one label's page: the label's width across, and along the tape either the label's length
 * plus the end margin and allowance at each end, or, when the queue cannot take a page that long,
 * the label's length with the label scaled down and centred.
 */
#include "label_output/label_page.h"

#include <algorithm>

namespace vantrel::labels {

LabelPage PlanLabelPage(double labelWidthMm, double labelLengthMm, const QueueGeometry& queue, const QString& queueName)
{
    LabelPage page;
    page.widthMm = labelWidthMm;
    if (queue.endMarginMm <= 0) {
        page.lengthMm = labelLengthMm;
        return page;
    }
    // Example: a 100 mm label with 2.96 mm margins needs 106.92 mm; if that is refused, scale is
    // 0.9308 and offset 3.46 mm, and the note says 94.1 mm prints at 93 %.
    const double end = queue.endMarginMm + kEndAllowanceMm;
    const double longer = labelLengthMm + 2 * end;
    if (queue.maxLengthMm <= 0 || longer > queue.maxLengthMm) {
        // The page stays the label's size: the label shrinks into what prints.
        page.lengthMm = labelLengthMm;
        page.scale = std::max(0.0, (labelLengthMm - 2 * end) / labelLengthMm);
        page.offsetMm = (labelLengthMm - labelLengthMm * page.scale) / 2;
        page.note = QStringLiteral("The label printer \"%1\" prints %2 mm of each %3 mm label: the labels are printed "
                                   "at %4 % of their size, so that nothing is cut off.")
                        .arg(queueName, QString::number(labelLengthMm - 2 * queue.endMarginMm, 'f', 1),
                             QString::number(labelLengthMm, 'f', 1),
                             QString::number(static_cast<int>(page.scale * 100)));
        return page;
    }
    page.lengthMm = longer;
    page.offsetMm = end;
    return page;
}

} // namespace vantrel::labels
