/*
 * Opens one database of an installation and installs its schema when the schema is missing. open()
 * prepares the folder and the machine settings, then merges the bookkeeping file with the machine
 * settings' AttachSuccessful flag to decide whether the role already counts as created. It takes
 * the connection settings from settingsFor, checks an SQLite file before connecting, and may copy
 * a template into place. It installs through install() when hasSchema finds no marker table.
 * m_created holds, per role, whether the last open() installed, and the bookkeeping file is
 * rewritten only when the role was not yet recorded.
 */
#include "core/data/database_setup.h"

#include "core/data/connection_file.h"
#include "core/data/customer_scripts.h"
#include "core/data/output_file.h"
#include "core/data/owner_only_files.h"
#include "core/data/sql_script.h"
#include "core/data/transaction.h"
#include "core/base/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>

namespace vantrel::data {

namespace {

// The names double as the machine settings' DataBase value and, with ".sqlite" appended, as the
// default SQLite file name.
QString defaultDatabaseName(DatabaseRole role)
{
    return role == DatabaseRole::Main ? QStringLiteral("Vantrel") : QStringLiteral("VantrelCustomer");
}

// With connectionName this gives "MainDB_Attached" or "CustDB_Attached", the keys of the
// bookkeeping file.
QString bookkeepingKey(DatabaseRole role)
{
    return connectionName(role) + QStringLiteral("_Attached");
}

} // namespace

// Looks for one marker table per role, compared case-insensitively, so a database holding that
// table counts as installed whatever else it lacks; QSql::Tables lists user tables, not views or
// system tables.
bool hasSchema(const Connection& connection, DatabaseRole role)
{
    const QString marker = role == DatabaseRole::Main ? QStringLiteral("referenceinfo")
                                                      : QStringLiteral("users");
    const QStringList tables = connection.database().tables(QSql::Tables);
    for (const QString& table : tables)
        if (table.compare(marker, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

DatabaseSetup::DatabaseSetup(Installation installation, DatabaseSeed seedCustomer)
    : m_installation(std::move(installation)), m_seedCustomer(std::move(seedCustomer))
{
}

bool DatabaseSetup::created(DatabaseRole role) const
{
    // A role never passed to open() has no entry and reads as false.
    const auto it = m_created.find(role);
    return it != m_created.end() && it->second;
}

// Only missing keys are written, so values an administrator put in the file are kept; both roles
// are filled on every call, whichever role open() was asked for.
void DatabaseSetup::ensureMachineSettings() const
{
    // The file is made through createOwnerOnlyFile before QSettings opens the path, so it exists
    // under the owner-only rules before any value is written.
    createOwnerOnlyFile(m_installation.machineSettingsPath());
    // The settings are written in place of the file: a link under its name
    // (planted in a shared folder) would have them written into its target.
    checkOutputTarget(m_installation.machineSettingsPath());
    QSettings machine(m_installation.machineSettingsPath(), QSettings::IniFormat);
    for (DatabaseRole role : {DatabaseRole::Main, DatabaseRole::Customer}) {
        const QString key = machineKey(role);
        if (!machine.contains(key + QStringLiteral("/DataBase")))
            machine.setValue(key + QStringLiteral("/DataBase"), defaultDatabaseName(role));
        if (!machine.contains(key + QStringLiteral("/DatabaseFile")))
            machine.setValue(key + QStringLiteral("/DatabaseFile"),
                             defaultDatabaseName(role) + QStringLiteral(".sqlite"));
        if (!machine.contains(key + QStringLiteral("/AttachSuccessful")))
            machine.setValue(key + QStringLiteral("/AttachSuccessful"), false);
    }
    // sync() writes now, so status() reports a failed write here instead of the error passing
    // unnoticed when the object is destroyed.
    machine.sync();
    if (machine.status() != QSettings::NoError)
        throw DatabaseError(QStringLiteral("Unable to write the machine settings %1.")
                                .arg(m_installation.machineSettingsPath()));
}

// Precedence: the role's connection file, then (customer only) the configured database file, then
// the machine settings' DatabaseFile, then the default name. Example: with no connection file and
// no configured file, the customer gets <folder>/VantrelCustomer.sqlite.
ConnectionSettings DatabaseSetup::settingsFor(DatabaseRole role) const
{
    const QString connectionFile = m_installation.connectionFilePath(role);
    if (QFileInfo::exists(connectionFile)) {
        ParsedConnectionString parsed =
            readConnectionFile(connectionFile, m_installation.passwordFilePath(role));
        // A relative SQLite name in the connection file is taken relative to the installation
        // folder; an absolute one passes through filePath unchanged.
        if (parsed.settings.dialect == Dialect::SQLite)
            parsed.settings.databaseName = m_installation.filePath(parsed.settings.databaseName);
        return parsed.settings;
    }
    // Checked only after the connection file, so a connection file still takes the customer
    // database elsewhere.
    if (role == DatabaseRole::Customer && !m_installation.customerDatabaseFile().isEmpty())
        return ConnectionSettings{Dialect::SQLite, m_installation.filePath(m_installation.customerDatabaseFile())};
    QSettings machine(m_installation.machineSettingsPath(), QSettings::IniFormat);
    // The default covers a settings file that lacks the key, for example when this is called
    // before open() has run ensureMachineSettings.
    const QString file = machine.value(machineKey(role) + QStringLiteral("/DatabaseFile"),
                                       defaultDatabaseName(role) + QStringLiteral(".sqlite"))
                             .toString();
    ConnectionSettings settings;
    settings.dialect = Dialect::SQLite;
    settings.databaseName = m_installation.filePath(file);
    return settings;
}

std::map<QString, QString> DatabaseSetup::readBookkeeping() const
{
    // These defaults apply only when the file is absent, as on a new installation.
    std::map<QString, QString> values{{bookkeepingKey(DatabaseRole::Main), QStringLiteral("False")},
                                      {bookkeepingKey(DatabaseRole::Customer), QStringLiteral("False")}};
    // Never read through a link: what another member of a shared folder
    // points it at would decide which databases count as made.
    const std::optional<QByteArray> text = readExistingOutput(m_installation.bookkeepingPath());
    if (!text)
        return values;
    // Once the file exists the defaults are dropped, so a key the file lacks stays absent, and
    // open() treats an absent key as already created.
    values.clear();
    for (const QString& line : QString::fromUtf8(*text).split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq > 0 skips lines without '=' and lines with an empty key; a later duplicate key
        // overwrites an earlier one, and trimming also removes a trailing "\r".
        if (eq > 0)
            values[line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
    }
    return values;
}

void DatabaseSetup::writeBookkeeping(const std::map<QString, QString>& values) const
{
    // Written anew and put in place: never through a link another member of
    // a shared folder put under its name.
    QByteArray text;
    // std::map iterates in key order, so CustDB_Attached is written before MainDB_Attached, and
    // any other keys read from the file are written back unchanged.
    for (const auto& [key, value] : values)
        text += (key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
    OutputFile file(m_installation.bookkeepingPath());
    file.device().write(text);
    file.commit();
}

void DatabaseSetup::install(DatabaseRole role, Connection& connection) const
{
    // All steps share one transaction, and commit() is reached only when every step returned; a
    // throwing step leaves it uncommitted.
    Transaction transaction(connection);
    if (role == DatabaseRole::Main)
        runSqlScript(connection, readSqlResource(QStringLiteral(":/sql/reference/install.sql")));
    else
        runSqlStatements(connection, customerInstallStatements(connection.dialect()));
    if (role == DatabaseRole::Customer) {
        runSqlScript(connection, readSqlResource(QStringLiteral(":/sql/customer/seed_security.sql")));
        // The seed callback may be empty; the check avoids calling an empty std::function, which
        // would throw.
        if (m_seedCustomer)
            m_seedCustomer(connection);
    }
    transaction.commit();
}

namespace {

// An existing file the program would open as an SQLite database must be
// one: SQLite takes an empty file as a new database, and the program would
// install a new schema (with the delivered ADMIN password) in its place.
// Only a database never attached before may start in an empty file (one an
// administrator made beforehand, with the permissions the office wants). A
// file the program cannot read is left to the connection's own error.
void requireSqliteDatabaseFile(const QString& path, bool attachedBefore)
{
    const QFileInfo info(path);
    // A missing file is allowed: the connection creates it and the schema is installed.
    if (!info.exists())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.isFile())
        throw DatabaseError(QStringLiteral("%1 is not a file: the database must be a regular file.").arg(shown));
    if (info.size() == 0 && !attachedBefore)
        return;
    if (info.size() == 0)
        throw DatabaseError(QStringLiteral("The database file %1 is empty (0 bytes), so it holds no database.\n"
                                           "Restore it from a backup, or delete it: the next start then says how to create a "
                                           "new, empty database.")
                                .arg(shown));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    static const QByteArray kHeader("SQLite format 3", 16);   // with its terminating NUL
    // A file shorter than the 16 header bytes reads fewer bytes, compares unequal and is rejected.
    if (file.read(kHeader.size()) != kHeader)
        throw DatabaseError(QStringLiteral("The file %1 is not an SQLite database.\n"
                                           "Restore the database from a backup, or move the file away: the next start then "
                                           "says how to create a new, empty database.")
                                .arg(shown));
}

} // namespace

std::unique_ptr<Connection> DatabaseSetup::open(DatabaseRole role, const QString& name)
{
    // The folder comes first because the machine settings and bookkeeping files live in it.
    m_installation.ensureFolder();
    ensureMachineSettings();
    // Reset before anything can throw, so created() never reports an earlier call's result.
    m_created[role] = false;

    std::map<QString, QString> bookkeeping = readBookkeeping();
    const QString key = bookkeepingKey(role);
    {
        QSettings machine(m_installation.machineSettingsPath(), QSettings::IniFormat);
        // AttachSuccessful true in the machine settings turns the role's entry to "True" in
        // memory; it reaches the file only together with another change that triggers a write.
        if (machine.value(machineKey(role) + QStringLiteral("/AttachSuccessful"), false).toBool())
            bookkeeping[key] = QStringLiteral("True");
    }
    const auto it = bookkeeping.find(key);
    // False only when the key is present with exactly "False". Example: a file holding only
    // "MainDB_Attached=True" leaves the customer key absent, so the customer counts as created and
    // a missing customer SQLite file raises the error below.
    const bool recordedAsCreated = !(it != bookkeeping.end() && it->second == u"False");

    const ConnectionSettings settings = settingsFor(role);
    // Only SQLite is checked; a PostgreSQL database has no local file to find.
    if (settings.dialect == Dialect::SQLite && recordedAsCreated
        && !QFileInfo::exists(settings.databaseName)) {
        throw DatabaseError(
            QStringLiteral("The database file %1 is missing.\nRestore it from a backup, or remove "
                           "the line %2 from %3 to create a new, empty database.")
                .arg(QDir::toNativeSeparators(settings.databaseName), key,
                     QDir::toNativeSeparators(m_installation.bookkeepingPath())));
    }

    // (An in-memory database or a URI names no file to look at.)
    if (settings.dialect == Dialect::SQLite && settings.databaseName != u":memory:"
        && !settings.databaseName.startsWith(QLatin1String("file:")))
        requireSqliteDatabaseFile(settings.databaseName, it != bookkeeping.end() && it->second == u"True");

    // A new SQLite database starts as a copy of its template, when it has one.
    const auto templateFile = m_templates.find(role);
    // The template is copied only when the database file does not yet exist, so existing data is
    // never replaced.
    if (settings.dialect == Dialect::SQLite && templateFile != m_templates.end() && !templateFile->second.isEmpty()
        && !QFileInfo::exists(settings.databaseName) && QFileInfo::exists(templateFile->second)) {
        QFile source(templateFile->second);
        if (!source.copy(settings.databaseName))
            throw DatabaseError(QStringLiteral("Unable to create %1 from %2: %3")
                                    .arg(QDir::toNativeSeparators(settings.databaseName),
                                         QDir::toNativeSeparators(templateFile->second), source.errorString()));
        // The copy is then restricted to its owner, like the program's other files.
        restrictToOwner(settings.databaseName);
    }
    auto connection = std::make_unique<Connection>(name, settings);
    // A template that already holds the marker table skips install(), and created() then stays
    // false.
    if (!hasSchema(*connection, role)) {
        install(role, *connection);
        m_created[role] = true;
    }
    // Written after install(), so an install that throws leaves the role recorded as "False" and
    // the next start tries again.
    if (!recordedAsCreated) {
        bookkeeping[key] = QStringLiteral("True");
        writeBookkeeping(bookkeeping);
    }
    return connection;
}

} // namespace vantrel::data
