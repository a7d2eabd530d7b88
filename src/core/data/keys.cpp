#include "data/keys.h"

#include "data/connection.h"
#include "data/transaction.h"
#include "shell/errors.h"

#include <QString>

namespace vantrel::data {

namespace {

struct KeySource {
    const char* sequence;
    const char* table;
    const char* column;
};

KeySource sourceOf(KeyedTable table)
{
    switch (table) {
    case KeyedTable::Users:
        return {"Users.ID", "Users", "ID"};
    }
    throw RuleError(QStringLiteral("Unknown key table."));
}

} // namespace

int nextKey(Connection& connection, KeyedTable keyedTable)
{
    const KeySource source = sourceOf(keyedTable);
    const QString sequence = QString::fromLatin1(source.sequence);
    // Table and column names are the program's own constants, never user input.
    const QString maxStored = QStringLiteral("(SELECT COALESCE(MAX(%2), 0) FROM %1)")
                                  .arg(QString::fromLatin1(source.table), QString::fromLatin1(source.column));

    Transaction transaction(connection);
    connection.exec(QStringLiteral("INSERT INTO KeySequences (SequenceName, LastValue) VALUES (?, 0) "
                                   "ON CONFLICT (SequenceName) DO NOTHING"),
                    {sequence});
    // The UPDATE takes the row's write lock before anything is read, so the
    // value read back below is ours alone until the transaction ends.
    connection.exec(QStringLiteral("UPDATE KeySequences SET LastValue = "
                                   "(CASE WHEN %1 > LastValue THEN %1 ELSE LastValue END) + 1 "
                                   "WHERE SequenceName = ?").arg(maxStored),
                    {sequence});
    const QVariant value = connection.scalar(
        QStringLiteral("SELECT LastValue FROM KeySequences WHERE SequenceName = ?"), {sequence});
    transaction.commit();
    if (!value.isValid())
        throw DatabaseError(QStringLiteral("No key could be issued for %1.").arg(sequence));
    return value.toInt();
}

} // namespace vantrel::data
