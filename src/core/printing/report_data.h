#pragma once
// Data sets of the reports read from the database.

#include "core/printing/report_engine.h"

class QSqlQuery;

namespace vantrel::printing {

// The rest of an executed query's rows, with its column names as the query gives them.
ReportData ReadReportData(QSqlQuery& query);

// The index of the column of that name in any letter case (PostgreSQL gives
// the names in lower case), or -1.
qsizetype ColumnIndex(const ReportData& data, const QString& column);

} // namespace vantrel::printing
