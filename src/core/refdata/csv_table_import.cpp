// One CSV file per reference table: the header names the table's columns,
// each record is one row. Used for data held under licence (air packing
// instructions, IMDG data) in place of, or on top of, the public data.

#include "core/refdata/import_steps.h"

#include "core/base/errors.h"
#include "core/refdata/reference_columns.h"

#include <QSqlQuery>

#include <algorithm>

namespace vantrel::refdata {

int importTableCsv(ImportContext& context, const QString& table, const CsvTable& csv)
{
    data::Connection& db = context.connection();
    // The table's own columns decide what a header may name.
    struct Column {
        QString name;
        bool notNull = false;
        bool hasDefault = false;
    };
    std::vector<Column> tableColumns;
    QSqlQuery info = db.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (info.next())
        tableColumns.push_back({info.value(1).toString(), info.value(3).toInt() != 0, !info.value(4).isNull()});
    QStringList columns;
    std::vector<bool> nullable;
    for (const QString& name : csv.header) {
        const auto it = std::find_if(tableColumns.begin(), tableColumns.end(), [&](const Column& column) {
            return column.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it == tableColumns.end())
            throw RuleError(QStringLiteral("%1: the table %2 has no column \"%3\".").arg(csv.fileName, table, name));
        if (columns.contains(it->name))
            throw RuleError(QStringLiteral("%1: the column %2 is named twice.").arg(csv.fileName, it->name));
        columns.append(it->name);
        nullable.push_back(!it->notNull);
    }
    if (table == u"ReferenceInfo") {
        // Keys given here replace the same keys; others stay.
        Inserter rows(db, QStringLiteral("ReferenceInfo"), columns, false);
        const int key = csv.requireColumn(ReferenceColumn::KeyName);
        for (const QStringList& row : csv.rows)
            db.exec(QStringLiteral("DELETE FROM ReferenceInfo WHERE KeyName = ?"), {row[key]});
        for (const QStringList& row : csv.rows) {
            QVariantList values;
            for (const QString& field : row)
                values.append(field);
            rows.insert(values);
        }
        context.advance(int(csv.rows.size()));
        return int(csv.rows.size());
    }
    db.exec(QStringLiteral("DELETE FROM %1").arg(table));
    Inserter rows(db, table, columns);
    for (const QStringList& row : csv.rows) {
        QVariantList values;
        for (qsizetype i = 0; i < row.size(); ++i)
            values.append(row[i].isEmpty() && nullable[size_t(i)] ? QVariant() : QVariant(row[i]));
        rows.insert(values);
    }
    context.advance(int(csv.rows.size()));
    return int(csv.rows.size());
}

} // namespace vantrel::refdata
