#pragma once
// Runs the SQL scripts that ship inside the program: statements end with ";"
// at the end of a line; "--" lines are comments; PostgreSQL function bodies
// between $$ markers may hold semicolons of their own.

#include <QString>
#include <QStringList>

namespace vantrel::data {

class Connection;

QStringList splitSqlScript(const QString& script);

// Reads a script from the program's resources; throws DatabaseError when missing.
QString readSqlResource(const QString& resourcePath);

// Runs every statement of the script in order; the first failure throws
// DatabaseError naming the statement. The caller holds the transaction.
void runSqlScript(Connection& connection, const QString& script);
void runSqlStatements(Connection& connection, const QStringList& statements);

} // namespace vantrel::data
