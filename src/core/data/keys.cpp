#include "core/data/keys.h"

#include "core/data/connection.h"
#include "core/data/data_columns.h"
#include "core/data/transaction.h"
#include "core/base/errors.h"

#include <QString>
#include <QVariant>

#include <limits>

namespace vantrel::data {

namespace {

// A key of a table, or a number per row of another table (scopeColumn).
using KeySource = ScopedSequence;

KeySource sourceOf(KeyedTable table)
{
    switch (table) {
    case KeyedTable::Users: return {QStringLiteral("Users"), kKeyColumn};
    case KeyedTable::UserRoles: return {QStringLiteral("UserRoles"), kKeyColumn};
    case KeyedTable::Entity: return {QStringLiteral("Entity"), kKeyColumn};
    case KeyedTable::EntityContact: return {QStringLiteral("EntityContact"), kKeyColumn};
    }
    throw RuleError(QStringLiteral("Unknown key table."));
}

// Takes the next value of one sequence. Table and column names are the
// program's own constants, never user input; the scope value is bound.
int takeNext(Connection& connection, const KeySource& source, const QVariant& scope)
{
    const QString& table = source.table;
    const QString& column = source.column;
    QString sequence = table + QLatin1Char('.') + column;
    QString maxStored = QStringLiteral("(SELECT COALESCE(MAX(%2), 0) FROM %1)").arg(table, column);
    QVariantList updateValues;
    if (!source.scopeColumn.isEmpty()) {
        sequence += QLatin1Char(':') + scope.toString();
        maxStored = QStringLiteral("(SELECT COALESCE(MAX(%2), 0) FROM %1 WHERE %3 = ?%4)")
                        .arg(table, column, source.scopeColumn,
                             source.stored.isEmpty() ? QString() : QStringLiteral(" AND ") + source.stored);
        updateValues = {scope, scope};
    }
    updateValues.append(sequence);

    Transaction transaction(connection);
    connection.exec(QStringLiteral("INSERT INTO KeySequences (SequenceName, LastValue) VALUES (?, 0) "
                                   "ON CONFLICT (SequenceName) DO NOTHING"),
                    {sequence});
    // The UPDATE takes the row's write lock before anything is read, so the
    // value read back below is ours alone until the transaction ends.
    connection.exec(QStringLiteral("UPDATE KeySequences SET LastValue = "
                                   "(CASE WHEN %1 > LastValue THEN %1 ELSE LastValue END) + 1 "
                                   "WHERE SequenceName = ?")
                        .arg(maxStored),
                    updateValues);
    const QVariant value = connection.scalar(
        QStringLiteral("SELECT LastValue FROM KeySequences WHERE SequenceName = ?"), {sequence});
    if (!value.isValid())
        throw DatabaseError(QStringLiteral("No key could be issued for %1.").arg(sequence));
    // The keys are whole numbers of 32 bits: past the last one the sequence
    // stops (and is left as it was) instead of turning negative.
    bool ok = false;
    const qint64 next = value.toLongLong(&ok);
    if (!ok || next < 1 || next > std::numeric_limits<int>::max())
        throw RuleError(QStringLiteral("No further key can be issued for %1: the numbers are used up.").arg(table));
    transaction.commit();
    return int(next);
}

} // namespace

int nextKey(Connection& connection, KeyedTable table)
{
    return takeNext(connection, sourceOf(table), {});
}

int nextTableKey(Connection& connection, const QString& table)
{
    return takeNext(connection, {table, kKeyColumn}, {});
}

int nextLineSortOrder(Connection& connection, const QString& lineTable, const QString& keyColumn, int declarationID)
{
    const int value = takeNext(connection, {lineTable, kSortOrderColumn, keyColumn}, declarationID);
    if (value > 32767)
        throw RuleError(QStringLiteral("A declaration cannot have more than 32767 lines."));
    return value;
}

int nextScopedNumber(Connection& connection, const ScopedSequence& sequence, int scope)
{
    return takeNext(connection, sequence, scope);
}

} // namespace vantrel::data
