/*
 * Turns an executed SQL query into a ReportData: first its column names from the query's record,
 * then every row still to be read. QueryReportData runs a statement with bound values and reads it
 * this way; ColumnIndex finds a column by name in any letter case.
 */
#include "core/printing/report_data.h"

#include "core/data/connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vantrel::printing {

ReportData ReadReportData(QSqlQuery& query)
{
    ReportData data;
    const QSqlRecord record = query.record();
    // Names come from the record, not from a row, so a query that returns no rows still gives its
    // columns.
    for (int i = 0; i < record.count(); ++i)
        data.columns << record.fieldName(i);
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << query.value(i);
        data.rows.push_back(std::move(row));
    }
    return data;
}

ReportData QueryReportData(const data::Connection& connection, const QString& sql, const QVariantList& values)
{
    QSqlQuery query = connection.exec(sql, values);
    return ReadReportData(query);
}

qsizetype ColumnIndex(const ReportData& data, const QString& column)
{
    for (qsizetype i = 0; i < data.columns.size(); ++i)
        if (data.columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace vantrel::printing
