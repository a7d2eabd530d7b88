#pragma once
// The run's values as the engine keeps them: data sets and parameters by
// lower-case name.

#include "core/printing/report_engine.h"

#include <map>

namespace vantrel::output {

using DataSets = std::map<QString, ReportData>;
using Parameters = std::map<QString, QString>;

} // namespace vantrel::output
