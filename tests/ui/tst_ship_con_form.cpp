/*
 * Checks the shipper/consignee register window: its defaults, the type filter, saving and deleting
 * companies and contacts, the delayed literal search, moving contacts, handing a picked row to an
 * EntitySelectionOwner, setting the type from grid and form, layout, the stored splitter share and
 * the single instance. Register wraps a window over a fresh TestInstallation and reads results
 * back through its connection, so checks cover what was written, not just what is shown.
 * shipperPickerList opens a second window with a PickingOwner to see a type change from another
 * window's side. layoutFaults reports clipped, squeezed and overlapping controls.
 */
#include "core/companies/company_store.h"
#include "core/companies/company_type.h"
#include "ui/companies/entity_selection.h"
#include "ui/companies/ship_con_form.h"
#include "core/data/connection.h"
#include "core/data/main_dm.h"
#include "core/data/record_set.h"
#include "scripted_prompter.h"
#include "core/security/permissions.h"
#include "ui/main/main_form.h"
#include "postgres_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include "core/data/settings.h"
#include "ui/data/record_table_model.h"

using namespace vantrel;
using namespace vantrel::ui;
using companies::TypeFilter;

namespace {

// A logon with full access; its ID 3 also keys the per-user splitter setting written in the
// splitter test.
security::LogonUser fullUser()
{
    security::LogonUser user;
    user.ID = 3;
    user.LogonID = QStringLiteral("CLERK");
    user.Permissions = {security::upFullAccess};
    return user;
}

companies::ContactFields contactNamed(const QString& name)
{
    companies::ContactFields fields;
    fields.ContactName = name;
    return fields;
}

// A declaration window as far as picking goes.
struct PickingOwner : EntitySelectionOwner {
    // Number of hand-overs, so a test can require exactly one.
    int calls = 0;
    int type = 0, entityID = 0, contactID = 0;
    QString entityName, contactName;
    // The selection record's own ID column, compared with the contact argument to show that the
    // record passed is the contact's row.
    int selectionContactID = 0;
    void AcceptEntitySelection(int entityType, const QSqlRecord& selection, int entity, int contact) override
    {
        ++calls;
        type = entityType;
        entityID = entity;
        contactID = contact;
        entityName = selection.value(QStringLiteral("EntityName")).toString();
        contactName = selection.value(QStringLiteral("ContactName")).toString();
        selectionContactID = selection.value(QStringLiteral("ID")).toInt();
    }
};

// The register window over a test installation, shown offscreen.
struct Register {
    test::TestInstallation installation;
    security::LogonUser user = fullUser();
    // A guarded pointer: when the window deletes itself after a pick, form reads as null instead
    // of dangling.
    QPointer<CompanyWindow> form;

    explicit Register(EntitySelectionOwner* owner = nullptr) { create(owner); }
    // The same window over an installation on the given PostgreSQL server.
    explicit Register(const test::PostgresDatabase& server) : installation(server) { create(nullptr); }
    void create(EntitySelectionOwner* owner)
    {
        // The settings key read in the splitter test begins with this same window name.
        form = new CompanyWindow(ChildFormContext{installation.prompter(), installation.customer(), user,
                                                 QStringLiteral("ShipConForm")},
                                owner);
    }
    // Deleting null does nothing, so a window that already closed itself is not deleted twice.
    ~Register() { delete form.data(); }

    data::Connection& db() { return installation.customer(); }
    void show()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    // Types into the search box and lets the delay run out.
    void search(const QString& text)
    {
        form->SearchEdit()->setText(text);
        // The search runs only on the second tick (see theSearchWaitsForTheSecondTick), so the
        // slot is called twice instead of waiting on the 350 ms timer.
        form->SearchDelayTimer();
        form->SearchDelayTimer();
    }
    // Lists each result row as column 1 and column 5 joined by a slash, which the expected values
    // show to be the company name and the contact name.
    QStringList searchRows() const
    {
        QStringList rows;
        for (int r = 0; r < form->SearchResults()->rowCount(); ++r)
            rows << form->SearchResults()->item(r, 1)->text() + QLatin1Char('/') + form->SearchResults()->item(r, 5)->text();
        return rows;
    }
    // Counts straight from the table, so the result does not depend on what the window's queries
    // have loaded.
    int contactsOf(int entityID)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM EntityContact WHERE EntityID = ?"), {entityID}).toInt();
    }
    // Adds a company of the given type straight to the database and returns its ID.
    int company(int type, const QString& name, const QString& contact)
    {
        companies::CompanyFields fields;
        fields.entityTypeID = type;
        fields.EntityName = name;
        const int id = companies::addCompany(db(), fields, 1);
        // addCompany gives the default contact; rename it to the contact wanted.
        db().exec(QStringLiteral("UPDATE EntityContact SET ContactName = ? WHERE EntityID = ?"), {contact, id});
        return id;
    }
};

// What the shipper picker of a declaration window lists: a second register
// window on the same database, opened for type 1.
QStringList shipperPickerList(Register& reg)
{
    // The owner and the picker live on this stack frame and are gone on return, so each call reads
    // the database afresh.
    PickingOwner owner;
    CompanyWindow picker(ChildFormContext{reg.installation.prompter(), reg.installation.customer(), reg.user,
                                         QStringLiteral("ShipConForm")},
                        &owner);
    // Type 1 narrows the master query to shippers, the list a declaration's shipper picker offers.
    picker.SetEntityType(1);
    QStringList names;
    for (int r = 0; r < picker.MasterQuery().recordCount(); ++r)
        names << picker.MasterQuery().valueAt(r, QStringLiteral("EntityName")).toString();
    return names;
}

// Reads the type from the table, so a test sees that a change was written and not just shown.
int storedType(Register& reg, int id)
{
    return reg.db().scalar(QStringLiteral("SELECT EntityTypeID FROM Entity WHERE ID = ?"), {id}).toInt();
}

// The controls a user sees on the page: buttons, labels, edit boxes, lists
// and grids (not the parts they are made of).
QList<QWidget*> visibleControls(QWidget* page)
{
    // Scroll areas cover lists, grids and text boxes; frames and plain container widgets do not
    // count as controls.
    const auto isControl = [](const QWidget* w) {
        return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)
               || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
               || qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w);
    };
    QList<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // Hidden widgets, top-level popups and non-controls are skipped.
        if (!w->isVisible() || w->isWindow() || !isControl(w))
            continue;
        bool part = false;
        // Walks up to the page; any control on the way makes w part of it, as a QLineEdit inside
        // an editable QComboBox or the header of a QTableView is.
        for (QWidget* up = w->parentWidget(); up && up != page && !part; up = up->parentWidget())
            part = isControl(up);
        if (!part)
            controls << w;
    }
    return controls;
}

// Controls drawn over one another or smaller than they need to be, as text.
QStringList layoutFaults(QWidget* page)
{
    QStringList faults;
    const QList<QWidget*> controls = visibleControls(page);
    // Names a control by class plus object name, or by its text property when it has no object
    // name, so a fault message points at one widget.
    const auto name = [](const QWidget* w) {
        return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
               + (w->objectName().isEmpty() ? w->property("text").toString() : w->objectName());
    };
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget* a = controls.at(i);
        // The control's rectangle in page coordinates, so controls under different parents can be
        // compared.
        const QRect ra(a->mapTo(page, QPoint(0, 0)), a->size());
        if (!page->rect().contains(ra))
            faults << name(a) + QStringLiteral(" is cut off");
        // (A control made narrower on purpose has its maximum size.)
        const QSize needed = a->minimumSizeHint().boundedTo(a->maximumSize());
        // Scroll areas are not checked for squeezing, only for clipping and overlap.
        if (!qobject_cast<const QAbstractScrollArea*>(a) && (a->height() < needed.height() || a->width() < needed.width()))
            faults << name(a) + QStringLiteral(" is squeezed");
        // Each pair is compared once, with j above i, so n controls give n(n-1)/2 checks and an
        // overlap is reported once.
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget* b = controls.at(j);
            const QRect rb(b->mapTo(page, QPoint(0, 0)), b->size());
            if (ra.intersects(rb))
                faults << name(a) + QStringLiteral(" overlaps ") + name(b);
        }
    }
    return faults;
}

// The maintenance window as the main window opens it: at its default size.
struct RegisterInMainWindow {
    test::TestInstallation installation;
    security::LogonUser user = fullUser();
    // Members start in declaration order, so installation and user exist before the main window is
    // built from them.
    MainWindow main{installation.module(), installation.prompter(), user};
    CompanyWindow* form = nullptr;
    void open()
    {
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        form = main.showCompanyWindow();
        QVERIFY(form);
        // At the size it asks for, inside the work area.
        QVERIFY(main.mdiArea()->viewport()->rect().contains(form->frameWidget()->geometry()));
        // Passes when the window is at least 880 pixels wide or its frame already spans the whole
        // viewport width.
        QVERIFY(form->width() >= 880 || form->frameWidget()->width() == main.mdiArea()->viewport()->width());
    }
};

} // namespace

class TestShipConForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithBothAndTheTypeColumn()
    {
        Register reg;
        QCOMPARE(reg.form->windowTitle(), QStringLiteral("Shipper/Consignee Maintenance"));
        QVERIFY(reg.form->BothButton()->isChecked());
        // Tab 0 is the search view, hidden until a search has run.
        QVERIFY(!reg.form->PageControl()->isTabVisible(0));
        QVERIFY(reg.form->TypeColumnVisible());
        // The search delay is 350 ms and stays idle until text is typed.
        QCOMPARE(reg.form->SearchDelay()->interval(), 350);
        QVERIFY(!reg.form->SearchDelay()->isActive());
        QCOMPARE(reg.form->MainDataSet(), &reg.form->MasterQuery());
        reg.form->SetFilter(TypeFilter::Shippers);
        // Filtering to shippers hides the type column that Both shows.
        QVERIFY(!reg.form->TypeColumnVisible());
        reg.show();
        // Once shown, the window starts on the form view.
        QCOMPARE(reg.form->PageControl()->currentWidget(), reg.form->FormPage());
    }

    void aNewCompanyGetsItsDefaultContact_data()
    {
        QTest::addColumn<TypeFilter>("filter");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("contact");
        // Each row gives a filter, the type a new company gets and its default contact name; under
        // Both a new company is a consignee.
        QTest::newRow("Shippers") << TypeFilter::Shippers << 1 << QStringLiteral("Shipping");
        QTest::newRow("Consignees") << TypeFilter::Consignees << 2 << QStringLiteral("Receiving");
        QTest::newRow("Both") << TypeFilter::Both << 2 << QStringLiteral("Receiving");
    }
    void aNewCompanyGetsItsDefaultContact()
    {
        QFETCH(TypeFilter, filter);
        QFETCH(int, type);
        QFETCH(QString, contact);
        Register reg;
        reg.show();
        reg.form->SetFilter(filter);
        reg.form->AddCompany();
        QCOMPARE(reg.form->MasterQuery().state(), data::RecordState::Insert);
        // No contact list is open while the company is being inserted.
        QVERIFY(!reg.form->ChildQuery().isActive());
        // While the company is being inserted the header and the contact panel are off.
        QVERIFY(!reg.form->SearchEdit()->isEnabled());
        reg.form->MasterQuery().setValue(QStringLiteral("EntityName"), QStringLiteral("Acme Chemicals"));
        // Saving posts the company and creates one default contact, seen both in the child query
        // and in the table.
        QVERIFY(reg.form->SaveCompany());
        const int id = reg.form->MasterQuery().value(QStringLiteral("ID")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(reg.form->MasterQuery().value(QStringLiteral("EntityTypeID")).toInt(), type);
        QCOMPARE(reg.form->ChildQuery().recordCount(), 1);
        QCOMPARE(reg.form->ChildQuery().value(QStringLiteral("ContactName")).toString(), contact);
        QCOMPARE(reg.contactsOf(id), 1);
        // The search box is enabled again after the save.
        QVERIFY(reg.form->SearchEdit()->isEnabled());
        QVERIFY(reg.installation.prompter().messages().empty());
    }

    void blankNamesKeepTheRecordInEdit()
    {
        Register reg;
        reg.company(1, QStringLiteral("Acme"), QStringLiteral("Joe"));
        // Loads the company list from the database, including the company just added.
        reg.form->FilterClick();
        reg.form->AddCompany();
        // A name made only of spaces counts as blank.
        reg.form->MasterQuery().setValue(QStringLiteral("EntityName"), QStringLiteral("   "));
        QVERIFY(!reg.form->SaveCompany());
        QCOMPARE(reg.installation.prompter().last().text, companies::kBlankCompanyName);
        // The message box carries the installation's caption.
        QCOMPARE(effectiveCaption(reg.installation.prompter().last()), QStringLiteral("Vantrel 2010 (ICA0/IMO/Road)"));
        QCOMPARE(reg.form->MasterQuery().state(), data::RecordState::Insert);
        // Closing is refused while the post fails.
        QVERIFY(!reg.form->CloseQuery());
        reg.form->CancelCompany();
        // Only the earlier company remains; the cancelled insert wrote nothing.
        QCOMPARE(reg.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Entity")).toInt(), 1);

        reg.installation.prompter().clear();
        // A contact is added to the remaining current company.
        reg.form->AddContact();
        QCOMPARE(reg.form->ChildQuery().state(), data::RecordState::Insert);
        QVERIFY(!reg.form->SaveContact());
        QCOMPARE(reg.installation.prompter().last().text, companies::kBlankContactName);
        // The failed save leaves the contact in edit.
        QVERIFY(reg.form->ChildQuery().isEditing());
        reg.form->ChildQuery().setValue(QStringLiteral("ContactName"), QStringLiteral("Ann"));
        QVERIFY(reg.form->SaveContact());
        // Read together with the next check: the unset phone is stored as an empty string, not as
        // NULL.
        QCOMPARE(reg.db().scalar(QStringLiteral("SELECT Phone FROM EntityContact WHERE ContactName = 'Ann'")).toString(),
                 QString());
        QVERIFY(!reg.db().scalar(QStringLiteral("SELECT Phone FROM EntityContact WHERE ContactName = 'Ann'")).isNull());
    }

    void searchFollowsTheFilterAndTakesTextLiterally_data()
    {
        QTest::addColumn<TypeFilter>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        // A match ignores letter case, may be on the company name or on a contact's name, and
        // stays within the current type filter; rows read company/contact.
        QTest::newRow("shippers only") << TypeFilter::Shippers << QStringLiteral("ab")
                                       << QStringList{QStringLiteral("Crabtree Ltd/Joe")};
        QTest::newRow("both") << TypeFilter::Both << QStringLiteral("AB")
                              << QStringList{QStringLiteral("Crabtree Ltd/Joe"), QStringLiteral("Zed Imports/Gabby")};
        // The consignee is found through its contact's name, not its company name.
        QTest::newRow("consignee by contact") << TypeFilter::Consignees << QStringLiteral("ab")
                                              << QStringList{QStringLiteral("Zed Imports/Gabby")};
        // The apostrophe is matched as written.
        QTest::newRow("quote") << TypeFilter::Both << QStringLiteral("o'b")
                               << QStringList{QStringLiteral("O'Brien Freight/Shipping")};
        // As SQL LIKE wildcards these would match every company; getting no rows shows they are
        // taken as plain characters.
        QTest::newRow("percent is plain") << TypeFilter::Both << QStringLiteral("%") << QStringList{};
        QTest::newRow("underscore is plain") << TypeFilter::Both << QStringLiteral("_") << QStringList{};
    }
    void searchFollowsTheFilterAndTakesTextLiterally()
    {
        QFETCH(TypeFilter, filter);
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        Register reg;
        reg.company(1, QStringLiteral("Crabtree Ltd"), QStringLiteral("Joe"));
        reg.company(2, QStringLiteral("Zed Imports"), QStringLiteral("Gabby"));
        reg.company(1, QStringLiteral("O'Brien Freight"), QStringLiteral("Shipping"));
        reg.show();
        reg.form->SetFilter(filter);
        reg.search(text);
        // A search switches to the search view and shows its tab.
        QCOMPARE(reg.form->PageControl()->currentWidget(), reg.form->SearchPage());
        QVERIFY(reg.form->PageControl()->isTabVisible(0));
        QCOMPARE(reg.searchRows(), rows);
        // Leaving the search view lists the companies found.
        reg.form->PageControl()->setCurrentWidget(reg.form->GridPage());
        QStringList companies;
        for (int r = 0; r < reg.form->MasterQuery().recordCount(); ++r)
            companies << reg.form->MasterQuery().valueAt(r, QStringLiteral("EntityName")).toString();
        // Repeats are removed so the check is on which companies appear, and in what order.
        companies.removeDuplicates();
        QStringList expected;
        for (const QString& row : rows)
            expected << row.section(QLatin1Char('/'), 0, 0);
        QCOMPARE(companies, expected);
    }

    void companyListAndSearchOnPostgres()
    {
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        Register reg(server);
        reg.company(1, QStringLiteral("Crabtree Ltd"), QStringLiteral("Joe"));
        reg.company(2, QStringLiteral("Zed Imports"), QStringLiteral("Gabby"));
        reg.company(1, QStringLiteral("O'Brien Freight"), QStringLiteral("Shipping"));
        reg.show();
        reg.form->SetFilter(TypeFilter::Shippers);
        // Two of the three companies are of type 1.
        QCOMPARE(reg.form->MasterQuery().recordCount(), 2);
        // Mixed case and a quote together, on the PostgreSQL backend.
        reg.search(QStringLiteral("o'B"));
        QCOMPARE(reg.searchRows(), QStringList{QStringLiteral("O'Brien Freight/Shipping")});
        reg.form->PageControl()->setCurrentWidget(reg.form->GridPage());
        // The grid then holds only the company found, with its contact current.
        QCOMPARE(reg.form->MasterQuery().recordCount(), 1);
        QCOMPARE(reg.form->MasterQuery().value(QStringLiteral("EntityName")).toString(), QStringLiteral("O'Brien Freight"));
        QCOMPARE(reg.form->ChildQuery().value(QStringLiteral("ContactName")).toString(), QStringLiteral("Shipping"));
        QVERIFY(reg.installation.prompter().messages().empty());
    }

    void theSearchWaitsForTheSecondTick()
    {
        Register reg;
        reg.company(1, QStringLiteral("Crabtree Ltd"), QStringLiteral("Joe"));
        reg.form->SearchEdit()->setText(QStringLiteral("crab"));   // not shown yet: no search
        // Ticks while the window is hidden run no search.
        reg.form->SearchDelayTimer();
        reg.form->SearchDelayTimer();
        QVERIFY(!reg.form->PageControl()->isTabVisible(0));
        reg.show();
        reg.form->SearchEdit()->setText(QStringLiteral("crabt"));
        // Typing on a shown window starts the delay timer.
        QVERIFY(reg.form->SearchDelay()->isActive());
        // One tick is not enough.
        reg.form->SearchDelayTimer();
        QVERIFY(!reg.form->PageControl()->isTabVisible(0));
        // The running 350 ms timer supplies the remaining tick well inside the 3000 ms limit, and
        // it is then stopped.
        QTRY_VERIFY_WITH_TIMEOUT(reg.form->PageControl()->isTabVisible(0), 3000);
        QVERIFY(!reg.form->SearchDelay()->isActive());
        QCOMPARE(reg.searchRows(), QStringList{QStringLiteral("Crabtree Ltd/Joe")});
    }

    void answeringNoKeepsTheCompany()
    {
        Register reg;
        const int id = reg.company(1, QStringLiteral("Acme"), QStringLiteral("Joe"));
        companies::addContact(reg.db(), id, contactNamed(QStringLiteral("Ann")), 1);
        reg.form->FilterClick();
        // The scripted reply to the deletion question that DeleteCompany asks.
        reg.installation.prompter().answer(MessageButton::No);
        reg.form->DeleteCompany();
        QCOMPARE(reg.installation.prompter().last().text, companies::kDeleteCompanyQuestion);
        QCOMPARE(reg.installation.prompter().last().caption, QStringLiteral("Company Deletion"));
        // The company and both its contacts stay, in the table and in the window.
        QCOMPARE(reg.contactsOf(id), 2);
        QCOMPARE(reg.form->MasterQuery().recordCount(), 1);
        QCOMPARE(reg.form->ChildQuery().recordCount(), 2);

        // The main window's Delete asks the same question and takes the contacts too.
        reg.installation.prompter().answer(MessageButton::Yes);
        reg.form->DeleteRecord();
        // The company and all its contacts are gone.
        QCOMPARE(reg.contactsOf(id), 0);
        QCOMPARE(reg.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Entity")).toInt(), 0);
        QCOMPARE(reg.form->MasterQuery().recordCount(), 0);
    }

    void movingTheOnlyContactLeavesTheCompanyEmptyUntilCurrentAgain()
    {
        Register reg;
        const int a = reg.company(2, QStringLiteral("Alpha"), QStringLiteral("Only"));
        const int b = reg.company(1, QStringLiteral("Beta"), QStringLiteral("Bob"));
        reg.form->FilterClick();
        QVERIFY(reg.form->MasterQuery().locate(QStringLiteral("ID"), a));
        QVERIFY(reg.form->ButtonsNamed(QStringLiteral("MoveContactButton")).first()->isEnabled());
        // Moves the company's only contact to b, leaving a with none and b with two.
        reg.form->MoveContactTo(b);
        QCOMPARE(reg.form->ChildQuery().recordCount(), 0);
        QCOMPARE(reg.contactsOf(a), 0);
        QCOMPARE(reg.contactsOf(b), 2);
        // With no contact left, the move button is off.
        QVERIFY(!reg.form->ButtonsNamed(QStringLiteral("MoveContactButton")).first()->isEnabled());
        QVERIFY(reg.form->MasterQuery().locate(QStringLiteral("ID"), b));
        // Moving away and back makes a current again, which gives it a new default contact, named
        // as for a consignee.
        QVERIFY(reg.form->MasterQuery().locate(QStringLiteral("ID"), a));
        QCOMPARE(reg.contactsOf(a), 1);
        QCOMPARE(reg.form->ChildQuery().value(QStringLiteral("ContactName")).toString(), QStringLiteral("Receiving"));
    }

    void selectingASearchRowHandsOverThatRow()
    {
        PickingOwner owner;
        Register reg(&owner);
        const int shipper = reg.company(1, QStringLiteral("Crabtree Ltd"), QStringLiteral("Joe"));
        const int consignee = reg.company(2, QStringLiteral("Zed Imports"), QStringLiteral("Gabby"));
        const int other = companies::addContact(reg.db(), consignee, contactNamed(QStringLiteral("Abe")), 1);
        reg.show();
        // Type 2 checks the Consignees button.
        reg.form->SetEntityType(2);
        QVERIFY(reg.form->ConsigneesButton()->isChecked());
        // Finds the contact, making its company current in the master query and the contact
        // current in the child query.
        reg.form->LocateContact(other);
        QCOMPARE(reg.form->MasterQuery().value(QStringLiteral("ID")).toInt(), consignee);
        QCOMPARE(reg.form->ChildQuery().value(QStringLiteral("ID")).toInt(), other);
        reg.search(QStringLiteral("gab"));
        QCOMPARE(reg.searchRows(), QStringList{QStringLiteral("Zed Imports/Gabby")});
        const int gabby = reg.db().scalar(QStringLiteral("SELECT ID FROM EntityContact WHERE ContactName = 'Gabby'")).toInt();
        // Hands over search row 0: the type, the company ID, the contact ID and the row's record,
        // in one call.
        reg.form->SelectSearchRow(0);
        QCOMPARE(owner.calls, 1);
        QCOMPARE(owner.type, 2);
        QCOMPARE(owner.entityID, consignee);
        // The contact argument and the record's ID both name the contact that was searched for,
        // not the one located earlier.
        QCOMPARE(owner.contactID, gabby);
        QCOMPARE(owner.selectionContactID, gabby);
        QCOMPARE(owner.entityName, QStringLiteral("Zed Imports"));
        QCOMPARE(owner.contactName, QStringLiteral("Gabby"));
        // Runs pending deferred deletes so the closed picker is actually destroyed before the
        // check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(reg.form.isNull());   // the picker closed
        Q_UNUSED(shipper);
    }

    void selectingWithoutAPickerDoesNothing()
    {
        Register reg;
        reg.company(1, QStringLiteral("Crabtree Ltd"), QStringLiteral("Joe"));
        reg.show();
        reg.form->FilterClick();
        // Neither SelectCurrent nor the form's Select button closes a window that has no owner,
        // and neither shows a message.
        reg.form->SelectCurrent();
        reg.form->FormSelectButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!reg.form.isNull());
        QVERIFY(reg.form->isVisible());
        QVERIFY(reg.installation.prompter().messages().empty());
    }

    void theTypeIsChosenInTheGridAndReachesTheShipperPicker()
    {
        Register reg;
        const int id = reg.company(2, QStringLiteral("Both Ways Ltd"), QStringLiteral("Pat"));
        reg.company(1, QStringLiteral("Acme"), QStringLiteral("Joe"));
        reg.show();
        reg.form->SetFilter(TypeFilter::Both);
        reg.form->PageControl()->setCurrentWidget(reg.form->GridPage());
        // Before the change, only the type-1 company is offered to a shipper picker.
        QCOMPARE(shipperPickerList(reg), QStringList{QStringLiteral("Acme")});

        QVERIFY(reg.form->MasterQuery().locate(QStringLiteral("ID"), id));
        QTableView* grid = reg.form->CompanyGrid();
        const QModelIndex cell = reg.form->CompanyModel()->index(reg.form->MasterQuery().currentIndex(),
                                                                 reg.form->CompanyModel()->columnOf(QStringLiteral("EntityTypeID")));
        // The cell holds the raw type, and the delegate shows its label.
        QCOMPARE(cell.data().toString(), QStringLiteral("2"));
        QCOMPARE(static_cast<QStyledItemDelegate*>(grid->itemDelegateForIndex(cell))->displayText(cell.data(), QLocale()),
                 QStringLiteral("Consignee"));
        grid->setCurrentIndex(cell);
        // edit opens the cell's editor, a combo named TypeEditor that lists the two types.
        grid->edit(cell);
        auto* editor = grid->findChild<QComboBox*>(QStringLiteral("TypeEditor"));
        QVERIFY(editor);
        QCOMPARE(editor->currentText(), QStringLiteral("Consignee"));
        QCOMPARE(editor->count(), 2);
        QCOMPARE(editor->itemText(0), QStringLiteral("Shipper"));
        editor->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which QComboBox sends only for user choices, so
        // the test emits it as a user's choice would.
        emit editor->activated(0);
        // stored at once, without Save
        QCOMPARE(storedType(reg, id), 1);
        // The change is posted at once, leaving the master query in browse.
        QCOMPARE(reg.form->MasterQuery().state(), data::RecordState::Browse);
        // A second window now lists the company as a shipper too.
        QCOMPARE(shipperPickerList(reg), (QStringList{QStringLiteral("Acme"), QStringLiteral("Both Ways Ltd")}));
        QVERIFY(reg.installation.prompter().messages().empty());
    }

    void theTypeIsChosenOnTheFormView()
    {
        Register reg;
        const int id = reg.company(2, QStringLiteral("Both Ways Ltd"), QStringLiteral("Pat"));
        reg.show();
        reg.form->SetFilter(TypeFilter::Both);
        QCOMPARE(reg.form->PageControl()->currentWidget(), reg.form->FormPage());
        QComboBox* type = reg.form->TypeCombo();
        QVERIFY(type->isVisible() && type->isEnabled());
        QCOMPARE(type->currentText(), QStringLiteral("Consignee"));
        // Up selects the entry before Consignee, and that choice is written to the table at once.
        QTest::keyClick(type, Qt::Key_Up);
        QCOMPARE(type->currentText(), QStringLiteral("Shipper"));
        QCOMPARE(storedType(reg, id), 1);
        QCOMPARE(reg.form->MasterQuery().state(), data::RecordState::Browse);
        // It is now the only shipper the picker offers.
        QCOMPARE(shipperPickerList(reg), QStringList{QStringLiteral("Both Ways Ltd")});
        // and back: the company leaves the shipper list
        QTest::keyClick(type, Qt::Key_Down);
        QCOMPARE(storedType(reg, id), 2);
        // With no type-1 company left, the picker list is empty.
        QCOMPARE(shipperPickerList(reg), QStringList{});
        // Moving to another company shows its type.
        const int shipper = reg.company(1, QStringLiteral("Acme"), QStringLiteral("Joe"));
        // Reloads the list to take in the company added straight to the table.
        reg.form->FilterClick();
        QVERIFY(reg.form->MasterQuery().locate(QStringLiteral("ID"), shipper));
        // The combo follows the current company.
        QCOMPARE(type->currentText(), QStringLiteral("Shipper"));
        QVERIFY(reg.installation.prompter().messages().empty());
    }

    void aCompanyAddedUnderBothCanBeMadeAShipperBeforeItIsSaved()
    {
        Register reg;
        reg.show();
        reg.form->SetFilter(TypeFilter::Both);
        reg.form->AddCompany();
        QComboBox* type = reg.form->TypeCombo();
        // Under Both, a new company starts as a consignee.
        QCOMPARE(type->currentText(), QStringLiteral("Consignee"));
        type->setCurrentIndex(0);
        emit type->activated(0);
        // Changing the type during an insert posts nothing while the name is empty, and raises no
        // message.
        QCOMPARE(reg.form->MasterQuery().state(), data::RecordState::Insert);   // no post without a name
        QVERIFY(reg.installation.prompter().messages().empty());
        reg.form->MasterQuery().setValue(QStringLiteral("EntityName"), QStringLiteral("New Shipper Co"));
        QVERIFY(reg.form->SaveCompany());
        const int id = reg.form->MasterQuery().value(QStringLiteral("ID")).toInt();
        QCOMPARE(storedType(reg, id), 1);
        // The default contact follows the type chosen before the save.
        QCOMPARE(reg.form->ChildQuery().value(QStringLiteral("ContactName")).toString(), QStringLiteral("Shipping"));
        QCOMPARE(shipperPickerList(reg), QStringList{QStringLiteral("New Shipper Co")});
    }

    void nothingOverlapsAtTheDefaultSize()
    {
        RegisterInMainWindow w;
        companies::CompanyFields fields;
        fields.EntityName = QStringLiteral("Northern Resins Ltd");
        fields.Info = QStringLiteral("Dock 3 closes at 16:00.");
        companies::addCompany(w.installation.customer(), fields, 1);
        w.open();
        for (QWidget* page : {w.form->GridPage(), w.form->FormPage()}) {
            w.form->PageControl()->setCurrentWidget(page);
            QTest::qWait(20);
            // Checked on the page and on the whole window, so controls outside the pages are
            // covered too.
            const QStringList faults = layoutFaults(page) + layoutFaults(w.form);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        }
        QVERIFY(w.installation.prompter().messages().empty());
    }

    void theGridSplitterOpensAtItsStoredShare_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("share");
        // Stored shares below 10 open at 10; from 10 up, the stored share is used.
        QTest::newRow("below the minimum") << 5 << 10;
        QTest::newRow("the minimum") << 10 << 10;
        QTest::newRow("just above the minimum") << 15 << 15;
        QTest::newRow("a quarter") << 25 << 25;
        QTest::newRow("most of it") << 90 << 90;
    }
    void theGridSplitterOpensAtItsStoredShare()
    {
        QFETCH(int, stored);
        QFETCH(int, share);
        RegisterInMainWindow w;
        // Written under the user's ID before the main window shows the register.
        data::Settings(w.installation.customer(), w.user.ID)
            .SetUserInt(QStringLiteral("ShipConFormGridSplitterPercent"), stored);
        w.open();
        w.form->PageControl()->setCurrentWidget(w.form->GridPage());
        QTest::qWait(20);
        auto* splitter = w.form->findChild<QSplitter*>(QStringLiteral("GridSplitter"));
        QVERIFY(splitter);
        const int opened = *ChildWindow::splitterPercent(splitter);
        // One percent of slack allows for pixel rounding.
        QVERIFY2(qAbs(opened - share) <= 1, qPrintable(QString::number(opened)));
        // The panes keep their buttons whole.
        const QStringList faults = layoutFaults(w.form->GridPage());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void theMainWindowKeepsOneMaintenanceWindow()
    {
        test::TestInstallation installation;
        security::LogonUser user = fullUser();
        MainWindow main(installation.module(), installation.prompter(), user);
        // The menu item opens the register as the one MDI sub-window.
        main.menuItem(QStringLiteral("ViewShippersItem"))->trigger();
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        QPointer<CompanyWindow> first = qobject_cast<CompanyWindow*>(main.mdiArea()->subWindowList().first()->widget());
        QVERIFY(first);
        first->SetFilter(TypeFilter::Shippers);
        // Asking again returns the same window instead of a second one, and resets the filter to
        // Both.
        QCOMPARE(main.showCompanyWindow(), first.data());
        QVERIFY(first->BothButton()->isChecked());
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        first->close();
        // Closing schedules deletion; running deferred deletes destroys the window, after which a
        // new one can open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(main.showCompanyWindow());
    }
};

VANTREL_TEST(TestShipConForm)
#include "tst_ship_con_form.moc"
