#pragma once
// The error kinds every layer raises. Each kind maps to one exit code of the
// command-line program and to one way the windows report it.

#include <QString>
#include <stdexcept>

namespace vantrel {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A rule of the program refused the operation, or the input was bad. Nothing was stored.
class RuleError : public Error {
public:
    using Error::Error;
};

// The caller used an operation wrongly (a missing option, an answer the command needs).
class UsageError : public Error {
public:
    using Error::Error;
};

// Logon refused or a permission missing.
class AccessError : public Error {
public:
    using Error::Error;
};

// A database or file could not be read or written.
class DatabaseError : public Error {
public:
    DatabaseError(const QString& message, const QString& statement = {}, const QString& nativeCode = {})
        : Error(message), m_statement(statement), m_nativeCode(nativeCode) {}
    const QString& statement() const { return m_statement; }
    // The database's own error code (PostgreSQL: the SQLSTATE), when it gave one.
    const QString& nativeCode() const { return m_nativeCode; }

private:
    QString m_statement;
    QString m_nativeCode;
};

// Start-up cannot go on: the program shows the message and ends.
class TerminationRequest : public Error {
public:
    using Error::Error;
};

} // namespace vantrel
