// The automatic label runs and the air dialog's single labels and label sets,
// printed through the shipped templates.

#include "label_fixture.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include "core/labels/label_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::labels;
using test::labelItem;

namespace {

const QString kShipper = QStringLiteral("Northern Chemicals\r\n12 Quai Street\r\nMontreal");
const QString kConsignee = QStringLiteral("O'Brien Labs\r\nDublin");

// Builds count lines, word1 to wordN, joined by the same "#13#10" marker the item texts use for a
// line break. For example, lines(3, "L") gives "L1#13#10L2#13#10L3". The fit checks count these as
// lines, not characters.
QString lines(int count, const QString& word)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << word + QString::number(i);
    return list.join(QStringLiteral("#13#10"));
}

} // namespace

class TestLabelRuns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A separate run prints one shipping label for the whole run, then a PSN label per part of
    // each line. Its copies here are 2 + 3 = 5, the sum of the items' counts. Fixed count 0 lets
    // every label keep its own line's count.
    void separateRun()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        const std::vector<LabelItem> items{
            labelItem(QStringLiteral("Gasoline#13#10UN1203#13#10QTY: 5 L"), 2),
            labelItem(QStringLiteral("Paint#13#10UN1263|Dry ice#13#10UN1845"), 3, true, 1)};
        const LabelRunReport report = PrintLabelRun(bench.env, kShipper, kConsignee, 0, LabelRunKind::Separate, items);
        QVERIFY(report.completed);
        QVERIFY(prompter.messages().empty());
        // Each job reads "template name,copies". The second item's text splits at '|' into two PSN
        // labels, and both take that item's count of 3.
        QCOMPARE(bench.output.jobs(), (QStringList{"4\" Shipping Label,5", "4\" PSN Label,2", "4\" PSN Label,3",
                                                   "4\" PSN Label,3"}));
        const auto& prints = bench.output.prints;
        QCOMPARE(prints[0].templateFile, kAddress4Inch);
        QCOMPARE(prints[0].texts.at("ShipperAddr"), kShipper);
        QCOMPARE(prints[0].texts.at("ConsigneeAddr"), kConsignee);
        QCOMPARE(prints[0].copies, 5);
        QCOMPARE(prints[1].templateFile, kPsn4Inch);
        QCOMPARE(prints[1].psn(), QStringLiteral("Gasoline\r\nUN1203\r\nQTY: 5 L"));
        QCOMPARE(prints[3].psn(), QStringLiteral("Dry ice\r\nUN1845"));
        // The count is taken over copies, not jobs: 5 + 2 + 3 + 3 = 13.
        QCOMPARE(report.labelCount(), 13);
        // The report names what went out, in order.
        QCOMPARE(report.printed.size(), std::size_t(4));
        QCOMPARE(report.printed[2].jobText, QStringLiteral("4\" PSN Label,3"));
    }

    // A shipping name label shows the hazard label of its line; the lines of
    // an all-packed-in-one package each their own.
    void hazardPictures()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        LabelItem gasoline = labelItem(QStringLiteral("Gasoline#13#10UN1203"), 1);
        gasoline.hazardLabel = QStringLiteral("3");
        // A "||" in the text leaves a blank part, which prints nothing. The matching "||" in the
        // hazard string keeps the part after it lined up, so Caustic soda gets "8".
        LabelItem package = labelItem(QStringLiteral("Paint#13#10UN1263||Caustic soda#13#10UN1823"), 1, true, 1);
        package.hazardLabel = QStringLiteral("3||8");
        LabelItem none = labelItem(QStringLiteral("Lithium batteries"), 1);
        // The consignee is empty, so no shipping label is printed. The report then holds only the
        // four PSN labels: gasoline, the two package parts, and the line without a hazard label.
        const LabelRunReport report =
            PrintLabelRun(bench.env, kShipper, {}, 0, LabelRunKind::Separate, {gasoline, package, none});
        QVERIFY(report.completed);
        QStringList pictures;
        for (const PrintedLabel& printed : report.printed)
            pictures << printed.hazardLabel;
        QCOMPARE(pictures, (QStringList{"3", "3", "8", ""}));
        // A template without the picture field prints the name alone.
        QTemporaryDir folder;
        // The test bench is pointed at a folder holding the shipped address template and a PSN
        // template written with a text field only.
        QFile::copy(test::shippedLabelFolder() + "/" + kAddress4Inch, folder.filePath(kAddress4Inch));
        QFile plain(folder.filePath(kPsn4Inch));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("size tape=62 length=101.6\ntext PSN x=2 y=2 w=90 h=58\n");
        plain.close();
        test::LabelBench old(prompter, folder.path());
        const LabelRunReport oldReport = PrintLabelRun(old.env, kShipper, {}, 0, LabelRunKind::Separate, {gasoline});
        QVERIFY(oldReport.completed);
        // With no picture field in the template, the report records no hazard label, even though
        // the line carries "3". The name still prints unchanged.
        QCOMPARE(oldReport.printed.at(0).hazardLabel, QString());
        QCOMPARE(old.output.prints.at(0).psn(), QStringLiteral("Gasoline\r\nUN1203"));
    }

    void separateRunFixedCountAndAddresses_data()
    {
        QTest::addColumn<QString>("shipper");
        QTest::addColumn<QString>("consignee");
        QTest::addColumn<int>("fixedCount");
        QTest::addColumn<QStringList>("jobs");
        // In every row the one item has a count of 2. A fixed count above 0 replaces that count on
        // every label, so the PSN label goes out with 4 copies.
        const QStringList psn{"4\" PSN Label,4"};
        QTest::newRow("both addresses, fixed count") << kShipper << kConsignee << 4
                                                     << (QStringList{"4\" Shipping Label,4"} + psn);
        // The shipping label needs both addresses. An empty consignee, or a shipper made only of
        // spaces and line breaks, drops it and leaves the PSN labels.
        QTest::newRow("empty consignee: PSN labels only") << kShipper << QString() << 4 << psn;
        QTest::newRow("blank shipper: PSN labels only") << QStringLiteral("  \r\n ") << kConsignee << 4 << psn;
        // Fixed count 0 falls back to the item's own count of 2 for both labels.
        QTest::newRow("own counts") << kShipper << kConsignee << 0
                                    << QStringList{"4\" Shipping Label,2", "4\" PSN Label,2"};
    }

    void separateRunFixedCountAndAddresses()
    {
        QFETCH(QString, shipper);
        QFETCH(QString, consignee);
        QFETCH(int, fixedCount);
        QFETCH(QStringList, jobs);
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        PrintLabelRun(bench.env, shipper, consignee, fixedCount, LabelRunKind::Separate,
                      {labelItem(QStringLiteral("Acetone#13#10UN1090"), 2)});
        QCOMPARE(bench.output.jobs(), jobs);
    }

    void lineBreaksAndSeparators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("labels");
        // '|' starts a new label and "#13#10" becomes CRLF within one. Parts that are empty or
        // only spaces are dropped. A '#' not forming the marker is kept as text.
        QTest::newRow("break, then a second label") << "A#13#10B|C" << QStringList{"A\r\nB", "C"};
        QTest::newRow("one label") << "A#13#10B#13#10C" << QStringList{"A\r\nB\r\nC"};
        QTest::newRow("blank parts print nothing") << "A||  |B|" << QStringList{"A", "B"};
        QTest::newRow("a lone # stays") << "No. #1#13#10x" << QStringList{"No. #1\r\nx"};
    }

    void lineBreaksAndSeparators()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, labels);
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        // With no addresses and a fixed count of 1, only PSN labels print, so the kept prints are
        // exactly the split parts.
        PrintLabelRun(bench.env, {}, {}, 1, LabelRunKind::Separate, {labelItem(text, 1)});
        QStringList printed;
        for (const test::KeptPrint& print : bench.output.prints)
            printed << print.psn();
        QCOMPARE(printed, labels);
    }

    void longTextTakesSevenInches()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        PrintLabelRun(bench.env, {}, {}, 1, LabelRunKind::Separate,
                      {labelItem(lines(6, QStringLiteral("Line ")), 1), labelItem(lines(12, QStringLiteral("Line ")), 1)});
        // Six lines fit the 4-inch PSN label. Twelve do not, so that label moves to the 7-inch
        // overpack template and its job is named "7\" PSN Label".
        QCOMPARE(bench.output.jobs(), (QStringList{"4\" PSN Label,1", "7\" PSN Label,1"}));
        QCOMPARE(bench.output.prints[1].templateFile, kOverpack7Inch);
    }

    void fitCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("fits");
        // Width is in millimetres. The fixed arguments at the call are a box height of 58 mm and a
        // size of 18 points. At that size seven lines fit the 58 mm height and nine do not.
        QTest::newRow("short") << "Gasoline" << 94.0 << true;
        QTest::newRow("seven lines at 18 pt") << lines(7, QStringLiteral("L")) << 94.0 << true;
        QTest::newRow("nine lines at 18 pt") << lines(9, QStringLiteral("L")) << 94.0 << false;
        // The marker is a line break, not six characters of text.
        QTest::newRow("markers measured as breaks") << QStringLiteral("A#13#10").repeated(9) << 94.0 << false;
        // Twenty-five characters repeated eight times wrap on a 94 mm box into more lines than 58
        // mm holds. On a 400 mm box the same text needs few enough lines to fit.
        QTest::newRow("wrapped words need lines") << QStringLiteral("Flammable liquid, n.o.s. ").repeated(8) << 94.0 << false;
        QTest::newRow("same text on a wide box") << QStringLiteral("Flammable liquid, n.o.s. ").repeated(8) << 400.0 << true;
        // The label would print it smaller rather than break the word.
        QTest::newRow("a word wider than the box") << QStringLiteral("1,1,1-TRICHLOROETHANE") << 60.0 << false;
        QTest::newRow("the word on a wider box") << QStringLiteral("1,1,1-TRICHLOROETHANE") << 94.0 << true;
    }

    void fitCheck()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(bool, fits);
        RenderTextMeasurer measurer;
        // A fresh measurer on each row. The result depends only on the text, the font, the box of
        // width x 58 mm and the 18-point size.
        QCOMPARE(LabelTextFits(measurer, text, QStringLiteral("DejaVu Sans"), width, 58, 18), fits);
    }

    // The check measures each label's whole text on the field's whole box
    // (94 x 58 mm), with or without pictures beside it: the label prints it
    // beside them, smaller where it must. What does not fit takes 7 inches.
    void fitCheckMeasuresThePaintedBox_data()
    {
        // Every row expects the 4-inch PSN template and its hazard string passed through
        // unchanged. Pictures beside the text never send a label to 7 inches.
        QTest::addColumn<QString>("hazard");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("job");
        QTest::newRow("no hazard label: the whole width") << QString() << kPsn4Inch << "4\" PSN Label,1";
        // "X9" names no shipped picture, so no picture is shown and the text has the whole box.
        QTest::newRow("a label without a shipped picture: the whole width") << "X9" << kPsn4Inch << "4\" PSN Label,1";
        QTest::newRow("beside a picture: still the whole width") << "3" << kPsn4Inch << "4\" PSN Label,1";
        // Several hazard labels are given in one space-separated string.
        QTest::newRow("beside three pictures: still the whole width") << "3 8 cargo-aircraft-only" << kPsn4Inch
                                                                       << "4\" PSN Label,1";
    }

    void fitCheckMeasuresThePaintedBox()
    {
        QFETCH(QString, hazard);
        QFETCH(QString, file);
        QFETCH(QString, job);
        // Six lines that each take 60 to 94 mm at 18 pt bold.
        const QString text = QStringLiteral("FLAMMABLE LIQUID#13#10").repeated(5) + QStringLiteral("FLAMMABLE LIQUID");
        RenderTextMeasurer measurer;
        // The same six lines fit on the full 94 mm but not on 60 mm, about the width left beside a
        // picture. Staying on the 4-inch label therefore shows the check used the whole box.
        QVERIFY(LabelTextFits(measurer, text, QStringLiteral("DejaVu Sans"), 94, 58, 18, true));
        QVERIFY(!LabelTextFits(measurer, text, QStringLiteral("DejaVu Sans"), 60, 58, 18, true));

        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        LabelItem item = labelItem(text, 1);
        item.hazardLabel = hazard;
        const LabelRunReport report = PrintLabelRun(bench.env, {}, {}, 0, LabelRunKind::Separate, {item});
        QVERIFY(report.completed);
        QCOMPARE(bench.output.jobs(), QStringList{job});
        QCOMPARE(bench.output.prints.at(0).templateFile, file);
        QCOMPARE(bench.output.prints.at(0).hazard(), hazard);

        // The size the 4-inch label prints the text at, on the box it paints.
        const LabelTemplate four = *loadLabelTemplate(test::shippedLabelFolder() + "/" + kPsn4Inch);
        const LabelTextField& field = four.fields.at(0);
        // Whether the bench actually shows a picture for this hazard decides which text box the
        // 4-inch label paints into.
        const bool pictureShown = bench.measurer.showsPicture(hazard);
        // textBox narrows the field's box when a picture is shown. FittedPointSize returns the
        // size the text is printed at in that box, so it can fall below 18 but not below the
        // field's minSize.
        const double printed = FittedPointSize(field, four.textBox(field, pictureShown), LabelFieldText(text));
        if (file == kPsn4Inch && !pictureShown)
            QVERIFY2(printed >= 18, qPrintable(QString::number(printed)));
        else if (file == kPsn4Inch)   // beside its pictures, smaller but whole
            QVERIFY2(printed >= field.minSize && printed < 18, qPrintable(QString::number(printed)));
        else
            QVERIFY2(printed < 18, qPrintable(QString::number(printed)));   // why it takes 7 inches
    }

    // The small overpack run checks the 4-inch overpack label's own box.
    void overpackFitCheck()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        const LabelTemplate four = *loadLabelTemplate(test::shippedLabelFolder() + "/" + kOverpack4Inch);
        const QString seven = lines(7, QStringLiteral("Line "));
        const QString nine = lines(9, QStringLiteral("Line "));
        // The small overpack run has its own fit check on the 4-inch overpack template. Seven
        // lines stay there, nine go to the 7-inch overpack label. Its job names put a space before
        // the count, unlike the PSN jobs.
        PrintLabelRun(bench.env, {}, {}, 0, LabelRunKind::SmallOverpack, {labelItem(seven, 1), labelItem(nine, 1)});
        QCOMPARE(bench.output.jobs(), (QStringList{"4\" Overpack Label, 1", "7\" Overpack Label, 1"}));
        // Seven lines print at full size on the overpack label's own box, which is why they pass
        // the fit check.
        QVERIFY(FittedPointSize(four.fields.at(0), four.fields.at(0).box, LabelFieldText(seven)) >= 18);
    }

    void combinedRunPutsAllPackedInOneAside()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        // The middle item is an all-packed-in-one line, as marked by the true argument. The other
        // two are loose lines.
        const std::vector<LabelItem> items{labelItem(QStringLiteral("Gasoline#13#10UN1203"), 2),
                                           labelItem(QStringLiteral("Paint|Dry ice"), 3, true, 1),
                                           labelItem(QStringLiteral("Acetone"), 1)};
        const LabelRunReport report = PrintLabelRun(bench.env, kShipper, kConsignee, 0, LabelRunKind::Combined, items);
        QVERIFY(report.completed);
        // The loose lines come first, each on its own 7-inch composite label carrying addresses
        // and name with its own count. The packed line is then set aside with a 4-inch shipping
        // label of 3 copies and one PSN label per part.
        QCOMPARE(bench.output.jobs(), (QStringList{"7\" Shipping Label,2", "7\" Shipping Label,1",
                                                   "4\" Shipping Label,3", "4\" PSN Label,3", "4\" PSN Label,3"}));
        const auto& prints = bench.output.prints;
        QCOMPARE(prints[0].templateFile, kComposite7Inch);
        QCOMPARE(prints[1].texts.at("ShipperAddr"), kShipper);
        QCOMPARE(prints[1].psn(), QStringLiteral("Acetone"));
        QCOMPARE(prints[2].templateFile, kAddress4Inch);
        QCOMPARE(prints[4].psn(), QStringLiteral("Dry ice"));
        QCOMPARE(report.printed.size(), std::size_t(5));
    }

    void combinedRunWithoutItems()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        // A combined run with no lines is refused before printing. It gives exactly one message,
        // saying a 7-inch label needs a PSN.
        const LabelRunReport report = PrintLabelRun(bench.env, kShipper, kConsignee, 0, LabelRunKind::Combined, {});
        QVERIFY(!report.completed);
        QCOMPARE(report.stop, LabelRunStop::Refused);
        QVERIFY(bench.output.prints.empty());
        QCOMPARE(prompter.messages().size(), std::size_t(1));
        QVERIFY(prompter.last().text.startsWith(QStringLiteral("A 7\" label cannot be printed without a PSN")));
    }

    void missingTemplateStopsTheRun()
    {
        QTemporaryDir folder;
        // Only the address template is present. The shipping label prints first, and the run stops
        // only when the PSN template is looked up for the next job.
        QVERIFY(QFile::copy(test::shippedLabelFolder() + "/" + kAddress4Inch, folder.filePath(kAddress4Inch)));
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter, folder.path());
        const LabelRunReport report = PrintLabelRun(bench.env, kShipper, kConsignee, 0, LabelRunKind::Separate,
                                                    {labelItem(QStringLiteral("Acetone"), 2)});
        QVERIFY(!report.completed);
        QCOMPARE(report.stop, LabelRunStop::TemplateMissing);
        QCOMPARE(bench.output.jobs(), QStringList{"4\" Shipping Label,2"});
        const QString text = prompter.last().text;
        // The message names the missing file by its absolute path. It then lists what had already
        // printed, so the operator knows where to resume.
        QVERIFY2(text.startsWith(QStringLiteral("Unable to locate file: ") + QDir(folder.path()).absolutePath() + "/"
                                 + kPsn4Inch),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("printed before the run stopped:\r\n4\" Shipping Label,2")), qPrintable(text));
        // The missing template is reported as an error message, not just a stop in the report.
        QCOMPARE(prompter.last().kind, MessageKind::Error);
    }

    void printerFailureSaysWhatPrinted()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        // failAt is the zero-based job at which the bench's output fails. Here jobs 0 and 1 (the
        // shipping label for 3 and PSN "A") print, and PSN "B" fails.
        bench.output.failAt = 2;
        const LabelRunReport report = PrintLabelRun(bench.env, kShipper, kConsignee, 0, LabelRunKind::Separate,
                                                    {labelItem(QStringLiteral("A"), 1), labelItem(QStringLiteral("B"), 1),
                                                     labelItem(QStringLiteral("C"), 1)});
        QVERIFY(!report.completed);
        QCOMPARE(report.stop, LabelRunStop::PrinterFailed);
        QCOMPARE(report.printed.size(), std::size_t(2));
        const QString text = prompter.last().text;
        // The message is the common not-printed heading, a blank line, the printer's own failure
        // text, and the list of jobs that went out. That list ends with the last one printed.
        QVERIFY2(text.startsWith(kLabelsNotPrinted + "\r\n\r\npaper end"), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("4\" Shipping Label,3\r\n4\" PSN Label,1")), qPrintable(text));
    }

    void printerUnavailable()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        // A printer that cannot be created throws. The run reports failure and says that nothing
        // was printed, rather than listing jobs.
        bench.env.createPrinter = []() -> std::unique_ptr<LabelPrinter> {
            throw LabelPrinterError(QStringLiteral("The label printer \"QL550\" is not known."));
        };
        const LabelRunReport report = PrintLabelRun(bench.env, kShipper, kConsignee, 0, LabelRunKind::Separate,
                                                    {labelItem(QStringLiteral("A"), 1)});
        QVERIFY(!report.completed);
        QVERIFY(prompter.last().text.startsWith(kLabelsNotPrinted));
        QVERIFY(prompter.last().text.contains(QStringLiteral("No label was printed.")));
    }

    void overpackRuns()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        auto mark = labelItem(QStringLiteral("OVERPACK No.1#13#10QTY. 5 L"), 1);
        // An overpack header line is the overpack mark itself. It prints on the overpack label,
        // not as a hazardous material line.
        mark.props.SetIsOverpackHeader(true);
        const std::vector<LabelItem> items{mark, labelItem(QStringLiteral("Gasoline#13#10UN1203#13#10"), 1)};
        PrintLabelRun(bench.env, kShipper, kConsignee, 0, LabelRunKind::SmallOverpack, items);
        // In the small overpack run, a 4-inch shipping label for 1 copy is followed by a 4-inch
        // overpack label for each line. The header's "#13#10" becomes a CRLF.
        QCOMPARE(bench.output.jobs(), (QStringList{"4\" Shipping Label,1", "4\" Overpack Label, 1", "4\" Overpack Label, 1"}));
        QCOMPARE(bench.output.prints[1].templateFile, kOverpack4Inch);
        QCOMPARE(bench.output.prints[1].psn(), QStringLiteral("OVERPACK No.1\r\nQTY. 5 L"));

        bench.output.prints.clear();
        // The large overpack run puts the header on the 7-inch composite shipping label in place
        // of a PSN. The remaining line goes on a 7-inch overpack label, so only two jobs print.
        PrintLabelRun(bench.env, kShipper, kConsignee, 0, LabelRunKind::LargeOverpack, items);
        QCOMPARE(bench.output.jobs(), (QStringList{"7\" Shipping Label,1", "7\" Overpack Label, 1"}));
        QCOMPARE(bench.output.prints[0].templateFile, kComposite7Inch);
        QCOMPARE(bench.output.prints[0].psn(), QStringLiteral("OVERPACK No.1\r\nQTY. 5 L"));
        QCOMPARE(bench.output.prints[1].templateFile, kOverpack7Inch);
    }

    void autoPrintFollowsWithTheOverpackRun()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        declaration::LabelJob job{kShipper, kConsignee, {labelItem(QStringLiteral("Gasoline"), 1)}};
        auto mark = labelItem(QStringLiteral("OVERPACK No.1#13#10QTY. 5 L"), 1);
        mark.props.SetIsOverpackHeader(true);
        const std::vector<LabelItem> overpacks{mark};
        // Automatic printing runs the job's separate run, a shipping label and one PSN label, then
        // an overpack run for the given overpack lines. The report holds all four jobs.
        LabelRunReport report = AutoPrintLabels(bench.env, job, false, &overpacks);
        QCOMPARE(bench.output.jobs(), (QStringList{"4\" Shipping Label,1", "4\" PSN Label,1", "4\" Shipping Label,1",
                                                   "4\" Overpack Label, 1"}));
        QCOMPARE(report.printed.size(), std::size_t(4));
        // A first run that stops leaves the overpack run out.
        bench.output.prints.clear();
        // Failing at job 1, the first run's PSN label, ends the first run. The overpack run is
        // then never started, so only the shipping label went out.
        bench.output.failAt = 1;
        report = AutoPrintLabels(bench.env, job, false, &overpacks);
        QVERIFY(!report.completed);
        QCOMPARE(bench.output.jobs(), QStringList{"4\" Shipping Label,1"});
    }

    void labelSetOverpacksThreeToFive()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        std::vector<LabelItem> items{labelItem(QStringLiteral("Gasoline#13#10UN1203#13#10QTY: 5 L"), 3),
                                     labelItem(QStringLiteral("Acetone#13#10UN1090#13#10QTY: 1 L"), 3),
                                     labelItem(QStringLiteral("Gasoline#13#10UN1203#13#10QTY: 5 L"), 3),
                                     labelItem(QStringLiteral("Loose line"), 2)};
        for (std::size_t i = 0; i < 3; ++i) {
            // The first three lines belong to overpacks numbered 3 to 5, with 11 L shown as the
            // overpack quantity. The fourth, loose line is in no overpack.
            items[i].props.SetOverpack(1);
            items[i].props.SetOverpackFirstNumber(3);
            items[i].props.SetOverpackLastNumber(5);
            items[i].props.SetOverpackNetQtyForLabel(QStringLiteral("11 L"));
        }
        items[0].hazardLabel = items[2].hazardLabel = QStringLiteral("3");
        items[1].hazardLabel = QStringLiteral("6.1");
        LabelSetSwitches overpackLabels;
        overpackLabels.overpackLabels = true;
        // With only overpack labels switched on, one label per overpack number prints on the
        // 4-inch PSN template, each naming its number and the 11 L quantity. The loose line prints
        // nothing.
        PrintLabelSet(bench.env, kShipper, kConsignee, overpackLabels, false, items);
        QStringList texts;
        for (const test::KeptPrint& print : bench.output.prints)
            texts << print.psn();
        QCOMPARE(texts, (QStringList{"OVERPACK No. 3\r\nQTY. 11 L", "OVERPACK No. 4\r\nQTY. 11 L", "OVERPACK No. 5\r\nQTY. 11 L"}));
        QCOMPARE(bench.output.prints[0].templateFile, kPsn4Inch);

        // All three switches: per number the overpack label, the address label
        // and each distinct text once, without its quantity line.
        bench.output.prints.clear();
        LabelSetSwitches all = overpackLabels;
        all.overpackAddressLabels = all.overpackPsnLabels = true;
        PrintLabelSet(bench.env, kShipper, kConsignee, all, false, items);
        // For each of the 3 numbers four labels print: the overpack label, the address label, then
        // Gasoline and Acetone once each. Gasoline appears on two lines but prints once, and
        // quantity lines are dropped. That gives 3 x 4 = 12, with Acetone last.
        QCOMPARE(bench.output.prints.size(), std::size_t(12));
        QCOMPARE(bench.output.prints[1].templateFile, kAddress4Inch);
        QCOMPARE(bench.output.prints[2].psn(), QStringLiteral("Gasoline\r\nUN1203"));
        QCOMPARE(bench.output.prints[3].psn(), QStringLiteral("Acetone\r\nUN1090"));
        QCOMPARE(bench.output.prints[11].psn(), QStringLiteral("Acetone\r\nUN1090"));
        for (const test::KeptPrint& print : bench.output.prints)
            QCOMPARE(print.copies, 1);
        // The PSN labels show their line's hazard label as in the automatic
        // runs; the overpack label those of everything inside, each once.
        QStringList pictures;
        for (std::size_t i = 0; i < 4; ++i)
            pictures << bench.output.prints[i].hazard();
        // The overpack label joins the distinct hazard labels of its contents with spaces: "3"
        // once, though two lines carry it, then "6.1". The address label shows none.
        QCOMPARE(pictures, (QStringList{"3 6.1", "", "3", "6.1"}));
    }

    void labelSetPackages()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        // The first two lines go in one package with a count of 2. The third line has a count of 1
        // and no package.
        std::vector<LabelItem> items{labelItem(QStringLiteral("Paint"), 2, true, 4),
                                     labelItem(QStringLiteral("Dry ice"), 2, true, 4),
                                     labelItem(QStringLiteral("Acetone"), 1)};
        items[0].hazardLabel = QStringLiteral("3");
        items[1].hazardLabel = QStringLiteral("9");
        LabelSetSwitches packages;
        packages.packageAddressLabels = packages.packagePsnLabels = true;
        PrintLabelSet(bench.env, kShipper, kConsignee, packages, false, items);
        QStringList kinds;
        for (const test::KeptPrint& print : bench.output.prints)
            kinds << (print.templateFile == kAddress4Inch ? QStringLiteral("address") : print.psn() + " " + print.hazard());
        // Each of the two copies of the package gets an address label and the PSN label of each of
        // its lines with that line's picture. The unpackaged line then gets its own address label
        // and PSN label, whose empty hazard leaves a trailing space here.
        QCOMPARE(kinds, (QStringList{"address", "Paint 3", "Dry ice 9", "address", "Paint 3", "Dry ice 9", "address",
                                     "Acetone "}));

        bench.output.prints.clear();
        // With no switches and the last argument set, 5 labels print. The fifth, for Acetone, goes
        // on the 7-inch composite label.
        PrintLabelSet(bench.env, kShipper, kConsignee, {}, true, items);
        QCOMPARE(bench.output.prints.size(), std::size_t(5));
        QCOMPARE(bench.output.prints[4].templateFile, kComposite7Inch);
        QCOMPARE(bench.output.prints[4].psn(), QStringLiteral("Acetone"));
    }

    void singleLabels_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("printed");
        QTest::addColumn<QString>("picture");
        // A combined single label prints its 2 copies as two prints on the 7-inch composite
        // template, each beside the hazard label given.
        QTest::newRow("combined, beside its hazard label") << int(SingleLabelKind::Combined) << 2 << kComposite7Inch << 2 << "3";
        // A copy count of 0 still prints one label, and the address label carries no hazard label.
        QTest::newRow("address, no copies counts one") << int(SingleLabelKind::Address) << 0 << kAddress4Inch << 1 << QString();
        QTest::newRow("PSN beside its hazard label") << int(SingleLabelKind::Psn) << 1 << kPsn4Inch << 1 << "3";
        // A negative copy count still gives a single print. The overpack text goes on the 4-inch
        // PSN template with the hazard label passed in.
        QTest::newRow("overpack on the PSN label, with the pictures given") << int(SingleLabelKind::Overpack) << -3
                                                                           << kPsn4Inch << 1 << "3";
    }

    void singleLabels()
    {
        QFETCH(int, kind);
        QFETCH(int, copies);
        QFETCH(QString, file);
        QFETCH(int, printed);
        QFETCH(QString, picture);
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        const LabelRunReport report = PrintSingleLabel(bench.env, kShipper, kConsignee, copies, SingleLabelKind(kind),
                                                       QStringLiteral("X#13#10Y"), QStringLiteral("3"));
        QCOMPARE(int(bench.output.prints.size()), printed);
        for (const test::KeptPrint& print : bench.output.prints)
            QCOMPARE(print.hazard(), picture);
        QCOMPARE(report.printed.at(0).hazardLabel, picture);
        QCOMPARE(bench.output.prints[0].templateFile, file);
        // Every single label carries the dialog's fixed job text rather than a template name and
        // copy count.
        QCOMPARE(bench.output.prints[0].jobText, QStringLiteral("Printing..."));
        if (SingleLabelKind(kind) != SingleLabelKind::Address)
            QCOMPARE(bench.output.prints[0].psn(), QStringLiteral("X\r\nY"));
        else
            QCOMPARE(bench.output.prints[0].texts.count("PSN"), std::size_t(0));
    }

    void singleLabelMissingTemplate()
    {
        QTemporaryDir empty;
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter, empty.path());
        const LabelRunReport report = PrintSingleLabel(bench.env, kShipper, kConsignee, 1, SingleLabelKind::Psn, "X");
        QVERIFY(!report.completed);
        // The dialog's wording for a missing template differs from the automatic runs' "Unable to
        // locate file:". It still names the absolute path of the 4-inch PSN template.
        QVERIFY(prompter.last().text.startsWith(QStringLiteral("Unable to print labels, because the following file is missing: ")
                                                + QDir(empty.path()).absolutePath() + "/" + kPsn4Inch));
        // The dialog shows the failure's own text, not the automatic runs' one.
        bench.env.templateFolder = test::shippedLabelFolder();
        // After the templates are restored, failing the very first job shows the printer's failure
        // text at the start of the message, without the runs' not-printed heading.
        bench.output.failAt = 0;
        PrintSingleLabel(bench.env, kShipper, kConsignee, 1, SingleLabelKind::Psn, "X");
        QVERIFY(prompter.last().text.startsWith(QStringLiteral("paper end")));
    }
};

VANTREL_TEST(TestLabelRuns)
#include "tst_label_runs.moc"
