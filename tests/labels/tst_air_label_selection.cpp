// The air label dialog's rules without its window: the overpack counter and
// numbers, the copies fields and which label sets are open.

#include "label_fixture.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include "core/labels/air_label_selection.h"
#include "label_output/label_station.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::labels;
using test::labelItem;

namespace {

// Builds one line packed in overpacks numbered first to last, qty of them, with 10 L as the net
// quantity each overpack label states; count is the line's own label count.
LabelItem overpackItem(int qty, int first, int last, int count = 1)
{
    LabelItem item = labelItem(QStringLiteral("Gasoline#13#10UN1203#13#10QTY: 5 L"), count);
    item.props.SetOverpack(2);
    item.props.SetOverpackQty(qty);
    item.props.SetOverpackFirstNumber(first);
    item.props.SetOverpackLastNumber(last);
    item.props.SetOverpackNetQtyForLabel(QStringLiteral("10 L"));
    return item;
}

} // namespace

class TestAirLabelSelection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void overpackCounter_data()
    {
        QTest::addColumn<int>("qty");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("moves");   // positive: next, negative: prior
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("text");
        // With a single overpack the counter reads 1 Overpack Only, and three moves forward leave
        // the number at 4.
        QTest::newRow("one overpack") << 1 << 4 << 4 << 3 << "1 Overpack Only" << "OVERPACK No. 4\r\nQTY. 10 L";
        QTest::newRow("first of three") << 3 << 3 << 5 << 0 << "3 of 5 overpacks" << "OVERPACK No. 3\r\nQTY. 10 L";
        // Moves stop at the ends: from 3 of 5, seven nexts reach 5 and stay there, and two priors
        // stay at 3.
        QTest::newRow("clamped at the last") << 3 << 3 << 5 << 7 << "5 of 5 overpacks" << "OVERPACK No. 5\r\nQTY. 10 L";
        QTest::newRow("clamped at the first") << 3 << 3 << 5 << -2 << "3 of 5 overpacks" << "OVERPACK No. 3\r\nQTY. 10 L";
    }

    void overpackCounter()
    {
        QFETCH(int, qty);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, moves);
        QFETCH(QString, counter);
        QFETCH(QString, text);
        // Shipper S, consignee C and a single overpacked line.
        AirLabelSelection selection({QStringLiteral("S"), QStringLiteral("C"), {overpackItem(qty, first, last)}});
        // The sign of moves picks the direction and its size the number of steps.
        for (int i = 0; i < std::abs(moves); ++i)
            moves > 0 ? selection.nextOverpack() : selection.priorOverpack();
        QCOMPARE(selection.overpackCounterText(), counter);
        QCOMPARE(selection.overpackText(), text);
        // The total is the overpack quantity whichever overpack is shown.
        QCOMPARE(selection.overpackTotalText(), QString::number(qty));
    }

    void copies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("after");
        QTest::newRow("number") << "3" << 3 << "3";
        QTest::newRow("blanks around") << " 2 " << 2 << " 2 ";
        QTest::newRow("not a number") << "two" << 1 << "1";
        QTest::newRow("empty") << "" << 1 << "1";
    }

    void copies()
    {
        QFETCH(QString, text);
        QFETCH(int, copies);
        QFETCH(QString, after);
        QCOMPARE(AirLabelSelection::copiesOf(text), copies);
        // copiesOf changes the text it is given: text that is no number, or no text at all, reads
        // as one copy and the field is rewritten to 1, while a number with blanks is left as
        // typed.
        QCOMPARE(text, after);
    }

    void openLabelSets()
    {
        using S = AirLabelSelection;
        // Three lines: one in overpacks with two labels, Acetone with no labels and no overpack,
        // and Paint with one label.
        AirLabelSelection selection({QStringLiteral("S"), QStringLiteral("C"),
                                     {overpackItem(2, 1, 2, 2), labelItem(QStringLiteral("Acetone"), 0),
                                      labelItem(QStringLiteral("Paint"), 1)}});
        for (S::Button b : {S::PrintThisOverpack, S::PrintAllCombined, S::PrintAllPackages, S::PrintAllOverpackSets,
                            S::PrintAllOverpacks, S::PrintAllOverpackPsns, S::PrintAllOverpackAddresses})
            QVERIFY(selection.enabled(b));
        // Editing the overpack text closes the runs that would print every set or every overpack
        // but leaves the PSN run open.
        selection.setOverpackText(QStringLiteral("OVERPACK No. 1\r\nQTY. 9 L"));
        QVERIFY(!selection.enabled(S::PrintAllOverpackSets));
        QVERIFY(!selection.enabled(S::PrintAllOverpacks));
        QVERIFY(selection.enabled(S::PrintAllOverpackPsns));
        // No labels to print and in no overpack: only the single labels.
        selection.nextItem();
        // The counter counts from one, so the second line reads 2 of 3.
        QCOMPARE(selection.itemCounterText(), QStringLiteral("2 of 3 PSNs"));
        QVERIFY(!selection.enabled(S::PrintThisOverpack));
        QVERIFY(!selection.enabled(S::PrintAllCombined));
        QVERIFY(!selection.enabled(S::PrintAllPackages));
        QVERIFY(selection.enabled(S::PrintThisPsn));
        // A line in no overpack shows a total of 0 and no overpack text.
        QCOMPARE(selection.overpackTotalText(), QStringLiteral("0"));
        QVERIFY(selection.overpackText().isEmpty());
        selection.nextItem();
        // Paint has a label count of one, which opens the combined run again.
        QVERIFY(selection.enabled(S::PrintAllCombined));
        // Moving back opens again what an edit closed.
        selection.priorItem();
        selection.priorItem();
        // Back on the first line the overpack run is open again, although its text had been
        // edited.
        QVERIFY(selection.enabled(S::PrintAllOverpacks));
    }

    // "Print This PSN Label" shows the shown line's hazard label, as the
    // automatic runs do, also after its text was edited.
    void psnLabelShowsItsHazardLabel()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        LabelItem acetone = labelItem(QStringLiteral("Acetone#13#10UN1090"), 1);
        acetone.hazardLabel = QStringLiteral("3");
        LabelItem soda = labelItem(QStringLiteral("Caustic soda#13#10UN1823"), 1);
        soda.hazardLabel = QStringLiteral("8");
        AirLabelSelection selection({QStringLiteral("S"), QStringLiteral("C"), {acetone, soda}});
        selection.nextItem();
        // The edit goes to the second line, so its print carries the new name together with its
        // own hazard 8.
        selection.setPsnText(QStringLiteral("Caustic soda, solid\r\nUN1823"));
        QVERIFY(selection.print(AirLabelSelection::PrintThisPsn, bench.env).completed);
        selection.priorItem();
        // Back on the first line the print takes acetone's hazard 3, so the picture follows the
        // shown line rather than the last edit.
        QVERIFY(selection.print(AirLabelSelection::PrintThisPsn, bench.env).completed);
        QCOMPARE(bench.output.prints.size(), std::size_t(2));
        QCOMPARE(bench.output.prints[0].psn(), QStringLiteral("Caustic soda, solid\r\nUN1823"));
        QCOMPARE(bench.output.prints[0].hazard(), QStringLiteral("8"));
        QCOMPARE(bench.output.prints[1].hazard(), QStringLiteral("3"));

        // On the label: the picture in colour beside the name, as the PNG folder writes it.
        QTemporaryDir dir;
        // A second print through a station that writes each label as a PNG into the temporary
        // folder.
        const LabelStation station(LabelDestination::pngFolder(dir.path()), test::shippedLabelFolder(),
                                   test::shippedPictures());
        QVERIFY(selection.print(AirLabelSelection::PrintThisPsn, station.environment(prompter)).completed);
        // The name of the file the single PSN label is expected under in that folder.
        const QImage label(dir.filePath(QStringLiteral("0001_QL550_PSN_4Inch_x1.png")));
        QVERIFY(!label.isNull());
        // A greyscale image would mean the hazard picture lost its colour.
        QVERIFY(!label.isGrayscale());
        // Only when VANTREL_LABEL_PICTURES names a folder is a copy kept there for looking at by
        // eye.
        if (const QString folder = qEnvironmentVariable("VANTREL_LABEL_PICTURES"); !folder.isEmpty())
            label.save(folder + QStringLiteral("/manual-psn-label.png"));
    }

    void noItems()
    {
        // With no lines the counter reads 0 of 0, every button is closed, and moving forward
        // neither fails nor brings up a PSN text.
        AirLabelSelection selection({QStringLiteral("S"), QStringLiteral("C"), {}});
        QCOMPARE(selection.itemCounterText(), QStringLiteral("0 of 0 PSNs"));
        // Runs over every button by its number, from 0 up to ButtonCount.
        for (int b = 0; b < AirLabelSelection::ButtonCount; ++b)
            QVERIFY(!selection.enabled(AirLabelSelection::Button(b)));
        selection.nextItem();
        selection.nextOverpack();
        QVERIFY(selection.psnText().isEmpty());
    }
};

VANTREL_TEST(TestAirLabelSelection)
#include "tst_air_label_selection.moc"
