/*
 * Splits a script shipped with the program into statements and runs them in order on a connection.
 * splitSqlScript works line by line and tracks whether it is inside a $$ block. runSqlStatements
 * runs each statement and throws on the first failure, so the statements before it stay applied
 * unless the caller's transaction is rolled back.
 */
#include "core/data/sql_script.h"

#include "core/data/connection.h"
#include "core/base/errors.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace vantrel::data {

QStringList splitSqlScript(const QString& script)
{
    QStringList statements;
    QString current;
    bool inDollarBlock = false;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (!inDollarBlock && (line.isEmpty() || line.startsWith(QLatin1String("--"))))
            continue;
        // An odd number of "$$" on a line opens or closes a block; a line with "$$ ... $$" holds
        // two markers and changes nothing. Inside a block, blank and "--" lines are kept and a ";"
        // does not end the statement.
        if (line.count(QLatin1String("$$")) % 2 == 1)
            inDollarBlock = !inDollarBlock;
        // The untrimmed line is appended, so indentation inside function bodies is kept.
        current += rawLine + QLatin1Char('\n');
        if (!inDollarBlock && line.endsWith(QLatin1Char(';'))) {
            QString statement = current.trimmed();
            // The statement is trimmed first, so chop(1) removes the closing ";".
            statement.chop(1);
            statements.append(statement.trimmed());
            current.clear();
        }
    }
    // Text after the last ";" still becomes a statement.
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

QString readSqlResource(const QString& resourcePath)
{
    QFile file(resourcePath);
    // Text mode turns CRLF into "\n", which splitSqlScript splits on.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DatabaseError(QStringLiteral("The program's SQL script %1 is missing.").arg(resourcePath));
    return QString::fromUtf8(file.readAll());
}

void runSqlScript(Connection& connection, const QString& script)
{
    runSqlStatements(connection, splitSqlScript(script));
}

void runSqlStatements(Connection& connection, const QStringList& statements)
{
    for (const QString& statement : statements) {
        QSqlQuery query(connection.database());
        if (!query.exec(statement)) {
            // The server's own message is preferred; the driver's full text is used only when that
            // message is empty.
            QString message = query.lastError().databaseText().trimmed();
            if (message.isEmpty())
                message = query.lastError().text();
            throw DatabaseError(message, statement);
        }
    }
}

} // namespace vantrel::data
