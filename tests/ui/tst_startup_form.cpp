// The declaration search hub window: its search over all modes through the
// fields, the field conveniences, opening, cloning and deleting through the
// main window, and the page and mode it remembers.

#include "scripted_prompter.h"
#include "core/base/date_text.h"
#include "core/data/transaction.h"
#include "core/security/permissions.h"
#include "ui/declaration/nullable_date_edit.h"
#include "ui/hub/hub_models.h"
#include "ui/hub/startup_form.h"
#include "ui/hub/un_search_page.h"
#include "ui/main/main_form.h"
#include "ui/shell/base_mdi_child_form.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace vantrel;
using namespace vantrel::ui;

namespace {

// The administrator has ID 1 and full access, so the hub's open, clone and delete actions are
// allowed.
security::LogonUser startupAdministrator()
{
    security::LogonUser user;
    user.ID = 1;
    user.LogonID = QStringLiteral("ADMIN");
    user.Permissions = security::PermissionSet{security::upFullAccess};
    return user;
}

// Air 1 "A100" (two lines), ocean 1 "A1995" (one line), road 1 "B1" (one line).
void addDeclarations(data::Connection& customer)
{
    // All six inserts commit together at the end of the function.
    data::Transaction transaction(customer);
    customer.exec(QStringLiteral("INSERT INTO ShipDecIATA (ID, RefNumber, Waybill, Shipper, Consignee, SignedOn) "
                                 "VALUES (1, 'A100', 'AWB-1', 'ACME Chemicals', 'Zeta GmbH', ?)"),
                  {QDateTime(QDate(2024, 3, 5), QTime(10, 0))});
    customer.exec(QStringLiteral("INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, UN_Number, PSN, DGClass, "
                                 "QtyAndPackingType, AllPackedInOne, Overpack) VALUES (1, ?, ?, ?, '3', ?, 32767, 32767)"),
                  {1, "UN1993", "Flammable liquid, n.o.s.", "1 Fibreboard box x 5 L"});
    customer.exec(QStringLiteral("INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, UN_Number, PSN, DGClass, "
                                 "QtyAndPackingType, AllPackedInOne, Overpack) VALUES (1, ?, ?, ?, '3', ?, 32767, 32767)"),
                  {2, "UN1170", "Ethanol solution", "2 Fibreboard boxes x 10 L"});
    // The shipper is written in capitals with an umlaut, and the test later finds it by searching
    // for "müller" in lower case.
    customer.exec(QStringLiteral("INSERT INTO ShipDecIMO (ID, RefNumber, BookingNo, Shipper, Consignee, SignedOn) "
                                 "VALUES (1, 'A1995', 'BK-1', 'MÜLLER GmbH', 'Beta Labs', ?)"),
                  {QDateTime(QDate(2024, 3, 7), QTime(8, 0))});
    customer.exec(QStringLiteral("INSERT INTO ShipDecIMO_Detail (ShipDecIMO_ID, SortOrder, UN_Number, PSN, DGClass, "
                                 "QtyAndPackingType) VALUES (1, 1, 'UN2794', 'Batteries, wet', '8', '1 Plastic box')"));
    customer.exec(QStringLiteral("INSERT INTO ShipDecCFR (ID, RefNumber, BillOfLadingNo, Shipper, Consignee) "
                                 "VALUES (1, 'B1', 'BOL-1', 'Kappa', 'Lambda')"));
    customer.exec(QStringLiteral("INSERT INTO ShipDecCFR_Detail (ShipDecCFR_ID, SortOrder, UN_Number, PSN, DGClass, "
                                 "NoOfUnits) VALUES (1, 1, 'UN1203', 'Gasoline', '3', '4')"));
    transaction.commit();
}

// count returns -1 when the query yields no row.
int count(data::Connection& customer, const QString& table)
{
    QSqlQuery query = customer.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return query.next() ? query.value(0).toInt() : -1;
}

// The refs are listed in grid order, so comparisons with refsOf check the order as well as the
// contents.
QStringList refsOf(const SearchHubWindow& hub)
{
    QStringList refs;
    for (int row = 0; row < hub.resultModel()->rowCount(); ++row)
        refs << hub.resultModel()->rowAt(row)->refNumber;
    return refs;
}

int hubRowOf(const SearchHubWindow& hub, const QString& ref)
{
    for (int row = 0; row < hub.resultModel()->rowCount(); ++row)
        if (hub.resultModel()->rowAt(row)->refNumber == ref)
            return row;
    return -1;
}

} // namespace

// init and cleanup give each test a fresh installation, data and main window.
class TestStartupForm : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestInstallation> m_installation;
    std::unique_ptr<MainWindow> m_main;

    // openHub returns null when the active child after the menu action is not a hub.
    SearchHubWindow* openHub()
    {
        m_main->menuItem(QStringLiteral("StartupFormItem"))->trigger();
        auto* hub = qobject_cast<SearchHubWindow*>(m_main->activeChild());
        return hub;
    }

private Q_SLOTS:
    void init()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        addDeclarations(m_installation->customer());
        m_main = std::make_unique<MainWindow>(m_installation->module(), m_installation->prompter(), startupAdministrator());
        m_main->resize(1280, 900);
        m_main->show();
    }
    void cleanup()
    {
        // The main window is destroyed before the installation, because it was built over the
        // installation's module and prompter.
        m_main.reset();
        m_installation.reset();
    }

    void enterSearchesWithTheFromTextCopied()
    {
        SearchHubWindow* hub = openHub();
        QVERIFY(hub);
        QCOMPARE(hub->windowTitle(), QStringLiteral("Vantrel - Va Rera Dazeziz"));
        QVERIFY(!hub->openButton()->isEnabled());
        // Return in the "from" field, with "to" empty, copies the text into "to" and searches, so
        // only A100 matches.
        hub->refFrom()->setFocus();
        QTest::keyClicks(hub->refFrom(), QStringLiteral("A100"));
        QTest::keyClick(hub->refFrom(), Qt::Key_Return);
        QCOMPARE(hub->refTo()->text(), QStringLiteral("A100"));
        QCOMPARE(refsOf(*hub), QStringList{"A100"});
        QVERIFY(hub->openButton()->isEnabled());
        // The lines of the current declaration.
        QCOMPARE(hub->linesGrid()->model()->rowCount(), 2);
        QCOMPARE(hub->linesGrid()->model()->index(1, HubLinesModel::UnCol).data().toString(), QStringLiteral("UN1170"));

        // The expected orders put the declaration signed on 7 March before the one signed on 5
        // March, and B1, which has no SignedOn, last.
        hub->refTo()->setText(QStringLiteral("A199"));
        hub->search();
        QCOMPARE(refsOf(*hub), (QStringList{"A1995", "A100"}));

        // With both fields cleared, the search has no criteria and returns all three modes.
        hub->clearAll();
        QVERIFY(hub->refFrom()->text().isEmpty() && hub->refTo()->text().isEmpty());
        hub->search();
        QCOMPARE(refsOf(*hub), (QStringList{"A1995", "A100", "B1"}));
    }

    void fieldConveniences()
    {
        SearchHubWindow* hub = openHub();
        // In all-modes the document number field is disabled and carries the combined label.
        // Choosing mode 1 enables it and renames both the label and the grid header.
        QVERIFY(!hub->docNoFrom()->isEnabled());
        QCOMPARE(hub->docNoLabel()->text(), QStringLiteral("AWB / Booking / BoL #:"));
        hub->modes()->setCurrentIndex(1);
        emit hub->modes()->activated(1);
        QVERIFY(hub->docNoFrom()->isEnabled());
        QCOMPARE(hub->docNoLabel()->text(), QStringLiteral("AWB #:"));
        QCOMPARE(hub->resultGrid()->model()->headerData(HubResultModel::DocCol, Qt::Horizontal).toString(),
                 QStringLiteral("AWB #"));

        // The Contains match needs only one value, so the "to" field is disabled. Typing into
        // "from" checks both the shipper and consignee boxes.
        hub->shipperMatch()->setCurrentIndex(1);   // Contains
        QVERIFY(!hub->shipperTo()->isEnabled());
        QTest::keyClicks(hub->shipperFrom(), QStringLiteral("m"));
        QVERIFY(hub->shipperBox()->isChecked() && hub->consigneeBox()->isChecked());
        // Only 'MÜLLER GmbH' contains "müller", so across all modes only A1995 is found.
        hub->shipperFrom()->setText(QStringLiteral("müller"));
        hub->modes()->setCurrentIndex(0);
        emit hub->modes()->activated(0);
        hub->search();
        QCOMPARE(refsOf(*hub), QStringList{"A1995"});

        // "From" is set later than "to". When editing finishes, "to" moves up to 1 March.
        hub->sigDateTo()->setValue(QDate(2024, 1, 1));
        hub->sigDateFrom()->setValue(QDate(2024, 3, 1));
        emit hub->sigDateFrom()->editingFinished();
        QCOMPARE(hub->sigDateTo()->value(), std::optional<QDate>(QDate(2024, 3, 1)));
    }

    void openCloneAndDelete()
    {
        data::Connection& customer = m_installation->customer();
        SearchHubWindow* hub = openHub();
        hub->search();
        // Opening A1995 makes an ocean declaration the active child, which takes activation away
        // from the hub.
        hub->resultGrid()->setCurrentIndex(hub->resultModel()->index(hubRowOf(*hub, "A1995"), 0));
        hub->openButton()->click();
        QCOMPARE(m_main->activeChildWindow(), ActiveChild::declaration(TransportMode::Ocean));

        // The hub's frame is its MDI subwindow, and it is reactivated so the next button acts on
        // the hub.
        m_main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(hub->frameWidget()));
        hub->resultGrid()->setCurrentIndex(hub->resultModel()->index(hubRowOf(*hub, "A100"), 0));
        // Cloning A100 opens an air window and adds a second ShipDecIATA row.
        hub->cloneButton()->click();
        QCOMPARE(m_main->activeChildWindow(), ActiveChild::declaration(TransportMode::Air));
        QCOMPARE(count(customer, QStringLiteral("ShipDecIATA")), 2);

        m_main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(hub->frameWidget()));
        hub->search();
        hub->resultGrid()->setCurrentIndex(hub->resultModel()->index(hubRowOf(*hub, "B1"), 0));
        // The prompter is cleared so that back() below is the delete question. The No answer must
        // leave B1 in place.
        m_installation->prompter().clear();
        m_installation->prompter().answer(MessageButton::No);
        m_main->menuItem(QStringLiteral("DeleteDeclarationItem"))->trigger();
        QCOMPARE(count(customer, QStringLiteral("ShipDecCFR")), 1);
        const Message& question = m_installation->prompter().messages().back();
        QCOMPARE(question.text,
                 QStringLiteral("Please confirm that you wish to delete the currently selected Shipper's Declaration."));
        QCOMPARE(question.caption, QStringLiteral("Delete Current Shipper's Dec."));

        // Answering Yes deletes both the header and its line. The hub searches again, so B1 is no
        // longer in its grid.
        m_installation->prompter().answer(MessageButton::Yes);
        m_main->menuItem(QStringLiteral("DeleteDeclarationItem"))->trigger();
        QCOMPARE(count(customer, QStringLiteral("ShipDecCFR")), 0);
        QCOMPARE(count(customer, QStringLiteral("ShipDecCFR_Detail")), 0);
        QCOMPARE(hubRowOf(*hub, "B1"), -1);   // searched again
    }

    // A date reads the same in the hub's grid, in the declaration's date box
    // and in the hub's own date boxes.
    void datesReadAsInTheDeclaration()
    {
        SearchHubWindow* hub = openHub();
        hub->search();
        const int row = hubRowOf(*hub, "A100");
        QVERIFY(row >= 0);
        // The grid's date text must equal displayDate's text for 5 March. The next checks require
        // the same text in the hub's date box and in the air declaration's SignedOnEdit.
        const QString shown = hub->resultModel()->index(row, HubResultModel::DateCol).data().toString();
        QCOMPARE(shown, displayDate(QDate(2024, 3, 5)));
        hub->sigDateFrom()->setValue(QDate(2024, 3, 5));
        QCOMPARE(hub->sigDateFrom()->text(), shown);
        ChildWindow* air = m_main->OpenDeclaration(TransportMode::Air, 1);
        QVERIFY(air);
        auto* signedOn = air->findChild<NullableDateEdit*>(QStringLiteral("SignedOnEdit"));
        QVERIFY(signedOn);
        QCOMPARE(signedOn->text(), shown);
    }

    void remembersPageAndModes()
    {
        SearchHubWindow* hub = openHub();
        QCOMPARE(hub->pages()->currentIndex(), 0);
        hub->modes()->setCurrentIndex(2);
        hub->unPage()->setModeIndex(2);
        hub->pages()->setCurrentIndex(1);
        // The QPointer becomes null once the hub is deleted. QTRY_VERIFY waits in case the
        // deletion is deferred.
        const QPointer<SearchHubWindow> closing = hub;
        hub->frameWidget()->close();
        QTRY_VERIFY(closing.isNull());
        // The reopened hub must come back on page 1, with mode 2 on both the hub and the UN page,
        // and with the label for that mode.
        hub = openHub();
        QCOMPARE(hub->pages()->currentIndex(), 1);
        QCOMPARE(hub->modes()->currentIndex(), 2);
        QCOMPARE(hub->unPage()->modeIndex(), 2);
        QCOMPARE(hub->docNoLabel()->text(), QStringLiteral("Booking #:"));
        // The geometry is the area's, not a stored one.
        const QSize area = m_main->mdiArea()->viewport()->size();
        // The multiplication comes before the division, so a 1199-pixel viewport gives 107910 /
        // 100 = 1079.
        QCOMPARE(hub->frameWidget()->width(), area.width() * 90 / 100);
    }
};

// docs/screenshots/search-hub.png: the hub after a search over all modes.
class TestStartupFormScreenshots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // This class has no init, so the test builds its own installation and window. It waits for
    // exposure rather than activation, since only a picture is taken.
    void searchHub()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        test::TestInstallation installation;
        addDeclarations(installation.customer());
        MainWindow main(installation.module(), installation.prompter(), startupAdministrator());
        main.resize(1400, 900);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        SearchHubWindow* hub = main.showStartupForm();
        hub->refFrom()->setText(QStringLiteral("A100"));
        hub->refTo()->setText(QStringLiteral("A199"));
        hub->search();
        QTest::qWait(200);
        QVERIFY(hub->frameWidget()->grab().save(folder + QStringLiteral("/search-hub.png")));
        // The search must have shown no message, or the picture could show a dialog's effects.
        QVERIFY(installation.prompter().messages().empty());
    }
};

VANTREL_TEST(TestStartupForm)
VANTREL_TEST(TestStartupFormScreenshots)
#include "tst_startup_form.moc"
