/*
 * Implements the prepared insert that the import steps use, the progress counter they share and
 * the file reader. An Inserter builds and prepares its INSERT once in the constructor. Each insert
 * call then binds one row, rejects control characters in text values and executes, and failures
 * surface as DatabaseError or RuleError. ImportContext::advance adds up units of work and calls
 * the progress callback once per hundred crossed. finish reports the total if that value has not
 * been reported yet.
 */
#include "core/refdata/import_context.h"

#include "core/base/errors.h"

#include "core/refdata/csv_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace vantrel::refdata {

Inserter::Inserter(const data::Connection& connection, const QString& table, const QStringList& columns,
                   bool skipRepeatedKeys)
    : m_query(connection.database()), m_table(table), m_columns(int(columns.size())), m_columnNames(columns)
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
    for (int i = 0; i < m_columns; ++i) {
        // Values missing at the end bind as invalid QVariants, and values beyond the column count
        // are ignored.
        const QVariant value = i < values.size() ? values[i] : QVariant();
        // A control character may also come from an escape in a JSON text.
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString();
            for (const QChar ch : text)
                if (const char32_t c = ch.unicode(); isForbiddenControl(c))
                    throw RuleError(QStringLiteral("%1, column %2: the control character U+%3 is not allowed in "
                                                   "reference data (\"%4\").")
                                        .arg(m_table, m_columnNames.value(i),
                                             QString::number(quint32(c), 16).toUpper().rightJustified(4, QLatin1Char('0')),
                                             text.left(40)));
        }
        m_query.bindValue(i, value);
    }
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
    // The total grows when done overtakes it, so the callback never sees done above total.
    if (m_done > m_total)
        m_total = m_done;
    // A report happens when the hundreds digit changes or the total is reached. The initial -1
    // divides to 0, so the first report comes at 100. With 95 reported and 8 more units, 103/100 =
    // 1 differs from 0 and is reported.
    if (m_progress && (m_done / 100 != m_lastReported / 100 || m_done == m_total)) {
        m_lastReported = m_done;
        m_progress(m_done, m_total);
    }
}

void ImportContext::finish()
{
    // done is forced to the total even if steps advanced less, and the callback runs only when
    // that value was not already reported.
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
    const QByteArray bytes = file.readAll();
    // The decoded text is dropped and callers receive the raw bytes, which they decode again
    // themselves, as ImportMarinePollutantList does.
    decodeDataText(bytes, QFileInfo(path).fileName());   // UTF-8 text without control characters
    return bytes;
}

} // namespace vantrel::refdata
