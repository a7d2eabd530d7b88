#include "core/printing/report_data.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vantrel::printing {

ReportData ReadReportData(QSqlQuery& query)
{
    ReportData data;
    const QSqlRecord record = query.record();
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

} // namespace vantrel::printing
