// Sheet labels: the five layouts and their user settings, where the labels of
// a run land on which sheet, the sheet label window's rules, and the PDF of a run.

#include "label_fixture.h"
#include "label_word_boxes.h"
#include "test_fixture.h"
#include "test_registry.h"

#include "core/data/settings.h"
#include "core/labels/sheet_layout.h"
#include "core/labels/sheet_run.h"
#include "label_output/sheet_painter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::labels;

namespace {

// The labels on each sheet of a run.
QList<int> labelsPerSheet(const std::vector<SheetPlace>& places)
{
    // Grows the list on demand so that a place's zero-based sheet index always has a counter, and
    // any sheet before it without labels stays at 0. For example, places on sheets 0, 0 and 1 give
    // {2, 1}. No places give an empty list, which the "no labels" row expects.
    QList<int> sheets;
    for (const SheetPlace& place : places) {
        while (sheets.size() <= place.sheet)
            sheets << 0;
        ++sheets[place.sheet];
    }
    return sheets;
}

// The rows from the first to the last that hold ink.
int inkHeight(const QImage& image)
{
    // -1 means no ink row has been seen yet. top is set once, at the first dark row, and bottom
    // moves on to every later dark row, so the result also spans blank gaps between lines. For
    // example, ink on rows 10 to 12 and on row 30 gives 30 - 10 + 1 = 21. An image with no dark
    // pixel gives 0.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                // One dark pixel is enough to mark the row, so the rest of that row is skipped.
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The bands of rows with ink (the lines of a text) in the image's columns up to `width`.
int inkBandsAcross(const QImage& image, int width)
{
    // Counts rising edges. A band begins on each inked row whose row above had no ink, so adjacent
    // inked rows form one band. For example, ink on rows 5 to 9 and 15 to 19 gives 2.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        // The limit is clamped with std::min, so a width larger than the image only reads the
        // image's own columns.
        for (int x = 0; x < std::min(width, image.width()) && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

// The pixels with ink outside a rectangle.
int inkOutside(const QImage& image, const QRect& inside)
{
    // A pixel is ink when its gray level is below 128. With an empty QRect, contains() is false
    // for every pixel, so every dark pixel counts. fontSizeScalesThePaintedText uses this to
    // measure all the ink of a label.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && qGray(image.pixel(x, y)) < 128)
                ++count;
    return count;
}

// Wraps test::labelItem(text, 1) and sets the item's hazard label codes. Called without a hazard,
// the codes stay empty.
declaration::LabelItem item(const QString& text, const QString& hazard = {})
{
    declaration::LabelItem one = test::labelItem(text, 1);
    one.hazardLabel = hazard;
    return one;
}

} // namespace

// Qt Test class. Each private slot is a test function, and a slot named X_data supplies the rows
// for X, which reads them back with QFETCH by column name.
class TestSheetLabels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a layout index and what it should produce: labels per sheet, columns,
    // orientation, label size in inches (later multiplied by 72 for PDF points) and the PSN-only
    // font size.
    void layouts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("perSheet");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("psnOnlyFont");
        QTest::newRow("0 two portrait") << 0 << 2 << 1 << false << 8.5 << 5.5 << 48;
        QTest::newRow("1 two landscape") << 1 << 2 << 1 << true << 11.0 << 4.25 << 48;
        QTest::newRow("2 four landscape") << 2 << 4 << 2 << true << 5.5 << 4.25 << 36;
        QTest::newRow("3 six portrait") << 3 << 6 << 2 << false << 4.25 << 3.67 << 30;
        QTest::newRow("4 ten portrait") << 4 << 10 << 2 << false << 4.25 << 2.2 << 14;
        // Index 7 is none of the five layouts, and the test expects it to fall back to the
        // ten-label layout of index 4.
        QTest::newRow("unknown index: ten") << 7 << 10 << 2 << false << 4.25 << 2.2 << 14;
    }

    void layouts()
    {
        QFETCH(int, index);
        QFETCH(int, perSheet);
        QFETCH(int, columns);
        QFETCH(bool, landscape);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, psnOnlyFont);
        const SheetLayout layout = defaultSheetLayout(index);
        QCOMPARE(layout.labelsPerSheet(), perSheet);
        QCOMPARE(layout.columns(), columns);
        QCOMPARE(layout.landscape(), landscape);
        QCOMPARE(layout.labelWidth, width);
        QCOMPARE(layout.labelHeight, height);
        QCOMPARE(layout.psnOnlyFont, psnOnlyFont);
        // The labels fill the page's width side by side.
        QCOMPARE(layout.labelRect(perSheet - 1).right(), layout.pageWidth());
        // The list of layout names must have exactly one entry per layout.
        QCOMPARE(sheetLayoutNames().size(), kSheetLayoutCount);
    }

    void positionsOnTheSheet()
    {
        // Layout 4 is two columns of 4.25 by 2.2 labels, so label 3 is in row 1, column 1, and
        // starts at (4.25, 2.2).
        const SheetLayout layout = defaultSheetLayout(4);
        // Left to right, then down.
        QCOMPARE(layout.labelRect(0), QRectF(0, 0, 4.25, 2.2));
        QCOMPARE(layout.labelRect(3), QRectF(4.25, 2.2, 4.25, 2.2));
        // The print area is the label rectangle less its borders. Here 4.25..8.5 becomes 4.5..8.25
        // (0.25 each side), and 2.2..4.4 becomes 2.3..4.3 (0.1 top and bottom).
        QCOMPARE(layout.printArea(3), QRectF(4.5, 2.3, 3.75, 2.0));
        const SheetLayout six = defaultSheetLayout(3);
        // With two columns, label 2 opens the second row, one label height below a 0.125 top
        // margin. Unlike layout 4, this layout does not start at the page's top edge.
        QCOMPARE(six.labelRect(2).top(), 0.125 + 3.67);
    }

    void storedLayouts()
    {
        test::TestInstallation installation;
        // With nothing stored, reading gives exactly the default layout.
        const data::Settings settings(installation.customer(), 1);
        QCOMPARE(readSheetLayout(settings, 2), defaultSheetLayout(2));
        SheetLayout changed = defaultSheetLayout(2);
        changed.labelWidth = 5.25;
        changed.borderBottom = 0.2;
        changed.combinedPsnFont = 20;
        changed.psnOnlyFont = 40;
        writeSheetLayout(settings, changed);
        QCOMPARE(readSheetLayout(settings, 2), changed);
        // Each value is stored as text under a user key that ends with the layout index, so layout
        // 2's width is "Label Size Width2" with the value "5.25".
        QCOMPARE(settings.GetUserString(QStringLiteral("Label Size Width2")), QStringLiteral("5.25"));
        QCOMPARE(settings.GetUserString(QStringLiteral("Label PSN Only Font Size2")), QStringLiteral("40"));
        // Another layout keeps its own values.
        QCOMPARE(readSheetLayout(settings, 4), defaultSheetLayout(4));
        // Stored texts that are no number read as the defaults.
        settings.SetUserString(QStringLiteral("Label Size Width4"), QStringLiteral("wide"));
        // The test expects a fractional font size such as "1.5", and a negative border such as
        // "-1", to be read as their defaults, just like the text "wide".
        settings.SetUserString(QStringLiteral("Label Combined PSN Font Size4"), QStringLiteral("1.5"));
        settings.SetUserString(QStringLiteral("Label Border Top4"), QStringLiteral("-1"));
        QCOMPARE(readSheetLayout(settings, 4), defaultSheetLayout(4));
    }

    void fontSizeCells_data()
    {
        // fontSizeFromCell drops commas ("1,2" becomes 12) and trims blanks. An empty cell, a
        // text, zero, a negative number or a decimal all give 10.
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("size");
        QTest::newRow("comma removed") << "1,2" << 12;
        QTest::newRow("not a number") << "abc" << 10;
        QTest::newRow("blanks") << " 9 " << 9;
        QTest::newRow("empty") << "" << 10;
        QTest::newRow("zero") << "0" << 10;
        QTest::newRow("negative") << "-3" << 10;
        QTest::newRow("decimal point") << "10.5" << 10;
    }

    void fontSizeCells()
    {
        QFETCH(QString, cell);
        QFETCH(int, size);
        QCOMPARE(fontSizeFromCell(cell), size);
    }

    void sheetsUsed_data()
    {
        // Columns are: the label count, labels per sheet, the one-based start position on the
        // first sheet, the caption, and the labels on each sheet.
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("perSheet");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("sheets");
        QTest::newRow("21 on 10") << 21 << 10 << 1 << "3 Sheets Used" << QList<int>{10, 10, 1};
        QTest::newRow("one label") << 1 << 10 << 1 << "1 Sheet Used" << QList<int>{1};
        QTest::newRow("a full sheet") << 10 << 10 << 1 << "1 Sheet Used" << QList<int>{10};
        // Starting at position 4 on a sheet of 10 leaves 7 places (positions 4 to 10), then one
        // full sheet of 10, then 21 - 7 - 10 = 4.
        QTest::newRow("21 from position 4") << 21 << 10 << 4 << "3 Sheets Used" << QList<int>{7, 10, 4};
        QTest::newRow("7 from position 4 fill the sheet") << 7 << 10 << 4 << "1 Sheet Used" << QList<int>{7};
        QTest::newRow("8 from position 4 take two") << 8 << 10 << 4 << "2 Sheets Used" << QList<int>{7, 1};
        // A start past the last position restarts at position 1, so 3 labels on a sheet of 2 give
        // {2, 1}.
        QTest::newRow("start beyond the sheet: 1") << 3 << 2 << 5 << "2 Sheets Used" << QList<int>{2, 1};
        // Zero labels read "0 Sheet Used", in the singular.
        QTest::newRow("no labels") << 0 << 10 << 1 << "0 Sheet Used" << QList<int>{};
    }

    void sheetsUsed()
    {
        QFETCH(int, labels);
        QFETCH(int, perSheet);
        QFETCH(int, start);
        QFETCH(QString, text);
        QFETCH(QList<int>, sheets);
        QCOMPARE(sheetsUsedText(labels::sheetsUsed(labels, perSheet, start)), text);
        const std::vector<SheetPlace> places = placeSheetLabels(labels, perSheet, start);
        QCOMPARE(labelsPerSheet(places), sheets);
        // A SheetPlace is {sheet, position}, with a zero-based position, so the first label sits
        // at start - 1. This is checked only when the start lies on the sheet, because a start
        // beyond the sheet is reset.
        if (!places.empty() && start <= perSheet)
            QCOMPARE(places.front(), (SheetPlace{0, start - 1}));
    }

    void workstationChoice()
    {
        test::TestInstallation installation;
        QSettings& settings = installation.userSettings();
        // With nothing stored, the choice equals a default-constructed SheetFontChoice.
        QCOMPARE(readSheetFontChoice(settings), SheetFontChoice{});
        writeSheetFontChoice(settings, {QStringLiteral("DejaVu Serif"), 14, 2});
        // The font name is stored per workstation in QSettings under the "4.0/Settings/" group.
        QCOMPARE(settings.value(QStringLiteral("4.0/Settings/Font Name for Sheet Labels")).toString(),
                 QStringLiteral("DejaVu Serif"));
        QCOMPARE(readSheetFontChoice(settings), (SheetFontChoice{QStringLiteral("DejaVu Serif"), 14, 2}));
        // A stored 9 under the layout key is not accepted, and the layout index falls back to
        // kDefaultSheetLayout.
        settings.setValue(QStringLiteral("4.0/Settings/No. of Labels per Sheet"), 9);
        QCOMPARE(readSheetFontChoice(settings).layoutIndex, kDefaultSheetLayout);
    }

    void displayTexts_data()
    {
        // sheetDisplayText turns "#13#10" and "|" into line breaks. It puts an overpack's
        // "<<...>>" and "{{...}}" parts on lines of their own, dropping the brackets and the
        // blanks around them.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line breaks and parts") << "A#13#10B|C" << "A\nB\nC";
        QTest::newRow("overpack parts") << "OVERPACK No. 3<<QTY. 5 L>>  {{UN1203}}" << "OVERPACK No. 3\nQTY. 5 L\nUN1203";
        // Without the closing braces, nothing is split: even the complete "<<B>>" part stays as
        // typed.
        QTest::newRow("no closing braces") << "A<<B>>{{C" << "A<<B>>{{C";
    }

    void displayTexts()
    {
        QFETCH(QString, item);
        QFETCH(QString, shown);
        QCOMPARE(sheetDisplayText(item), shown);
    }

    void hazardLabelOfASheetLabel_data()
    {
        // An item's codes are one space-separated list per part, with the parts joined by "|". The
        // label shows each code once, in the order met, and skips empty parts. For example, "3 8
        // cargo-aircraft-only|8 cargo-aircraft-only" gives "3 8 cargo-aircraft-only".
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one line") << "3" << "3";
        QTest::newRow("a package, one class") << "3|3" << "3";
        QTest::newRow("a package, two classes: both") << "3|8" << "3 8";
        QTest::newRow("a line without") << "" << "";
        QTest::newRow("one of two without: the other's") << "3|" << "3";
        QTest::newRow("subsidiary labels and marks, each once") << "3 8 cargo-aircraft-only|8 cargo-aircraft-only"
                                                                 << "3 8 cargo-aircraft-only";
    }

    void hazardLabelOfASheetLabel()
    {
        QFETCH(QString, codes);
        QFETCH(QString, shown);
        // The item text is fixed as two parts, and only the hazard codes change from row to row.
        QCOMPARE(sheetHazardLabel(item(QStringLiteral("A|B"), codes)), shown);
    }

    void theWindowsSelection()
    {
        declaration::LabelJob job{QStringLiteral("Northern Chemicals\r\nMontreal"), QStringLiteral("O'Brien Labs"),
                                  {item("Gasoline#13#10UN1203", "3"), item("Paint|Ink")}};
        // The selection walks the job's items, keeps the overpack items apart, and holds the edits
        // shown in the window. The counter is one-based.
        SheetLabelSelection selection(job, {item("OVERPACK No.1#13#10QTY. 5 L")});
        QCOMPARE(selection.counterText(), QStringLiteral("1 of 2"));
        // The shipper's "\r\n" becomes "\n".
        QCOMPARE(selection.shipper, QStringLiteral("Northern Chemicals\nMontreal"));
        QCOMPARE(selection.psnText(), QStringLiteral("Gasoline\nUN1203"));
        // prior() at the first item stays at 0, and two next() calls from 0 reach the last of two
        // items.
        selection.prior();
        QCOMPARE(selection.current(), 0);
        selection.next();
        selection.next();
        QCOMPARE(selection.counterText(), QStringLiteral("2 of 2"));
        QCOMPARE(selection.psnText(), QStringLiteral("Paint\nInk"));

        // The run: the shown label (with its edits) as often as asked, from the start position on.
        selection.setPrintType(SheetPrintType::AddressOnly);
        // Edits to these public fields are what run() prints. The run copies the shown label
        // labelCount times.
        selection.shipper = QStringLiteral("Edited shipper");
        selection.labelCount = 21;
        selection.start = 4;
        const SheetLayout ten = defaultSheetLayout(4);
        QCOMPARE(selection.sheetsText(ten), QStringLiteral("3 Sheets Used"));
        SheetRun run = selection.run(ten, QStringLiteral("DejaVu Sans"));
        QCOMPARE(run.labels.size(), std::size_t(21));
        // An address-only label carries only the shipper and consignee, with the PSN and hazard
        // left empty. Twenty-one labels from position 4 on a ten-label sheet fill 7, 10 and 4.
        QCOMPARE(run.labels.front(), (SheetLabelText{QStringLiteral("Edited shipper"), QStringLiteral("O'Brien Labs"), {}, {}}));
        QCOMPARE(labelsPerSheet(run.places()), (QList<int>{7, 10, 4}));

        // The overpack view: no addresses, the shipping name only; back again, all as it was.
        selection.toggleOverpackView();
        // "&" marks the shortcut letter of the button.
        QCOMPARE(selection.overpackButtonText(), QStringLiteral("Show &Standard Labels"));
        QCOMPARE(selection.counterText(), QStringLiteral("1 of 1"));
        // The overpack view lists only the overpack items, clears both addresses and allows only
        // PsnOnly.
        QVERIFY(selection.shipper.isEmpty() && selection.consignee.isEmpty());
        QCOMPARE(selection.psnText(), QStringLiteral("OVERPACK No.1\nQTY. 5 L"));
        QCOMPARE(selection.printTypes().size(), std::size_t(1));
        QCOMPARE(selection.printType(), SheetPrintType::PsnOnly);
        selection.toggleOverpackView();
        // Toggling back restores the edited shipper, the print type and all three types, but it
        // shows the first standard item rather than the second one shown before.
        QCOMPARE(selection.shipper, QStringLiteral("Edited shipper"));
        QCOMPARE(selection.printType(), SheetPrintType::AddressOnly);
        QCOMPARE(selection.printTypes().size(), std::size_t(3));
        QCOMPARE(selection.psnText(), QStringLiteral("Gasoline\nUN1203"));
        selection.setPrintType(SheetPrintType::PsnOnly);
        selection.labelCount = 1;
        run = selection.run(ten, QStringLiteral("DejaVu Sans"));
        // A PSN-only run takes the item's PSN text and its hazard code "3", and leaves both
        // addresses empty.
        QCOMPARE(run.labels.front(), (SheetLabelText{{}, {}, QStringLiteral("Gasoline\nUN1203"), QStringLiteral("3")}));
    }

    void noItems()
    {
        // An empty job with no overpack items reads "0 of 0", stays at index 0 on next(), and has
        // no PSN text.
        SheetLabelSelection selection({}, {});
        QCOMPARE(selection.counterText(), QStringLiteral("0 of 0"));
        selection.next();
        QCOMPARE(selection.current(), 0);
        QVERIFY(selection.psnText().isEmpty());
    }

    void pdfOfARun()
    {
        QTemporaryDir dir;
        SheetRun run;
        run.layout = defaultSheetLayout(4);
        run.fontFamily = QStringLiteral("DejaVu Sans");
        run.type = SheetPrintType::Combined;
        run.start = 4;
        run.labels.assign(21, sheetLabelOf(SheetPrintType::Combined, QStringLiteral("Northern Chemicals"),
                                           QStringLiteral("O'Brien Labs"), QStringLiteral("Gasoline\nUN1203"),
                                           QStringLiteral("3")));
        const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
        const LabelPictures pictures(test::sourcePath(QStringLiteral("data/reference/labels")));
        writeSheetPdf(pdf, run, &pictures);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("612 x 792 pts (letter)")), qPrintable(text));

        // Nothing to print writes no file.
        run.labels.clear();
        // An empty run throws RuleError and no file is created.
        QVERIFY_THROWS_EXCEPTION(RuleError, writeSheetPdf(dir.filePath(QStringLiteral("none.pdf")), run));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.pdf"))));
        run.labels.assign(1, SheetLabelText{{}, {}, QStringLiteral("X"), {}});
        // A path into a folder that does not exist is expected to throw DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, writeSheetPdf(dir.filePath(QStringLiteral("no/such/folder.pdf")), run));
    }

    void fontPointsOfACell_data()
    {
        // sheetFontPoints scales the cell's point size by fontSize / 12: 14 × 18 / 12 = 21 and 48
        // × 9 / 12 = 36. A font size of 0 counts as 12, so the cell's size is kept.
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<double>("points");
        QTest::newRow("the delivered 12 points: the cell's size") << 14 << 12 << 14.0;
        QTest::newRow("18 points: half as large again") << 14 << 18 << 21.0;
        QTest::newRow("9 points: a quarter smaller") << 48 << 9 << 36.0;
        QTest::newRow("an unusable size counts as 12") << 10 << 0 << 10.0;
    }

    void fontPointsOfACell()
    {
        QFETCH(int, cell);
        QFETCH(int, fontSize);
        QFETCH(double, points);
        QCOMPARE(sheetFontPoints(cell, fontSize), points);
    }

    // The user's font size scales every text of a sheet label; a text too
    // large for its place is made smaller, all its lines kept within the label.
    void fontSizeScalesThePaintedText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("lines");   // of the tall texts in the label's left half, at least
        // The shipping name's three lines.
        QTest::newRow("PSN only") << int(SheetPrintType::PsnOnly) << 3;
        // The captions, the shipper's three lines, the rule and the shipping name's three lines.
        QTest::newRow("combined") << int(SheetPrintType::Combined) << 8;
        // "FROM:", the shipper's three lines, "TO:" and the consignee's two lines.
        QTest::newRow("address only") << int(SheetPrintType::AddressOnly) << 7;
    }

    void fontSizeScalesThePaintedText()
    {
        // One label of the six-label layout is rendered at 150 dpi, and all its dark pixels are
        // counted.
        QFETCH(int, type);
        QFETCH(int, lines);
        SheetRun run;
        run.layout = defaultSheetLayout(3);
        run.fontFamily = QStringLiteral("DejaVu Sans");
        run.type = SheetPrintType(type);
        const SheetLabelText label = sheetLabelOf(run.type, QStringLiteral("Northern"), QStringLiteral("Labs"),
                                                  QStringLiteral("Paint"));
        const double dpi = 150;
        // The ink of the texts grows with the square of their size.
        auto ink = [&](int fontSize) {
            run.fontSize = fontSize;
            return inkOutside(renderSheetLabel(run, label, dpi), QRect());
        };
        const int base = ink(12);
        QVERIFY(base > 0);
        const double larger = double(ink(18)) / base;
        // 18 / 12 = 1.5, and 1.5 squared is 2.25, hence the accepted range of 1.8 to 2.8. At 6
        // points the expected ratio is (6 / 12)² = 0.25, so it must be under 0.5.
        QVERIFY2(larger > 1.8 && larger < 2.8, qPrintable(QString::number(larger)));
        const double smaller = double(ink(6)) / base;
        QVERIFY2(smaller < 0.5, qPrintable(QString::number(smaller)));
        // The letters of a one-line shipping name grow in height as the size.
        if (run.type == SheetPrintType::PsnOnly) {
            run.fontSize = 12;
            const int height = inkHeight(renderSheetLabel(run, label, dpi));
            run.fontSize = 18;
            const double ratio = double(inkHeight(renderSheetLabel(run, label, dpi))) / height;
            // Letter height grows linearly, so 18 / 12 = 1.5 is expected, within 1.35 to 1.65.
            QVERIFY2(ratio > 1.35 && ratio < 1.65, qPrintable(QString::number(ratio)));
        }

        // Far too large for the label: made smaller, every line printed, all within the borders.
        run.fontSize = 200;
        const SheetLabelText tall = sheetLabelOf(run.type, QStringLiteral("Northern Chemicals\n12 Quai Street\nMontreal"),
                                                 QStringLiteral("O'Brien Labs\nDublin"),
                                                 QStringLiteral("Paint\nUN1263\nQTY: 5 L"), QStringLiteral("3"));
        const LabelPictures pictures(test::shippedPictures());
        const QImage image = renderSheetLabel(run, tall, dpi, &pictures);
        const QRectF labelRect = run.layout.labelRect(0);
        // printArea is in page inches, so it is shifted by the label's top-left to the single
        // rendered label, then converted to pixels at the dpi.
        const QRectF area = run.layout.printArea(0).translated(-labelRect.topLeft());
        const QRect inside(qRound(area.left() * dpi), qRound(area.top() * dpi), qRound(area.width() * dpi),
                           qRound(area.height() * dpi));
        // When VANTREL_LABEL_PICTURES names a folder, the renderings at 200, 12 and 18 points are
        // saved there, named by type number. The checks below still use the 200-point image
        // rendered earlier.
        if (const QString folder = qEnvironmentVariable("VANTREL_LABEL_PICTURES"); !folder.isEmpty()) {
            image.save(folder + QStringLiteral("/sheet-%1-200.png").arg(type));
            run.fontSize = 12;
            renderSheetLabel(run, tall, dpi, &pictures).save(folder + QStringLiteral("/sheet-%1-12.png").arg(type));
            run.fontSize = 18;
            renderSheetLabel(run, tall, dpi, &pictures).save(folder + QStringLiteral("/sheet-%1-18.png").arg(type));
        }
        QCOMPARE(inkOutside(image, inside), 0);
        // The lines in the left half (the shipper's beside the consignee's would run
        // together); no word is broken over two lines.
        const int bands = inkBandsAcross(image, image.width() / 2);
        QVERIFY2(bands >= lines, qPrintable(QString::number(bands)));
        // A word is made smaller rather than broken over two lines.
        if (run.type == SheetPrintType::PsnOnly) {
            // A single word at 200 points giving one band shows that it was shrunk to one line
            // rather than split.
            const SheetLabelText word = sheetLabelOf(run.type, {}, {}, QStringLiteral("UN1263"), QStringLiteral("3"));
            const QImage one = renderSheetLabel(run, word, dpi, &pictures);
            QCOMPARE(inkBandsAcross(one, one.width() / 2), 1);
        }
    }

    // The stress fixture on sheets, read back from the PDF's text layer:
    // 35-character accented names, a Japanese consignee, 60-character
    // technical names, the pictures of a line with subsidiary labels and
    // marks. No two words overlap, every word lies within its label, every
    // typed value is there.
    void wordBoxesOfTheStressFixture_data()
    {
        // Nine rows: layouts 0, 3 and 4, each with the three print types, named through
        // sheetPrintTypeName.
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("type");
        for (int layout : {0, 3, 4})
            for (int type : {int(SheetPrintType::Combined), int(SheetPrintType::AddressOnly), int(SheetPrintType::PsnOnly)})
                QTest::addRow("layout %d, %s", layout, qPrintable(sheetPrintTypeName(SheetPrintType(type)))) << layout << type;
    }

    void wordBoxesOfTheStressFixture()
    {
        QFETCH(int, layout);
        QFETCH(int, type);
        const QString shipper = QStringLiteral("Société Française d'Électrochimie\nZone Industrielle des Échâteaux\n69550 Amplepuis, France");
        const QString consignees[] = {QStringLiteral("株式会社東京化学工業\n東京都港区芝浦三丁目4番1号\n108-0023 日本"),
                                      QStringLiteral("Établissements Müller-Lüdenscheidt\nGroßhändlerstraße 17\n58507 Lüdenscheid, Deutschland")};
        const QString psns[] = {
            QStringLiteral("Flammable liquid, n.o.s.  (2-Ethylhexyl acrylate, 1,2,4-Trimethylbenzene mix)\nUN1993 Class 3 (8) PG II"),
            QStringLiteral("Corrosive liquid, toxic, n.o.s.  (Dimethylaminopropylamine with hydroxide solution)\nUN2922 Class 8 (6.1) PG III")};
        SheetRun run;
        run.layout = defaultSheetLayout(layout);
        run.fontFamily = QStringLiteral("DejaVu Sans");
        run.type = SheetPrintType(type);
        QStringList values;
        // Four labels alternate the two consignees, PSNs and hazard sets by i % 2, and every line
        // of their texts is collected to be found later in the PDF.
        for (int i = 0; i < 4; ++i) {
            const SheetLabelText label = sheetLabelOf(run.type, shipper, consignees[i % 2], psns[i % 2],
                                                      i % 2 ? QStringLiteral("8 6.1") : QStringLiteral("3 8 cargo-aircraft-only"));
            run.labels.push_back(label);
            values << label.shipper.split('\n') << label.consignee.split('\n') << label.psn.split('\n');
        }
        // A field that a label leaves empty splits into one empty string, so those strings are
        // removed before searching.
        values.removeAll(QString());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("stress.pdf"));
        const LabelPictures pictures(test::shippedPictures());
        writeSheetPdf(pdf, run, &pictures);

        const test::LabelWordBoxes boxes = test::readLabelWordBoxes(pdf);
        QVERIFY2(boxes.error.isEmpty(), qPrintable(boxes.error));
        // The word boxes come from the PDF's text layer, and there must be one page per sheet of
        // the run.
        QCOMPARE(int(boxes.pages.size()), run.sheets());
        std::vector<std::vector<QRectF>> cells(boxes.pages.size());
        const std::vector<SheetPlace> places = run.places();
        // Each place's print area is converted from inches to PDF points (× 72) and grouped by the
        // page of its sheet. Each word must then lie inside one of its page's areas.
        for (const SheetPlace& place : places) {
            const QRectF area = run.layout.printArea(place.position);
            cells[std::size_t(place.sheet)].push_back(QRectF(area.x() * 72, area.y() * 72, area.width() * 72, area.height() * 72));
        }
        const QStringList overlaps = test::overlappingLabelWords(boxes);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join('\n')));
        const QStringList outside = test::labelWordsOutside(boxes, cells);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
        const QStringList missing = test::labelValuesMissing(boxes, values);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    }

    void landscapePages()
    {
        QTemporaryDir dir;
        SheetRun run;
        // Layout 2 holds four landscape labels per sheet. Five labels are expected to need 2
        // pages, each a letter page turned to 792 by 612 points.
        run.layout = defaultSheetLayout(2);
        run.type = SheetPrintType::PsnOnly;
        run.labels.assign(5, SheetLabelText{{}, {}, QStringLiteral("Paint"), {}});
        const QString pdf = dir.filePath(QStringLiteral("four.pdf"));
        writeSheetPdf(pdf, run);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("792 x 612 pts")), qPrintable(text));
    }
};

VANTREL_TEST(TestSheetLabels)
#include "tst_sheet_labels.moc"
