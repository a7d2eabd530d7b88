#pragma once
// Pagination: where every band of a report lands on which page, before
// anything is painted (so that "Page N of M" knows M). A memo that needs more
// lines than its box holds makes its band taller and moves what lies below
// it down (frames around it grow with it). A detail band repeats for each
// row of its data set; a row whose memos do not fit goes on over the next
// page line by line.

#include "output/element_states.h"
#include "output/report_fields.h"
#include "output/report_model.h"
#include "output/text_measurer.h"

namespace vantrel::output {

// Inner spacing of text and memo boxes, mm.
constexpr double kTextPadding = 0.6;

// The lines of a memo a band shows on one page.
struct MemoSlice {
    const ElementDef* element = nullptr;
    QStringList lines;
    double top = 0;          // mm within the band
    double lineHeight = 0;   // mm
};

struct PlacedBand {
    const BandDef* band = nullptr;
    int row = 0;
    double top = 0;          // mm from the top of the printable area
    double height = 0;
    bool continuation = false;   // the rest of a row begun on an earlier page
    std::vector<MemoSlice> memos;
    // Where each element of the band lies (mm within the band, in the order
    // of band->elements) once the memos above it have grown; lines run from
    // topLeft() to bottomRight(). Empty for the rest of a row: its memo lines
    // start at the top of the page and the frames follow the band's height.
    std::vector<QRectF> boxes;
};

struct PageLayout {
    std::vector<PlacedBand> bands;   // in the order they were placed
};

// pageHeight: the printable height in the report's millimetres. Throws
// Error when a band cannot fit on a page at all.
std::vector<PageLayout> Paginate(const ReportDef& report, const FieldSource& fields, const ElementStates& states,
                                 const TextMeasurer& measurer, double pageHeight);

} // namespace vantrel::output
