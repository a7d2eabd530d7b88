#pragma once
// The print preview window of the report layer: the report painted on the
// pages of a printer, shown at 90 % in a window of 810 x 1100 at 10,10 as
// far as the screen has room for it (placeToFit), and captioned with the
// report's own title (the run's title when it has none).

#include "output/report_destinations.h"

namespace vantrel::ui {

// Shows the preview; true when it was closed (printed from or not), so the
// run goes on with its next document. Throws Error when painting failed.
bool PreviewReport(const output::RunSettings& settings, const output::ReportDef& report,
                   const output::FieldSource& fields, const output::ElementStates& states);

} // namespace vantrel::ui
