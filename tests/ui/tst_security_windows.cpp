// The users window, the roles window and the Change Password dialog: a few
// walks through each, with the rules' own tests in tests/security.

#include "core/companies/company_store.h"
#include "core/security/logon.h"
#include "core/security/roles.h"
#include "core/security/user_accounts.h"
#include "ui/companies/ship_con_form.h"
#include "ui/main/main_form.h"
#include "ui/main/startup.h"
#include "ui/shell/gui_prompter.h"
#include "ui/security/password_form.h"
#include "ui/security/role_form.h"
#include "ui/security/user_form.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace vantrel;
using namespace vantrel::ui;

namespace {

// Logs on as the default administrator with the default password in the installation's customer
// database.
security::LogonUser administratorOf(test::TestInstallation& installation)
{
    return security::logOn(installation.customer(), security::kAdministratorLogonID,
                           security::kDefaultAdministratorPassword);
}

// Selects the whole box first, so the typed text replaces the old content. A failed QVERIFY2
// returns only from this helper, and the calling test goes on.
void type(UserWindow& form, const char* box, const QString& text)
{
    QLineEdit* edit = form.edit(QString::fromLatin1(box));
    QVERIFY2(edit, box);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Scans the rows in order, skipping empty cells, and returns the first row whose cell in column
// equals text, or -1 if no row matches.
int gridRowOf(QTableWidget* grid, const QString& text, int column = 0)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, column) && grid->item(r, column)->text() == text)
            return r;
    return -1;
}

} // namespace

// Each test builds its own TestInstallation, so users, roles and passwords start from the
// installed defaults every time.
class TestSecurityWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addingAUserRunsTheSaveRules()
    {
        test::TestInstallation installation;
        const security::LogonUser admin = administratorOf(installation);
        UserWindow form(ChildFormContext{installation.prompter(), installation.customer(), admin, QStringLiteral("UserForm")});
        QCOMPARE(form.windowTitle(), QStringLiteral("User Administration"));
        // A fresh installation has one user, the administrator.
        QCOMPARE(form.UserGrid()->rowCount(), 1);

        form.AddRecord();
        // AddRecord leaves the window with a new record in Insert.
        QCOMPARE(form.DataState(), data::RecordState::Insert);
        type(form, "LogonIDEdit", QStringLiteral("mkoch"));
        type(form, "LogonPasswordEdit", QStringLiteral("Pw-1"));
        type(form, "ConfirmLogonPasswordEdit", QStringLiteral("Pw-1"));
        // No role yet: the record stays as typed.
        QVERIFY(!form.SaveChanges());
        // A failed save shows "Unable to save record." followed by the rule's own message on the
        // next line.
        QCOMPARE(installation.prompter().last().text,
                 QStringLiteral("Unable to save record.\nA role must be assigned to this user."));
        QCOMPARE(form.DataState(), data::RecordState::Insert);
        // Chooses the role by the text shown in the box.
        form.RoleBox()->setCurrentIndex(form.RoleBox()->findText(QStringLiteral("Air Shipper")));
        form.CommentsMemo()->setPlainText(QStringLiteral("Night shift"));
        // Too short: the window tells which rule the password breaks and keeps the record.
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("PasswordRulesLabel"))->text().contains(QStringLiteral("at least 12 characters")));
        // "Pw-1" has 4 characters, and the message gives that count.
        QVERIFY(!form.SaveChanges());
        QCOMPARE(installation.prompter().last().text,
                 QStringLiteral("Unable to save record.\nA password needs at least 12 characters; this one has 4."));
        QCOMPARE(form.DataState(), data::RecordState::Insert);
        // "Given-Quay-Pass-4" has 17 characters, enough for the length rule.
        type(form, "LogonPasswordEdit", QStringLiteral("Given-Quay-Pass-4"));
        type(form, "ConfirmLogonPasswordEdit", QStringLiteral("Given-Quay-Pass-4"));
        QVERIFY(form.SaveChanges());
        QCOMPARE(form.UserGrid()->rowCount(), 2);
        // The logon ID was typed in lower case, yet the grid shows it in upper case, and a logon
        // with the lower-case ID returns the upper-case one.
        QVERIFY(gridRowOf(form.UserGrid(), QStringLiteral("MKOCH")) >= 0);
        const security::LogonUser mkoch =
            security::logOn(installation.customer(), QStringLiteral("mkoch"), QStringLiteral("Given-Quay-Pass-4"));
        QCOMPARE(mkoch.LogonID, QStringLiteral("MKOCH"));
        // Set by the administrator: MKOCH replaces it at the first logon.
        QVERIFY(security::passwordChangeRequired(installation.customer(), mkoch));

        // Only the confirmation typed: the pair is checked.
        type(form, "ConfirmLogonPasswordEdit", QStringLiteral("other"));
        // Typing only the confirmation counts as an unsaved change, and the save checks it against
        // the logon password.
        QVERIFY(form.HasUnsavedChanges());
        QVERIFY(!form.SaveChanges());
        QVERIFY2(installation.prompter().last().text.contains(QStringLiteral("The logon password does not match")),
                 qPrintable(installation.prompter().texts().join(QLatin1Char('|'))));
        // Cancelling drops the unsaved change, and the stored comment is still the one saved
        // before.
        form.CancelChanges();
        QVERIFY(!form.HasUnsavedChanges());
        QCOMPARE(security::findUser(installation.customer(), QStringLiteral("MKOCH"))->Comments, QStringLiteral("Night shift"));

        // Deleting asks first.
        installation.prompter().answer(MessageButton::Yes);
        form.DeleteRecord();
        QCOMPARE(form.UserGrid()->rowCount(), 1);
    }

    void rolesAreAssignedAndWithdrawnALittleLater()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        const security::LogonUser admin = administratorOf(installation);
        RoleWindow form(ChildFormContext{installation.prompter(), db, admin, QStringLiteral("RoleForm")});
        QCOMPARE(form.windowTitle(), QStringLiteral("Role Maintenance"));
        // The header text is split over three lines by embedded newlines.
        QCOMPARE(form.RolePermissionGrid()->horizontalHeaderItem(0)->text(),
                 QStringLiteral("List of Permissions\nGranted to this\nUser Role"));

        // A new role: appended, named, stored.
        QTest::mouseClick(form.AppendRoleButton(), Qt::LeftButton);
        // The appended role is the grid's last row, and giving it a name stores it, so it gets an
        // ID above 0.
        const int row = form.RoleGrid()->rowCount() - 1;
        form.RoleGrid()->item(row, 0)->setText(QStringLiteral("Air Clerks"));
        const int id = form.selectedRoleID();
        QVERIFY(id > 0);
        QVERIFY(security::findRole(db, QStringLiteral("Air Clerks")));

        // Assigned twice: one row, no message.
        const int readOnly = gridRowOf(form.PermissionGrid(), QStringLiteral("Read Only"), 1);
        QVERIFY(readOnly >= 0);
        form.assignPermission(readOnly);
        form.assignPermission(readOnly);
        // A second assignment of the same permission adds no row and raises no message.
        QCOMPARE(form.RolePermissionGrid()->rowCount(), 1);
        QVERIFY(installation.prompter().messages().empty());

        // Withdrawn 100 ms after the Delete button.
        form.RolePermissionGrid()->setCurrentCell(0, 0);
        QTest::mouseClick(form.DeleteRolePermissionButton(), Qt::LeftButton);
        // Right after the click the permission is still stored, and a timer is running to remove
        // it.
        QCOMPARE(security::readRolePermissions(db, id).size(), 1);
        QVERIFY(form.RoleDeleteTimer()->isActive());
        // QTRY_COMPARE checks again and again until the timer has removed the permission, or its
        // timeout runs out.
        QTRY_COMPARE(security::readRolePermissions(db, id).size(), 0);
        QCOMPARE(form.RolePermissionGrid()->rowCount(), 0);

        // A role in use is kept.
        form.RoleGrid()->setCurrentCell(gridRowOf(form.RoleGrid(), QStringLiteral("Administrator")), 0);
        form.deleteSelectedRole();
        // The Administrator role belongs to the administrator account, so deleting it is refused
        // and the message counts the users who hold it.
        QCOMPARE(installation.prompter().last().text,
                 QStringLiteral("Cannot delete this Role.  It is currently assigned to 1 user."));
        QVERIFY(security::findRole(db, QStringLiteral("Administrator")));
        form.RoleGrid()->setCurrentCell(gridRowOf(form.RoleGrid(), QStringLiteral("Air Clerks")), 0);
        // The new role has no users, so it is deleted.
        form.deleteSelectedRole();
        QVERIFY(!security::findRole(db, QStringLiteral("Air Clerks")));
    }

    void changePasswordTwiceInOneRun()
    {
        test::TestInstallation installation;
        security::LogonUser admin = administratorOf(installation);
        {
            // This dialog lives in its own block and is gone before the next dialog is built.
            PasswordDialog form(installation.customer(), installation.prompter(), admin);
            QCOMPARE(form.windowTitle(), QStringLiteral("Change Password"));
            QVERIFY(!form.OKButton()->isEnabled());
            form.CurrentEdit()->setText(QStringLiteral("a"));
            form.NewEdit()->setText(QStringLiteral("b"));
            QVERIFY(!form.OKButton()->isEnabled());
            form.ConfirmEdit()->setText(QStringLiteral("c"));
            // OK is enabled only once all three boxes hold text, even text that would not pass.
            QVERIFY(form.OKButton()->isEnabled());
        }
        // Builds a new dialog on the same admin object for each call, fills the three boxes, tries
        // the change, and reports whether the dialog was accepted.
        const auto change = [&](const QString& current, const QString& next, const QString& confirm) -> bool {
            PasswordDialog form(installation.customer(), installation.prompter(), admin);
            form.CurrentEdit()->setText(current);
            form.NewEdit()->setText(next);
            form.ConfirmEdit()->setText(confirm);
            form.attemptChange();
            return form.result() == QDialog::Accepted;
        };
        QVERIFY(!change(QStringLiteral("wrong"), QStringLiteral("a"), QStringLiteral("a")));
        QCOMPARE(installation.prompter().last().text, security::kCurrentPasswordIncorrect);
        // The current password is right, but the new one and its confirmation differ.
        QVERIFY(!change(security::kDefaultAdministratorPassword, QStringLiteral("a"), QStringLiteral("b")));
        QCOMPARE(installation.prompter().last().text, security::kNewPasswordMismatch);
        // The rules for a new password: the dialog names them and says which one a password breaks.
        {
            PasswordDialog form(installation.customer(), installation.prompter(), admin);
            QVERIFY(form.findChild<QLabel*>(QStringLiteral("PasswordRulesLabel"))->text().contains(QStringLiteral("at least 12 characters")));
        }
        QVERIFY(!change(security::kDefaultAdministratorPassword, QStringLiteral("First-1"), QStringLiteral("First-1")));
        // "First-1" has 7 characters.
        QCOMPARE(installation.prompter().last().text, QStringLiteral("A password needs at least 12 characters; this one has 7."));
        // "First meadow path" has 17 characters, so this change is accepted.
        QVERIFY(change(security::kDefaultAdministratorPassword, QStringLiteral("First meadow path"),
                       QStringLiteral("First meadow path")));
        // The second change of the run needs the first one's password, not the one of logon time.
        QVERIFY(!change(security::kDefaultAdministratorPassword, QStringLiteral("Second meadow path"),
                        QStringLiteral("Second meadow path")));
        // Only the password set by the first change is accepted as the current one.
        QVERIFY(change(QStringLiteral("First meadow path"), QStringLiteral("Second meadow path"),
                       QStringLiteral("Second meadow path")));
    }

    // A role that may change no declaration reads the register only.
    void readOnlyRoleKeepsTheRegister_data()
    {
        QTest::addColumn<security::PermissionSet>("permissions");
        QTest::addColumn<bool>("changes");
        // Each row gives the role's permissions and whether the company register may be changed.
        // Only the set holding upIATA_Shipper allows changes.
        QTest::newRow("Read Only") << security::PermissionSet{security::upReadOnly} << false;
        QTest::newRow("None with the air signer") << security::PermissionSet{security::upNone, security::upIATA_Signer} << false;
        QTest::newRow("Air Shipper") << security::PermissionSet{security::upIATA_Shipper} << true;
    }
    void readOnlyRoleKeepsTheRegister()
    {
        QFETCH(security::PermissionSet, permissions);
        QFETCH(bool, changes);
        test::TestInstallation installation;
        companies::CompanyFields shipper;
        // Each row adds one company, so the window has a record to show.
        shipper.entityTypeID = 1;
        shipper.EntityName = QStringLiteral("Northern Resins Ltd");
        companies::addCompany(installation.customer(), shipper, 1);
        security::LogonUser user = administratorOf(installation);
        // Replaces the permissions on this logon object only; nothing is stored.
        user.Permissions = permissions;
        CompanyWindow form(ChildFormContext{installation.prompter(), installation.customer(), user, QStringLiteral("ShipConForm")});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The three add buttons are enabled exactly when changes are allowed.
        for (const char* name : {"AddCompanyButton", "AddNewCompanyButton", "AddContactButton"}) {
            auto* button = form.findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY2(button, name);
            QCOMPARE(button->isEnabled(), changes);
        }
        // The window's master query is read-only exactly when changes are not allowed.
        QCOMPARE(form.MasterQuery().isReadOnly(), !changes);
        form.close();
    }

    void mainWindowOpensUsersAndRolesOnce()
    {
        test::TestInstallation installation;
        const security::LogonUser admin = administratorOf(installation);
        MainWindow main(installation.module(), installation.prompter(), admin);
        main.menuItem(QStringLiteral("UsersItem"))->trigger();
        // A second trigger of the same item opens no second window, so users and roles give two
        // sub-windows in all.
        main.menuItem(QStringLiteral("UsersItem"))->trigger();
        main.menuItem(QStringLiteral("RolesItem"))->trigger();
        QCOMPARE(main.mdiArea()->subWindowList().size(), 2);
        // Both show functions return the windows already open.
        QVERIFY(main.showUserWindow() && main.showRoleWindow());
    }
};

// Pictures of the three windows for the documentation; only with
// VANTREL_SCREENSHOT_DIR (tools/screenshots.sh runs this under Xvfb).
class TestSecurityScreenshots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void usersRolesAndPassword()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        // Without the folder variable the test is skipped, not failed.
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        security::LogonUser admin = administratorOf(installation);
        // Stores three extra users with the same password, so the users and roles windows have
        // more to show.
        for (const auto& [logon, role, name] : {std::tuple{"MKOCH", 3, "Maria Koch"}, std::tuple{"JLEE", 4, "Jordan Lee"},
                                                std::tuple{"RVIEW", 2, "Robin Viewer"}}) {
            security::UserEdit edit;
            edit.account.LogonID = QString::fromLatin1(logon);
            edit.account.RoleID = role;
            edit.account.FullName = QString::fromLatin1(name);
            edit.account.Department = QStringLiteral("Shipping");
            edit.account.Telephone = QStringLiteral("905-555-0100");
            edit.account.SignatoryName = QString::fromLatin1(name);
            edit.account.SignatoryTitle = QStringLiteral("Shipping Supervisor");
            edit.account.SignatoryLocation = QStringLiteral("Mississauga, ON");
            edit.account.EmergencyContactInfo = QStringLiteral("CANUTEC 613-996-6666");
            edit.logonPassword = security::PasswordPair{QStringLiteral("Harbour-Kestrel-31"), QStringLiteral("Harbour-Kestrel-31")};
            security::saveUser(db, admin, edit);
        }
        MainWindow main(installation.module(), installation.prompter(), admin);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        UserWindow* users = main.showUserWindow();
        users->UserGrid()->selectRow(gridRowOf(users->UserGrid(), QStringLiteral("JLEE")));
        // Waits so the selection is painted before the window is grabbed.
        QTest::qWait(150);
        QVERIFY(users->frameWidget()->grab().save(folder + QStringLiteral("/users-window.png")));
        RoleWindow* roles = main.showRoleWindow();
        roles->RoleGrid()->setCurrentCell(gridRowOf(roles->RoleGrid(), QStringLiteral("Air Signer")), 0);
        QTest::qWait(150);
        QVERIFY(roles->frameWidget()->grab().save(folder + QStringLiteral("/roles-window.png")));
        // Sets the administrator to require a password change before the dialog is built.
        security::setPasswordChangeRequired(db, admin.ID, true);
        PasswordDialog password(db, installation.prompter(), admin, security::PasswordKind::Logon, true, &main);
        password.show();
        QVERIFY(QTest::qWaitForWindowExposed(&password));
        password.CurrentEdit()->setText(QStringLiteral("shipment"));
        QTest::qWait(100);
        QVERIFY(password.grab().save(folder + QStringLiteral("/password-dialog.png")));
        // Nothing in this walk raised a message.
        QVERIFY(installation.prompter().messages().empty());
    }

    // The question before a folder that holds no installation becomes one.
    void newInstallationQuestion()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        QTemporaryDir dir;
        GuiPrompter prompter;
        QSettings settings(dir.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        // The startup is pointed at a folder under the temporary directory that does not exist.
        ProgramStartup startup(prompter, settings, {0, dir.filePath(QStringLiteral("vantrle"))});
        bool grabbed = false;
        QTimer poll;
        // createDataModule blocks in the question's modal loop, so a 50 ms timer looks for the
        // visible message box, saves a picture of it, and answers No.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            QTest::qWait(150);
            grabbed = box->grab().save(folder + QStringLiteral("/new-installation-question.png"));
            box->button(QMessageBox::No)->click();
        });
        poll.start(50);
        // After No, createDataModule returns false, and the picture was saved first.
        QVERIFY(!startup.createDataModule());
        QVERIFY(grabbed);
    }
};

VANTREL_TEST(TestSecurityWindows)
VANTREL_TEST(TestSecurityScreenshots)
#include "tst_security_windows.moc"
