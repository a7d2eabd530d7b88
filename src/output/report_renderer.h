#pragma once
// Lays a report out and paints all its pages on a paged device (a PDF
// writer or a printer) whose page layout is already set.

#include "output/element_states.h"
#include "output/report_fields.h"

#include <QPageLayout>

class QPagedPaintDevice;

namespace vantrel::output {

// The sheet the report prints on, without margins (the report places its own).
QPageLayout PaperLayout(const PageGeometry& geometry);

// Returns the number of pages painted; throws Error when the device cannot
// be painted on or the report cannot be laid out. problems, when given,
// receives what does not print whole (each once): values that do not fit
// their box even in the smallest letters, characters no installed font has.
int RenderReport(QPagedPaintDevice& device, const ReportDef& report, const FieldSource& fields, const ElementStates& states,
                 const PageGeometry& geometry, QStringList* problems = nullptr);

} // namespace vantrel::output
