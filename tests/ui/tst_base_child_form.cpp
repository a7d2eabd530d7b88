// The base of the working windows, driven as the main window drives it: a
// test window over a real record set of a new installation, shown in an MDI
// area offscreen.

#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/data/tag_objects.h"
#include "core/security/dg_user.h"
#include "core/security/permissions.h"
#include "ui/shell/base_mdi_child_form.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace vantrel;
using namespace vantrel::security;
using data::RecordSet;
using data::RecordState;
using ui::ChildFormContext;
using ui::DataErrorKind;
using ui::ChildWindow;

// The declaration lets MessageButton be used as a QTest data column in closingWithUnsavedChanges.
Q_DECLARE_METATYPE(vantrel::MessageButton)

namespace {

// This window name goes into each context. The stored layout keys start with it, as in
// "TestChildTop".
const QString kWindow = QStringLiteral("TestChild");

// A working window over one record set: a grid and an edit box on either
// side of a splitter. Its record commands need upFullAccess or upIATA_Shipper.
class TestChild : public ChildWindow {
public:
    // dataset may be null, and then the record commands have nothing to work on. The record set is
    // not owned by the window.
    TestChild(const ChildFormContext& context, RecordSet* dataset)
        : ChildWindow(context), m_dataset(dataset)
    {
        auto* layout = new QVBoxLayout(this);
        splitter = new QSplitter(Qt::Horizontal, this);
        splitter->setObjectName(QStringLiteral("DetailSplitter"));
        grid = new QTableView(splitter);
        grid->setObjectName(QStringLiteral("Grid"));
        // Column c holds text of c * 12 + 1 characters: 1, 13 and 25. Column 2 is the widest,
        // which the best-fit check relies on.
        auto* model = new QStandardItemModel(3, 3, grid);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                model->setItem(r, c, new QStandardItem(QString(c * 12 + 1, QLatin1Char('x'))));
        grid->setModel(model);
        edit = new QLineEdit(splitter);
        edit->setObjectName(QStringLiteral("NameEdit"));
        // Small panes, so that the splitter itself never holds a share up.
        grid->setMinimumWidth(1);
        edit->setMinimumWidth(1);
        layout->addWidget(splitter);

        // A user needs at least one of these rights for add, edit and delete to be enabled (see
        // recordActionsFollowRightsAndState).
        m_formRights.SetRights({upFullAccess, upIATA_Shipper});
        // All the base class's record flags are switched on, so only rights and record state
        // decide what is enabled.
        m_addAllowed = m_editAllowed = m_deleteAllowed = m_editVisible = m_searchEnabled = true;
    }

    // The base class drives its record commands and state queries through this record set.
    RecordSet* MainDataSet() override { return m_dataset; }

    QSplitter* splitter = nullptr;
    QTableView* grid = nullptr;
    QLineEdit* edit = nullptr;

private:
    RecordSet* m_dataset;
};

// Closed windows are deleted later. Sending the pending DeferredDelete events deletes them now, so
// QPointer checks see the result.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}


// Each test gets a fresh installation, a Users record set and a shown MDI area. These are built in
// init and torn down in cleanup.
class TestBaseChildForm : public QObject {
    Q_OBJECT

private:
    // A new installation is made per test, so stored settings and rows never carry over between
    // tests.
    std::unique_ptr<test::TestInstallation> m_installation;
    std::unique_ptr<RecordSet> m_users;
    std::unique_ptr<QMdiArea> m_area;
    LogonUser m_user;
    // ID of the CLERK row added in init. editClerk locates it.
    int m_clerkID = 0;

    test::ScriptedPrompter& prompter() { return m_installation->prompter(); }
    data::Connection& customer() { return m_installation->customer(); }

    // Windows are given the scripted prompter, the customer connection, the logged-on user and the
    // window name.
    ChildFormContext context() { return ChildFormContext{prompter(), customer(), m_user, kWindow}; }

    // Settings for the logged-on user, where window layouts are stored.
    data::Settings settings() { return data::Settings(customer(), m_user.ID); }

    // A window over the Users table, in the MDI area, shown.
    TestChild* openChild(RecordSet* dataset = nullptr)
    {
        // The window opens over the Users record set unless another is given. ShowIn places it in
        // the MDI area and returns its frame.
        auto* child = new TestChild(context(), dataset ? dataset : m_users.get());
        QMdiSubWindow* frame = child->ShowIn(m_area.get());
        if (!QTest::qWaitForWindowExposed(frame))
            qWarning("the child window was not exposed");
        return child;
    }

    QString fullNameInDatabase(int id)
    {
        return customer().scalar(QStringLiteral("SELECT FullName FROM Users WHERE ID = ?"), {id}).toString();
    }

    // The clerk's row in edit with a changed full name.
    void editClerk(const QString& fullName)
    {
        // Leaves the record set in Edit with a modified FullName, so windows report unsaved
        // changes.
        QVERIFY(m_users->locate(QStringLiteral("ID"), m_clerkID));
        m_users->edit();
        m_users->setValue(QStringLiteral("FullName"), fullName);
    }

private slots:
    void init()
    {
        // A fresh CLERK user is added next to ADMIN. ADMIN is the user logged on, with full access
        // unless a test changes m_user.Permissions.
        m_installation = std::make_unique<test::TestInstallation>();
        m_clerkID = m_installation->addUser(QStringLiteral("CLERK"), QStringLiteral("x"), 1);
        m_user = LogonUser{};
        m_user.ID = customer().scalar(QStringLiteral("SELECT ID FROM Users WHERE LogonID = 'ADMIN'")).toInt();
        m_user.LogonID = QStringLiteral("ADMIN");
        m_user.Permissions = PermissionSet{upFullAccess};
        // The record set is keyed on ID over the Users table, ordered by ID, and opened before any
        // window uses it.
        m_users = std::make_unique<RecordSet>(
            customer(), QStringLiteral("SELECT ID, LogonID, FullName, UpdatedOn FROM Users ORDER BY ID"),
            QStringLiteral("Users"), QStringList{QStringLiteral("ID")});
        m_users->open();
        // A shown 1200×900 area gives the windows a real work area for placement and maximizing.
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(1200, 900);
        m_area->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
    }

    void cleanup()
    {
        // Order matters. The area goes first so its windows close. Deferred deletes then run. Then
        // the record set they used goes, and last the installation whose connection the record set
        // reads.
        m_area.reset();
        deleteClosedWindows();
        m_users.reset();
        m_installation.reset();
    }

    // Nothing stored: the form gets the size its content asks for, at 20, 20.
    void opensAtTheSizeItAsksFor()
    {
        // With nothing stored, the frame opens at 20, 20 and is at least as large as the window's
        // size hint and minimum size hint.
        TestChild* child = openChild();
        QWidget* frame = child->frameWidget();
        QVERIFY(qobject_cast<QMdiSubWindow*>(frame));
        QCOMPARE(frame->pos(), QPoint(20, 20));
        const QSize asked = child->sizeHint().expandedTo(child->minimumSizeHint());
        QVERIFY2(child->width() >= asked.width() && child->height() >= asked.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(child->width()).arg(child->height())));
    }

    // A stored place below the work area moves up until the window lies whole inside it.
    void storedTopBeyondTheAreaOpensInsideIt()
    {
        // A top of 50000 lies far below the area. The test expects the frame's bottom to meet the
        // viewport's bottom while left and size are kept: in an 880-pixel viewport, y would be 880
        // − 410 = 470.
        settings().SetUserInt(QStringLiteral("TestChildTop"), 50000);
        settings().SetUserInt(QStringLiteral("TestChildLeft"), 35);
        settings().SetUserInt(QStringLiteral("TestChildWidth"), 620);
        settings().SetUserInt(QStringLiteral("TestChildHeight"), 410);
        TestChild* child = openChild();
        QWidget* frame = child->frameWidget();
        QCOMPARE(frame->y(), m_area->viewport()->height() - 410);
        QCOMPARE(frame->x(), 35);
        QCOMPARE(frame->size(), QSize(620, 410));
    }

    // A stored share of 5 percent opens at about 10, so a smaller share is raised. The optional
    // must be set, and one point of rounding is allowed.
    void splitterStoredAt5PercentOpensAt10()
    {
        settings().SetUserInt(QStringLiteral("TestChildDetailSplitterPercent"), 5);
        settings().SetUserInt(QStringLiteral("TestChildWidth"), 1000);
        TestChild* child = openChild();
        const std::optional<int> percent = ChildWindow::splitterPercent(child->splitter);
        QVERIFY(percent);
        QVERIFY2(qAbs(*percent - 10) <= 1, qPrintable(QString::number(*percent)));
    }

    // Closing stores the frame's position, size and splitter share. The next window restores the
    // geometry exactly, and the splitter within one point.
    void layoutIsStoredOnClose()
    {
        TestChild* child = openChild();
        QWidget* frame = child->frameWidget();
        frame->move(70, 80);
        frame->resize(650, 420);
        ChildWindow::setSplitterPercent(child->splitter, 30);
        QVERIFY(frame->close());

        const data::Settings stored = settings();
        QCOMPARE(stored.GetUserInt(QStringLiteral("TestChildTop"), -1), 80);
        QCOMPARE(stored.GetUserInt(QStringLiteral("TestChildLeft"), -1), 70);
        QCOMPARE(stored.GetUserInt(QStringLiteral("TestChildWidth"), -1), 650);
        QCOMPARE(stored.GetUserInt(QStringLiteral("TestChildHeight"), -1), 420);
        QVERIFY(qAbs(stored.GetUserInt(QStringLiteral("TestChildDetailSplitterPercent"), -1) - 30) <= 1);

        // and the next window opens there
        TestChild* again = openChild();
        QCOMPARE(again->frameWidget()->geometry(), QRect(70, 80, 650, 420));
        QVERIFY(qAbs(*ChildWindow::splitterPercent(again->splitter) - 30) <= 1);
    }

    // While maximized, the stored place and size stay as they were and only the splitter share is
    // updated.
    void maximizedWindowKeepsItsStoredSizeAndStoresOnlySplitters()
    {
        settings().SetUserInt(QStringLiteral("TestChildTop"), 40);
        settings().SetUserInt(QStringLiteral("TestChildLeft"), 50);
        settings().SetUserInt(QStringLiteral("TestChildWidth"), 600);
        settings().SetUserInt(QStringLiteral("TestChildHeight"), 400);
        TestChild* child = openChild();
        QWidget* frame = child->frameWidget();
        frame->showMaximized();
        QTRY_VERIFY(frame->isMaximized());
        QVERIFY(frame->size() != QSize(600, 400));
        ChildWindow::setSplitterPercent(child->splitter, 70);
        QVERIFY(frame->close());

        const data::Settings stored = settings();
        QCOMPARE(stored.GetUserInt(QStringLiteral("TestChildTop"), -1), 40);
        QCOMPARE(stored.GetUserInt(QStringLiteral("TestChildLeft"), -1), 50);
        QCOMPARE(stored.GetUserInt(QStringLiteral("TestChildWidth"), -1), 600);
        QCOMPARE(stored.GetUserInt(QStringLiteral("TestChildHeight"), -1), 400);
        QVERIFY(qAbs(stored.GetUserInt(QStringLiteral("TestChildDetailSplitterPercent"), -1) - 70) <= 1);
    }

    // Each row gives the answer to the save question, whether the window then closes, and the
    // FullName the database keeps.
    void closingWithUnsavedChanges_data()
    {
        QTest::addColumn<MessageButton>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("Yes saves") << MessageButton::Yes << true << QStringLiteral("Saved Name");
        QTest::newRow("No discards") << MessageButton::No << true << QStringLiteral(" Test User ");
        QTest::newRow("Cancel keeps the window open") << MessageButton::Cancel << false
                                                     << QStringLiteral(" Test User ");
    }

    // The answer is scripted before closing. Yes posts the edit, No drops it, and Cancel keeps the
    // window with the record still in Edit.
    void closingWithUnsavedChanges()
    {
        QFETCH(MessageButton, answer);
        QFETCH(bool, closes);
        QFETCH(QString, storedName);

        QPointer<TestChild> child = openChild();
        editClerk(QStringLiteral("Saved Name"));
        QVERIFY(child->HasUnsavedChanges());
        prompter().answer(answer);
        // close() returns whether the frame actually closed.
        QCOMPARE(child->frameWidget()->close(), closes);
        deleteClosedWindows();

        QCOMPARE(prompter().messages().size(), std::size_t(1));
        const Message& question = prompter().last();
        QCOMPARE(question.text, QStringLiteral("You have unsaved changes on the form you\n"
                                               "are closing.  Do you wish to save them now?"));
        QCOMPARE(question.caption, QStringLiteral("Save Changes"));
        QCOMPARE(question.buttons,
                 (std::vector<MessageButton>{MessageButton::Yes, MessageButton::No, MessageButton::Cancel}));
        QCOMPARE(fullNameInDatabase(m_clerkID), storedName);
        // The window is gone after the deferred deletes exactly when it closed.
        QCOMPARE(child.isNull(), closes);
        if (closes) {
            QVERIFY(!m_users->isEditing());
        } else {
            QCOMPARE(m_users->state(), RecordState::Edit);
            QCOMPARE(m_users->value(QStringLiteral("FullName")).toString(), QStringLiteral("Saved Name"));
        }
    }

    void closingWithoutChangesAsksNothing()
    {
        QPointer<TestChild> child = openChild();
        QVERIFY(m_users->locate(QStringLiteral("ID"), m_clerkID));
        // HasUnsavedChanges is false here, so closing asks nothing even though the record set is
        // in Edit.
        m_users->edit();   // in edit, but nothing typed
        QVERIFY(child->frameWidget()->close());
        deleteClosedWindows();
        QVERIFY(child.isNull());
        QVERIFY(prompter().messages().empty());
    }

    void aFailedSaveOnCloseKeepsTheWindowOpen()
    {
        QPointer<TestChild> child = openChild();
        editClerk(QStringLiteral("x"));
        // LogonID has a unique index, so posting fails. The close is refused after two messages,
        // and the record stays in Edit.
        m_users->setValue(QStringLiteral("LogonID"), QStringLiteral("ADMIN"));   // taken
        prompter().answer(MessageButton::Yes);
        QVERIFY(!child->frameWidget()->close());
        deleteClosedWindows();
        QVERIFY(!child.isNull());
        QCOMPARE(m_users->state(), RecordState::Edit);
        QCOMPARE(prompter().messages().size(), std::size_t(2));   // the question, then the error
    }

    void printingWindowCannotClose()
    {
        QPointer<TestChild> child = openChild();
        // While printing is in progress the frame refuses to close with a warning. Clearing the
        // flag allows the close.
        child->SetPrintInProgress(true);
        QVERIFY(!child->frameWidget()->close());
        deleteClosedWindows();
        QVERIFY(!child.isNull());
        QCOMPARE(prompter().messages().size(), std::size_t(1));
        QCOMPARE(prompter().last().text, QStringLiteral("Unable to close until print job completes"));
        QCOMPARE(prompter().last().caption, QStringLiteral("Warning"));

        child->SetPrintInProgress(false);
        QVERIFY(child->frameWidget()->close());
        deleteClosedWindows();
        QVERIFY(child.isNull());
    }

    // A user needs full access or one of the window's two rights. Any unsaved change disables the
    // commands whatever the rights.
    void recordActionsFollowRightsAndState_data()
    {
        QTest::addColumn<PermissionSet>("permissions");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("full access") << PermissionSet{upFullAccess} << false << true;
        QTest::newRow("one of the window's rights") << PermissionSet{upIATA_Shipper, upIMO_Shipper} << false
                                                    << true;
        QTest::newRow("none of the window's rights")
            << PermissionSet{upReadOnly, upIMO_Shipper, upCFR_Signer} << false << false;
        QTest::newRow("no permissions") << PermissionSet{} << false << false;
        QTest::newRow("rights, but unsaved changes") << PermissionSet{upFullAccess} << true << false;
    }

    void recordActionsFollowRightsAndState()
    {
        QFETCH(PermissionSet, permissions);
        QFETCH(bool, unsaved);
        QFETCH(bool, enabled);
        m_user.Permissions = permissions;
        TestChild* child = openChild();
        if (unsaved)
            editClerk(QStringLiteral("changed"));

        QAction add, edit, remove;
        // The delete action is given line-specific wording first. UpdateDeleteAction resets the
        // text to "&Delete" and the tooltip to empty or "Delete".
        remove.setText(QStringLiteral("&Delete DG Detail Line..."));
        remove.setToolTip(QStringLiteral("Delete the line"));
        child->UpdateAddAction(&add);
        child->UpdateEditAction(&edit);
        child->UpdateDeleteAction(&remove);
        QCOMPARE(add.isEnabled(), enabled);
        QCOMPARE(edit.isEnabled(), enabled);
        QCOMPARE(remove.isEnabled(), enabled);
        QVERIFY(edit.isVisible());
        QCOMPARE(remove.text(), QStringLiteral("&Delete"));
        QVERIFY(remove.toolTip().isEmpty() || remove.toolTip() == QStringLiteral("Delete"));
        if (unsaved)
            child->CancelChanges();
    }

    // On this window clone and new stay disabled, and print is left as set. Print is disabled
    // beforehand so that any change would show. Refresh follows whether the record set is open.
    void theOtherActions()
    {
        TestChild* child = openChild();
        QAction clone, create, search, print, refresh;
        print.setEnabled(false);
        child->UpdateCloneAction(&clone);
        child->UpdateNewAction(&create);
        child->UpdateSearchAction(&search);
        child->UpdatePrintAction(&print);
        child->UpdateRefreshAction(&refresh);
        QVERIFY(!clone.isEnabled());
        QVERIFY(!create.isEnabled());
        QVERIFY(search.isEnabled());
        QVERIFY(!print.isEnabled());   // left as it was
        QVERIFY(refresh.isEnabled());

        // Closing the record set leaves the window inactive and empty, which disables refresh and
        // delete.
        m_users->close();
        child->UpdateRefreshAction(&refresh);
        QVERIFY(!refresh.isEnabled());
        QCOMPARE(child->DataState(), RecordState::Inactive);
        QVERIFY(child->IsDataEmpty());
        QAction remove;
        child->UpdateDeleteAction(&remove);
        QVERIFY(!remove.isEnabled());   // nothing to delete

        // Delete-on-close is turned off so the unique_ptr alone owns the window. Without a record
        // set every command does nothing, and SaveChanges reports success.
        TestChild* without = new TestChild(context(), nullptr);
        without->setAttribute(Qt::WA_DeleteOnClose, false);
        std::unique_ptr<TestChild> owned(without);
        QCOMPARE(without->DataState(), RecordState::Inactive);
        QVERIFY(!without->HasUnsavedChanges());
        QVERIFY(without->IsDataEmpty());
        QVERIFY(without->SaveChanges());
        without->AddRecord();
        without->EditRecord();
        without->DeleteRecord();
        without->CancelChanges();
        without->RefreshData();
    }

    // The commands act on the record set directly. Edit and cancel return to Browse. Add appends a
    // row that cancel removes. Delete takes the row out of the database.
    void recordCommands()
    {
        TestChild* child = openChild();
        const int rows = m_users->recordCount();
        QCOMPARE(child->DataState(), RecordState::Browse);

        child->EditRecord();
        QCOMPARE(child->DataState(), RecordState::Edit);
        QVERIFY(!child->HasUnsavedChanges());
        child->CancelChanges();
        QCOMPARE(child->DataState(), RecordState::Browse);

        child->AddRecord();
        QCOMPARE(child->DataState(), RecordState::Insert);
        QCOMPARE(m_users->recordCount(), rows + 1);
        child->CancelChanges();
        QCOMPARE(m_users->recordCount(), rows);

        QVERIFY(m_users->locate(QStringLiteral("ID"), m_clerkID));
        child->DeleteRecord();
        QCOMPARE(m_users->recordCount(), rows - 1);
        QVERIFY(!customer().scalar(QStringLiteral("SELECT ID FROM Users WHERE ID = ?"), {m_clerkID}).isValid());

        // The row is changed behind the record set. RefreshData must reread it for the new name to
        // show.
        customer().exec(QStringLiteral("UPDATE Users SET FullName = 'Elsewhere' WHERE LogonID = 'ADMIN'"));
        child->RefreshData();
        QVERIFY(m_users->locate(QStringLiteral("LogonID"), QStringLiteral("ADMIN")));
        QCOMPARE(m_users->value(QStringLiteral("FullName")).toString(), QStringLiteral("Elsewhere"));
    }

    // A successful save posts the row, stays on it, shows no message, and leaves no update lock
    // behind.
    void saveChangesPostsAndRereads()
    {
        TestChild* child = openChild();
        editClerk(QStringLiteral("Posted"));
        QVERIFY(child->SaveChanges());
        QCOMPARE(m_users->state(), RecordState::Browse);
        QCOMPARE(fullNameInDatabase(m_clerkID), QStringLiteral("Posted"));
        QCOMPARE(m_users->value(QStringLiteral("ID")).toInt(), m_clerkID);   // still on the record
        QVERIFY(prompter().messages().empty());
        QCOMPARE(child->LockCount(), 0);
        QVERIFY(child->updatesEnabled());
    }

    void failedSaveLeavesTheRecordInEditWithAPlainMessage()
    {
        TestChild* child = openChild();
        // Saving fails on the unique LogonID. The record stays in Edit with its typed values, the
        // database is untouched, and one plain Information message with an OK button is shown.
        editClerk(QStringLiteral("Duplicate"));
        m_users->setValue(QStringLiteral("LogonID"), QStringLiteral("ADMIN"));   // unique index
        const int rows = m_users->recordCount();

        QVERIFY(!child->SaveChanges());
        QCOMPARE(m_users->state(), RecordState::Edit);
        QVERIFY(m_users->modified());
        QCOMPARE(m_users->value(QStringLiteral("FullName")).toString(), QStringLiteral("Duplicate"));
        QCOMPARE(fullNameInDatabase(m_clerkID), QStringLiteral(" Test User "));
        QCOMPARE(prompter().messages().size(), std::size_t(1));
        const Message& message = prompter().last();
        QCOMPARE(message.kind, MessageKind::Information);
        QVERIFY(message.caption.isEmpty());   // the application title
        QCOMPARE(message.buttons, std::vector<MessageButton>{MessageButton::Ok});
        QVERIFY(!message.text.isEmpty());
        QCOMPARE(child->LockCount(), 0);
        QVERIFY(child->updatesEnabled());

        // Add after a failed save does nothing
        child->AddRecord();
        QCOMPARE(m_users->state(), RecordState::Edit);
        QCOMPARE(m_users->recordCount(), rows);
    }

    // Locks nest by count. SaveChanges leaves the two outer locks in place, and updates come back
    // only after both unlocks.
    void windowUpdateLocksNest()
    {
        TestChild* child = openChild();
        child->LockWindowUpdates();
        child->LockWindowUpdates();
        QVERIFY(!child->updatesEnabled());
        editClerk(QStringLiteral("Nested"));
        QVERIFY(child->SaveChanges());
        QCOMPARE(child->LockCount(), 2);
        QVERIFY(!child->updatesEnabled());
        child->UnlockWindowUpdates();
        QVERIFY(!child->updatesEnabled());
        child->UnlockWindowUpdates();
        QVERIFY(child->updatesEnabled());
        QCOMPARE(child->LockCount(), 0);
    }

    void showDataError_data()
    {
        // kind is cast to DataErrorKind: 0 modify, 1 add, 2 delete.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("modify") << 0 << QStringLiteral("Unable to modify record due to the following error:");
        QTest::newRow("add") << 1 << QStringLiteral("Unable to add record due to the following error:");
        QTest::newRow("delete") << 2 << QStringLiteral("Unable to delete record due to the following error:");
    }

    void showDataError()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        TestChild* child = openChild();
        child->ShowDataError(RuleError(QStringLiteral("The name is taken.")), static_cast<DataErrorKind>(kind));
        // The message is the heading for the kind, a line feed, then the error's text.
        QCOMPARE(prompter().last().text, text + QStringLiteral("\nThe name is taken."));
        QCOMPARE(prompter().last().caption, QStringLiteral("Vantrel 2010 (ICA0/IMO/Road) Exception"));
        QCOMPARE(prompter().last().buttons, std::vector<MessageButton>{MessageButton::Ok});
    }

    void handleErrorAsksWhetherToClose()
    {
        // HandleError asks with No as the default button. It returns false when the answer is No
        // and true when it is Yes.
        TestChild* child = openChild();
        prompter().answer(MessageButton::No);
        QVERIFY(!child->HandleError(child, QStringLiteral("disk full")));
        QCOMPARE(prompter().last().defaultButton, MessageButton::No);
        QVERIFY(prompter().last().text.endsWith(QStringLiteral("\ndisk full")));
        prompter().answer(MessageButton::Yes);
        QVERIFY(child->HandleError(child, QStringLiteral("disk full")));
    }

    // The popup lists the actions passed in the context first, then the two column commands.
    // Separators are skipped when reading it.
    void popupColumnCommands()
    {
        ui::ChildPopupActions actions;
        QAction cut(QStringLiteral("Cu&t")), save(QStringLiteral("&Save"));
        actions.cut = &cut;
        actions.save = &save;
        ChildFormContext withActions = context();
        withActions.popupActions = actions;
        auto* child = new TestChild(withActions, m_users.get());
        QMdiSubWindow* frame = child->ShowIn(m_area.get());
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        m_area->setActiveSubWindow(frame);

        QStringList captions;
        for (QAction* item : child->BasePopup()->actions())
            if (!item->isSeparator())
                captions << item->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("Cu&t"), QStringLiteral("&Save"),
                                        QStringLiteral("Auto-size Columns"), QStringLiteral("Best Fit Columns")}));

        // The column commands are enabled only while the grid has focus. UpdatePopup recomputes
        // them from the focus widget.
        child->edit->setFocus();
        QTRY_COMPARE(child->focusWidget(), child->edit);
        child->UpdatePopup();
        QVERIFY(!child->AutoSizeColumnsItem()->isEnabled());
        QVERIFY(!child->BestFitColumnsItem()->isEnabled());

        child->grid->setFocus();
        QTRY_COMPARE(child->focusWidget(), static_cast<QWidget*>(child->grid));
        child->UpdatePopup();
        QVERIFY(child->AutoSizeColumnsItem()->isEnabled());
        QVERIFY(child->BestFitColumnsItem()->isEnabled());
        QVERIFY(!child->AutoSizeColumnsItem()->isChecked());

        QHeaderView* header = child->grid->horizontalHeader();
        // Auto-size switches the header to Stretch and back to Interactive. Its check mark follows
        // after UpdatePopup.
        child->AutoSizeColumnsItem()->trigger();
        QCOMPARE(header->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(header->sectionResizeMode(2), QHeaderView::Stretch);
        child->UpdatePopup();
        QVERIFY(child->AutoSizeColumnsItem()->isChecked());
        child->AutoSizeColumnsItem()->trigger();
        QCOMPARE(header->sectionResizeMode(0), QHeaderView::Interactive);
        child->UpdatePopup();
        QVERIFY(!child->AutoSizeColumnsItem()->isChecked());

        // Best fit ends auto-size and sizes each column to its text. Column 2, shrunk to 5 pixels,
        // becomes wider than column 0 because it holds 25 characters against 1.
        child->AutoSizeColumnsItem()->trigger();
        header->resizeSection(2, 5);
        child->BestFitColumnsItem()->trigger();
        QCOMPARE(header->sectionResizeMode(2), QHeaderView::Interactive);
        QVERIFY(header->sectionSize(2) > header->sectionSize(0));   // the widest text
        child->UpdatePopup();
        QVERIFY(!child->AutoSizeColumnsItem()->isChecked());
    }

    void closingFreesTagsAndTellsTheOwner()
    {
        TestChild* owner = openChild();
        auto* picker = new TestChild(ChildFormContext{prompter(), customer(), m_user, QStringLiteral("Picker")},
                                     nullptr);
        picker->ShowIn(m_area.get());
        picker->SetOwnerForm(owner);
        owner->SetOpenDialog(picker);
        auto tag = std::make_shared<data::TagSearch>(true, QStringLiteral("Search Companies..."));
        std::weak_ptr<data::TagObject> watch = tag;
        // After the reset, the edit box holds the only reference to the tag. Its expiring on close
        // shows that closing frees tags, and the owner's OpenDialog is cleared.
        data::setTag(picker->edit, tag);
        tag.reset();
        QVERIFY(!watch.expired());

        QVERIFY(picker->frameWidget()->close());
        QVERIFY(watch.expired());
        QCOMPARE(owner->OpenDialog(), nullptr);
    }

    // Closing an owner also closes its open dialog. A dialog that refuses to close, here one with
    // printing in progress, keeps the owner open.
    void closingTheOwnerClosesItsOpenDialog()
    {
        QPointer<TestChild> owner = openChild();
        auto* picker = new TestChild(ChildFormContext{prompter(), customer(), m_user, QStringLiteral("Picker")},
                                     nullptr);
        QPointer<QMdiSubWindow> pickerFrame = picker->ShowIn(m_area.get());
        QPointer<TestChild> watch = picker;
        picker->SetOwnerForm(owner);
        owner->SetOpenDialog(picker);
        QVERIFY(owner->frameWidget()->close());
        deleteClosedWindows();
        QVERIFY(owner.isNull());
        QVERIFY(watch.isNull());

        // A dialog that refuses to close keeps its owner open.
        QPointer<TestChild> second = openChild();
        auto* printing = new TestChild(ChildFormContext{prompter(), customer(), m_user, QStringLiteral("Picker")},
                                       nullptr);
        printing->ShowIn(m_area.get());
        printing->SetPrintInProgress(true);
        second->SetOpenDialog(printing);
        QVERIFY(!second->frameWidget()->close());
        deleteClosedWindows();
        QVERIFY(!second.isNull());
        // The flag is cleared so the remaining windows can close in cleanup.
        printing->SetPrintInProgress(false);
    }
};

} // namespace

VANTREL_TEST(TestBaseChildForm)
#include "tst_base_child_form.moc"
