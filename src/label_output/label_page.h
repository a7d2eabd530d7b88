#pragma once
// The page a label is sent on to a print queue. A label printer's queue
// prints only the imageable area of its page: the QL-550's keeps 8.4 pt at
// each end of the tape unprinted, so a page of the label's own size loses
// about 3 mm at each end ("FROM:" and the tip of a diamond). The page is
// made longer by the queue's end margins (and a little more for the driver's
// rounding), the label in its middle, so that the whole label lands on the
// tape. A queue that takes no page of that length gets the label scaled into
// its imageable area, and the user is told.

#include <QString>

namespace vantrel::labels {

// What a queue tells of its pages.
struct QueueGeometry {
    double endMarginMm = 0;     // the unprinted length at each end of the tape (the larger of top and bottom)
    double sideMarginMm = 0;    // the unprinted width at each side
    double maxLengthMm = 0;     // the longest custom page it takes; 0: no custom sizes
};

// The room added beyond the margins at each end: the driver rounds the
// imageable area to whole raster lines and loses one or two more.
inline constexpr double kEndAllowanceMm = 0.5;

struct LabelPage {
    double widthMm = 0;         // across the tape
    double lengthMm = 0;        // along the tape
    double offsetMm = 0;        // where the label starts along the page
    double scale = 1;           // the label's size on the page (1: full size)
    QString note;               // for the user when the label is scaled; empty otherwise
};

// The page for a label of that size on that queue.
LabelPage PlanLabelPage(double labelWidthMm, double labelLengthMm, const QueueGeometry& queue,
                        const QString& queueName = {});

} // namespace vantrel::labels
