// The label dialog of ocean and road declarations, without its window.

#include "label_fixture.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include "core/labels/ship_label_selection.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::labels;
using test::labelItem;

// Drives ShipLabelSelection, the state behind the ocean and road label dialog, without any window.
// A ScriptedPrompter records each message the selection would show, and a LabelBench collects what
// would be printed. Each test builds a selection from a shipper, a consignee and a list of label
// items. It then steps with next and prior, edits the PSN text, and checks the counter, the shown
// text, the warnings and the print jobs. The eight-line warning follows the showing of an item,
// not its edits, so the order of calls in the first test decides the message counts.
class TestShipLabelSelection : public QObject {
    Q_OBJECT

    static QString nineLines()
    {
        return QStringLiteral("1#13#102#13#103#13#104#13#105|6#13#107#13#108#13#109");
    }

private Q_SLOTS:
    // The first item has two lines and the second has nine, so only moving onto the second item
    // raises a warning.
    void browsingAndTheEightLineWarning()
    {
        test::ScriptedPrompter prompter;
        ShipLabelSelection selection({QStringLiteral("S"), QStringLiteral("C"),
                                      {labelItem(QStringLiteral("Acetone#13#10UN1090"), 2), labelItem(nineLines(), 1)}},
                                     prompter);
        QCOMPARE(selection.counterText(), QStringLiteral("1 of 2"));
        QCOMPARE(selection.psnText(), QStringLiteral("Acetone\nUN1090"));
        // Building the selection shows the two-line first item, which gives no message.
        QVERIFY(prompter.messages().empty());

        selection.next();
        QCOMPARE(selection.counterText(), QStringLiteral("2 of 2"));
        QCOMPARE(selection.psnText(), QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"));
        QCOMPARE(prompter.messages().size(), std::size_t(1));
        QCOMPARE(prompter.last().text, kEightLinesWarning);
        QCOMPARE(prompter.last().caption, kEightLinesCaption);
        // Editing the same item further warns no more.
        selection.setPsnText(selection.psnText() + "\n10");
        selection.next();   // clamped: still the last item, not shown anew
        QCOMPARE(prompter.messages().size(), std::size_t(1));

        // Shown again: warned again; an edit to 8 lines does not warn.
        selection.prior();
        // After prior, this edit lands on the first item, cutting it to eight lines, and editing
        // never warns.
        selection.setPsnText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
        QCOMPARE(prompter.messages().size(), std::size_t(1));
        selection.next();
        // Showing the second item again, now ten lines after the earlier edit, raises a second
        // warning.
        QCOMPARE(prompter.messages().size(), std::size_t(2));
        selection.prior();
        // The second prior is clamped at the first item, so the counter stays at 1.
        selection.prior();
        QCOMPARE(selection.counterText(), QStringLiteral("1 of 2"));
    }

    // With no items the selection still shows one placeholder entry, kNoPsnInformation, counted as
    // "1 of 1".
    void emptyList()
    {
        test::ScriptedPrompter prompter;
        ShipLabelSelection selection({QStringLiteral("S"), QStringLiteral("C"), {}}, prompter);
        QCOMPARE(selection.psnText(), kNoPsnInformation);
        QCOMPARE(selection.counterText(), QStringLiteral("1 of 1"));
        test::LabelBench bench(prompter);
        // The placeholder is never printed as a label.
        QVERIFY(!selection.printCombined(bench.env).completed);
        QVERIFY(prompter.last().text.startsWith(QStringLiteral("A 7\" label cannot be printed without a PSN")));
        QVERIFY(selection.printPsnOnly(bench.env).completed);
        QVERIFY(bench.output.prints.empty());
    }

    void buttons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("jobs");
        QTest::newRow("combined") << 0 << QStringList{"7\" Shipping Label,3"};
        QTest::newRow("separate") << 1 << QStringList{"4\" Shipping Label,3", "4\" PSN Label,3"};
        QTest::newRow("address only") << 2 << QStringList{"4\" Shipping Label,3"};
        QTest::newRow("PSN only") << 3 << QStringList{"4\" PSN Label,3"};
    }

    void buttons()
    {
        QFETCH(int, button);
        QFETCH(QStringList, jobs);
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        ShipLabelSelection selection({QStringLiteral("S"), QStringLiteral("C"),
                                      {labelItem(QStringLiteral("Acetone|UN1090"), 7)}}, prompter);
        // Every expected job ends in ",3", the count set here.
        selection.labelCount = 3;
        selection.shipper = QStringLiteral("Edited shipper");
        selection.setPsnText(selection.psnText() + QStringLiteral("\nedited"));
        switch (button) {
        case 0: selection.printCombined(bench.env); break;
        case 1: selection.printSeparate(bench.env); break;
        case 2: selection.printAddressOnly(bench.env); break;
        default: selection.printPsnOnly(bench.env); break;
        }
        QCOMPARE(bench.output.jobs(), jobs);
        // Each print is checked only for the fields it carries, so a PSN-only label skips the
        // address check.
        for (const test::KeptPrint& print : bench.output.prints) {
            // The text as shown (the "|" a line break), with the edits: one label.
            if (print.texts.count("PSN"))
                QCOMPARE(print.psn(), QStringLiteral("Acetone\r\nUN1090\r\nedited"));
            if (print.texts.count("ShipperAddr"))
                QCOMPARE(print.texts.at("ShipperAddr"), QStringLiteral("Edited shipper"));
        }
    }
};

VANTREL_TEST(TestShipLabelSelection)
#include "tst_ship_label_selection.moc"
