// The "&All Packed In One..." and "&Overpack" sub-menus: which items are
// enabled and shown for the selection, the focused row and the open group,
// their captions while a group is open, and the marking of open-group lines.

#include "core/air/air_declaration.h"
#include "core/air/group_menu.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::air;

Q_DECLARE_METATYPE(vantrel::air::GroupKind)
Q_DECLARE_METATYPE(vantrel::air::GroupMenuItem)

namespace {

// Items as letters in menu order: N new, O open and edit, C clear, A add, R remove, V view labels.
constexpr char kLetters[] = {'N', 'O', 'C', 'A', 'R', 'V'};

// Writes one letter per item that is both visible and enabled, so a hidden item never counts as
// enabled; the letter for index i is kLetters[i], so the order of menu.items must match kLetters.
QString enabledItems(const GroupMenu& menu)
{
    QString letters;
    for (int i = 0; i < kGroupMenuItemCount; ++i)
        if (menu.items[std::size_t(i)].enabled && menu.items[std::size_t(i)].visible)
            letters += QLatin1Char(kLetters[i]);
    return letters;
}

// Same walk as enabledItems but ignores the enabled flag, giving the letters for the second
// expected column.
QString visibleItems(const GroupMenu& menu)
{
    QString letters;
    for (int i = 0; i < kGroupMenuItemCount; ++i)
        if (menu.items[std::size_t(i)].visible)
            letters += QLatin1Char(kLetters[i]);
    return letters;
}

// Collects every entry's caption in menu order, hidden entries included.
QStringList captions(const GroupMenu& menu)
{
    QStringList list;
    for (const GroupMenuEntry& entry : menu.items)
        list << entry.caption;
    return list;
}

} // namespace

class TestGroupMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the selected row count, the focused row's group, whether all selected rows
    // share that group, the open group, whether the grid is browsing rather than editing a line,
    // and which item opened the group; the expected values are letter strings as built by
    // enabledItems and visibleItems.
    void items_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("focused");      // the focused row's group
        QTest::addColumn<bool>("same");
        QTest::addColumn<int>("open");
        QTest::addColumn<bool>("browsing");
        QTest::addColumn<GroupMenuItem>("openedBy");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("visible");
        // NoGroup is held as an int so it can fill the int columns.
        const int none = NoGroup;
        const GroupMenuItem byNew = GroupMenuItem::New;
        const GroupMenuItem byOpen = GroupMenuItem::OpenAndEdit;
        // Nothing open.
        QTest::newRow("no selection") << 0 << none << false << none << true << byOpen << "" << "NOCARV";
        // With nothing open, free rows that all share "no group" enable only New; Open and Edit
        // and View need rows of one real group, as the "rows of one group" row shows with "OV".
        QTest::newRow("free rows") << 2 << none << true << none << true << byOpen << "N" << "NOCARV";
        // A selection that does not share the focused row's group enables nothing.
        QTest::newRow("free focused, another in a group") << 2 << none << false << none << true << byOpen << ""
                                                          << "NOCARV";
        QTest::newRow("rows of one group") << 2 << 4 << true << none << true << byOpen << "OV" << "NOCARV";
        QTest::newRow("grouped focused, another free") << 2 << 4 << false << none << true << byOpen << ""
                                                       << "NOCARV";
        // The line being edited does not matter while nothing is open.
        QTest::newRow("free row being edited") << 1 << none << true << none << false << byOpen << "N" << "NOCARV";
        // A group open, created with New: only New is shown, reading Close.
        QTest::newRow("open, free row") << 1 << none << true << 4 << true << byNew << "NCAV" << "NCARV";
        // With a group open, a free row can be added (A) and a row of the open group can be
        // removed (R); a row of another group, a mixed selection or no selection allows neither.
        QTest::newRow("open, its own row") << 1 << 4 << true << 4 << true << byNew << "NCRV" << "NCARV";
        QTest::newRow("open, row of another group") << 1 << 5 << true << 4 << true << byNew << "NCV" << "NCARV";
        QTest::newRow("open, mixed selection") << 2 << 4 << false << 4 << true << byNew << "NCV" << "NCARV";
        QTest::newRow("open, no selection") << 0 << none << false << 4 << true << byNew << "NCV" << "NCARV";
        // While a line is being edited with a group open, only View stays enabled.
        QTest::newRow("open, line being edited") << 1 << none << true << 4 << false << byNew << "V" << "NCARV";
        // Reopened with Open and Edit: only that item is shown.
        QTest::newRow("reopened") << 1 << 4 << true << 4 << true << byOpen << "OCRV" << "OCARV";
    }

    void items()
    {
        QFETCH(int, selected);
        QFETCH(int, focused);
        QFETCH(bool, same);
        QFETCH(int, open);
        QFETCH(bool, browsing);
        QFETCH(GroupMenuItem, openedBy);
        QFETCH(QString, enabled);
        QFETCH(QString, visible);
        // The facts start from their defaults and each field is then overwritten from the row.
        GroupMenuFacts facts;
        facts.selectedRows = selected;
        facts.focusedGroup = focused;
        facts.sameGroup = same;
        facts.openGroup = open;
        facts.browsing = browsing;
        facts.openedBy = openedBy;
        // The two menus follow the same rules.
        for (const GroupKind kind : {GroupKind::AllPackedInOne, GroupKind::Overpack}) {
            // Both kinds are checked against the same expected strings.
            const GroupMenu menu = GroupMenuOf(kind, facts);
            QCOMPARE(enabledItems(menu), enabled);
            QCOMPARE(visibleItems(menu), visible);
        }
    }

    // The default facts give the captions used while no group is open; openGroup is set further
    // down to get the Close captions.
    void captionsAndHints()
    {
        GroupMenuFacts facts;
        // Captions are listed for all six entries in menu order; the New and Open and Edit items
        // spell "All packed in one..." in lower case, unlike the other four.
        const GroupMenu apio = GroupMenuOf(GroupKind::AllPackedInOne, facts);
        QCOMPARE(captions(apio), (QStringList{"New All packed in one...", "Open and Edit All packed in one...",
                                              "Clear All Packed In One...", "Add Item to All Packed In One...",
                                              "Remove Item from All Packed In One...",
                                              "View All Packed In One... Labels"}));
        // Hints are compared character for character, so the double blank after the full stop is
        // part of the expected text.
        QCOMPARE(apio.item(GroupMenuItem::New).hint,
                 QStringLiteral("Create a new all packed in one... package.  Subsequent DG's will be automatically "
                                "added to this package."));
        QCOMPARE(apio.item(GroupMenuItem::ViewLabels).hint,
                 QStringLiteral("View all labels correponding to the selected all packed in one..."));
        const GroupMenu overpack = GroupMenuOf(GroupKind::Overpack, facts);
        QCOMPARE(captions(overpack), (QStringList{"New Overpack", "Open and Edit Overpack", "Clear Overpack",
                                                  "Add Item to Overpack", "Remove From Overpack",
                                                  "View Overpack Labels"}));
        QCOMPARE(overpack.item(GroupMenuItem::OpenAndEdit).hint,
                 QStringLiteral("Open and edit the currently selected overpack"));
        QCOMPARE(overpack.item(GroupMenuItem::RemoveItem).hint,
                 QStringLiteral("Remove the currently selected line item(s) from the overpack package."));

        // While a group is open, New and Open and Edit both read Close and keep their hints.
        facts.openGroup = 2;
        // The check covers both New and Open and Edit for each kind.
        for (const GroupMenuItem which : {GroupMenuItem::New, GroupMenuItem::OpenAndEdit}) {
            QCOMPARE(GroupMenuOf(GroupKind::AllPackedInOne, facts).item(which).caption,
                     QStringLiteral("Close All packed in one..."));
            QCOMPARE(GroupMenuOf(GroupKind::Overpack, facts).item(which).caption, QStringLiteral("Close Overpack"));
        }
        // While a group is open, New keeps its original hint even though its caption reads Close.
        QCOMPARE(GroupMenuOf(GroupKind::Overpack, facts).item(GroupMenuItem::New).hint,
                 QStringLiteral("Create a new overpack.  Subsequent DG's will be automatically added to this "
                                "package."));
        // The top-level sub-menu captions carry the & mnemonic marker.
        QCOMPARE(GroupMenuCaption(GroupKind::AllPackedInOne), QStringLiteral("&All Packed In One..."));
        QCOMPARE(GroupMenuCaption(GroupKind::Overpack), QStringLiteral("&Overpack"));
    }

    // These rows show a menu available only on the DgDetails page, and not while the other kind's
    // group is open; its own open group does not block it.
    void availability_data()
    {
        QTest::addColumn<GroupKind>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("packedInOneOpen");
        QTest::addColumn<bool>("overpackOpen");
        QTest::addColumn<bool>("available");
        // The page travels as an int column and is cast back to AirPage when the test runs.
        const int lines = int(AirPage::DgDetails);
        const GroupKind apio = GroupKind::AllPackedInOne;
        const GroupKind overpack = GroupKind::Overpack;
        QTest::newRow("apio on the lines") << apio << lines << false << false << true;
        QTest::newRow("apio with its own open") << apio << lines << true << false << true;
        QTest::newRow("apio with an overpack open") << apio << lines << false << true << false;
        QTest::newRow("apio elsewhere") << apio << int(AirPage::Declaration) << false << false << false;
        QTest::newRow("overpack on the lines") << overpack << lines << false << false << true;
        QTest::newRow("overpack with its own open") << overpack << lines << false << true << true;
        QTest::newRow("overpack with an apio open") << overpack << lines << true << false << false;
        QTest::newRow("overpack on a search page") << overpack << int(AirPage::SearchDgs) << false << false << false;
    }

    void availability()
    {
        QFETCH(GroupKind, kind);
        QFETCH(int, page);
        QFETCH(bool, packedInOneOpen);
        QFETCH(bool, overpackOpen);
        QFETCH(bool, available);
        QCOMPARE(GroupMenuAvailable(kind, AirPage(page), packedInOneOpen, overpackOpen), available);
    }

    // SameGroup takes the groups of the selected rows and the focused row's group; these cases
    // show it false for an empty selection, false when any selected group differs from the focused
    // one, and true when all match, NoGroup included.
    void sameGroup()
    {
        QVERIFY(!SameGroup({}, NoGroup));
        QVERIFY(SameGroup({NoGroup, NoGroup}, NoGroup));
        QVERIFY(!SameGroup({NoGroup, 3}, NoGroup));
        QVERIFY(SameGroup({3, 3}, 3));
        QVERIFY(!SameGroup({3, 3}, NoGroup));   // the focused row is not among the selected
    }

    // These cases show a line marked when its first group equals the third argument (open all
    // packed in one) or its second equals the fourth (open overpack).
    void highlight()
    {
        QCOMPARE(GroupHighlightOf(2, NoGroup, 2, NoGroup), GroupHighlight::OpenAllPackedInOne);
        QCOMPARE(GroupHighlightOf(1, NoGroup, 2, NoGroup), GroupHighlight::None);
        QCOMPARE(GroupHighlightOf(2, 5, NoGroup, 5), GroupHighlight::OpenOverpack);
        // A line in overpack 5 is not marked while overpack 6 is open.
        QCOMPARE(GroupHighlightOf(2, 5, NoGroup, 6), GroupHighlight::None);
        // Lines in no group are not marked while nothing is open.
        QCOMPARE(GroupHighlightOf(NoGroup, NoGroup, NoGroup, NoGroup), GroupHighlight::None);
    }
};

VANTREL_TEST(TestGroupMenu)
#include "tst_group_menu.moc"
