// The label dialogs: ocean and road ("Print Shipping and PSN Labels") and air
// ("Print Address, PSN, and Overpack Labels on Brother Label Maker"), driven
// through their controls and printing through the shipped templates.

#include "../label_fixture.h"
#include "scripted_prompter.h"
#include "test_registry.h"
#include "window_checks.h"

#include "core/labels/label_destination.h"
#include "ui/labels/label_dialog.h"
#include "ui/labels/ship_label_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace vantrel;
using namespace vantrel::labels;
using test::labelItem;
using test::child;
using test::overlapping;
using test::fitFindings;

namespace {

// Drives the two label dialogs through their own controls, found by object name with test::child.
// A ScriptedPrompter catches messages and a LabelBench catches prints. Each test shows a dialog,
// waits until it is exposed, checks the layout with overlapping and fitFindings, and may save a
// screenshot. It then clicks, types and compares counters, memo texts and the jobs printed. The
// ship dialog follows the same warning and copy rules as ShipLabelSelection. The air dialog test
// covers overpack numbering, the buttons an edited PSN turns off, and a copies field that falls
// back to one. saveScreenshot writes a file only when VANTREL_SCREENSHOT_DIR is set.
void saveScreenshot(QWidget& dialog, const char* name)
{
    const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        dialog.grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name));
}

} // namespace

// Each slot builds its own prompter, bench and dialog, so no state passes from one test to the
// next.
class TestLabelDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shipLabelDialog()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        ui::ShipLabelDialog dialog({QStringLiteral("Northern Chemicals\r\nMontreal"), QStringLiteral("O'Brien Labs\r\nDublin"),
                                  {labelItem(QStringLiteral("Acetone#13#10UN1090"), 2),
                                   labelItem(QStringLiteral("1#13#102#13#103#13#104#13#105|6#13#107#13#108#13#109"), 1)}},
                                 bench.env, prompter);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Print Shipping and PSN Labels"));
        // The overpack button belongs to the air layout and stays hidden in the ship dialog.
        QVERIFY(!child<QPushButton>(dialog, "ShowOverpackButton")->isVisible());
        QCOMPARE(child<QLabel>(dialog, "CounterLabel")->text(), QStringLiteral("1 of 2"));
        QCOMPARE(child<QPlainTextEdit>(dialog, "PSNMemo")->toPlainText(), QStringLiteral("Acetone\nUN1090"));
        // Prior is disabled while the first item is shown.
        QVERIFY(!child<QPushButton>(dialog, "PriorButton")->isEnabled());
        QCOMPARE(child<QSpinBox>(dialog, "LabelCountEdit")->value(), 1);
        // QVERIFY2 prints the findings text whenever the check fails.
        QVERIFY2(overlapping(dialog).isEmpty(), qPrintable(overlapping(dialog)));
        QVERIFY2(fitFindings(dialog).isEmpty(), qPrintable(fitFindings(dialog)));
        saveScreenshot(dialog, "label-ship-dialog.png");

        // The nine-line item: one warning, however it is edited further.
        QTest::mouseClick(child<QPushButton>(dialog, "NextButton"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(dialog, "CounterLabel")->text(), QStringLiteral("2 of 2"));
        // Moving onto the nine-line item gives exactly one message, with the data-loss caption.
        QCOMPARE(prompter.messages().size(), std::size_t(1));
        QCOMPARE(prompter.last().caption, QStringLiteral("Warning: Potential Data loss"));
        auto* psn = child<QPlainTextEdit>(dialog, "PSNMemo");
        psn->moveCursor(QTextCursor::End);
        QTest::keyClick(psn, Qt::Key_Return);
        QTest::keyClicks(psn, "10");
        // A Return and "10" make a tenth line, yet the message count stays at one.
        QCOMPARE(prompter.messages().size(), std::size_t(1));

        // Back to the first item, edited, printed combined twice.
        QTest::mouseClick(child<QPushButton>(dialog, "PriorButton"), Qt::LeftButton);
        psn->moveCursor(QTextCursor::End);
        QTest::keyClicks(psn, " (edited)");
        // The spin box value becomes the copies field of each job, hence ",2" below.
        child<QSpinBox>(dialog, "LabelCountEdit")->setValue(2);
        QTest::mouseClick(child<QPushButton>(dialog, "PrintCombinedButton"), Qt::LeftButton);
        QCOMPARE(bench.output.jobs(), QStringList{"7\" Shipping Label,2"});
        // The print uses "\r\n" breaks and keeps the edit made to the first item after Prior.
        QCOMPARE(bench.output.prints[0].psn(), QStringLiteral("Acetone\r\nUN1090 (edited)"));
        QCOMPARE(bench.output.prints[0].texts.at("ConsigneeAddr"), QStringLiteral("O'Brien Labs\r\nDublin"));
        // Clearing the kept prints makes the next checks see only the separate run.
        bench.output.prints.clear();
        dialog.setDestination(LabelDestination::queue(QStringLiteral("QL550")));
        QTest::mouseClick(child<QPushButton>(dialog, "PrintSeparateButton"), Qt::LeftButton);
        QCOMPARE(bench.output.jobs(), (QStringList{"4\" Shipping Label,2", "4\" PSN Label,2"}));
        // The dialog says what went where.
        QCOMPARE(dialog.printOutcome(), QStringLiteral("Printed 4 labels to the CUPS queue \"QL550\": 2 4\" address, 2 4\" PSN."));
    }

    // One item sits in overpacks numbered 3 to 5; the other is an all-packed-in-one item with a
    // count of 2.
    void airLabelDialog()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        auto inOverpack = labelItem(QStringLiteral("Gasoline#13#10UN1203#13#10QTY: 5 L"), 3);
        inOverpack.props.SetOverpack(1);
        inOverpack.props.SetOverpackQty(3);
        inOverpack.props.SetOverpackFirstNumber(3);
        inOverpack.props.SetOverpackLastNumber(5);
        inOverpack.props.SetOverpackNetQtyForLabel(QStringLiteral("5 L"));
        auto apio = labelItem(QStringLiteral("Paint#13#10UN1263"), 2, true, 1);
        apio.props.SetNoOfAllPackedInOnes(2);
        ui::LabelPrintDialog dialog({QStringLiteral("Northern Chemicals"), QStringLiteral("O'Brien Labs"), {inOverpack, apio}},
                                bench.env, prompter);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY2(overlapping(dialog).isEmpty(), qPrintable(overlapping(dialog)));
        QVERIFY2(fitFindings(dialog).isEmpty(), qPrintable(fitFindings(dialog)));
        saveScreenshot(dialog, "label-air-dialog.png");
        QCOMPARE(child<QLabel>(dialog, "ItemCounterLabel")->text(), QStringLiteral("1 of 2 PSNs"));
        // The memo is built from the first overpack number and the net quantity: "OVERPACK No. 3"
        // and "QTY. 5 L".
        QCOMPARE(child<QPlainTextEdit>(dialog, "OverpackMemo")->toPlainText(), QStringLiteral("OVERPACK No. 3\nQTY. 5 L"));
        // The counter pairs the current overpack number with the last number, 5, not with the
        // overpack quantity.
        QCOMPARE(child<QLabel>(dialog, "OverpackCounterLabel")->text(), QStringLiteral("3 of 5 overpacks"));
        QCOMPARE(child<QLineEdit>(dialog, "OverpackCountEdit")->text(), QStringLiteral("3"));
        for (const char* name : {"PrintOPButton", "PrintAllCombinedButton", "PrintAllPackagesButton", "PrintAllOPButton"})
            QVERIFY2(child<QPushButton>(dialog, name)->isEnabled(), name);

        // Overpack numbers stay within 3 to 5.
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(child<QPushButton>(dialog, "NextOverpackButton"), Qt::LeftButton);
        // Four clicks from 3 would reach 7, but the number stops at 5.
        QCOMPARE(child<QLabel>(dialog, "OverpackCounterLabel")->text(), QStringLiteral("5 of 5 overpacks"));
        QTest::mouseClick(child<QPushButton>(dialog, "PrintOPButton"), Qt::LeftButton);
        // The printed overpack text follows the number shown, 5, with "\r\n" breaks.
        QCOMPARE(bench.output.prints.back().psn(), QStringLiteral("OVERPACK No. 5\r\nQTY. 5 L"));

        bench.output.prints.clear();
        dialog.setDestination(LabelDestination::pngFolder(QStringLiteral("/srv/labels")));
        QTest::mouseClick(child<QPushButton>(dialog, "PrintAllOPButton"), Qt::LeftButton);
        // Three prints, as many as the overpack numbers 3 to 5.
        QCOMPARE(bench.output.prints.size(), std::size_t(3));
        QVERIFY2(dialog.printOutcome().startsWith(QStringLiteral("Printed "))
                     && dialog.printOutcome().contains(QStringLiteral(" labels to the PNG folder /srv/labels: ")),
                 qPrintable(dialog.printOutcome()));

        // An edited PSN text closes the label sets that would print the stored texts.
        QTest::keyClicks(child<QPlainTextEdit>(dialog, "PSNMemo"), "x");
        for (const char* name : {"PrintAllCombinedButton", "PrintAllPackagesButton", "PrintAllOPSetsButton", "PrintAllPSNOPButton"})
            QVERIFY2(!child<QPushButton>(dialog, name)->isEnabled(), name);
        // PrintAllOP is not among the buttons the edit turns off.
        QVERIFY(child<QPushButton>(dialog, "PrintAllOPButton")->isEnabled());

        // The all-packed-in-one item: no overpack controls; copies that are not a number print one.
        QTest::mouseClick(child<QPushButton>(dialog, "NextItemButton"), Qt::LeftButton);
        // The count shown comes from SetNoOfAllPackedInOnes(2).
        QCOMPARE(child<QLineEdit>(dialog, "APIOCountEdit")->text(), QStringLiteral("2"));
        QVERIFY(child<QLineEdit>(dialog, "APIOCountEdit")->isEnabled());
        // This item has no overpack, so its overpack print is off and its overpack count reads 0.
        QVERIFY(!child<QPushButton>(dialog, "PrintOPButton")->isEnabled());
        // PrintAllCombined is enabled again on this item despite the PSN edit made on the previous
        // one.
        QVERIFY(child<QPushButton>(dialog, "PrintAllCombinedButton")->isEnabled());
        QCOMPARE(child<QLineEdit>(dialog, "OverpackCountEdit")->text(), QStringLiteral("0"));
        child<QLineEdit>(dialog, "FourInchCopies")->setText(QStringLiteral("two"));
        bench.output.prints.clear();
        QTest::mouseClick(child<QPushButton>(dialog, "PrintPSNButton"), Qt::LeftButton);
        QCOMPARE(bench.output.prints.size(), std::size_t(1));
        QCOMPARE(bench.output.prints[0].psn(), QStringLiteral("Paint\r\nUN1263"));
        QCOMPARE(child<QLineEdit>(dialog, "FourInchCopies")->text(), QStringLiteral("1"));
    }
};

VANTREL_TEST(TestLabelDialogs)
#include "tst_label_dialogs.moc"
