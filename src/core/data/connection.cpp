#include "core/data/connection.h"

#include "core/data/owner_only_files.h"
#include "core/data/sqlite_functions.h"
#include "core/base/errors.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vantrel::data {

namespace {

QString driverName(Dialect dialect)
{
    return dialect == Dialect::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

QString errorText(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

[[noreturn]] void failQuery(const QSqlQuery& query, const QString& sql)
{
    throw DatabaseError(errorText(query.lastError()), sql, query.lastError().nativeErrorCode());
}

// A SQLite database name that names a file (not an in-memory database or a URI).
bool isDatabaseFile(const QString& name)
{
    return !name.isEmpty() && name != u":memory:" && !name.startsWith(QLatin1String("file:"));
}

void runPlain(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        failQuery(query, sql);
}

} // namespace

Connection::Connection(const QString& name, const ConnectionSettings& settings)
    : m_name(name), m_settings(settings)
{
    if (settings.dialect == Dialect::SQLite && isDatabaseFile(settings.databaseName)) {
        // A new database file is its owner's alone, and so are the journal
        // and log files SQLite makes beside it (they take its permissions).
        createOwnerOnlyFile(settings.databaseName);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(driverName(settings.dialect), name);
    db.setDatabaseName(settings.databaseName);
    if (settings.dialect == Dialect::SQLite) {
        // Several workstations or processes may write at once: wait for the lock
        // instead of failing at the first collision.
        // Further options (a file opened read-only) come from the settings.
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000");
        if (!settings.options.isEmpty())
            options += QLatin1Char(';') + settings.options;
        db.setConnectOptions(options);
    } else {
        db.setHostName(settings.host);
        if (settings.port > 0)
            db.setPort(settings.port);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
        db.setConnectOptions(settings.options);
    }
    if (!db.open()) {
        const QString message = errorText(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DatabaseError(message);
    }
    if (settings.dialect == Dialect::SQLite) {
        // A file opened read-only keeps its journal mode: nothing is written to it or beside it.
        if (!settings.options.contains(QLatin1String("QSQLITE_OPEN_READONLY"))) {
            runPlain(db, QStringLiteral("PRAGMA journal_mode=WAL"));
            runPlain(db, QStringLiteral("PRAGMA synchronous=NORMAL"));
        }
        // A page cache of up to 32 MiB (SQLite's default is 2 MiB): reading a
        // long result with its lines in the result's order visits the lines'
        // pages out of their stored order, and each page missed is read again.
        runPlain(db, QStringLiteral("PRAGMA cache_size=-32768"));
        registerSqliteFunctions(db);
    }
}

Connection::~Connection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) {
            if (m_depth > 0) {
                QSqlQuery query(db);
                query.exec(QStringLiteral("ROLLBACK"));
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

QSqlQuery Connection::exec(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (values.isEmpty()) {
        // Nothing to bind: run the text as it is (PostgreSQL cannot prepare DDL).
        if (!query.exec(sql))
            failQuery(query, sql);
        return query;
    }
    if (!query.prepare(sql))
        failQuery(query, sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        failQuery(query, sql);
    return query;
}

QSqlQuery Connection::execNamed(const QString& sql,
                                std::initializer_list<std::pair<QString, QVariant>> values) const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        failQuery(query, sql);
    for (const auto& [name, value] : values)
        query.bindValue(name, value);
    if (!query.exec())
        failQuery(query, sql);
    return query;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query = exec(sql, values);
    if (query.next())
        return query.value(0);
    return {};
}

void Connection::beginLevel()
{
    const QSqlDatabase db = database();
    if (m_depth == 0) {
        // IMMEDIATE takes SQLite's write lock at once, so two writers queue up
        // instead of both reading and then failing to upgrade their locks.
        runPlain(db, m_settings.dialect == Dialect::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                           : QStringLiteral("BEGIN"));
    } else {
        runPlain(db, QStringLiteral("SAVEPOINT vantrel_sp%1").arg(m_depth));
    }
    ++m_depth;
}

void Connection::commitLevel()
{
    if (m_depth <= 0)
        return;
    const QSqlDatabase db = database();
    if (m_depth == 1)
        runPlain(db, QStringLiteral("COMMIT"));
    else
        runPlain(db, QStringLiteral("RELEASE SAVEPOINT vantrel_sp%1").arg(m_depth - 1));
    --m_depth;
}

void Connection::rollbackLevel()
{
    if (m_depth <= 0)
        return;
    const QSqlDatabase db = database();
    --m_depth;
    if (m_depth == 0) {
        runPlain(db, QStringLiteral("ROLLBACK"));
    } else {
        runPlain(db, QStringLiteral("ROLLBACK TO SAVEPOINT vantrel_sp%1").arg(m_depth));
        runPlain(db, QStringLiteral("RELEASE SAVEPOINT vantrel_sp%1").arg(m_depth));
    }
}

} // namespace vantrel::data
