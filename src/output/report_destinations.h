#pragma once
// Where a report goes: a PDF file, a printer, or the print preview window.

#include "element_states.h"
#include "report_fields.h"

namespace vantrel::output {

struct RunSettings {
    QString title;
    QString printer;     // empty: the system's default printer
    int copies = 1;
};

// Writes the PDF (replacing the file only once it is complete); returns the page count.
int WritePdf(const QString& file, const RunSettings& settings, const ReportDef& report, const FieldSource& fields,
             const ElementStates& states);
// Prints on the printer; throws Error when the printer is unknown.
bool PrintReport(const RunSettings& settings, const ReportDef& report, const FieldSource& fields, const ElementStates& states);
// Shows the preview (needs the windowed program); false when closed without printing.
bool PreviewReport(const RunSettings& settings, const ReportDef& report, const FieldSource& fields, const ElementStates& states);

} // namespace vantrel::output
