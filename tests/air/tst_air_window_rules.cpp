/*
 * Tests the air window's rule functions, which take plain facts about the open declaration and
 * return which pages and commands are enabled, what page changes must do first, and which captions
 * and hints to show, all without widgets. Each data-driven test encodes its inputs and expected
 * outcome as short letter strings. A helper or a local loop turns the returned structure into the
 * same letters, so each row is checked with one string comparison. Page indexes run from 0 to
 * kAirPageCount - 1 in caption order, which captionsInOrder pins down and the letter helpers rely
 * on.
 */
#include "core/air/air_window_rules.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::air;

// Declaring AirPage as a metatype lets QTest::addColumn<AirPage> and QFETCH carry the enum through
// data rows.
Q_DECLARE_METATYPE(vantrel::air::AirPage)

namespace {

// The enabled pages as letters: I declaration, D "&DG Details", H "Searc&h Decs",
// C "Sear&ch DGs", P "Part Numbers".
QString enabledPages(const AirPageStates& s)
{
    // Only enabled pages are reported, not visible ones, and letters follow the page index, so an
    // expected string lists pages in that order, e.g. "IDHC", never "HCID".
    QString letters;
    const char names[] = {'I', 'D', 'H', 'C', 'P'};
    for (int i = 0; i < kAirPageCount; ++i)
        if (s.enabled[std::size_t(i)])
            letters += QLatin1Char(names[i]);
    return letters;
}

} // namespace

class TestAirWindowRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captionsInOrder()
    {
        QStringList captions;
        for (int i = 0; i < kAirPageCount; ++i)
            captions << AirPageCaption(AirPage(i));
        // This fixes the index order every other test depends on; the trailing space in the window
        // caption is part of the expected value.
        QCOMPARE(captions, (QStringList{"&ICAO Shipper's Dec.", "&DG Details", "Searc&h Decs", "Sear&ch DGs",
                                        "Part Numbers"}));
        QCOMPARE(kAirWindowCaption, QStringLiteral("ICAO Shipper's Declaration "));
    }

    void pages_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("partNumbers");
        QTest::addColumn<QString>("enabled");
        // Only with a declaration open and lines present does D appear, as "stored with lines" (2
        // lines) gives IDHC while "new declaration" (0 lines) gives IHC; P appears only in the row
        // with part numbers on.
        QTest::newRow("search and open, nothing open") << false << false << false << 0 << false << "H";
        QTest::newRow("new declaration") << true << true << true << 0 << false << "IHC";
        QTest::newRow("stored with lines") << true << true << false << 2 << false << "IDHC";
        QTest::newRow("open without a record") << true << false << false << 0 << false << "IH";
        QTest::newRow("part numbers on") << true << true << false << 1 << true << "IDHCP";
    }
    void pages()
    {
        QFETCH(bool, open);
        QFETCH(bool, record);
        QFETCH(bool, editing);
        QFETCH(int, lines);
        QFETCH(bool, partNumbers);
        QFETCH(QString, enabled);
        // The facts are brace-initialised positionally, so the order open, record, editing, lines,
        // partNumbers must match the facts type's field order.
        const AirPageStates states = AirPagesOf({open, record, editing, lines, partNumbers});
        QCOMPARE(enabledPages(states), enabled);
        // The Part Numbers page is shown only when its flag is set, while Search DGs stays visible
        // in every row, even the first, where only H is enabled.
        QCOMPARE(states.isVisible(AirPage::PartNumbers), partNumbers);
        QVERIFY(states.isVisible(AirPage::SearchDgs));
    }

    void pageChange_data()
    {
        QTest::addColumn<AirPage>("from");
        QTest::addColumn<AirPage>("to");
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("overpack");
        QTest::addColumn<QString>("plan");   // a: ask, s: save first, w: warn
        // Only a new, changed declaration heading for the search asks to cancel; moving to its
        // lines saves instead. The overpack warning comes only when leaving the Declaration page.
        // Staying on the same page plans nothing, even with every flag set.
        QTest::newRow("new changed declaration to the search") << AirPage::Declaration << AirPage::SearchDecs << true << true << false << "a";
        QTest::newRow("new unchanged declaration to the search") << AirPage::Declaration << AirPage::SearchDecs << true << false << false << "s";
        QTest::newRow("new changed declaration to its lines") << AirPage::Declaration << AirPage::SearchDgs << true << true << false << "s";
        QTest::newRow("stored changed declaration to the search") << AirPage::Declaration << AirPage::SearchDecs << false << true << false << "s";
        QTest::newRow("leaving with an overpack open") << AirPage::Declaration << AirPage::DgDetails << false << false << true << "sw";
        QTest::newRow("overpack open, between other pages") << AirPage::DgDetails << AirPage::SearchDgs << false << false << true << "s";
        QTest::newRow("no change") << AirPage::DgDetails << AirPage::DgDetails << true << true << true << "";
    }
    void pageChange()
    {
        QFETCH(AirPage, from);
        QFETCH(AirPage, to);
        QFETCH(bool, inserting);
        QFETCH(bool, modified);
        QFETCH(bool, overpack);
        QFETCH(QString, plan);
        // Positional initialisation again: from, to, inserting, modified, overpack.
        const PageChangePlan p = PlanPageChange({from, to, inserting, modified, overpack});
        QString letters;
        if (p.askCancelNew)
            letters += 'a';
        if (p.saveFirst)
            letters += 's';
        if (p.warnOverpackOpen)
            letters += 'w';
        QCOMPARE(letters, plan);
    }

    void searchCommand_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("tagCaption");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::newRow("shipper page") << true << "Search Shippers..." << "Search Shippers..."
                                      << "Search for a shipper address and contact to populate the Shipper Address Box";
        QTest::newRow("consignee page") << true << "Search Consignees..." << "Search Consignees..."
                                        << "Search for a consignee address and contact to populate the Consignee Address Box";
        QTest::newRow("lines summary") << true << "Search Dangerous Goods..." << "Search Dangerous Goods..."
                                       << "Search for a Dangerous Good to create a line item on the declaration";
        // When the command is disabled the tag caption is empty, and the caption and hint fall
        // back to the generic "Search..." and "Search".
        QTest::newRow("elsewhere") << false << "" << "Search..." << "Search";
    }
    void searchCommand()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, tagCaption);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        const SearchCommand c = SearchCommandOf({enabled, tagCaption});
        QCOMPARE(c.enabled, enabled);
        QCOMPARE(c.caption, caption);
        QCOMPARE(c.hint, hint);
    }

    void commands_data()
    {
        QTest::addColumn<AirPage>("page");
        QTest::addColumn<QString>("facts");    // o open, e editing, u unsaved, A add right, D delete right,
                                               // s rows selected, r record, i stored ID, l lines, g group open, v overpack open
        QTest::addColumn<QString>("enabled");  // N new, C clone, A add, D delete, P print, L labels
        // In these rows, any row with 'e' (editing) enables neither New nor Clone. "No declaration
        // open" enables nothing even with the add right, and the search page offers only New and
        // Clone.
        QTest::newRow("stored declaration page") << AirPage::Declaration << "oADrilsv" << "NCAL";
        QTest::newRow("declaration being edited") << AirPage::Declaration << "oeuADril" << "APL";
        QTest::newRow("lines page") << AirPage::DgDetails << "oADrils" << "NCADPL";
        QTest::newRow("lines page, nothing selected") << AirPage::DgDetails << "oADril" << "NCAPL";
        QTest::newRow("lines page, unsaved") << AirPage::DgDetails << "oeuADrils" << "APL";
        QTest::newRow("lines page without rights") << AirPage::DgDetails << "orils" << "NCPL";
        QTest::newRow("all packed in one open") << AirPage::DgDetails << "oADrilsg" << "NCADL";
        QTest::newRow("new declaration without lines") << AirPage::Declaration << "oer" << "";
        QTest::newRow("new declaration, the first line") << AirPage::Declaration << "oeuAr" << "A";
        QTest::newRow("no declaration open") << AirPage::Declaration << "A" << "";
        QTest::newRow("search page") << AirPage::SearchDecs << "oAD" << "NC";
    }
    void commands()
    {
        QFETCH(AirPage, page);
        QFETCH(QString, facts);
        QFETCH(QString, enabled);
        AirCommandFacts f;
        f.page = page;
        f.pageDataOpen = facts.contains('o');
        f.pageDataEditing = facts.contains('e');
        f.unsavedChanges = facts.contains('u');
        f.addRight = facts.contains('A');
        f.deleteRight = facts.contains('D');
        // Letters map to fixed values: 's' gives one selected row, 'i' header ID 12, 'l' two
        // lines; an absent letter gives zero or false.
        f.selectedLineRows = facts.contains('s') ? 1 : 0;
        f.headerHasRecord = facts.contains('r');
        f.headerID = facts.contains('i') ? 12 : 0;
        f.lineCount = facts.contains('l') ? 2 : 0;
        f.allPackedInOneOpen = facts.contains('g');
        f.overpackOpen = facts.contains('v');
        const AirCommandStates s = AirCommandsOf(f);
        QString letters;
        // Commands are read in the order N, C, A, D, P, L, so expected strings must list their
        // letters in that order.
        const std::pair<bool, char> all[] = {{s.newDeclaration, 'N'}, {s.clone, 'C'}, {s.add, 'A'},
                                             {s.deleteLines, 'D'},   {s.print, 'P'},  {s.labels, 'L'}};
        for (const auto& [on, letter] : all)
            if (on)
                letters += QLatin1Char(letter);
        QCOMPARE(letters, enabled);
    }

    void commandTexts()
    {
        // The ampersand marks the Qt mnemonic character, so it is part of each expected caption.
        QCOMPARE(NewCommandText().caption, QStringLiteral("&New Shipper's Declaration"));
        QCOMPARE(AddCommandText().hint, QStringLiteral("Add new DG detail line item"));
        QCOMPARE(DeleteCommandText().caption, QStringLiteral("&Delete DG Detail Line"));
        QCOMPARE(CloneCommandText().caption, QStringLiteral("C&lone Shipper's Declaration"));
    }
};

// The moc include after this line supplies the meta-object code for the Q_OBJECT class defined in
// this .cpp, which QTest needs to find the private slots.
VANTREL_TEST(TestAirWindowRules)
#include "tst_air_window_rules.moc"
