#pragma once
// One open database: the Qt Sql connection, which SQL dialect it speaks, and
// the transaction depth that Transaction guards share.

#include "core/data/dialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

#include <QSqlQuery>

namespace vantrel::data {

struct ConnectionSettings {
    Dialect dialect = Dialect::SQLite;
    QString databaseName;   // SQLite: file path; PostgreSQL: database name
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString options;
};

class Connection {
public:
    // Opens a connection registered under `name` (unique per process). A
    // SQLite database file that does not exist yet is created readable and
    // writable by its owner only (0600); so are its journal and log files.
    Connection(const QString& name, const ConnectionSettings& settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase database() const;
    const QString& name() const { return m_name; }
    Dialect dialect() const { return m_settings.dialect; }
    const ConnectionSettings& settings() const { return m_settings; }

    // Prepares and runs a statement with positional (?) or named (:Name) bound
    // values; throws DatabaseError on failure. The query is positioned before the first row.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) const;
    // Same with named values: {{":ID", 5}, ...}.
    QSqlQuery execNamed(const QString& sql,
                        std::initializer_list<std::pair<QString, QVariant>> values) const;
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;

    // Transaction bookkeeping; use Transaction, not these.
    int transactionDepth() const { return m_depth; }
    void beginLevel();
    void commitLevel();
    void rollbackLevel();

private:
    QString m_name;
    ConnectionSettings m_settings;
    int m_depth = 0;
};

} // namespace vantrel::data
