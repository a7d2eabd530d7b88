#pragma once
// Where a report goes: a PDF file or a printer. The print preview window
// belongs to the windowed program, which hands it to the engine as a
// PreviewHandler.

#include "output/element_states.h"
#include "output/report_fields.h"

#include <functional>
#include <optional>

class QPrinter;

namespace vantrel::output {

struct RunSettings {
    QString title;
    QString printer;     // empty: the system's default printer
    int copies = 1;
    std::optional<QPageSize::PageSizeId> paper;   // empty: the paper the report was drawn for

    PageGeometry GeometryOf(const ReportDef& report) const { return PageGeometry::Of(report.page, paper); }
};

// Writes the PDF (replacing the file only once it is complete); returns the page count.
int WritePdf(const QString& file, const RunSettings& settings, const ReportDef& report, const FieldSource& fields,
             const ElementStates& states);
// What would not print whole with the run's values (see RenderReport): the
// report is laid out and painted to a PDF in memory, nothing is written.
QStringList CheckReport(const RunSettings& settings, const ReportDef& report, const FieldSource& fields,
                        const ElementStates& states);
// The page, title and copies of the run on a printer (real or the preview's).
void SetUpPrinter(QPrinter& printer, const RunSettings& settings, const ReportDef& report);
// Prints on the printer; throws Error when the printer is unknown.
bool PrintReport(const RunSettings& settings, const ReportDef& report, const FieldSource& fields, const ElementStates& states);
// Shows a report in the print preview window; the windowed program supplies it.
using PreviewHandler = std::function<bool(const RunSettings& settings, const ReportDef& report,
                                          const FieldSource& fields, const ElementStates& states)>;

} // namespace vantrel::output
