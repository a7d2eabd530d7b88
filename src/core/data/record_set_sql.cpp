// The statements a record set writes: INSERT, UPDATE of the changed fields
// and DELETE, each finding its row by the key it was read with. A text longer
// than its column is refused (RuleError naming the column) before writing.

#include "core/data/record_set.h"

#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/transaction.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vantrel::data {

namespace {

// Only a QString counts as text here; numbers, dates and byte arrays do not.
bool isTextValue(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

// Values equal as stored: change detection for UPDATE is strict about text,
// so only numbers of different C++ types (int vs qlonglong) count as the same.
bool sameStored(const QVariant& a, const QVariant& b)
{
    // Example: "5" against 5 fails the text check and counts as changed, so the column is written.
    // An int 5 against a qlonglong 5 reaches the final comparison.
    const bool aNull = isNullValue(a);
    const bool bNull = isNullValue(b);
    if (aNull || bNull)
        return aNull && bNull;
    if (isTextValue(a) != isTextValue(b))
        return false;
    return a == b;
}

} // namespace

QString RecordSet::quoted(const QString& identifier) const
{
    // The driver quotes the name, so the quoting follows the database behind the connection.
    return m_connection.database().driver()->escapeIdentifier(identifier, QSqlDriver::FieldName);
}

// Builds "k1 = ? AND k2 = ?" from the key columns and appends each key value to `binds` after
// whatever the caller already put there, so an UPDATE's SET values come first, matching the
// placeholder order. A null key is refused, since "= NULL" matches no row in SQL.
QString RecordSet::keyCondition(QVariantList& binds, const Row& original) const
{
    QStringList parts;
    for (const TableColumn& key : m_keyColumns) {
        const QVariant& value = original.at(key.fieldIndex);
        if (isNullValue(value))
            throw RuleError(QStringLiteral("The record has no value in its key column %1.").arg(key.name));
        parts << quoted(key.name) + QStringLiteral(" = ?");
        binds << value;
    }
    return parts.join(QStringLiteral(" AND "));
}

// Null fields are left out of the column list, so the table's defaults apply to them. With every
// field null the statement becomes DEFAULT VALUES. Returns the generated key, or a null QVariant
// when the row already carried its key.
QVariant RecordSet::writeInsert(const Row& row)
{
    QStringList columns;
    QStringList marks;
    QVariantList binds;
    const TextWidths widths(m_connection, m_table);
    for (const TableColumn& column : std::as_const(m_tableColumns)) {
        const QVariant& value = row.at(column.fieldIndex);
        if (isNullValue(value))
            continue;
        widths.check(column.name, value);
        columns << quoted(column.name);
        marks << QStringLiteral("?");
        binds << value;
    }
    QString sql = columns.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_quotedTable)
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(m_quotedTable, columns.join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", ")));

    // A single key left empty is numbered by the database; the row learns it.
    const bool generated =
        m_keyColumns.size() == 1 && isNullValue(row.at(m_keyColumns.first().fieldIndex));
    // PostgreSQL hands the new key back through RETURNING. Other dialects read it from the
    // driver's lastInsertId() after the statement.
    const bool returning = generated && m_connection.dialect() == Dialect::PostgreSQL;
    if (returning)
        sql += QStringLiteral(" RETURNING ") + quoted(m_keyColumns.first().name);

    QVariant key;
    Transaction transaction(m_connection);
    {
        QSqlQuery query = m_connection.exec(sql, binds);
        if (returning) {
            if (query.next())
                key = query.value(0);
        } else if (generated) {
            key = query.lastInsertId();
        }
        // Ends the query's result before commit() is called.
        query.finish();
    }
    transaction.commit();
    return key;
}

// Writes only the table columns whose value differs from m_original, the values the row had when
// edit() began. When nothing differs, no statement runs at all.
void RecordSet::writeUpdate(const Row& row)
{
    QStringList assignments;
    QVariantList binds;
    const TextWidths widths(m_connection, m_table);
    for (const TableColumn& column : std::as_const(m_tableColumns)) {
        const QVariant& value = row.at(column.fieldIndex);
        if (sameStored(value, m_original.at(column.fieldIndex)))
            continue;
        widths.check(column.name, value);
        assignments << quoted(column.name) + QStringLiteral(" = ?");
        binds << value;
    }
    if (assignments.isEmpty())
        return;
    // The WHERE uses the original key values, so a row whose key field was edited is still found
    // under the key it was read with.
    const QString where = keyCondition(binds, m_original);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(m_quotedTable, assignments.join(QStringLiteral(", ")), where);

    Transaction transaction(m_connection);
    {
        QSqlQuery query = m_connection.exec(sql, binds);
        // Exactly one row must match. Zero means the row was deleted or its key changed elsewhere.
        // The throw leaves the block before commit() is reached.
        if (query.numRowsAffected() != 1)
            throw RecordNotFoundError(
                QStringLiteral("The record was not found in %1: another user may have changed or deleted it.")
                    .arg(m_table),
                sql);
    }
    transaction.commit();
}

void RecordSet::writeDelete(const Row& row)
{
    QVariantList binds;
    // The key comes from the row passed in, not from m_original.
    const QString where = keyCondition(binds, row);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_quotedTable, where);

    Transaction transaction(m_connection);
    {
        QSqlQuery query = m_connection.exec(sql, binds);
        // As in writeUpdate, no match means nothing was deleted, and commit() is skipped.
        if (query.numRowsAffected() != 1)
            throw RecordNotFoundError(
                QStringLiteral("The record was not found in %1: another user may have changed or deleted it.")
                    .arg(m_table),
                sql);
    }
    transaction.commit();
}

// --- Helpers ---------------------------------------------------------------

} // namespace vantrel::data
