#pragma once
// Data sets of the reports read from the database.

#include "core/printing/report_engine.h"

class QSqlQuery;

namespace vantrel::printing {

// The rest of an executed query's rows, with its column names as the query gives them.
ReportData ReadReportData(QSqlQuery& query);

} // namespace vantrel::printing
