#pragma once
// A database of its own on the test PostgreSQL server named by VANTREL_TEST_PG
// ("host=... port=... user=..."), dropped again at the end of the test.

#include "core/data/connection.h"

#include <QString>

#include <optional>

namespace vantrel::test {

class PostgresDatabase {
public:
    // Creates a new empty database; check isAvailable() before use.
    PostgresDatabase();
    ~PostgresDatabase();
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    bool isAvailable() const { return m_available; }
    // True when a server was named: then an unavailable database is a failure, not a skip.
    bool serverNamed() const { return m_serverNamed; }
    QString whyUnavailable() const { return m_why; }
    const data::ConnectionSettings& settings() const { return m_settings; }

    // The text of a connection file that points at this database, its
    // password standing as "HOLDER".
    QString connectionFileText() const;

private:
    data::ConnectionSettings adminSettings() const;

    bool m_available = false;
    bool m_serverNamed = false;
    QString m_why;
    data::ConnectionSettings m_settings;
};

} // namespace vantrel::test

// In a test function (QtTest): skips the test when no PostgreSQL test server
// is named, and fails it when the named server gives no database.
#define VANTREL_REQUIRE_POSTGRES(server)                                      \
    do {                                                                       \
        if (!(server).isAvailable()) {                                         \
            if ((server).serverNamed())                                        \
                QFAIL(qPrintable((server).whyUnavailable()));                  \
            QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");              \
        }                                                                      \
    } while (false)
