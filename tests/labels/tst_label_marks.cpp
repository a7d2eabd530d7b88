// What a package label carries besides its text: the hazard label of the
// line's class with its division letter, the subsidiary labels beside it and
// the marks the line's data calls for, on every kind of label; the black and
// white rendering for a monochrome printer; the counts and texts of the runs.

#include "label_fixture.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include "core/declaration/label_content.h"
#include "core/labels/label_text.h"
#include "core/ocean/ocean_labels.h"
#include "label_output/label_page.h"
#include "label_output/label_picture_cache.h"

#include <QSet>
#include <QTest>

#include <cmath>

using namespace vantrel;
using namespace vantrel::labels;
using namespace vantrel::declaration;
using test::labelItem;

namespace {

LabelTemplate shippedLabel(const QString& file)
{
    return *loadLabelTemplate(test::shippedLabelFolder() + QLatin1Char('/') + file);
}

QRect dotsOfCell(const QRectF& mm)
{
    const double k = kLabelDpi / 25.4;
    return QRect(qRound(mm.x() * k), qRound(mm.y() * k), qRound(mm.width() * k), qRound(mm.height() * k));
}

// The cells the pictures of a template's picture field print in (dots).
std::vector<QRect> pictureCells(const LabelTemplate& label, int count)
{
    const LabelBox& box = label.pictures.at(0).box;
    std::vector<QRect> cells;
    for (const QRectF& cell : PictureCells(QRectF(box.x, box.y, box.width, box.height), count))
        cells.push_back(dotsOfCell(cell));
    return cells;
}

// The share of an area's pixels that are strongly coloured (not grey).
double colouredShare(const QImage& image, const QRect& area)
{
    int coloured = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            coloured += std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 80;
        }
    return double(coloured) / std::max(1, area.width() * area.height());
}

double darkShare(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return double(dark) / std::max(1, area.width() * area.height());
}

LabelPrint psnPrint(const LabelTemplate& label, const QString& text, const QString& codes)
{
    LabelPrint print;
    print.label = &label;
    print.texts[QStringLiteral("PSN")] = text;
    print.pictures[kHazardPictureField] = codes;
    return print;
}

} // namespace

class TestLabelMarks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codesOfLine_data()
    {
        QTest::addColumn<int>("transport");
        QTest::addColumn<QString>("dgClass");
        QTest::addColumn<QString>("subrisk");
        QTest::addColumn<QString>("un");
        QTest::addColumn<QString>("flags");   // c: cargo aircraft only, l: limited quantity, o: liquid in inners, m: marine pollutant
        QTest::addColumn<QString>("pi");
        QTest::addColumn<QString>("codes");
        const int air = int(LabelTransport::Air), ocean = int(LabelTransport::Ocean), road = int(LabelTransport::Road);
        QTest::newRow("a class alone") << air << "3" << "" << "UN1090" << "" << "" << "3";
        QTest::newRow("subsidiary in the class text") << road << "3 (8)" << "" << "UN2924" << "" << "" << "3 8";
        QTest::newRow("subsidiaries in their column, repeats once") << air << "6.1" << "3, 8, 3" << "UN2920" << "" << "" << "6.1 3 8";
        QTest::newRow("division with its compatibility group") << air << "1.4S" << "" << "UN0012" << "" << "" << "1.4S";
        QTest::newRow("UN3373 takes its mark, not the 6.2 label") << air << "6.2" << "" << "UN3373" << "" << "" << "un3373";
        QTest::newRow("lithium ion batteries: 9A") << air << "9" << "" << "UN3480" << "" << "965 IA" << "9A";
        QTest::newRow("section IB: 9A and the battery mark") << air << "9" << "" << "UN3480" << "" << "965 IB" << "9A lithium-battery-mark";
        QTest::newRow("in equipment, section II") << air << "9" << "" << "UN3481" << "" << "967 II" << "9A lithium-battery-mark";
        QTest::newRow("lithium metal by road: 9A, no section") << road << "9" << "" << "UN3090" << "" << "" << "9A";
        QTest::newRow("another class 9 stays 9") << air << "9" << "" << "UN3082" << "" << "" << "9";
        QTest::newRow("cargo aircraft only") << air << "3" << "" << "UN1993" << "c" << "" << "3 cargo-aircraft-only";
        QTest::newRow("air limited quantity: labels and the Y mark") << air << "3" << "8" << "UN2924" << "l" << "" << "3 8 limited-quantity-air";
        QTest::newRow("sea limited quantity: the mark alone") << ocean << "3" << "8" << "UN2924" << "l" << "" << "limited-quantity";
        QTest::newRow("liquid in inner packagings") << air << "3" << "" << "UN1263" << "o" << "" << "3 orientation-arrows";
        QTest::newRow("marine pollutant") << ocean << "9" << "" << "UN3082" << "m" << "" << "9 marine-pollutant";
        QTest::newRow("all of them in order") << air << "3" << "8" << "UN2924" << "clo" << "" << "3 8 cargo-aircraft-only limited-quantity-air orientation-arrows";
        QTest::newRow("no class, no pictures") << air << "" << "8" << "UN0000" << "c" << "" << "";
    }

    void codesOfLine()
    {
        QFETCH(int, transport);
        QFETCH(QString, dgClass);
        QFETCH(QString, subrisk);
        QFETCH(QString, un);
        QFETCH(QString, flags);
        QFETCH(QString, pi);
        QFETCH(QString, codes);
        LineLabelFacts facts;
        facts.transport = LabelTransport(transport);
        facts.dgClass = dgClass;
        facts.subrisk = subrisk;
        facts.unNumber = un;
        facts.cargoAircraftOnly = flags.contains('c');
        facts.limitedQuantity = flags.contains('l');
        facts.liquidInCombinationPackaging = flags.contains('o');
        facts.marinePollutant = flags.contains('m');
        facts.packingInstruction = pi;
        QCOMPARE(LabelCodesOfLine(facts), codes);
    }

    // Every picture the rule can ask for is shipped: a code without a file
    // would silently print the label without it.
    void everyCodeHasAPicture()
    {
        const LabelPictures pictures(test::shippedPictures());
        const QStringList codes{kCargoAircraftOnlyCode, kLimitedQuantityCode, kLimitedQuantityAirCode,
                                kOrientationArrowsCode, kLithiumBatteryMarkCode, kMarinePollutantCode,
                                kUn3373Code, kLithiumBatteryLabelCode, QStringLiteral("1.4S"), QStringLiteral("1.1D"),
                                QStringLiteral("1.6N")};
        for (const QString& code : codes)
            QVERIFY2(!pictures.fileOf(code).isEmpty(), qPrintable(code));
    }

    // 1.4S shows S where the shared 1.4 picture has its "*"; another group
    // another letter; the plain division keeps the picture as it is.
    void divisionLetterReplacesTheStar()
    {
        const LabelTemplate label = shippedLabel(kPsn4Inch);
        const LabelPictures pictures(test::shippedPictures());
        const QRect cell = pictureCells(label, 1).front();
        const QRect star(cell.left() + int(cell.width() * 0.42), cell.top() + int(cell.height() * 0.67),
                         int(cell.width() * 0.16), int(cell.height() * 0.11));
        LabelPictureCache cache(pictures);
        const QImage plain = PaintLabel(psnPrint(label, "Cartridges", "1.4"), cache);
        const QImage s = PaintLabel(psnPrint(label, "Cartridges", "1.4S"), cache);
        const QImage b = PaintLabel(psnPrint(label, "Cartridges", "1.4B"), cache);
        QVERIFY(plain.copy(star) != s.copy(star));
        QVERIFY(s.copy(star) != b.copy(star));
        // Outside the star the pictures are the same.
        const QRect number(cell.left() + int(cell.width() * 0.3), cell.top() + int(cell.height() * 0.2),
                           int(cell.width() * 0.4), int(cell.height() * 0.3));
        QCOMPARE(plain.copy(number), s.copy(number));
        // The letter is black on the label's orange ground, about as large as the division's digits.
        QVERIFY2(darkShare(s, star) > 0.08, qPrintable(QString::number(darkShare(s, star))));
    }

    // "3 (8)": the class 3 label and the class 8 label beside it, each in a
    // cell of its own, in every label kind that shows pictures.
    void subsidiaryBesideThePrimary_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("4-inch shipping name") << kPsn4Inch;
        QTest::newRow("7-inch shipping name") << kOverpack7Inch;
        QTest::newRow("7-inch combined") << kComposite7Inch;
        QTest::newRow("4-inch overpack") << kOverpack4Inch;
    }

    void subsidiaryBesideThePrimary()
    {
        QFETCH(QString, file);
        const LabelTemplate label = shippedLabel(file);
        QCOMPARE(label.pictureIndex(kHazardPictureField), 0);
        const QImage image = RenderLabel(psnPrint(label, "Hydrazine, aqueous solution#13#10UN2030", "3 8"),
                                         LabelPictures(test::shippedPictures()))
                                 .convertToFormat(QImage::Format_RGB32);
        const std::vector<QRect> cells = pictureCells(label, 2);
        // Class 3: a red ground; class 8: black and white, its lower half black.
        QVERIFY2(colouredShare(image, cells[0]) > 0.3, qPrintable(QString::number(colouredShare(image, cells[0]))));
        QVERIFY(colouredShare(image, cells[1]) < 0.01);
        QVERIFY(darkShare(image, cells[1]) > 0.2);
        const QRect shared = cells[0].intersected(cells[1]);
        QVERIFY(shared.isEmpty() || shared.width() <= 1 || shared.height() <= 1);
    }

    void pictureCellsFillTheBox_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("side");
        QTest::addColumn<int>("columns");
        // A box 40 wide and 60 high.
        QTest::newRow("one: as wide as the box") << 1 << 40.0 << 1;
        QTest::newRow("two: one above the other") << 2 << 30.0 << 1;
        QTest::newRow("three: two columns") << 3 << 20.0 << 2;
        QTest::newRow("five: two columns, three rows") << 5 << 20.0 << 2;
    }

    void pictureCellsFillTheBox()
    {
        QFETCH(int, count);
        QFETCH(double, side);
        QFETCH(int, columns);
        const QRectF box(10, 5, 40, 60);
        const std::vector<QRectF> cells = PictureCells(box, count);
        QCOMPARE(int(cells.size()), count);
        QSet<double> lefts;
        for (const QRectF& cell : cells) {
            QCOMPARE(cell.width(), side);
            QVERIFY(box.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(cell));
            lefts.insert(cell.left());
        }
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (std::size_t j = i + 1; j < cells.size(); ++j)
                QVERIFY(!cells[i].intersected(cells[j]).isValid() || cells[i].intersected(cells[j]).isEmpty());
        // The last row is centred: a lone picture below two stands in the middle.
        if (count == 3 || count == 5)
            QCOMPARE(cells.back().center().x(), box.center().x());
        else
            QCOMPARE(int(lefts.size()), columns);
        QVERIFY(PictureCells(box, 0).empty());
    }

    // The monochrome tape: no grey anywhere; the red diamond of class 3 is
    // white with its black flame, number and edge, not a grey hatch; the
    // black of the picture and the text stay black.
    void monochromeKeepsSymbolsBlackAndGroundsWhite()
    {
        const LabelTemplate label = shippedLabel(kPsn4Inch);
        const LabelPictures pictures(test::shippedPictures());
        const LabelPrint print = psnPrint(label, "Gasoline#13#10UN1203     #13#10QTY: 5 L", "3");
        const QImage colour = RenderLabel(print, pictures).convertToFormat(QImage::Format_RGB32);
        const QImage mono = RenderMonochromeLabel(print, pictures);
        QCOMPARE(mono.format(), QImage::Format_Mono);
        QCOMPARE(mono.size(), colour.size());
        const QImage monoRgb = mono.convertToFormat(QImage::Format_RGB32);
        const QRect cell = pictureCells(label, 1).front();
        int red = 0, redTurnedBlack = 0, black = 0, blackKept = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QRgb c = colour.pixel(x, y);
                const bool inkMono = qGray(monoRgb.pixel(x, y)) < 128;
                if (qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80) {
                    ++red;
                    redTurnedBlack += inkMono;
                }
                if (std::max({qRed(c), qGreen(c), qBlue(c)}) < 60) {
                    ++black;
                    blackKept += inkMono;
                }
            }
        QVERIFY(red > cell.width() * cell.height() / 5);
        // The ground is white: only the edge line crosses it.
        QVERIFY2(redTurnedBlack < red / 10, qPrintable(QStringLiteral("%1 of %2").arg(redTurnedBlack).arg(red)));
        QVERIFY(black > 1000);
        QCOMPARE(blackKept, black);
        // The diamond keeps its edge: the leftmost column of the picture has black.
        const QRect leftEdge(cell.left(), cell.top(), cell.width() / 20, cell.height());
        QVERIFY(darkShare(monoRgb, leftEdge) > 0.01);
        // The text stays: its rows are black in both.
        const LabelBox textBox = label.textBox(label.fields.at(0), true);
        const QRect text = dotsOfCell(QRectF(textBox.x, textBox.y, textBox.width, textBox.height));
        QVERIFY(std::abs(darkShare(monoRgb, text) - darkShare(colour, text)) < 0.02);
    }

    // --- Counts ---------------------------------------------------------------------------------------

    // A run that does not know how many packages a line has prints nothing
    // and says which lines; with a count of its own it prints.
    void noCountRefusesTheRun_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("separate") << int(LabelRunKind::Separate);
        QTest::newRow("combined") << int(LabelRunKind::Combined);
    }

    void noCountRefusesTheRun()
    {
        QFETCH(int, kind);
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        const std::vector<LabelItem> items{labelItem("Acetone#13#10UN1090", 2), labelItem("Toluene#13#10UN1294", 0)};
        const LabelRunReport report = PrintLabelRun(bench.env, "Shipper", "Consignee", 0, LabelRunKind(kind), items);
        QVERIFY(!report.completed);
        QCOMPARE(report.stop, LabelRunStop::Refused);
        QVERIFY(bench.output.prints.empty());
        QVERIFY2(prompter.last().text.startsWith(kNoPackageCount), qPrintable(prompter.last().text));
        QVERIFY(prompter.last().text.contains("Toluene"));
        QVERIFY(!prompter.last().text.contains("Acetone"));
        QCOMPARE(prompter.last().kind, MessageKind::Error);

        const LabelRunReport fixed = PrintLabelRun(bench.env, "Shipper", "Consignee", 3, LabelRunKind(kind), items);
        QVERIFY(fixed.completed);
        QVERIFY(bench.output.jobs().last().endsWith(",3"));
    }

    void oceanCountFromThePackagesTyped_data()
    {
        QTest::addColumn<QVariant>("outers");
        QTest::addColumn<QString>("packing");
        QTest::addColumn<int>("count");
        QTest::newRow("the packing page's number") << QVariant(4) << "2 Boxes" << 4;
        QTest::newRow("packages typed") << QVariant() << "3 Steel drums" << 3;
        QTest::newRow("packages x quantity") << QVariant() << "2 x 200 L drums" << 2;
        QTest::newRow("a number of outers of 0 is none") << QVariant(0) << "5 Jerricans (3H1)" << 5;
        QTest::newRow("a quantity is not packages") << QVariant() << "2 L" << 0;
        QTest::newRow("kilograms") << QVariant() << "25 kg." << 0;
        QTest::newRow("nothing typed") << QVariant() << "" << 0;
        QTest::newRow("words only") << QVariant() << "Steel drum" << 0;
    }

    void oceanCountFromThePackagesTyped()
    {
        QFETCH(QVariant, outers);
        QFETCH(QString, packing);
        QFETCH(int, count);
        QCOMPARE(ocean::OceanLabelCount(outers, packing), count);
    }

    // ",0" prints once; an overpack mark's address label counts its overpack.
    void overpackAddressLabelsCountTheirOverpacks()
    {
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        std::vector<LabelItem> items;
        for (int mark = 1; mark <= 2; ++mark) {
            LabelItem header = labelItem(OverpackMarkText(QStringLiteral("No.%1").arg(mark), "5 L"), 1);
            header.props.SetIsOverpackHeader(true);
            header.hazardLabel = QStringLiteral("3 8");
            items.push_back(header);
            LabelItem line = labelItem("Paint#13#10UN1263#13#10", 1);
            line.hazardLabel = QStringLiteral("3");
            items.push_back(line);
        }
        const LabelRunReport report = PrintLabelRun(bench.env, "Shipper", "Consignee", 0, LabelRunKind::SmallOverpack, items);
        QVERIFY(report.completed);
        QCOMPARE(bench.output.jobs(), (QStringList{"4\" Shipping Label,1", "4\" Overpack Label, 1", "4\" Overpack Label, 1",
                                                   "4\" Shipping Label,1", "4\" Overpack Label, 1", "4\" Overpack Label, 1"}));
        // Two overpacks, two address labels; each overpack label shows what is inside.
        QCOMPARE(report.labelCount(), 6);
        QCOMPARE(bench.output.prints[1].psn(), QStringLiteral("OVERPACK No. 1\r\nQTY. 5 L"));
        QCOMPARE(bench.output.prints[1].hazard(), QStringLiteral("3 8"));
        QCOMPARE(bench.output.prints[2].hazard(), QStringLiteral("3"));
        // A fixed count is the count of each mark's address label.
        bench.output.prints.clear();
        PrintLabelRun(bench.env, "Shipper", "Consignee", 2, LabelRunKind::LargeOverpack, items);
        QCOMPARE(bench.output.jobs().first(), QStringLiteral("7\" Shipping Label,2"));
        QCOMPARE(bench.output.prints.front().hazard(), QStringLiteral("3 8"));
    }

    // --- Fit and texts ----------------------------------------------------------------------------------

    // The 4/7-inch choice measures the label's whole text on the field's
    // whole width: a long single word beside a picture stays on 4 inches
    // (printed smaller there), a text too long for 94 mm takes 7.
    void fitMeasuresTheWholeWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file");
        QTest::newRow("Trichloroethylene") << "Trichloroethylene#13#10UN1710     #13#10QTY: 1 L" << kPsn4Inch;
        QTest::newRow("ten lines") << QStringLiteral("Trichloroethylene#13#10").repeated(10) << kOverpack7Inch;
    }

    void fitMeasuresTheWholeWidth()
    {
        QFETCH(QString, text);
        QFETCH(QString, file);
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        LabelItem item = labelItem(text, 1);
        item.hazardLabel = QStringLiteral("6.1");
        QVERIFY(PrintLabelRun(bench.env, {}, {}, 0, LabelRunKind::Separate, {item}).completed);
        QCOMPARE(bench.output.prints.at(0).templateFile, file);
    }

    void labelQuantity_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("cap");
        QTest::addColumn<QString>("text");
        QTest::newRow("thirds of a kilogram") << 5.0 / 3 << 5 << "1.67";
        QTest::newRow("whole") << 20.0 << 5 << "20";
        QTest::newRow("a half") << 2.5 << 5 << "2.5";
        QTest::newRow("large, thousands grouped") << 1234.5678 << 5 << "1,234.57";
        QTest::newRow("below one: three digits") << 0.123456 << 5 << "0.123";
        QTest::newRow("small") << 0.0052 << 5 << "0.0052";
        QTest::newRow("the declaration's rounding caps it") << 0.0052 << 2 << "0.01";
        QTest::newRow("no decimals wanted") << 1.66667 << 0 << "2";
        QTest::newRow("zero") << 0.0 << 5 << "0";
    }

    void labelQuantity()
    {
        QFETCH(double, value);
        QFETCH(int, cap);
        QFETCH(QString, text);
        QCOMPARE(LabelQuantity(value, cap), text);
    }

    void keepTogether_data()
    {
        const QString nb(QChar(0x00a0));
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("packing group") << "ACETONE  Class 3  PG II" << "ACETONE  Class" + nb + "3  PG" + nb + "II";
        QTest::newRow("class and subsidiary") << "Class 5.1 (8)" << "Class" + nb + "5.1" + nb + "(8)";
        QTest::newRow("temperature") << "Control temperature -18 °C" << "Control temperature -18" + nb + "°C";
        QTest::newRow("temperature, blank in the unit") << "flash point 23 ° C" << "flash point 23" + nb + "°C";
        QTest::newRow("UN number and quantity") << "UN 1090 QTY: 4 x 5 L" << "UN" + nb + "1090 QTY: 4 x" + nb + "5" + nb + "L";
        QTest::newRow("words stay breakable") << "PAINT RELATED MATERIAL" << "PAINT RELATED MATERIAL";
        QTest::newRow("PG in a word is not a packing group") << "UPG IIX" << "UPG IIX";
    }

    void keepTogether()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(KeepTogether(text), kept);
    }

    // "PG II" never breaks on the label: on a width that holds "PG" but not
    // "PG II", the renderer finds no place to break (it would have to break
    // a word), where a plain blank would give two lines.
    void packingGroupDoesNotBreakOnTheLabel()
    {
        RenderTextMeasurer measurer;
        const QString font = QStringLiteral("DejaVu Sans");
        double width = 5;
        while (std::isinf(measurer.textHeightMm(QStringLiteral("PG"), font, 12, true, width)))
            width += 0.2;
        width += 0.4;
        QVERIFY(std::isfinite(measurer.textHeightMm(QStringLiteral("PG X"), font, 12, true, width)));
        QVERIFY(std::isinf(measurer.textHeightMm(QStringLiteral("PG II"), font, 12, true, width)));
        QVERIFY(std::isinf(measurer.textHeightMm(QStringLiteral("5 °C"), font, 12, true, 3)));
    }

    void overpackMarkSpelling_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("text");
        QTest::newRow("No.5") << "No.5" << "OVERPACK No. 5#13#10QTY. 3 L";
        QTest::newRow("No. 5") << "No. 5" << "OVERPACK No. 5#13#10QTY. 3 L";
        QTest::newRow("another prefix") << "OP-5" << "OVERPACK OP-5#13#10QTY. 3 L";
    }

    void overpackMarkSpelling()
    {
        QFETCH(QString, mark);
        QFETCH(QString, text);
        QCOMPARE(OverpackMarkText(mark, "3 L"), text);
        QVERIFY(LabelFieldText(text).startsWith(OverpackNumberText(5, "3 L").left(13)) || !mark.startsWith("No"));
    }

    // --- Scripts ----------------------------------------------------------------------------------------

    // A Japanese consignee prints (a CJK font is installed with the
    // program); a character no font has is named in a warning, the labels
    // still print.
    void charactersWithoutAFontAreReported()
    {
        if (!CharacterCovered(QStringLiteral("東")))
            QSKIP("no CJK font installed (fonts-noto-cjk)");
        test::ScriptedPrompter prompter;
        test::LabelBench bench(prompter);
        const LabelRunReport japanese = PrintLabelRun(bench.env, "Shipper", QStringLiteral("株式会社東京化学\r\n東京都港区"), 1,
                                                      LabelRunKind::Separate, {labelItem("Acetone", 1)});
        QVERIFY(japanese.completed);
        QVERIFY(japanese.uncovered.isEmpty());
        QVERIFY(prompter.texts().isEmpty());

        const QString unknown = QString::fromUcs4(U"\U0001F9EA");   // no font of the build machine has it
        if (CharacterCovered(unknown))
            QSKIP("this machine has a font for U+1F9EA");
        const LabelRunReport report = PrintLabelRun(bench.env, "Shipper", QStringLiteral("Lab ") + unknown, 1,
                                                    LabelRunKind::Separate, {labelItem("Acetone", 1)});
        QVERIFY(report.completed);
        QCOMPARE(bench.output.prints.size(), std::size_t(4));
        QCOMPARE(report.uncovered, unknown);
        QCOMPARE(prompter.last().kind, MessageKind::Warning);
        QVERIFY2(prompter.last().text.startsWith(kUncoveredCharacters), qPrintable(prompter.last().text));
        QVERIFY2(prompter.last().text.contains("U+1F9EA"), qPrintable(prompter.last().text));
    }

    // --- The page a queue prints ------------------------------------------------------------------------

    void pageOfAQueue_data()
    {
        QTest::addColumn<double>("endMargin");
        QTest::addColumn<double>("maxLength");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("note");
        QTest::newRow("no margins: the label's own page") << 0.0 << 0.0 << 101.6 << 0.0 << 1.0 << false;
        QTest::newRow("the QL-550's 8.4 pt") << 2.96 << 35277.0 << 101.6 + 2 * 3.46 << 3.46 << 1.0 << false;
        QTest::newRow("no custom sizes: scaled, with a note") << 2.96 << 0.0 << 101.6 << 3.46 << (101.6 - 6.92) / 101.6 << true;
        QTest::newRow("too long for the queue: scaled") << 2.96 << 105.0 << 101.6 << 3.46 << (101.6 - 6.92) / 101.6 << true;
    }

    void pageOfAQueue()
    {
        QFETCH(double, endMargin);
        QFETCH(double, maxLength);
        QFETCH(double, length);
        QFETCH(double, offset);
        QFETCH(double, scale);
        QFETCH(bool, note);
        const LabelPage page = PlanLabelPage(62, 101.6, {endMargin, 1.52, maxLength}, QStringLiteral("QL550"));
        QCOMPARE(page.widthMm, 62.0);
        QVERIFY(qAbs(page.lengthMm - length) < 1e-9);
        QVERIFY(qAbs(page.offsetMm - offset) < 1e-9);
        QVERIFY(qAbs(page.scale - scale) < 1e-9);
        QCOMPARE(!page.note.isEmpty(), note);
        // The whole label lies within what the queue prints.
        QVERIFY(page.offsetMm >= endMargin || endMargin == 0);
        QVERIFY(page.offsetMm + 101.6 * page.scale <= page.lengthMm - endMargin + 1e-9 || endMargin == 0);
        if (note)
            QVERIFY2(page.note.contains("\"QL550\"") && page.note.contains("93 %"), qPrintable(page.note));
    }
};

VANTREL_TEST(TestLabelMarks)
#include "tst_label_marks.moc"
