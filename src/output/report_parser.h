#pragma once
// Reads a report project file (.rav): a line-oriented text described in
// docs/report-format.md. Errors name the file, the line and what is wrong.

#include "output/report_model.h"

namespace vantrel::output {

// Reads and parses the file; throws Error when it cannot be read or is wrong.
ReportProject LoadReportProject(const QString& file);

// Parses project text; fileName names it in messages, and picture files are
// looked up relative to folder.
ReportProject ParseReportProject(const QString& text, const QString& fileName, const QString& folder);

} // namespace vantrel::output
