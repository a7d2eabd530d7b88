#pragma once
// A timestamp column used as a page's key: read as a value that, bound again,
// compares exactly as the stored value does. SQLite gives the stored value
// itself (text or number, whichever it holds); PostgreSQL keeps microseconds,
// which a QDateTime would round away, so the key travels as ISO text.

#include "core/data/dialect.h"

#include <QString>

namespace vantrel::data {

// The column's key as a select expression.
QString timestampKeySql(Dialect dialect, const QString& column);
// The placeholder a key read by timestampKeySql is bound to.
QString timestampKeyPlaceholder(Dialect dialect);

} // namespace vantrel::data
