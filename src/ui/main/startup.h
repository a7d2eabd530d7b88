#pragma once
// The order in which the program comes up: splash window, central data
// module, logon, main window.

#include "core/data/main_dm.h"
#include "core/security/dg_user.h"

#include <QString>

#include <memory>

class QSettings;

namespace vantrel {
class Prompter;
}

namespace vantrel::ui {

class LogonDialog;
class MainWindow;
class VantrelApplication;

struct StartupOptions {
    int splashMilliseconds = 2000;
    QString dataFolder;          // --data; empty: the configured one (core/data/installation_config.h)
};

class ProgramStartup {
public:
    ProgramStartup(Prompter& prompter, QSettings& userSettings, StartupOptions options);
    ~ProgramStartup();

    // Shows the splash window, lets it paint and waits the given time.
    void showSplash();
    // Creates the central data module. A folder that holds no installation
    // becomes one only after the user's Yes. A failure is shown in an error
    // box and start-up goes on; returns false when start-up must end
    // (termination, or No to a new installation).
    bool createDataModule();
    // The logon dialog over the data module (which may not be open).
    std::unique_ptr<LogonDialog> createLogonForm();
    // After a successful logon: a password that must change first (the
    // delivered one) is changed in a dialog that cannot be skipped. False
    // when it was cancelled: the program ends.
    bool changePasswordIfRequired(security::LogonUser& user);
    // After a successful logon: the main window.
    MainWindow* createMainForm(const LogonDialog& logon);
    MainWindow* createMainForm(const security::LogonUser& user);

    data::DataModule& dataModule() { return *m_dataModule; }
    MainWindow* mainForm() const { return m_mainForm.get(); }

    // The whole sequence and the message loop; returns the process's exit code.
    int run(VantrelApplication& app);

private:
    // Creates the user's settings file readable by its owner only.
    void restrictUserSettings();

    Prompter& m_prompter;
    QSettings& m_userSettings;
    StartupOptions m_options;
    std::unique_ptr<data::DataModule> m_dataModule;
    QString m_databaseError;
    std::unique_ptr<MainWindow> m_mainForm;
};

} // namespace vantrel::ui
