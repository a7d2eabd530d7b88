#pragma once
// Opens the two databases of an installation, creating them on first start.
//
// VantrelDB.ini records which databases have been created ("MainDB_Attached",
// "CustDB_Attached"); a database recorded as "False" (or a new installation
// without the file) is created, or found to exist already, and then recorded
// as "True". A SQLite file recorded as created but missing is an error: the
// program never replaces lost data by an empty database without being told.

#include "core/data/connection.h"
#include "core/data/installation.h"

#include <functional>
#include <map>
#include <memory>

namespace vantrel::data {

// Fills a database that was just created (the delivered accounts, for example).
using DatabaseSeed = std::function<void(Connection&)>;

class DatabaseSetup {
public:
    DatabaseSetup(Installation installation, DatabaseSeed seedCustomer);

    // Opens (and on first start creates) one database under the given
    // connection name. Throws DatabaseError, AccessError or RuleError.
    std::unique_ptr<Connection> open(DatabaseRole role, const QString& connectionName);

    // True when the last open() of the role created the schema.
    bool created(DatabaseRole role) const;

    // A SQLite database file that a new database of the role starts as a copy of.
    void setTemplateFile(DatabaseRole role, const QString& path) { m_templates[role] = path; }

    // Connection settings of a database: its connection file, or the SQLite file.
    ConnectionSettings settingsFor(DatabaseRole role) const;

private:
    void ensureMachineSettings() const;
    std::map<QString, QString> readBookkeeping() const;
    void writeBookkeeping(const std::map<QString, QString>& values) const;
    void install(DatabaseRole role, Connection& connection) const;

    Installation m_installation;
    DatabaseSeed m_seedCustomer;
    std::map<DatabaseRole, bool> m_created;
    std::map<DatabaseRole, QString> m_templates;
};

// True when the database already holds the program's tables.
bool hasSchema(const Connection& connection, DatabaseRole role);

} // namespace vantrel::data
