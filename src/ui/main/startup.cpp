/*
 * Brings the program up in a fixed order inside run. The settings file is restricted to its owner,
 * the splash window shows and waits, the data module is created, the logon dialog runs, any
 * required password change follows, and then the main window takes the message loop. The instance
 * owns the data module and the main window through its members. createLogonForm,
 * changePasswordIfRequired and createMainForm dereference m_dataModule, so createDataModule must
 * have run first. A database error met while creating the data module does not end start-up: it is
 * kept in m_databaseError and handed to the logon dialog.
 */
#include "ui/main/startup.h"

#include "core/data/existing_installation.h"
#include "core/data/installation_config.h"
#include "core/data/owner_only_files.h"
#include "ui/security/logon_form.h"
#include "ui/security/password_form.h"
#include "core/security/user_accounts.h"
#include "core/base/app_info.h"
#include "core/shell/app_services.h"
#include "core/base/errors.h"
#include "ui/main/main_form.h"
#include "core/base/prompter.h"
#include "ui/shell/splash_form.h"
#include "ui/shell/vantrel_application.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QSettings>
#include <QTimer>

#include <optional>

namespace vantrel::ui {

ProgramStartup::ProgramStartup(Prompter& prompter, QSettings& userSettings, StartupOptions options)
    : m_prompter(prompter), m_userSettings(userSettings), m_options(std::move(options))
{
}

ProgramStartup::~ProgramStartup() = default;

void ProgramStartup::showSplash()
{
    // The QPointer becomes null if the splash window is deleted during the wait, so the close
    // below is skipped rather than reaching a freed window.
    QPointer<SplashWindow> splash = new SplashWindow;
    splash->show();
    // Lets the splash window paint before the blocking wait begins.
    QCoreApplication::processEvents();
    // Zero or a negative time skips the wait, so the splash window closes right after painting.
    if (m_options.splashMilliseconds > 0) {
        QEventLoop wait;
        QTimer::singleShot(m_options.splashMilliseconds, &wait, &QEventLoop::quit);
        // The local loop ends when the timer fires; user input is held back while it runs, so
        // clicks and keys are not acted on during the splash.
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (splash)
        splash->close();
}

bool ProgramStartup::createDataModule()
{
    // Installation is only assigned inside the try, and every throw returns, so *located below is
    // always engaged.
    std::optional<data::Installation> located;
    try {
        located = data::locateInstallation(m_options.dataFolder);
    } catch (const Error& error) {
        // Not knowing which installation to open, the program opens none.
        m_prompter.prompt(Message{MessageKind::Error, error.message(), kApplicationTitle,
                                  {MessageButton::Ok}, MessageButton::Ok, {}});
        return false;
    }
    const data::Installation& installation = *located;
    // A folder that holds no installation (a mistyped --data, a first start)
    // becomes one only when the user says so.
    if (data::holdsNoInstallation(installation)
        && !m_prompter.AskYesNo(data::createInstallationQuestion(installation), kApplicationTitle, false,
                                QStringLiteral("create-installation")))
        return false;
    // The first start imports the shipped reference data: show how far it is.
    std::unique_ptr<QProgressDialog> progress;
    // The progress dialog is made only on the first report, so an import that reports no progress
    // never shows one; it is destroyed when this function returns.
    m_dataModule = makeDataModule(installation, m_prompter, true, [&progress](int done, int total) {
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("Loading the regulatory reference data..."),
                                                         QString(), 0, 100);
            progress->setWindowTitle(kApplicationTitle);
            // Imports that finish within 300 ms never show the dialog.
            progress->setMinimumDuration(300);
        }
        // The percentage is computed in 64 bits so done * 100 cannot overflow int: done 3 of total
        // 8 gives 37, and a total of zero or less shows 100.
        progress->setValue(total > 0 ? int(qint64(done) * 100 / total) : 100);
        // The import runs on this thread, so the dialog repaints only through this call.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    try {
        m_dataModule->create();
    } catch (const TerminationRequest& request) {
        m_prompter.ShowInfo(request.message());
        return false;
    } catch (const Error& error) {
        // Any other error keeps start-up going: the text is shown once and kept for the logon
        // dialog.
        m_databaseError = error.message();
        m_prompter.prompt(Message{MessageKind::Error, error.message(), kApplicationTitle,
                                  {MessageButton::Ok}, MessageButton::Ok, {}});
    }
    // Also reached after an Error, so the logon dialog may open over a data module that is not
    // open.
    return true;
}

std::unique_ptr<LogonDialog> ProgramStartup::createLogonForm()
{
    // m_databaseError is empty when the data module was created without error.
    return std::make_unique<LogonDialog>(*m_dataModule, m_prompter, m_userSettings, m_databaseError);
}

bool ProgramStartup::changePasswordIfRequired(security::LogonUser& user)
{
    // No dialog at all when no change is required.
    if (!security::passwordChangeRequired(m_dataModule->CustDB(), user))
        return true;
    PasswordDialog form(m_dataModule->CustDB(), m_prompter, user, security::PasswordKind::Logon, true);
    // exec blocks until the dialog closes; anything but Accepted ends the program.
    return form.exec() == QDialog::Accepted;
}

MainWindow* ProgramStartup::createMainForm(const LogonDialog& logon)
{
    // The dialog must hold a logged-on user, because currentUser is dereferenced without a check.
    return createMainForm(*logon.currentUser());
}

MainWindow* ProgramStartup::createMainForm(const security::LogonUser& user)
{
    // Replaces, and so destroys, any main window made earlier.
    m_mainForm = std::make_unique<MainWindow>(*m_dataModule, m_prompter, user);
    return m_mainForm.get();
}

void ProgramStartup::restrictUserSettings()
{
    // The user's settings of this workstation are the user's alone, as the
    // files of an installation are. When the file cannot be made, QSettings
    // reports it where it writes.
    const QString file = m_userSettings.fileName();
    // Only an absolute path is treated as a file to restrict.
    if (!QFileInfo(file).isAbsolute())
        return;
    try {
        // The folder is made first, so the file is created inside an owner-only folder.
        data::createOwnerOnlyFolder(QFileInfo(file).absolutePath(), QStringLiteral("the settings folder"));
        data::createOwnerOnlyFile(file);
    } catch (const Error&) {
    }
}

int ProgramStartup::run(VantrelApplication& app)
{
    // Runs before the logon dialog reads or writes the settings.
    restrictUserSettings();
    showSplash();
    if (!createDataModule())
        return 1;
    std::unique_ptr<LogonDialog> logon = createLogonForm();
    // A cancelled logon, or one without a user, ends the program with exit code 0.
    if (logon->exec() != QDialog::Accepted || !logon->currentUser())
        return 0;
    // The user is copied before the dialog is destroyed on the next line.
    security::LogonUser user = *logon->currentUser();
    logon.reset();
    if (!changePasswordIfRequired(user))
        return 0;
    MainWindow* main = createMainForm(user);
    // While the loop runs, unhandled errors go to the main window; the raw pointer stays valid
    // because m_mainForm owns the window.
    app.setErrorHandler([main](const QString& message) { return main->handleUnhandledError(message); });
    main->show();
    main->showStartupFormIfSet();
    const int code = app.exec();
    // The handler is cleared once the loop ends, so it never reaches a main window that is being
    // destroyed.
    app.setErrorHandler({});
    return code;
}

} // namespace vantrel::ui
