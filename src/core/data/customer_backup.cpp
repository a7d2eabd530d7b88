#include "core/data/customer_backup.h"
#include "core/data/print_archive.h"

#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/data_columns.h"
#include "core/data/output_file.h"
#include "core/data/record_set.h"
#include "core/data/transaction.h"
#include "core/base/errors.h"
#include "core/base/transport_mode.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <QUrl>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel::data {

namespace {

QString uniqueConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("backup-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The columns of a table as the database names them (PostgreSQL folds
// unquoted names to lower case).
QStringList columnsOf(const Connection& connection, const QString& table)
{
    QSqlRecord record = connection.database().record(table);
    if (record.isEmpty() && connection.dialect() == Dialect::PostgreSQL)
        record = connection.database().record(table.toLower());
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns.append(record.fieldName(i));
    return columns;
}

QString quotedName(const Connection& connection, const QString& identifier)
{
    // PostgreSQL keeps the program's unquoted names in lower case.
    const QString name = connection.dialect() == Dialect::PostgreSQL ? identifier.toLower() : identifier;
    return connection.database().driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

// Columns of the source that the target has too, matched without regard to case.
QStringList sharedColumns(const QStringList& source, const QStringList& target)
{
    QStringList shared;
    for (const QString& column : source)
        for (const QString& other : target)
            if (column.compare(other, Qt::CaseInsensitive) == 0) {
                shared.append(column);
                break;
            }
    return shared;
}

QString matching(const QStringList& columns, const QString& name)
{
    for (const QString& column : columns)
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    return name;
}

// A query's rows end at the end of the table or at a damaged page; damage
// would otherwise pass for the end, and half a table would be imported.
void requireReadToTheEnd(const QSqlQuery& query, const QString& table)
{
    if (query.lastError().isValid())
        throw DatabaseError(QStringLiteral("The table %1 cannot be read to its end: %2")
                                .arg(table, query.lastError().databaseText().isEmpty() ? query.lastError().text()
                                                                                       : query.lastError().databaseText()),
                            query.lastQuery());
}

qint64 rowCount(const Connection& connection, const QString& table)
{
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + quotedName(connection, table)).toLongLong();
}

// A whole number stored as one, or nullopt.
std::optional<qint64> storedInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return value.toLongLong();
    default: return std::nullopt;
    }
}

// What a column of the customer database holds, from its declared type.
enum class ColumnKind { Text, SmallInteger, Integer, BigInteger, Real, Timestamp, Binary, Other };

ColumnKind kindOfDeclaredType(const QString& declared)
{
    const QString type = declared.toUpper();
    const auto has = [&type](const char* part) { return type.contains(QLatin1String(part)); };
    if (has("BLOB") || has("BYTEA"))
        return ColumnKind::Binary;
    if (has("SMALLINT"))
        return ColumnKind::SmallInteger;
    if (has("BIGINT"))
        return ColumnKind::BigInteger;
    if (has("INT"))
        return ColumnKind::Integer;
    if (has("CHAR") || has("TEXT") || has("CLOB"))
        return ColumnKind::Text;
    if (has("REAL") || has("FLOA") || has("DOUB") || has("NUMERIC") || has("DECIMAL"))
        return ColumnKind::Real;
    if (has("TIME") || has("DATE"))
        return ColumnKind::Timestamp;
    return ColumnKind::Other;
}

// The kinds of the table's columns in the database, by lower-case name.
QHash<QString, ColumnKind> columnKinds(const Connection& connection, const QString& table)
{
    QHash<QString, ColumnKind> kinds;
    QSqlQuery columns =
        connection.dialect() == Dialect::SQLite
            ? connection.exec(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table})
            : connection.exec(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                             "WHERE table_schema = current_schema() AND table_name = ?"),
                              {table.toLower()});
    while (columns.next())
        kinds.insert(columns.value(0).toString().toLower(), kindOfDeclaredType(columns.value(1).toString()));
    return kinds;
}

// The largest whole number a column of the kind holds.
qint64 highestWhole(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::SmallInteger: return std::numeric_limits<qint16>::max();
    case ColumnKind::Integer: return std::numeric_limits<qint32>::max();
    default: return std::numeric_limits<qint64>::max();
    }
}

// A value of a backup as the column of the customer database takes it: a
// number written as text becomes the number, a blank text in a number column
// no value. RuleError naming the column, the table and the row for a value
// that does not fit the column: binary data outside a binary column, a text
// that is no number in a number column, a fraction or a number out of range
// in a whole-number column. SQLite would store each as it is, and the
// program would read it back as something else (binary data as replacement
// characters, a text as 0).
QVariant valueForColumn(const QVariant& value, ColumnKind kind, const QString& column, const QString& table,
                        qint64 row, const QVariant& key)
{
    if (isNullValue(value) || kind == ColumnKind::Binary || kind == ColumnKind::Other)
        return value;
    const auto refuse = [&](const QString& what) {
        QString where = QStringLiteral("row %1 of %2").arg(row).arg(table);
        if (!isNullValue(key))
            where += QStringLiteral(" (ID %1)").arg(key.toString());
        QString expected = QStringLiteral("a whole number");
        if (kind == ColumnKind::Text)
            expected = QStringLiteral("a text");
        else if (kind == ColumnKind::Timestamp)
            expected = QStringLiteral("a date");
        else if (kind == ColumnKind::Real)
            expected = QStringLiteral("a number");
        return RuleError(QStringLiteral("The backup file holds %1 in %2 of %3, where %4 belongs: nothing was imported.")
                             .arg(what, column, where, expected));
    };
    if (value.typeId() == QMetaType::QByteArray) {
        const qsizetype bytes = value.toByteArray().size();
        throw refuse(QStringLiteral("binary data (%1 %2)")
                         .arg(bytes)
                         .arg(bytes == 1 ? QStringLiteral("byte") : QStringLiteral("bytes")));
    }
    if (kind == ColumnKind::Text || kind == ColumnKind::Timestamp)
        return value;

    // A number column from here on.
    const bool isText = value.typeId() == QMetaType::QString;
    const QString shown = isText ? QStringLiteral("the text \"%1\"").arg(value.toString())
                                 : QStringLiteral("the number %1").arg(value.toString());
    if (isText && value.toString().trimmed().isEmpty())
        return QVariant();
    const qint64 highest = highestWhole(kind);
    if (const std::optional<qint64> whole = storedInteger(value)) {
        if (kind != ColumnKind::Real && (*whole > highest || *whole < -highest - 1))
            throw refuse(shown);
        return *whole;
    }
    bool ok = false;
    const double number = isText ? QLocale::c().toDouble(value.toString().trimmed(), &ok) : value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw refuse(shown);
    if (kind == ColumnKind::Real)
        return number;
    if (number != std::floor(number) || number >= double(highest) + 1.0 || number < -double(highest) - 1.0)
        throw refuse(shown);
    return static_cast<qint64>(number);
}

// Copies every row of one table, the shared columns by name, with one prepared insert.
// With kinds (an import), every value is first checked against its column.
qint64 copyRows(const Connection& from, const QString& fromTable, const QStringList& fromColumns,
                const Connection& to, const QString& toTable, const QStringList& toColumns,
                qint64& done, qint64 total, const BackupProgress& progress,
                const QHash<QString, ColumnKind>* kinds = nullptr)
{
    QStringList selectList, insertList, marks;
    for (const QString& column : fromColumns) {
        selectList.append(quotedName(from, column));
        insertList.append(quotedName(to, matching(toColumns, column)));
        marks.append(QStringLiteral("?"));
    }
    if (selectList.isEmpty())
        return 0;
    const QString select = QStringLiteral("SELECT %1 FROM %2").arg(selectList.join(QStringLiteral(", ")), quotedName(from, fromTable));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quotedName(to, toTable), insertList.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery rows = from.exec(select);
    QSqlQuery writer(to.database());
    if (!writer.prepare(insert))
        throw DatabaseError(writer.lastError().text(), insert);
    // A text longer than its column is refused here as everywhere (SQLite would store it whole).
    const TextWidths widths(to, toTable);
    const int keyColumn = fromColumns.indexOf(QRegularExpression(QStringLiteral("^id$"), QRegularExpression::CaseInsensitiveOption));
    qint64 copied = 0;
    while (rows.next()) {
        for (int i = 0; i < selectList.size(); ++i) {
            QVariant value = rows.value(i);
            if (kinds)
                value = valueForColumn(value, kinds->value(matching(toColumns, fromColumns.at(i)).toLower(), ColumnKind::Other),
                                       fromColumns.at(i), toTable, copied + 1,
                                       keyColumn >= 0 ? rows.value(keyColumn) : QVariant());
            widths.check(fromColumns.at(i), value, QStringLiteral("%1 of %2").arg(fromColumns.at(i), toTable));
            writer.bindValue(i, value);
        }
        if (!writer.exec())
            throw DatabaseError(writer.lastError().databaseText().isEmpty() ? writer.lastError().text()
                                                                            : writer.lastError().databaseText(),
                                insert);
        ++copied;
        ++done;
        if (progress && (done % 500 == 0 || done == total))
            progress(done, total);
    }
    requireReadToTheEnd(rows, fromTable);
    return copied;
}

// The backup file opened read-only as it is: nothing is written to it or
// beside it, and a file the user may not write is read as well.
std::unique_ptr<Connection> openBackup(const QString& path)
{
    ConnectionSettings settings{Dialect::SQLite,
                                QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                                    + QStringLiteral("?mode=ro&immutable=1")};
    settings.options = QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
    return std::make_unique<Connection>(uniqueConnectionName(), settings);
}

bool inTemplate(const QStringList& tables, const QString& table)
{
    return tables.contains(table, Qt::CaseInsensitive);
}

// The rows of one column of a table (empty when the table lacks the column).
QVariantList columnValues(const Connection& connection, const QString& table, const QString& column)
{
    const QStringList columns = columnsOf(connection, table);
    if (!columns.contains(column, Qt::CaseInsensitive))
        return {};
    QSqlQuery query =
        connection.exec(QStringLiteral("SELECT %1 FROM %2")
                            .arg(quotedName(connection, matching(columns, column)), quotedName(connection, table)));
    QVariantList values;
    while (query.next())
        values.append(query.value(0));
    requireReadToTheEnd(query, table);
    return values;
}

// Keys the program issues and numbers it counts in: each a whole number in
// its range, so that the next one can still be issued.
struct NumberRange {
    QString table;
    QString column;
    qint64 highest;
};

constexpr qint64 kHighestKey = std::numeric_limits<int>::max() - 1;
constexpr qint64 kHighestSortOrder = 32767;

// The register's, and every mode's declarations and lines.
std::vector<NumberRange> numberRanges()
{
    const QString& id = kKeyColumn;
    std::vector<NumberRange> ranges{{QStringLiteral("Entity"), id, kHighestKey},
                                    {QStringLiteral("EntityContact"), id, kHighestKey}};
    for (const TransportModeFacts* mode : transportModes())
        ranges.push_back({mode->headerTable, id, kHighestKey});
    for (const TransportModeFacts* mode : transportModes())
        ranges.push_back({mode->lineTable, kSortOrderColumn, kHighestSortOrder});
    return ranges;
}

// A row that belongs to a row of another table.
struct Link {
    QString table;
    QString column;
    QString parent;
    QString what;        // "a line", "a contact"
    QString parentWhat;  // "its declaration", "its company"
};

std::vector<Link> links()
{
    std::vector<Link> all{{QStringLiteral("EntityContact"), kContactCompanyColumn, QStringLiteral("Entity"),
                           QStringLiteral("a contact"), QStringLiteral("its company")}};
    for (const TransportModeFacts* mode : transportModes())
        all.push_back({mode->lineTable, mode->lineKeyColumn, mode->headerTable, QStringLiteral("a line"),
                       QStringLiteral("its declaration")});
    for (const TransportModeFacts* mode : transportModes())
        for (qsizetype i = 0; i < mode->childTables.size(); ++i)
            all.push_back({mode->childTables[i], mode->lineKeyColumn, mode->headerTable,
                           mode->childRowNames.value(i, QStringLiteral("a row of ") + mode->childTables[i]),
                           QStringLiteral("their declaration")});
    all.push_back({QStringLiteral("FedExWaybillDetails"), kWaybillLineWaybillColumn, QStringLiteral("FedExWaybill"),
                   QStringLiteral("a waybill line"), QStringLiteral("its waybill")});
    return all;
}

// Refuses (RuleError) a backup whose rows could not stand in the customer
// database: a key out of range, a line without its declaration, a contact
// without its company. A parent table the template leaves out stays as the
// customer database holds it, so the rows are checked against that one.
void checkBackupRows(const Connection& backup, const Connection& customer, const QStringList& tables)
{
    for (const NumberRange& range : numberRanges()) {
        const QString& table = range.table;
        const QString& column = range.column;
        if (!inTemplate(tables, table))
            continue;
        for (const QVariant& value : columnValues(backup, table, column)) {
            const std::optional<qint64> number = storedInteger(value);
            if (!number || *number < 1 || *number > range.highest)
                throw RuleError(QStringLiteral("The backup file holds %1 %2 of %3, which is no whole number from 1 "
                                               "to %4: nothing was imported.")
                                    .arg(column, value.isNull() ? QStringLiteral("(empty)") : value.toString(), table)
                                    .arg(range.highest));
        }
    }
    for (const Link& link : links()) {
        const QString table = link.table;
        const QString parent = link.parent;
        if (!inTemplate(tables, table))
            continue;
        const Connection& parentSource = inTemplate(tables, parent) ? backup : customer;
        QSet<qint64> keys;
        for (const QVariant& key : columnValues(parentSource, parent, kKeyColumn))
            if (const std::optional<qint64> number = storedInteger(key))
                keys.insert(*number);
        for (const QVariant& value : columnValues(backup, table, link.column)) {
            const std::optional<qint64> number = storedInteger(value);
            if (!number || !keys.contains(*number))
                throw RuleError(QStringLiteral("The backup file holds %1 (%2 %3 of %4) without %5 in %6: nothing was "
                                               "imported.")
                                    .arg(link.what, link.column,
                                         value.isNull() ? QStringLiteral("empty") : value.toString(), table,
                                         link.parentWhat, parent));
        }
    }
}

// The same promises checked again on what the customer database now holds,
// inside the import's transaction. A damaged file (an index that disagrees
// with its table) can give one answer to the first reading and another to
// the copy; what counts is what was copied.
void checkImportedRows(const Connection& customer, const QStringList& tables)
{
    const bool sqlite = customer.dialect() == Dialect::SQLite;
    for (const NumberRange& range : numberRanges()) {
        const QString table = range.table;
        if (!inTemplate(tables, table))
            continue;
        const QString column = quotedName(customer, range.column);
        const QString wrong = customer
                                  .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL OR %2 < 1 OR %2 > %3%4")
                                              .arg(quotedName(customer, table), column)
                                              .arg(range.highest)
                                              .arg(sqlite ? QStringLiteral(" OR typeof(%1) <> 'integer'").arg(column)
                                                          : QString()))
                                  .toString();
        if (wrong != QLatin1String("0"))
            throw RuleError(QStringLiteral("The backup file is damaged: read in full, %1 of its rows of %2 hold %3 "
                                           "outside 1 to %4. Nothing was imported.")
                                .arg(wrong, table, range.column)
                                .arg(range.highest));
    }
    for (const Link& link : links()) {
        const QString table = link.table;
        if (!inTemplate(tables, table))
            continue;
        const QString column = quotedName(customer, link.column);
        const QString wrong =
            customer
                .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 t WHERE t.%2 IS NULL OR NOT EXISTS "
                                       "(SELECT 1 FROM %3 p WHERE p.%4 = t.%2)")
                            .arg(quotedName(customer, table), column, quotedName(customer, link.parent),
                                 quotedName(customer, kKeyColumn)))
                .toString();
        if (wrong != QLatin1String("0"))
            throw RuleError(QStringLiteral("The backup file is damaged: read in full, it holds %1 rows of %2 without "
                                           "%3 in %4. Nothing was imported.")
                                .arg(wrong, table, link.parentWhat, link.parent));
    }
}

} // namespace

QStringList parseBackupTemplate(const QString& text)
{
    QStringList tables;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.section(QLatin1Char('#'), 0, 0).trimmed();
        if (!line.isEmpty())
            tables.append(line);
    }
    return tables;
}

QStringList backupTemplateTables()
{
    const QString beside = QCoreApplication::applicationDirPath();
    const QStringList candidates = {beside + QStringLiteral("/VTL_Backup.txt"),
                                    beside + QStringLiteral("/../share/vantrel/VTL_Backup.txt"),
                                    QStringLiteral(":/backup/VTL_Backup.txt")};
    for (const QString& path : candidates) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            return parseBackupTemplate(QString::fromUtf8(file.readAll()));
    }
    throw DatabaseError(QStringLiteral("The file, %1, cannot be found.   Unable to proceed.")
                            .arg(QDir::toNativeSeparators(candidates.front())));
}

qint64 exportCustomerData(Connection& customer, const QString& path, const QStringList& tables,
                          const BackupProgress& progress)
{
    // Written to a new file next to the target first, so that a failed export
    // never leaves half a backup under the chosen name (data::OutputFile).
    OutputFile out(path);
    qint64 done = 0;
    try {
        Connection backup(uniqueConnectionName(), ConnectionSettings{Dialect::SQLite, out.temporaryPath()});
        qint64 total = 0;
        for (const QString& table : tables)
            total += rowCount(customer, table);
        Transaction transaction(backup);
        for (const QString& table : tables) {
            const QStringList columns = columnsOf(customer, table);
            if (columns.isEmpty())
                throw DatabaseError(QStringLiteral("The customer database has no table %1.").arg(table));
            QStringList definitions;
            for (const QString& column : columns)
                definitions.append(quotedName(backup, column));
            backup.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedName(backup, table), definitions.join(QStringLiteral(", "))));
            copyRows(customer, table, columns, backup, table, columns, done, total, progress);
        }
        exportPrintArchive(customer, backup);
        transaction.commit();
        backup.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (const DatabaseError& error) {
        throw DatabaseError(withFullDiskReason(out.temporaryPath(), error.message()), error.statement(), error.nativeCode());
    }
    out.commit();
    return done;
}

qint64 importCustomerData(Connection& customer, const QString& path, const QStringList& tables,
                          const BackupProgress& progress)
{
    if (!QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("The file %1 does not exist.").arg(QDir::toNativeSeparators(path)));
    // A backup is a database file of its own: anything else (a spreadsheet,
    // a PDF file) is named for what it is not before it is opened.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && !file.read(16).startsWith("SQLite format 3"))
        throw DatabaseError(QStringLiteral("%1 is not a Vantrel backup file: it is not a database.")
                                .arg(QDir::toNativeSeparators(path)));
    file.close();
    const std::unique_ptr<Connection> opened = openBackup(path);
    const Connection& backup = *opened;
    qint64 total = 0;
    for (const QString& table : tables) {
        if (columnsOf(backup, table).isEmpty())
            throw DatabaseError(QStringLiteral("%1 is not a Vantrel backup file: it has no table %2.")
                                    .arg(QDir::toNativeSeparators(path), table));
        total += rowCount(backup, table);
    }
    checkBackupRows(backup, customer, tables);
    qint64 done = 0;
    Transaction transaction(customer);
    // Every table is emptied before its rows come in; nothing is kept unless all of it succeeds.
    for (const QString& table : tables) {
        const QStringList target = columnsOf(customer, table);
        if (target.isEmpty())
            throw DatabaseError(QStringLiteral("The customer database has no table %1.").arg(table));
        customer.exec(QStringLiteral("DELETE FROM ") + quotedName(customer, table));
        const QStringList source = sharedColumns(columnsOf(backup, table), target);
        const QHash<QString, ColumnKind> kinds = columnKinds(customer, table);
        copyRows(backup, table, source, customer, table, target, done, total, progress, &kinds);
    }
    // The declarations were replaced: the history of those they replaced
    // would describe others of the same numbers, so it goes with them.
    bool declarations = false;
    for (const TransportModeFacts* mode : transportModes())
        declarations = declarations || inTemplate(tables, mode->headerTable) || inTemplate(tables, mode->lineTable);
    if (declarations && !columnsOf(customer, QStringLiteral("DeclarationAudit")).isEmpty())
        customer.exec(QStringLiteral("DELETE FROM DeclarationAudit"));
    checkImportedRows(customer, tables);
    // The printed copies are added, never replaced: the archive keeps every entry it holds.
    importPrintArchive(backup, customer);
    transaction.commit();
    return done;
}

} // namespace vantrel::data
