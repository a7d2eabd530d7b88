#pragma once
// Finds the report project the program prints with and makes the engines
// of the print runs from it.

#include "output/report_engine_types.h"
#include "output/report_destinations.h"

#include <QString>

namespace vantrel::output {

// The report project file of that name: beside the program, else among the
// installed files (share/vantrel/reports), else in the source tree's
// data/reports. Empty when there is none.
QString FindReportProject(const QString& fileName = QStringLiteral("ShipDec.rav"));

// The print runs' set-up for a project file: each run reads the file afresh
// (so a changed layout takes effect at the next print) and finds its
// pictures in the file's folder. Without a file, createEngine is empty. The
// windowed program passes its print preview; without it a run to the
// preview is refused.
ReportSetup MakeReportSetup(const QString& projectFile, PreviewHandler preview = {});

} // namespace vantrel::output
