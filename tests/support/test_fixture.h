#pragma once
// A new installation in a temporary folder, opened as the program opens it.
//
// A test program makes its installation once: the first TestInstallation on
// SQLite runs a real first start in a folder of its own (the databases created,
// the customer schema brought up to date, the delivered rows stored), closes it,
// and keeps it until the program ends. Every TestInstallation then starts from
// a copy of that folder's files and opens it as a second start would; the
// messages the first start showed are shown to its prompter again. Each copy is
// the test's own: nothing it changes reaches the template or another test.
// With VANTREL_TEST_FIRST_START=1 in the environment every installation has a
// first start of its own instead (to tell a fault of the copy from one of the test).

#include "core/data/main_dm.h"
#include "scripted_prompter.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace vantrel::test {

class PostgresDatabase;

class TestInstallation {
public:
    // Copy: a copy of the test program's new installation. FirstStart: a
    // first start of its own, for tests of what the first start does
    // (module().customerCreated() is true only then).
    enum class Start { Copy, FirstStart };

    TestInstallation();
    explicit TestInstallation(Start start);
    // An installation whose customer database is the given PostgreSQL database.
    explicit TestInstallation(const PostgresDatabase& server);

    QString folder() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    ScriptedPrompter& prompter() { return m_prompter; }
    data::DataModule& module() { return *m_module; }
    data::Connection& customer() { return m_module->CustDB(); }
    // User-scope settings in the temporary folder, standing in for the workstation's.
    QSettings& userSettings() { return *m_userSettings; }

    // Closes and opens the databases again, as a second start would.
    void reopen();
    // Closes the databases.
    void close() { m_module.reset(); }
    // Adds a user with the given stored password value and role; returns its ID.
    int addUser(const QString& logonID, const QString& storedPassword, int roleID);

private:
    QTemporaryDir m_dir;
    ScriptedPrompter m_prompter;
    std::unique_ptr<data::DataModule> m_module;
    std::unique_ptr<QSettings> m_userSettings;
};

// Marks the ADMIN account as having changed its delivered password, so that
// a test may log on with it and go on.
void markAdministratorPasswordChanged(data::Connection& customer);
// The same for a user whose password an administrator set: as if the user
// had replaced it at the first logon.
void markUserPasswordChanged(data::Connection& customer, const QString& logonID);

// True when VANTREL_TEST_FIRST_START=1 asks for a first start of every installation.
bool everyInstallationStartsFirst();

// Writes what the SQLite databases of a closed installation folder still hold
// in their write-ahead logs into the database files, so that the folder can be
// copied file by file. Throws Error when a log stays (a connection still open).
void settleSqliteFiles(const QString& folder);

// Copies the files (and subfolders) of a closed installation folder into
// another folder, created when missing, keeping their permissions. Throws
// Error when a file cannot be copied or a database still has its
// write-ahead log or shared-memory file beside it.
void copyInstallationFolder(const QString& from, const QString& to);

// Writes content to the file at path, creating its folder; a test failure
// when the file cannot be written.
void writeTestFile(const QString& path, const QByteArray& content);

} // namespace vantrel::test
