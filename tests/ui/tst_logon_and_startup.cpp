/*
 * Tests the logon dialog and the program's start sequence against test installations in temporary
 * folders, with a scripted prompter that records every message and returns the answers queued on
 * it. TestLogonForm drives LogonDialog directly: the logon ID it offers, when OK is enabled, how a
 * refused attempt leaves the dialog, and the growing waits after repeated wrong passwords, timed
 * by a clock the test sets. TestStartup calls ProgramStartup's steps in the program's order:
 * createDataModule, which asks before making an installation, then createLogonForm,
 * changePasswordIfRequired and createMainForm; run() performs the whole sequence. Dialogs that
 * block are answered from timers queued before the blocking call.
 */
#include "scripted_prompter.h"
#include "core/security/logon.h"
#include "ui/security/logon_form.h"
#include "ui/security/password_form.h"
#include "core/security/user_accounts.h"
#include "core/base/app_info.h"
#include "core/base/errors.h"
#include "core/data/existing_installation.h"
#include "core/shell/unhandled_error.h"
#include "ui/main/main_form.h"
#include "ui/main/startup.h"
#include "ui/shell/vantrel_application.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vantrel;
using namespace vantrel::ui;

class TestLogonForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // On a new installation with no remembered ID, ADMIN is offered and the password box is left
    // empty; OK stays off until a password is typed.
    void newWorkstationOffersTheDeliveredAccount()
    {
        test::TestInstallation installation;
        LogonDialog form(installation.module(), installation.prompter(), installation.userSettings());
        QCOMPARE(form.windowTitle(), QStringLiteral("Vantrel 2010 (ICA0/IMO/Road)"));
        QCOMPARE(form.LogonEdit()->text(), QStringLiteral("ADMIN"));
        // The password is never filled in: the delivered one is typed, and changed at that logon.
        QVERIFY(form.PasswordEdit()->text().isEmpty());
        QCOMPARE(form.PasswordEdit()->echoMode(), QLineEdit::Password);
        QVERIFY(!form.OKButton()->isEnabled());
        QTest::keyClicks(form.PasswordEdit(), security::kDefaultAdministratorPassword);
        QVERIFY(form.OKButton()->isEnabled());

        // A successful logon shows no message and returns the account as currentUser.
        QTest::mouseClick(form.OKButton(), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(form.currentUser().has_value());
        QCOMPARE(form.currentUser()->LogonID, QStringLiteral("ADMIN"));
        QVERIFY(installation.prompter().messages().empty());
        // ADMIN is never remembered.
        QVERIFY(security::rememberedLogonID(installation.userSettings()).isEmpty());
    }

    // A remembered ID fills the logon box; OK needs both boxes non-empty, so clearing the ID turns
    // it off again.
    void rememberedUserTypesOnlyThePassword()
    {
        test::TestInstallation installation;
        security::rememberLogonID(installation.userSettings(), QStringLiteral("jsmith"));
        LogonDialog form(installation.module(), installation.prompter(), installation.userSettings());
        QCOMPARE(form.LogonEdit()->text(), QStringLiteral("jsmith"));
        QVERIFY(form.PasswordEdit()->text().isEmpty());
        QVERIFY(!form.OKButton()->isEnabled());
        QTest::keyClicks(form.PasswordEdit(), QStringLiteral("x"));
        QVERIFY(form.OKButton()->isEnabled());
        form.LogonEdit()->clear();
        QVERIFY(!form.OKButton()->isEnabled());
    }

    // Changing the stored administrator password changes nothing here: ADMIN is still offered and
    // the password box is still empty.
    void changedAdministratorPasswordIsNotPrefilled()
    {
        test::TestInstallation installation;
        installation.customer().exec(QStringLiteral("UPDATE Users SET LogonPassword = 'x' WHERE LogonID = 'ADMIN'"));
        LogonDialog form(installation.module(), installation.prompter(), installation.userSettings());
        QCOMPARE(form.LogonEdit()->text(), QStringLiteral("ADMIN"));
        QVERIFY(form.PasswordEdit()->text().isEmpty());
    }

    // The second row logs on as "admin" in lower case and still gets the wrong-password message
    // rather than the unknown-ID one, so the ID is found regardless of case.
    void refusedLogonsKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("logon");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("retyped");   // the box to type again: its text selected, the focus in it
        QTest::newRow("unknown ID") << "NOBODY" << "x" << security::kLogonIdNotFound << "LogonEdit";
        QTest::newRow("wrong password") << "admin" << "Shipment" << security::kInvalidPassword << "PasswordEdit";
    }
    void refusedLogonsKeepTheDialogOpen()
    {
        QFETCH(QString, logon);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, retyped);
        test::TestInstallation installation;
        LogonDialog form(installation.module(), installation.prompter(), installation.userSettings());
        // Shown, so that visibility and focus can be checked after the refusal.
        form.show();
        form.LogonEdit()->setText(logon);
        form.PasswordEdit()->setText(password);
        QTest::mouseClick(form.OKButton(), Qt::LeftButton);
        QVERIFY(form.isVisible());
        QVERIFY(!form.currentUser().has_value());
        QCOMPARE(installation.prompter().texts(), QStringList{message});
        // The refusal message carries the application title as its caption.
        QCOMPARE(effectiveCaption(installation.prompter().last()), kApplicationTitle);

        // The refused box is ready to be typed again: what is typed replaces its text.
        auto* edit = form.findChild<QLineEdit*>(retyped);
        QVERIFY(edit);
        QCOMPARE(form.focusWidget(), edit);
        // The whole text is selected, so keyClicks replaces it and the box ends up holding exactly
        // what was typed.
        QCOMPARE(edit->selectedText(), edit->text());
        const QString again = retyped == QLatin1String("LogonEdit") ? QStringLiteral("ADMIN")
                                                                    : security::kDefaultAdministratorPassword;
        QTest::keyClicks(edit, again);
        QCOMPARE(edit->text(), again);

        // Another attempt in the same dialog succeeds.
        form.LogonEdit()->setText(QStringLiteral("ADMIN"));
        form.PasswordEdit()->setText(security::kDefaultAdministratorPassword);
        QTest::mouseClick(form.OKButton(), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    // After five wrong passwords the dialog's answer waits: 1 s, then 2 s
    // (the test's clock; nothing sleeps), and the right password clears it.
    void repeatedWrongPasswordsWait()
    {
        // Traced: attempts one to five answer at once, the sixth waits 1000 ms and the seventh
        // 2000 ms, doubling each time. The eighth, with the right password, also waits 4000 ms
        // first, so the wait comes before the password is checked, and success resets the run of
        // failures to zero.
        test::TestInstallation installation;
        LogonDialog form(installation.module(), installation.prompter(), installation.userSettings());
        QDateTime now(QDate(2026, 3, 2), QTime(9, 0));
        QList<qint64> waits;
        // The clock's wait function records each delay and moves the clock's time forward by that
        // delay, so later attempts see that time has passed without the test sleeping.
        form.setLogonClock({[&now] { return now; },
                            [&now, &waits](std::chrono::milliseconds delay) {
                                waits.append(delay.count());
                                now = now.addMSecs(delay.count());
                            }});
        form.LogonEdit()->setText(QStringLiteral("ADMIN"));
        form.PasswordEdit()->setText(QStringLiteral("wrong"));
        for (int i = 0; i < 7; ++i)
            form.attemptLogon();
        QCOMPARE(waits, (QList<qint64>{1000, 2000}));
        // Every one of the seven attempts still gets the invalid-password message; a wait delays
        // the answer, it does not replace it.
        QCOMPARE(installation.prompter().texts(), QStringList(7, security::kInvalidPassword));
        form.PasswordEdit()->setText(security::kDefaultAdministratorPassword);
        form.attemptLogon();
        QCOMPARE(waits, (QList<qint64>{1000, 2000, 4000}));
        QVERIFY(form.currentUser().has_value());
        QCOMPARE(security::logonFailures(installation.customer(), QStringLiteral("ADMIN")).inARow, 0);
    }

    // Cancel closes as Rejected and leaves no current user.
    void cancelEndsWithoutUser()
    {
        test::TestInstallation installation;
        LogonDialog form(installation.module(), installation.prompter(), installation.userSettings());
        form.show();
        QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!form.currentUser().has_value());
    }
};

// Each test builds ProgramStartup on its own temporary folder and settings file; the pair passed
// last holds 0 and the data folder path.
class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // run() blocks inside the logon dialog's modal loop, so a 10 ms timer polls for it and clicks
    // Cancel; run() then returns 0 and no main window exists.
    void cancelAtLogonCreatesNoMainWindow()
    {
        QTemporaryDir dir;
        test::ScriptedPrompter prompter;
        QSettings settings(dir.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        ProgramStartup startup(prompter, settings, {0, dir.filePath(QStringLiteral("data"))});
        // Answers are queued before the call that asks: this one answers the create-installation
        // question.
        prompter.answer(MessageButton::Yes);   // a new installation
        // Press Cancel as soon as the logon dialog is up.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&poll] {
            if (auto* logon = qobject_cast<LogonDialog*>(QApplication::activeModalWidget())) {
                poll.stop();
                logon->CancelButton()->click();
            }
        });
        poll.start(10);
        // run() takes the running application, so the tests must run under a VantrelApplication.
        auto* app = qobject_cast<VantrelApplication*>(QCoreApplication::instance());
        QVERIFY(app);
        QCOMPARE(startup.run(*app), 0);
        QVERIFY(!startup.mainForm());
        // The only message was the create-installation question for that data folder.
        QCOMPARE(prompter.texts(), QStringList{data::createInstallationQuestion(data::Installation(dir.filePath(QStringLiteral("data"))))});
        // The user's settings are the user's alone.
        QCOMPARE(QFileInfo(settings.fileName()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A folder that holds no installation (a mistyped --data, a first start)
    // becomes one only after Yes; No ends the program and makes nothing.
    void newInstallationOnlyAfterYes()
    {
        // The three blocks share the settings file and the folder: No makes nothing, Yes creates
        // the installation, and the third start finds it and asks nothing.
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("vantrle"));
        QSettings settings(dir.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        {
            test::ScriptedPrompter prompter;
            prompter.answer(MessageButton::No);
            ProgramStartup startup(prompter, settings, {0, folder});
            QVERIFY(!startup.createDataModule());
            QCOMPARE(prompter.messages().size(), size_t(1));
            QCOMPARE(prompter.last().text, QStringLiteral("There is no installation in the folder %1.\n"
                                                          "Create a new installation there?").arg(folder));
            // No is the question's default button, so Enter alone creates nothing.
            QCOMPARE(prompter.last().defaultButton, MessageButton::No);
            QVERIFY(!QFileInfo::exists(folder));
        }
        {
            test::ScriptedPrompter prompter;
            prompter.answer(MessageButton::Yes);
            ProgramStartup startup(prompter, settings, {0, folder});
            QVERIFY(startup.createDataModule());
            // customerCreated tells a start that made the installation from one that found it.
            QVERIFY(startup.dataModule().customerCreated());
            QCOMPARE(prompter.messages().size(), size_t(1));
        }
        // The installation is there now: no more question.
        test::ScriptedPrompter prompter;
        ProgramStartup startup(prompter, settings, {0, folder});
        QVERIFY(startup.createDataModule());
        QVERIFY(!startup.dataModule().customerCreated());
        QVERIFY(prompter.messages().empty());
    }

    void unreachableDatabaseShowsOneErrorThenLogonReportsIt()
    {
        // A file at the place of the data folder's parent makes the folder impossible to create.
        QTemporaryDir dir;
        // A file where the data folder should be: nothing can be created there.
        const QString blocked = dir.filePath(QStringLiteral("blocked"));
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        test::ScriptedPrompter prompter;
        QSettings settings(dir.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        ProgramStartup startup(prompter, settings, {0, blocked + QStringLiteral("/data")});
        prompter.answer(MessageButton::Yes);   // a new installation
        // createDataModule still returns true; the failure shows as a second message, after the
        // question, with the application title as caption.
        QVERIFY(startup.createDataModule());
        QCOMPARE(prompter.messages().size(), size_t(2));
        QCOMPARE(prompter.last().caption, kApplicationTitle);
        // The error text is kept to check that the logon attempt repeats it after a fixed lead-in.
        const QString cause = prompter.last().text;

        auto logon = startup.createLogonForm();
        logon->LogonEdit()->setText(QStringLiteral("ADMIN"));
        logon->PasswordEdit()->setText(QStringLiteral("x"));
        logon->attemptLogon();
        // The logon attempt adds exactly one message, which prefixes the stored cause, and logs
        // nobody on.
        QCOMPARE(prompter.messages().size(), size_t(3));
        QCOMPARE(prompter.last().text,
                 QStringLiteral("Unable to access the database.  The following error has occurred:\n") + cause);
        QVERIFY(!logon->currentUser().has_value());
    }

    // run() returns 1 with no main window; the first message's caption marks the update failure
    // and the last text names the version step that failed.
    void failingSchemaUpgradeEndsWithoutMainWindow()
    {
        test::TestInstallation installation;
        // An older database whose company table went missing: step 9 cannot add its column.
        installation.customer().exec(QStringLiteral("UPDATE SettingDomain SET KeyValue = '9' WHERE KeyName = 'Customer DB Version'"));
        installation.customer().exec(QStringLiteral("DROP VIEW IF EXISTS RegionList"));
        installation.customer().exec(QStringLiteral("DROP VIEW IF EXISTS CountryList"));
        installation.customer().exec(QStringLiteral("DROP VIEW IF EXISTS LocalAirportList"));
        installation.customer().exec(QStringLiteral("DROP TABLE Entity"));
        // The installation is closed so that startup opens the database itself.
        installation.close();

        test::ScriptedPrompter prompter;
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        ProgramStartup startup(prompter, settings, {0, installation.path(QStringLiteral("data"))});
        auto* app = qobject_cast<VantrelApplication*>(QCoreApplication::instance());
        QCOMPARE(startup.run(*app), 1);
        QVERIFY(!startup.mainForm());
        QVERIFY(prompter.texts().last().startsWith(
            QStringLiteral("Unable to update the database from version 9 to version 10.\n"
                           "The application will now terminate.  Please contact your system administrator.")));
        QCOMPARE(prompter.messages().front().caption, QStringLiteral("Database Update Failure"));

        // The version stays where it was: the next start tries the step again.
        data::Connection check(QStringLiteral("after-failed-upgrade"),
                               data::ConnectionSettings{data::Dialect::SQLite,
                                                        installation.path(QStringLiteral("data/VantrelCustomer.sqlite"))});
        // A fresh connection confirms the stored version is still 9.
        QCOMPARE(check.scalar(QStringLiteral("SELECT KeyValue FROM SettingDomain WHERE KeyName = 'Customer DB Version'")).toString(),
                 QStringLiteral("9"));
        // Reopening the installation runs the same failing step again and ends in a
        // TerminationRequest.
        QVERIFY_THROWS_EXCEPTION(TerminationRequest, installation.reopen());
    }

    // The main window's title is the application title followed by " - " and the logged-on ID;
    // here the logon uses the offered ADMIN with the delivered password.
    void mainWindowCaptionNamesTheUser()
    {
        QTemporaryDir dir;
        test::ScriptedPrompter prompter;
        QSettings settings(dir.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        ProgramStartup startup(prompter, settings, {0, dir.filePath(QStringLiteral("data"))});
        prompter.answer(MessageButton::Yes);   // a new installation
        QVERIFY(startup.createDataModule());
        auto logon = startup.createLogonForm();
        logon->PasswordEdit()->setText(security::kDefaultAdministratorPassword);
        logon->attemptLogon();
        QVERIFY(logon->currentUser().has_value());
        MainWindow* main = startup.createMainForm(*logon);
        QCOMPARE(main->windowTitle(), QStringLiteral("Vantrel 2010 (ICA0/IMO/Road) - ADMIN"));
        QVERIFY(main->mdiArea());
    }

    // A new installation: before the main window, the delivered password is
    // changed in a dialog that cannot be skipped (Cancel ends the program).
    void deliveredPasswordIsChangedBeforeTheMainWindow()
    {
        QTemporaryDir dir;
        test::ScriptedPrompter prompter;
        QSettings settings(dir.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        ProgramStartup startup(prompter, settings, {0, dir.filePath(QStringLiteral("data"))});
        prompter.answer(MessageButton::Yes);   // a new installation
        QVERIFY(startup.createDataModule());
        // The lower-case "admin" logs on to the ADMIN account.
        security::LogonUser admin =
            security::logOn(startup.dataModule().CustDB(), QStringLiteral("admin"), security::kDefaultAdministratorPassword);
        // Each call queues one timer that fills the three boxes from typed, where value() gives an
        // empty string past the list's end, then clicks OK or Cancel; a dialog still open after OK
        // refused the change and is rejected so the blocking call returns.
        const auto answer = [](const QStringList& typed, bool ok) {
            QTimer::singleShot(0, [typed, ok] {
                auto* form = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
                QVERIFY(form);
                // FirstLogonLabel marks the forced change; the tests require it in the dialog.
                QVERIFY(form->findChild<QLabel*>(QStringLiteral("FirstLogonLabel")));
                form->CurrentEdit()->setText(typed.value(0));
                form->NewEdit()->setText(typed.value(1));
                form->ConfirmEdit()->setText(typed.value(2));
                QTest::mouseClick(ok ? form->OKButton() : form->CancelButton(), Qt::LeftButton);
                // A refused change keeps the dialog open: cancel it then.
                if (form->isVisible())
                    form->reject();
            });
        };
        // Cancel makes changePasswordIfRequired return false, which the comment above says ends
        // the program.
        answer({}, false);
        QVERIFY(!startup.changePasswordIfRequired(admin));
        // The delivered password again is no change.
        const QString delivered = security::kDefaultAdministratorPassword;
        answer({delivered, delivered, delivered}, true);
        // Retyping the delivered password is refused with a message and the call returns false.
        QVERIFY(!startup.changePasswordIfRequired(admin));
        QCOMPARE(prompter.messages().back().text, QStringLiteral("The new password must differ from the current one."));
        answer({delivered, QStringLiteral("Ten-Workstations"), QStringLiteral("Ten-Workstations")}, true);
        // A different new password, confirmed, is saved and the account no longer needs a change.
        QVERIFY(startup.changePasswordIfRequired(admin));
        QVERIFY(!security::passwordChangeRequired(startup.dataModule().CustDB(), admin));
        // Asked no more.
        QVERIFY(startup.changePasswordIfRequired(admin));
    }

    // A password the administrator set: after the logon dialog, its owner
    // replaces it before the main window, as with the delivered one.
    void passwordSetByAnAdministratorIsChangedBeforeTheMainWindow()
    {
        QTemporaryDir dir;
        test::ScriptedPrompter prompter;
        QSettings settings(dir.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        ProgramStartup startup(prompter, settings, {0, dir.filePath(QStringLiteral("data"))});
        prompter.answer(MessageButton::Yes);   // a new installation
        QVERIFY(startup.createDataModule());
        data::Connection& db = startup.dataModule().CustDB();
        // The helper is applied to the administrator account before that account adds the new
        // user.
        test::markAdministratorPasswordChanged(db);
        const security::LogonUser admin =
            security::logOn(db, security::kAdministratorLogonID, security::kDefaultAdministratorPassword);
        security::UserEdit added;
        added.account.LogonID = QStringLiteral("mkoch");
        added.account.RoleID = 3;
        added.logonPassword = security::PasswordPair{QStringLiteral("Given-Quay-Pass-4"), QStringLiteral("Given-Quay-Pass-4")};
        // saveUser stores the new account with role 3 and the given password, entered twice.
        security::saveUser(db, admin, added);

        auto logon = startup.createLogonForm();
        logon->LogonEdit()->setText(QStringLiteral("mkoch"));
        logon->PasswordEdit()->setText(QStringLiteral("Given-Quay-Pass-4"));
        logon->attemptLogon();
        QVERIFY(logon->currentUser().has_value());
        security::LogonUser user = *logon->currentUser();
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* form = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
            QVERIFY(form);
            if (auto* label = form->findChild<QLabel*>(QStringLiteral("FirstLogonLabel")))
                shown = label->text();
            form->CurrentEdit()->setText(QStringLiteral("Given-Quay-Pass-4"));
            form->NewEdit()->setText(QStringLiteral("maria picks her own"));
            form->ConfirmEdit()->setText(QStringLiteral("maria picks her own"));
            QTest::mouseClick(form->OKButton(), Qt::LeftButton);
            if (form->isVisible())
                form->reject();
        });
        QVERIFY(startup.changePasswordIfRequired(user));
        // The label names the account by its ID in capitals.
        QVERIFY2(shown.startsWith(QStringLiteral("The password of MKOCH must be changed before the program can be used.")),
                 qPrintable(shown));
        // Logging on with the new password gives an account that needs no further change.
        QVERIFY(!security::passwordChangeRequired(db, security::logOn(db, QStringLiteral("mkoch"),
                                                                      QStringLiteral("maria picks her own"))));
    }

    void unhandledErrorAsksWithNoAsDefault()
    {
        test::ScriptedPrompter prompter;
        // With no answer queued the first call returns false; after a queued Yes it returns true.
        QVERIFY(!askToCloseAfterError(prompter, QStringLiteral("boom")));
        const Message& question = prompter.last();
        QCOMPARE(question.text, QStringLiteral("The following error has occurred.  Would you like to close the Vantrel?\nboom"));
        QCOMPARE(question.caption, QStringLiteral("Vantrel 2010 (ICA0/IMO/Road) Exception"));
        // No is the default button, so pressing Enter keeps the program running.
        QCOMPARE(question.defaultButton, MessageButton::No);
        prompter.answer(MessageButton::Yes);
        QVERIFY(askToCloseAfterError(prompter, QStringLiteral("boom")));
    }
};

VANTREL_TEST(TestLogonForm)
VANTREL_TEST(TestStartup)
#include "tst_logon_and_startup.moc"
