/*
 * On PostgreSQL a key is read as text with microseconds and cast back to TIMESTAMP when it is
 * bound. On SQLite the column and the placeholder pass through unchanged.
 */
#include "core/data/timestamp_key.h"

namespace vantrel::data {

QString timestampKeySql(Dialect dialect, const QString& column)
{
    if (dialect == Dialect::PostgreSQL)
        return QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS.US')").arg(column);
    return column;
}

QString timestampKeyPlaceholder(Dialect dialect)
{
    return dialect == Dialect::PostgreSQL ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
}

} // namespace vantrel::data
