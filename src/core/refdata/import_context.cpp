#include "core/refdata/import_context.h"

#include "core/base/errors.h"

#include <QFile>
#include <QSqlError>

namespace vantrel::refdata {

Inserter::Inserter(const data::Connection& connection, const QString& table, const QStringList& columns,
                   bool skipRepeatedKeys)
    : m_query(connection.database()), m_table(table), m_columns(int(columns.size()))
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    // Only a repeated key is skipped; a missing required value still fails.
    m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
                .arg(table, columns.join(u", "), marks.join(u", "),
                     skipRepeatedKeys ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString());
    if (!m_query.prepare(m_sql))
        throw DatabaseError(m_query.lastError().databaseText().isEmpty() ? m_query.lastError().text()
                                                                         : m_query.lastError().databaseText(),
                            m_sql);
}

void Inserter::insert(const QVariantList& values)
{
    for (int i = 0; i < m_columns; ++i)
        m_query.bindValue(i, i < values.size() ? values[i] : QVariant());
    if (!m_query.exec()) {
        const QSqlError error = m_query.lastError();
        throw DatabaseError(QStringLiteral("%1: %2").arg(m_table, error.databaseText().isEmpty()
                                                                     ? error.text()
                                                                     : error.databaseText()),
                            m_sql);
    }
}

void ImportContext::advance(int units)
{
    m_done += units;
    if (m_done > m_total)
        m_total = m_done;
    if (m_progress && (m_done / 100 != m_lastReported / 100 || m_done == m_total)) {
        m_lastReported = m_done;
        m_progress(m_done, m_total);
    }
}

void ImportContext::finish()
{
    m_done = m_total;
    if (m_progress && m_lastReported != m_done)
        m_progress(m_done, m_total);
    m_lastReported = m_done;
}

QByteArray readDataFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Unable to read %1.").arg(path));
    return file.readAll();
}

} // namespace vantrel::refdata
