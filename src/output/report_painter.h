#pragma once
// Paints one laid-out page: the bands in the order of the project file, and
// in each band its elements in the order of their lines.

#include "output/element_states.h"
#include "output/report_fields.h"
#include "output/report_layout.h"

class QPainter;

namespace vantrel::output {

struct PageContext {
    const ReportDef& report;
    const FieldSource& fields;
    const ElementStates& states;
    const TextMeasurer& measurer;
    const PageGeometry& geometry;
    // When set, receives what does not print whole: a value that does not fit
    // its fixed box even at the smallest size, letters no installed font has.
    QStringList* problems = nullptr;
};

void PaintPage(QPainter& painter, const PageContext& context, const PageLayout& page, int pageNumber, int pageCount);

} // namespace vantrel::output
