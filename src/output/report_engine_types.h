#pragma once
// The run's values as the engine keeps them: data sets and parameters by
// lower-case name. The report layer implements the print runs' engine
// interface (core/printing/report_engine.h) and takes its types from there.

#include "core/printing/report_engine.h"
#include "core/printing/report_setup.h"

#include <map>

namespace vantrel::output {

using printing::Destination;
using printing::Fill;
using printing::Paper;
using printing::ReportData;
using printing::ReportEngine;
using printing::ReportSetup;

using DataSets = std::map<QString, ReportData>;
using Parameters = std::map<QString, QString>;

} // namespace vantrel::output
