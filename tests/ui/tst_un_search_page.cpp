// The "Search for UN Numbers" page on the shipped reference data: the UN
// number key rule, a search filling the grid and the panes, the air pages,
// and the change of mode with its message.

#include "ui/hub/un_search_page.h"
#include "reference_fixture.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace vantrel;
using ui::UnSearchPage;

// Drives UnSearchPage against the shipped reference data, with a ScriptedPrompter that records
// each message the page raises so a test can count and read them.
class TestUnSearchPage : public QObject {
    Q_OBJECT
private:
    // Built once in initTestCase and shared by every test function, so each test function reads
    // the same reference database.
    std::unique_ptr<test::ShippedReference> m_reference;
    // Cleared in init before each test function, so a count of messages covers only the messages
    // of the running test.
    test::ScriptedPrompter m_prompter;

    // Scans the page's current result in order and matches both the proper shipping name and the
    // packing group text, since one name can appear under several groups; gives the first matching
    // index, or -1 when no row matches.
    int rowOf(const UnSearchPage& page, const QString& psn, const QString& group)
    {
        for (size_t i = 0; i < page.result().rows.size(); ++i)
            if (page.result().rows[i].psn == psn && page.result().rows[i].packingGroup.toString() == group)
                return int(i);
        return -1;
    }

private Q_SLOTS:
    void initTestCase() { m_reference = std::make_unique<test::ShippedReference>(); }
    void init() { m_prompter.clear(); }

    // Key rule of the UN number field: letters and signs are dropped as they are typed ("1a0-9"
    // gives "109"), at most four digits are kept, Backspace removes the last digit, and typing
    // over a selection replaces the whole selection.
    void unNumberTakesFourDigits()
    {
        UnSearchPage page(m_reference->db(), m_prompter);
        QLineEdit* un = page.unNumberEdit();
        QTest::keyClicks(un, QStringLiteral("1a0-9"));
        QCOMPARE(un->text(), QStringLiteral("109"));
        QTest::keyClicks(un, QStringLiteral("07"));   // the fifth digit is refused
        QCOMPARE(un->text(), QStringLiteral("1090"));
        QTest::keyClick(un, Qt::Key_Backspace);
        QCOMPARE(un->text(), QStringLiteral("109"));
        QTest::keyClicks(un, QStringLiteral("3"));
        un->selectAll();
        QTest::keyClicks(un, QStringLiteral("2"));   // with the text selected it replaces it
        QCOMPARE(un->text(), QStringLiteral("2"));
    }

    // The Return key in the UN field starts the search; the test reads the grid's header and cells
    // by column, with column 1 holding the name and column 4 the packing group.
    void searchFillsGridAndAirPanes()
    {
        UnSearchPage page(m_reference->db(), m_prompter);
        QTest::keyClicks(page.unNumberEdit(), QStringLiteral("1090"));
        QTest::keyClick(page.unNumberEdit(), Qt::Key_Return);   // Enter searches
        QCOMPARE(page.grid()->model()->rowCount(), 1);
        QCOMPARE(page.grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("UN No."));
        QCOMPARE(page.grid()->model()->index(0, 1).data().toString(), QStringLiteral("Acetone"));
        QCOMPARE(page.grid()->model()->index(0, 4).data().toString(), QStringLiteral("II"));
        QCOMPARE(page.currentRow(), 0);
        QCOMPARE(page.airTitle(1)->text(), QStringLiteral("49 CFR 173.202 (US packaging section, not an air packing instruction); "
                                "Max. Qty. per Package (49 CFR): 5.00 L"));
        QCOMPARE(page.airInstructions(2)->toPlainText(), QStringLiteral("49 CFR 173.202"));
        // The public data states no limited quantity for air.
        QVERIFY(!page.airTypeTabs()->isTabVisible(0));
        QCOMPARE(page.airTypeTabs()->currentIndex(), 1);
        QVERIFY(page.airSpecialProvisions()->toPlainText().startsWith(QStringLiteral("IB2\n")));
        QCOMPARE(page.emptyText(), QString());
    }

    void noLimitedQuantityPage()
    {
        UnSearchPage page(m_reference->db(), m_prompter);
        page.unNumberEdit()->setText(QStringLiteral("1221"));
        // Finds the button by its object name, so renaming SearchUNButton breaks this test.
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("SearchUNButton")), Qt::LeftButton);
        QVERIFY(!page.airTypeTabs()->isTabVisible(0));
        QCOMPARE(page.airTypeTabs()->currentIndex(), 1);
        QCOMPARE(page.airTitle(1)->text(), QStringLiteral("49 CFR 173.201 (US packaging section, not an air packing instruction); "
                                "Max. Qty. per Package (49 CFR): .50 L"));
    }

    // While only a UN number is given, the empty text names that number and the Air mode; once a
    // name is also typed, the page shows the general message instead.
    void emptyResultText()
    {
        UnSearchPage page(m_reference->db(), m_prompter);
        page.unNumberEdit()->setText(QStringLiteral("1541"));
        page.search();
        QCOMPARE(page.grid()->model()->rowCount(), 0);
        QCOMPARE(page.emptyText(), QStringLiteral("UN 1541 could not be found for Air."));
        page.psnEdit()->setText(QStringLiteral("acetone"));
        page.search();
        QCOMPARE(page.emptyText(), QStringLiteral("No match could be found for this search criteria."));
    }

    void modeChangeFindsTheSameEntry()
    {
        UnSearchPage page(m_reference->db(), m_prompter);
        page.unNumberEdit()->setText(QStringLiteral("10"));
        page.search();
        const int acetone = rowOf(page, QStringLiteral("Acetone"), QStringLiteral("II"));
        // Requiring a row after the first makes the later check meaningful: the page must follow
        // the chosen entry into Road, and cannot pass by falling back to row 0.
        QVERIFY(acetone > 0);
        page.selectRow(acetone);
        page.modeTabs()->setCurrentIndex(2);   // Road
        // Road has the same entry, so the change of mode raises no message.
        QCOMPARE(m_prompter.messages().size(), size_t(0));
        QCOMPARE(page.result().rows[size_t(page.currentRow())].psn, QStringLiteral("Acetone"));
        QVERIFY(page.roadInstructions()->toPlainText().startsWith(QStringLiteral("Bulk packaging\n173.242\n")));
        QVERIFY(page.roadSpecialProvisions()->toPlainText().startsWith(QStringLiteral("IB2\n")));
    }

    void modeChangeWithoutTheEntry()
    {
        UnSearchPage page(m_reference->db(), m_prompter);
        // With no result yet, a change of mode switches only the page and leaves the grid empty.
        page.setModeIndex(2);   // before any search only the page changes
        QCOMPARE(page.modeIndex(), 2);
        QCOMPARE(page.grid()->model()->rowCount(), 0);
        page.unNumberEdit()->setText(QStringLiteral("154"));
        page.search();
        const int cyanohydrin = rowOf(page, QStringLiteral("Acetone cyanohydrin, stabilized"), QStringLiteral("I"));
        // Again a row after the first, so the fallback to row 0 below can be told apart from
        // keeping the choice.
        QVERIFY(cyanohydrin > 0);
        page.selectRow(cyanohydrin);
        page.modeTabs()->setCurrentIndex(0);   // Air: forbidden there
        // Air has no entry for this name and packing group. The page raises exactly one message,
        // then selects row 0 of the new result and fills that row's air panes.
        QCOMPARE(m_prompter.messages().size(), size_t(1));
        QCOMPARE(m_prompter.last().caption, QStringLiteral("DG Not Found"));
        QVERIFY(m_prompter.last().text.startsWith(
            QStringLiteral("Under Air, there is no Dangerous Good corresponding to \nAcetone cyanohydrin, stabilized, Packing Group I.")));
        QCOMPARE(page.currentRow(), 0);
        QVERIFY(!page.airTitle(1)->text().isEmpty());
    }
};

VANTREL_TEST(TestUnSearchPage)
#include "tst_un_search_page.moc"
