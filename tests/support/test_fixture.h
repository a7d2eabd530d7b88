#pragma once
// A new installation in a temporary folder, opened as the program opens it.

#include "core/data/main_dm.h"
#include "scripted_prompter.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace vantrel::test {

class PostgresDatabase;

class TestInstallation {
public:
    TestInstallation();
    // An installation whose customer database is the given PostgreSQL database.
    explicit TestInstallation(const PostgresDatabase& server);

    QString folder() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    ScriptedPrompter& prompter() { return m_prompter; }
    data::TMainDM& module() { return *m_module; }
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
    std::unique_ptr<data::TMainDM> m_module;
    std::unique_ptr<QSettings> m_userSettings;
};

} // namespace vantrel::test
