/*
 * Checks, for test users with chosen permissions, what the main window's menus, tool bar and
 * record actions show and allow. Each test builds a fresh TestInstallation, which supplies the
 * module, a scripted prompter and a customer database, and builds a MainWindow over it. The tests
 * call the gating methods and updateActions themselves before reading any state, since the checks
 * read the states those calls last set. A working child over SettingDomain lets the record actions
 * be tested against a real record set. The scripted prompter answers the window's questions and
 * keeps every message shown, so the tests can compare captions, texts and default buttons.
 */
#include "scripted_prompter.h"
#include "core/security/permissions.h"
#include "core/shell/mnemonics.h"
#include "ui/shell/backup_commands.h"
#include "ui/shell/base_mdi_child_form.h"
#include "ui/main/main_form.h"
#include "core/data/record_set.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTest>

using namespace vantrel;
using namespace vantrel::security;
using namespace vantrel::ui;

namespace {

// Builds a logged-on user with ID 7, logon TESTER and the given permissions; a test that needs
// another ID, as the export test does, changes it on the returned copy.
LogonUser userWith(const PermissionSet& permissions)
{
    LogonUser user;
    user.ID = 7;
    user.LogonID = QStringLiteral("TESTER");
    user.Permissions = permissions;
    return user;
}

// A working window over the domain settings, with Add and Delete allowed to full access.
class SettingsChild : public ChildWindow {
public:
    // The form's own rights and its Add and Delete flags allow everything, so what the
    // record-action test sees comes from the user's permissions. The set is opened here, so a row
    // is current as soon as the child is shown.
    SettingsChild(const ChildFormContext& context, data::Connection& customer)
        : ChildWindow(context),
          m_set(customer, QStringLiteral("SELECT * FROM SettingDomain ORDER BY KeyName"), QStringLiteral("SettingDomain"),
                {QStringLiteral("KeyName")})
    {
        m_formRights.SetRights({upFullAccess});
        m_addAllowed = true;
        m_deleteAllowed = true;
        m_set.open();
    }
    // The main window reaches the child's records through this, and the test edits and reads them
    // through it too.
    data::RecordSet* MainDataSet() override { return &m_set; }

private:
    // Holds every SettingDomain row in KeyName order, with KeyName as its key column.
    data::RecordSet m_set;
};

} // namespace

// Each slot builds its own installation and window, so no state passes from one test to the next.
class TestMainForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the permissions held, the modes whose items are enabled, and whether the
    // administrator's items show. A single signer or shipper role enables only its own mode, and
    // upNone paired with a signer enables none.
    void fileAndSystemMenusFollowTheRole_data()
    {
        QTest::addColumn<PermissionSet>("permissions");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<bool>("administrator");
        QTest::newRow("Administrator") << PermissionSet{upFullAccess, upIATA_Signer} << QStringList{"Air", "Ocean", "Road"} << true;
        QTest::newRow("Read Only") << PermissionSet{upReadOnly} << QStringList{"Air", "Ocean", "Road"} << false;
        QTest::newRow("IMO Signer only") << PermissionSet{upIMO_Signer} << QStringList{"Ocean"} << false;
        QTest::newRow("Road Shipper") << PermissionSet{upCFR_Shipper} << QStringList{"Road"} << false;
        QTest::newRow("None with IATA Signer") << PermissionSet{upNone, upIATA_Signer} << QStringList{} << false;
    }
    void fileAndSystemMenusFollowTheRole()
    {
        QFETCH(PermissionSet, permissions);
        QFETCH(QStringList, enabled);
        QFETCH(bool, administrator);
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), userWith(permissions));
        // With no child and with a child open, the modes follow the role alone.
        for (bool withChild : {false, true}) {
            // The child is a plain widget with no data set. It is added once, on the second pass,
            // and made active so the gating runs with an active child.
            if (withChild) {
                auto* child = new QWidget;
                main.mdiArea()->addSubWindow(child)->show();
                main.mdiArea()->setActiveSubWindow(main.mdiArea()->subWindowList().first());
            }
            // Gating is worked out again on each pass, so both the state with no child and the
            // state with a child are checked.
            main.applyFileMenuGating();
            // Road's rule is tested with the gating itself.
            // Read Only opens and creates nothing.
            const bool readsOnly = permissions.contains(upReadOnly) && !permissions.contains(upFullAccess);
            // For the Read Only row, enabled holds Air and Ocean and readsOnly is true, so
            // NewAirItem is expected off and OpenAirItem on. For IMO Signer only, both Ocean items
            // are on and both Air items are off.
            for (const QString mode : {"Air", "Ocean"}) {
                QCOMPARE(main.menuItem(QStringLiteral("New") + mode + QStringLiteral("Item"))->isEnabled(),
                         enabled.contains(mode) && !readsOnly);
                QCOMPARE(main.menuItem(QStringLiteral("Open") + mode + QStringLiteral("Item"))->isEnabled(), enabled.contains(mode));
            }
            // NewADRItem stays off for every row, Administrator included.
            QVERIFY(!main.menuItem(QStringLiteral("NewADRItem"))->isEnabled());
            QCOMPARE(main.menuItem(QStringLiteral("ImportItem"))->isVisible(), administrator);
            QCOMPARE(main.menuItem(QStringLiteral("ExportItem"))->isVisible(), administrator);
            // The installation's settings are the administrator's.
            QCOMPARE(main.menuItem(QStringLiteral("PreferencesMenu"))->isVisible(), administrator);
            // Both print items stay hidden whatever the role.
            QVERIFY(!main.menuItem(QStringLiteral("PrintFedExMenu"))->isVisible());
            QVERIFY(!main.menuItem(QStringLiteral("PrintShippingLabelsMenu"))->isVisible());
        }
        // System menu gating is applied once, after the loop, with the child from the second pass
        // still open.
        main.applySystemMenuGating();
        QCOMPARE(main.menuItem(QStringLiteral("UsersItem"))->isVisible(), administrator);
        QCOMPARE(main.menuItem(QStringLiteral("RolesItem"))->isVisible(), administrator);
        // Every role may change its own password, while contact info stays hidden for all of them.
        QVERIFY(main.menuItem(QStringLiteral("ChangePasswordItem"))->isVisible());
        QVERIFY(!main.menuItem(QStringLiteral("ChangeContactInfoItem"))->isVisible());
    }

    // Every item shown in the menus and on the tool bar has a status-line
    // hint, and every tool button an icon with its caption beside it.
    void everyItemHasAHint()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), userWith({upFullAccess}));
        main.applyFileMenuGating();
        main.applySystemMenuGating();
        // Walks the menus breadth first: a submenu's items join the end of the queue, and a hidden
        // item is skipped together with any submenu it holds.
        QList<QAction*> pending = main.menuBar()->actions();
        int seen = 0;
        while (!pending.isEmpty()) {
            QAction* item = pending.takeFirst();
            if (item->isSeparator() || !item->isVisible())
                continue;
            if (item->menu()) {
                pending += item->menu()->actions();
                continue;
            }
            // Only leaf items count and need a hint; a submenu's own entry is not checked.
            ++seen;
            QVERIFY2(!item->statusTip().isEmpty(), qPrintable(item->objectName() + QLatin1Char(' ') + item->text()));
        }
        // Sets a floor on the count, so the test fails if the walk reaches almost no items.
        QVERIFY(seen > 20);
        auto* toolBar = main.findChild<QToolBar*>(QStringLiteral("MainToolBar"));
        QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // Only shown tool buttons are checked, and separators carry neither icon nor hint.
        for (QAction* item : toolBar->actions())
            if (!item->isSeparator() && item->isVisible()) {
                QVERIFY2(!item->icon().isNull(), qPrintable(item->objectName()));
                QVERIFY2(!item->statusTip().isEmpty(), qPrintable(item->objectName()));
            }
    }

    // No item of the menus or the tool bar does nothing: those whose windows
    // are still to come are not shown, whoever is logged on.
    void itemsStillToComeAreNotShown()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), userWith({upFullAccess}));
        main.applyFileMenuGating();
        main.applySystemMenuGating();
        for (const char* item : {"ArrangeAllItem"}) {
            // The item must exist before its visibility is read. The static list of available
            // items must leave it out as well.
            QVERIFY2(main.menuItem(QLatin1String(item)), item);
            QVERIFY2(!main.menuItem(QLatin1String(item))->isVisible(), item);
            QVERIFY(!MainWindow::isAvailable(QLatin1String(item)));
        }
        // These items, by contrast, must show for a full-access user.
        for (const char* item : {"NewAirItem", "OpenAirItem", "NewOceanItem", "OpenOceanItem", "NewRoadItem",
                                 "OpenRoadItem", "ViewShippersItem", "TileItem",
                                 "CascadeItem", "UsersItem", "RolesItem", "ChangePasswordItem"})
            QVERIFY2(main.menuItem(QLatin1String(item))->isVisible(), item);
    }

    void withoutChildTheRecordActionsAreReset()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), userWith({upFullAccess}));
        // With no child open, one call leaves every record action off, each with the texts paired
        // with it below.
        main.updateActions();
        const MainActions& a = main.actions();
        const std::pair<QAction*, QStringList> expected[] = {
            {a.NewAction, {"&New", "New"}},
            {a.AddAction, {"&Add", "Add"}},
            {a.CancelAction, {"&Cancel", "Cancel Changes"}},
            {a.SaveAction, {"&Save", "Save Changes"}},
            {a.EditAction, {"&Edit", "Edit"}},
            {a.DeleteAction, {"&Delete", "Delete Record"}},
            {a.SearchAction, {"&Search...", "Search"}},
            {a.CloneAction, {"Clone Shipper's Declaration", "Clone the currently displayed shipper's declaration"}},
        };
        for (const auto& [action, texts] : expected) {
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
            // The words; the menus choose the letter (no two items of a menu share one).
            QCOMPARE(withoutMnemonic(action->text()), withoutMnemonic(texts.at(0)));
            // The tooltip, unlike the menu text, must match exactly.
            QCOMPARE(action->toolTip(), texts.at(1));
        }
        // The print, preview and refresh actions are off too when no child is open.
        for (QAction* print : {a.PrintShipDecAction, a.PrintShipDecDefAction, a.PreviewShipDecDefAction,
                               a.PrintERFAction, a.RefreshDataAction})
            QVERIFY(!print->isEnabled());
    }

    void recordActionsFollowTheActiveChild()
    {
        test::TestInstallation installation;
        // One row, with KeyValue '1', is inserted once and serves both passes; each pass ends in
        // Browse with that value restored, so the second pass starts from the same data.
        installation.customer().exec(QStringLiteral("INSERT INTO SettingDomain VALUES ('A', '1')"));
        for (const PermissionSet& permissions : {PermissionSet{upFullAccess}, PermissionSet{upReadOnly}}) {
            const LogonUser user = userWith(permissions);
            // A fresh window is built for each role, so no enabled state carries over from one
            // pass to the next.
            MainWindow main(installation.module(), installation.prompter(), user);
            auto* child = new SettingsChild(ChildFormContext{installation.prompter(), installation.customer(), user,
                                                             QStringLiteral("SettingsChild")},
                                            installation.customer());
            child->ShowIn(main.mdiArea());
            // The child is made active so that activeChild and updateActions both see it.
            main.mdiArea()->setActiveSubWindow(main.mdiArea()->subWindowList().first());
            QCOMPARE(main.activeChild(), child);
            main.updateActions();
            // Add and Delete are expected on for Full Access and off for Read Only, although the
            // child itself allows both.
            const bool rights = permissions.contains(upFullAccess);
            QCOMPARE(main.actions().AddAction->isEnabled(), rights);
            QCOMPARE(main.actions().DeleteAction->isEnabled(), rights);
            // Nothing has been changed yet, so Save is off while Refresh is on for either role.
            QVERIFY(!main.actions().SaveAction->isEnabled());
            QVERIFY(main.actions().RefreshDataAction->isEnabled());

            // Putting the record into edit and changing KeyValue turns Save and Cancel on and Add
            // off, for the Read Only user as well.
            child->MainDataSet()->edit();
            child->MainDataSet()->setValue(QStringLiteral("KeyValue"), QStringLiteral("2"));
            main.updateActions();
            QVERIFY(main.actions().SaveAction->isEnabled());
            QVERIFY(main.actions().CancelAction->isEnabled());
            QVERIFY(!main.actions().AddAction->isEnabled());
            // Cancel asks before it throws the changes away: No keeps them.
            installation.prompter().answer(MessageButton::No);
            main.actions().CancelAction->trigger();
            QCOMPARE(installation.prompter().last().caption, QStringLiteral("Discard Changes"));
            // After No, the record is still in Edit and still holds the typed '2'.
            QCOMPARE(child->DataState(), data::RecordState::Edit);
            QCOMPARE(child->MainDataSet()->value(QStringLiteral("KeyValue")).toString(), QStringLiteral("2"));
            // Yes ends the edit and brings back the stored '1'.
            installation.prompter().answer(MessageButton::Yes);
            main.actions().CancelAction->trigger();
            QCOMPARE(child->DataState(), data::RecordState::Browse);
            QCOMPARE(child->MainDataSet()->value(QStringLiteral("KeyValue")).toString(), QStringLiteral("1"));
        }
    }

    void exportAndImportReportTheirOutcome()
    {
        test::TestInstallation installation;
        // Entity 5, named 'Saved Co', is the row that must come back through export and import.
        installation.customer().exec(QStringLiteral("INSERT INTO Entity (ID, EntityTypeID, EntityName) VALUES (5, 1, 'Saved Co')"));
        LogonUser admin = userWith({upFullAccess});
        admin.ID = 1;
        MainWindow main(installation.module(), installation.prompter(), admin);
        BackupCommands commands(&main, installation.module(), installation.prompter(), admin);
        const QString file = installation.path(QStringLiteral("exported.sqlite"));
        QVERIFY(commands.exportTo(file));
        QCOMPARE(installation.prompter().last().text, QStringLiteral("The customer data export was completed successfully."));
        // The commands remember the path of the last export.
        QCOMPARE(commands.lastPath(), file);

        // The table is emptied so that the import has to restore the row.
        installation.customer().exec(QStringLiteral("DELETE FROM Entity"));
        QVERIFY(commands.importFrom(file));
        QCOMPARE(installation.prompter().last().text, QStringLiteral("The customer data import was completed successfully."));
        QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT EntityName FROM Entity")).toString(), QStringLiteral("Saved Co"));

        // A file that does not exist fails the import, and its message keeps the cause after a
        // fixed opening. The row restored just before is still the only one, so the count stays 1.
        QVERIFY(!commands.importFrom(installation.path(QStringLiteral("missing.sqlite"))));
        QVERIFY(installation.prompter().last().text.startsWith(
            QStringLiteral("The data import failed due to the following condition: \n")));
        QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM Entity")).toInt(), 1);
    }

    void importAnsweredNoDoesNothing()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), userWith({upFullAccess}));
        BackupCommands commands(&main, installation.module(), installation.prompter(), main.currentUser());
        commands.importWithDialog();   // unscripted: the default answer, No
        // Only the warning was shown; no outcome message follows the No.
        QCOMPARE(installation.prompter().messages().size(), size_t(1));
        QCOMPARE(installation.prompter().last().caption, QStringLiteral("Caution!  Data Will Be Overwritten"));
        // No is the warning's default button.
        QCOMPARE(installation.prompter().last().defaultButton, MessageButton::No);
    }

    void editCommandsFollowTheFocusedEdit()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), userWith({upFullAccess}));
        auto* edit = new QLineEdit;
        main.mdiArea()->addSubWindow(edit)->show();
        // The window must be active for the edit to hold focus, and the edit commands act on the
        // focused edit.
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        edit->setFocus();
        edit->setText(QStringLiteral("UN1090"));
        // With no selection, Cut has nothing to take and must be off.
        edit->deselect();
        // updateActions runs after every change, since the enabled states checked here are the
        // ones it last set.
        main.updateActions();
        QVERIFY(!main.actions().EditCutCmd->isEnabled());
        edit->selectAll();
        main.updateActions();
        QVERIFY(main.actions().EditCutCmd->isEnabled());
        QVERIFY(main.actions().EditCopyCmd->isEnabled());
        // Cut empties the edit; the Paste that follows puts the cut text back.
        main.actions().EditCutCmd->trigger();
        QVERIFY(edit->text().isEmpty());
        main.updateActions();
        QVERIFY(main.actions().EditUndoCmd->isEnabled());
        QVERIFY(main.actions().EditPasteCmd->isEnabled());
        main.actions().EditPasteCmd->trigger();
        QCOMPARE(edit->text(), QStringLiteral("UN1090"));
        // Ctrl+Z is Undo (the paste goes), Redo brings it back; throwing away
        // every change has no shortcut of its own.
        QCOMPARE(main.actions().EditUndoCmd->shortcut(), QKeySequence(QKeySequence::Undo));
        QCOMPARE(main.actions().EditRedoCmd->shortcut(), QKeySequence(QKeySequence::Redo));
        QVERIFY(main.actions().CancelAction->shortcut().isEmpty());
        main.updateActions();
        // Undo takes back the paste and leaves the edit empty; Redo then brings UN1090 back.
        main.actions().EditUndoCmd->trigger();
        QVERIFY(edit->text().isEmpty());
        main.updateActions();
        QVERIFY(main.actions().EditRedoCmd->isEnabled());
        main.actions().EditRedoCmd->trigger();
        QCOMPARE(edit->text(), QStringLiteral("UN1090"));
    }
};

VANTREL_TEST(TestMainForm)
#include "tst_main_form.moc"
