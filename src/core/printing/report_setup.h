#pragma once
// What a print run needs from the program: a way to make a report engine on
// the report project, and the folder of the pictures the reports show (the
// company logo, the signatures).

#include "core/printing/report_engine.h"

#include <QString>

#include <functional>
#include <memory>

namespace vantrel::printing {

using ReportEngineFactory = std::function<std::unique_ptr<ReportEngine>()>;

struct ReportSetup {
    ReportEngineFactory createEngine;   // empty: printing is not available
    QString pictureFolder;
};

} // namespace vantrel::printing
