#pragma once
// Data sets of the reports read from the database.

#include "core/printing/report_engine.h"

#include <QVariantList>

class QSqlQuery;

namespace vantrel::data {
class Connection;
}

namespace vantrel::printing {

// The rest of an executed query's rows, with its column names as the query gives them.
ReportData ReadReportData(QSqlQuery& query);

// The rows of a statement run with its bound values, as ReadReportData reads them.
ReportData QueryReportData(const data::Connection& connection, const QString& sql, const QVariantList& values);

// The index of the column of that name in any letter case (PostgreSQL gives
// the names in lower case), or -1.
qsizetype ColumnIndex(const ReportData& data, const QString& column);

} // namespace vantrel::printing
