/*
 * Gives a test a new, empty PostgreSQL database on the server named in VANTREL_TEST_PG. The
 * constructor parses that variable, checks for the Qt driver, and creates a database with a random
 * name through an admin connection to the "postgres" database. m_why keeps the first reason no
 * database came, and m_serverNamed tells a skip from a failure. The destructor drops the database
 * only when its creation succeeded.
 */
#include "postgres_fixture.h"

#include "core/base/errors.h"

#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlDatabase>

namespace vantrel::test {

namespace {

// Reads blank-separated key=value pairs and ignores unknown keys; a value keeps any later '='. For
// example, "host=db port=5433" gives host db and port 5433. found is true for any non-blank text,
// even one with no known key.
data::ConnectionSettings serverFromEnvironment(bool& found)
{
    data::ConnectionSettings settings;
    settings.dialect = data::Dialect::PostgreSQL;
    const QString spec = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VANTREL_TEST_PG"));
    found = !spec.trimmed().isEmpty();
    const QStringList parts = spec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == u"host")
            settings.host = value;
        else if (key == u"port")
            settings.port = value.toInt();
        else if (key == u"user")
            settings.user = value;
        else if (key == u"password")
            settings.password = value;
    }
    return settings;
}

} // namespace

PostgresDatabase::PostgresDatabase()
{
    bool found = false;
    m_settings = serverFromEnvironment(found);
    m_serverNamed = found;
    if (!found) {
        m_why = QStringLiteral("VANTREL_TEST_PG names no PostgreSQL server");
        return;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        m_why = QStringLiteral("the Qt PostgreSQL driver is not installed");
        return;
    }
    // A random 32-bit number in the name keeps databases made by separate runs on one server
    // apart.
    m_settings.databaseName = QStringLiteral("vantrel_test_%1").arg(QRandomGenerator::global()->generate());
    try {
        data::Connection admin(QStringLiteral("pg-admin-create"), adminSettings());
        admin.exec(QStringLiteral("CREATE DATABASE %1").arg(m_settings.databaseName));
        // Set only after CREATE DATABASE succeeded, so the destructor drops only a database this
        // object made.
        m_available = true;
    } catch (const Error& error) {
        m_why = error.message();
    }
}

PostgresDatabase::~PostgresDatabase()
{
    if (!m_available)
        return;
    try {
        data::Connection admin(QStringLiteral("pg-admin-drop"), adminSettings());
        // FORCE ends sessions still connected, which would otherwise block the drop; errors are
        // swallowed because a destructor must not throw.
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_settings.databaseName));
    } catch (const Error&) {
    }
}

data::ConnectionSettings PostgresDatabase::adminSettings() const
{
    data::ConnectionSettings admin = m_settings;
    admin.databaseName = QStringLiteral("postgres");
    return admin;
}

QString PostgresDatabase::connectionFileText() const
{
    QString text = QStringLiteral("Driver=QPSQL;Host=%1;Initial Catalog=%2;User ID=%3;Password=HOLDER")
                       .arg(m_settings.host, m_settings.databaseName, m_settings.user);
    if (m_settings.port > 0)
        text += QStringLiteral(";Port=%1").arg(m_settings.port);
    return text;
}

} // namespace vantrel::test
