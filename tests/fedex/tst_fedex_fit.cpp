// Values in the boxes of the pre-printed FedEx form: the size and lines a
// value gets, the values refused where they are typed (in the form's font),
// the check before printing (values that would still not fit stop the print,
// characters no font prints are reported), and the currency symbol only
// before an amount.

#include "fedex_fixture.h"
#include "pdf_word_boxes.h"
#include "test_registry.h"

#include "core/base/errors.h"
#include "core/fedex/fedex_print_run.h"
#include "core/fedex/form_fit.h"
#include "output/fedex/fedex_form_output.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;
using fedex::FormType;

namespace {

// Every character half a point wide per point of size, lines 1.2 times the
// size: the fitting rules without the fonts of this computer.
class EvenMeasure : public fedex::FormTextMeasure {
public:
    // The family name that a measured value reports as its font.
    QString family() const override { return QStringLiteral("Even"); }
    // Counts code points, not UTF-16 units, so a character outside the BMP counts once. For
    // example, 16 characters at 9 pt give 16 × 0.5 × 9 / 72 = 1.0 inch.
    double widthInches(const QString& text, double points) const override
    {
        return text.toUcs4().size() * 0.5 * points / 72.0;
    }
    // At 9 pt a line is 1.2 × 9 / 72 = 0.15 inch tall, so two lines need 0.30 inch.
    double lineHeightInches(const QString&, double points) const override { return 1.2 * points / 72.0; }
    // Every character counts as printable, so fitting is never mixed with font coverage.
    QString uncovered(const QString&) const override { return {}; }
};

// Keeps each printout instead of printing it, so a test can see whether a print reached the
// printer at all.
class FormCapture : public fedex::FormPrinter {
public:
    void PrintForm(const fedex::FormPrintout& printout, const fedex::FormPrintSettings&) override
    {
        printouts.push_back(printout);
    }
    std::vector<fedex::FormPrintout> printouts;
};

// Returns the first placed text for the column, or nullptr if the printout has none.
const fedex::PlacedText* placed(const fedex::FormPrintout& printout, const QString& column)
{
    for (const fedex::PlacedText& text : printout.texts)
        if (text.column == column)
            return &text;
    return nullptr;
}

} // namespace

class TestFedExFit : public QObject {
    Q_OBJECT

private slots:
    // Rows give a box of width and height in inches with a maximum number of lines, and the fit
    // expected when starting at 9 pt: whether it fits, the size used and the lines printed.
    void valuesShrinkOrWrapIntoTheirBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<double>("points");
        QTest::addColumn<QStringList>("printed");
        // 16 characters at 9 pt: exactly one inch.
        QTest::newRow("fits as chosen") << "ABCDEFGHIJKLMNOP" << 1.0 << 0.2 << 1 << true << 9.0 << QStringList{"ABCDEFGHIJKLMNOP"};
        // At 9 pt the 20 characters are 1.25 inches wide. Stepping down by quarter points, 7.25 pt
        // gives 1.007 inches, still too wide, while 7.0 pt gives 0.972 inches, which fits.
        QTest::newRow("shrinks in quarter points") << "ABCDEFGHIJKLMNOPQRST" << 1.0 << 0.2 << 1 << true << 7.0
                                                   << QStringList{"ABCDEFGHIJKLMNOPQRST"};
        // The width allows 9 pt, but one line may be at most 0.1 inch tall: 1.2 × p / 72 ≤ 0.1
        // gives p ≤ 6.0, so exactly 6 pt.
        QTest::newRow("the room below limits the size too") << "AB" << 1.0 << 0.1 << 1 << true << 6.0 << QStringList{"AB"};
        // 5 pt is the smallest size tried. There, 29 × 0.5 × 5 / 72 = 1.007 inches is still too
        // wide, so fits is false, 5.0 is reported and the text stays in one line.
        QTest::newRow("too long even at 5 pt") << QString(29, 'W') << 1.0 << 0.2 << 1 << false << 5.0
                                               << QStringList{QString(29, 'W')};
        // The whole text is 2.125 inches at 9 pt, but two lines of 0.15 inch fit in the 0.33
        // height, so it wraps instead of shrinking. "Dry ice as refrigerant" is 22 characters,
        // 1.375 inches; adding " for" makes 1.625, past 1.5.
        QTest::newRow("a box of two lines wraps before shrinking")
            << "Dry ice as refrigerant for samples" << 1.5 << 0.33 << 2 << true << 9.0
            << QStringList{"Dry ice as refrigerant", "for samples"};
        // At 9 pt each character is 0.0625 inch wide, so at most 12 fit in 0.8 inch. "Steel drums
        // 3" (13 characters) is too wide, and "3 x 4 L" goes to the second line as a whole.
        QTest::newRow("a quantity keeps its unit") << "Steel drums 3 x 4 L" << 0.8 << 0.33 << 2 << true << 9.0
                                                   << QStringList{"Steel drums", "3 x 4 L"};
        // Eight characters at 0.0625 inch are exactly 0.5 inch. With no spaces, the break falls
        // between characters: eight on the first line and five on the second.
        QTest::newRow("Japanese breaks between characters") << QStringLiteral("東京都千代田区丸の内一丁目") << 0.5 << 0.33 << 2
                                                             << true << 9.0
                                                             << QStringList{QStringLiteral("東京都千代田区丸"), QStringLiteral("の内一丁目")};
        // At 5 pt the 17 characters are 0.59 inch, wider than 0.5. The code has no space, so it is
        // not split, and the fit fails.
        QTest::newRow("a word never breaks inside") << "3814.00.5090.1234" << 0.5 << 0.33 << 2 << false << 5.0
                                                    << QStringList{"3814.00.5090.1234"};
    }
    void valuesShrinkOrWrapIntoTheirBox()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, lines);
        QFETCH(bool, fits);
        QFETCH(double, points);
        QFETCH(QStringList, printed);
        const EvenMeasure measure;
        // 9 pt is the size each fit starts from and shrinks down from.
        const fedex::TextFit fit = fedex::FitText(text, {width, height, lines}, 9, measure);
        QCOMPARE(fit.fits, fits);
        QCOMPARE(fit.points, points);
        QCOMPARE(fit.lines, printed);
    }

    // The tax ID sits on the recipient's section, clear of the DIM values and
    // of the unit boxes, on both forms; no two boxes of a form overlap.
    void noTwoBoxesOfAFormOverlap_data()
    {
        QTest::addColumn<bool>("domestic");
        QTest::newRow("domestic") << true;
        QTest::newRow("international") << false;
    }
    // Collects every box of the form as a rectangle in inches on a Letter page. The domestic form
    // adds its dry-ice box; the international form adds six bands of commodity columns. Every pair
    // of boxes is then checked for overlap.
    void noTwoBoxesOfAFormOverlap()
    {
        QFETCH(bool, domestic);
        const FormType form = domestic ? FormType::Domestic : FormType::International;
        std::vector<std::pair<QString, QRectF>> boxes;
        for (const fedex::FormEntry& entry : fedex::formEntries(form)) {
            // A box of zero width or height would never overlap anything and would hide a missing
            // size, so each box must have both.
            QVERIFY2(entry.box.width > 0 && entry.box.height > 0, qPrintable(entry.column));
            // The two places of a unit's "X" never print together.
            const QString name = entry.column + (entry.kind == fedex::PrintKind::XWhen ? QString::number(entry.xValue) : QString());
            boxes.emplace_back(name, QRectF(entry.left, entry.top, entry.box.width, entry.box.height));
        }
        if (domestic)
            boxes.emplace_back(QStringLiteral("DryIce"), QRectF(fedex::kDomesticDryIceLeft, fedex::kDomesticDryIceTop,
                                                                fedex::domesticDryIceBox().width, fedex::domesticDryIceBox().height));
        else
            for (int band = 0; band < 6; ++band)
                for (const fedex::CommodityColumn& column : fedex::commodityColumns())
                    boxes.emplace_back(column.column + QString::number(band),
                                       QRectF(column.left, fedex::kCommodityFirstTop + band * fedex::kCommodityBandHeight,
                                              column.box().width, column.box().height));
        for (size_t a = 0; a < boxes.size(); ++a) {
            // On the Letter page.
            QVERIFY2(boxes[a].second.right() <= 8.5 && boxes[a].second.bottom() <= 11.0, qPrintable(boxes[a].first));
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                // Exempts Metric boxes whose names differ only in the last character, the xValue
                // appended above, because those places never print together.
                const bool units = boxes[a].first.startsWith(QLatin1String("Metric"))
                    && boxes[a].first.chopped(1) == boxes[b].first.chopped(1);
                const QRectF overlap = boxes[a].second.intersected(boxes[b].second);
                // Boxes that only touch, or overlap by less than 0.005 inch either way, pass. An
                // intersection with no overlap is empty and has zero width.
                QVERIFY2(units || overlap.width() < 0.005 || overlap.height() < 0.005,
                         qPrintable(boxes[a].first + QStringLiteral(" / ") + boxes[b].first));
            }
        }
    }

    // The currency symbol is put in front of amounts only. "NVD" prints as typed, and with no
    // symbol the amount prints bare.
    void currencySymbolOnlyBeforeAnAmount_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("printed");
        QTest::newRow("amount") << "EUR" << "26,321.43" << "EUR26,321.43";
        QTest::newRow("no value declared") << "EUR" << "NVD" << "NVD";
        QTest::newRow("no symbol") << "" << "12.50" << "12.50";
    }
    void currencySymbolOnlyBeforeAnAmount()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, value);
        QFETCH(QString, printed);
        FedExFixture x;
        auto waybill = x.start(FormType::International);
        // The empty-symbol row stores a null value, not an empty string.
        waybill->SetText(QStringLiteral("CurrencySymbol"), symbol.isEmpty() ? QVariant() : QVariant(symbol));
        waybill->SetText(QStringLiteral("TotalValueForCarriage"), value);
        // A commodity line's customs value gets the same symbol as the waybill total, so it prints
        // as "EUR10.5" or "10.5".
        waybill->SetCommodity(1, QStringLiteral("ValueForCustoms"), QStringLiteral("10.5"));
        // Pending edits are posted before the printout is composed from the waybill.
        waybill->PostPending();
        const fedex::FormPrintout printout = fedex::ComposeWaybillPrintout(*waybill, *x.settings);
        QCOMPARE(placed(printout, QStringLiteral("TotalValueForCarriage"))->text, printed);
        QCOMPARE(placed(printout, QStringLiteral("ValueForCustoms"))->text, symbol + QStringLiteral("10.5"));
    }

    // Typing stops where the box on the form is full, measured in the form's
    // font at 5 pt: the refusal names the field and the most that fits, and
    // nothing of the value is stored.
    void valuesTooLongForTheirBoxAreRefused_data()
    {
        QTest::addColumn<bool>("domestic");
        QTest::addColumn<int>("line");   // 0: the waybill row
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("taken");
        QTest::newRow("50-character name") << true << 0 << "ShipperName"
                                           << "Marie-Hélène Fitzgerald-Beauchemin, Dispatch Lead" << true;
        QTest::newRow("50 capital Ws") << true << 0 << "ShipperName" << QString(50, 'W') << false;
        QTest::newRow("a long region in its narrow box") << false << 0 << "ConsigneeRegion"
                                                         << "Provence-Alpes-Côte d'Azur, France" << false;
        QTest::newRow("a DIM value of nine figures") << true << 0 << "DimLength" << "999999.99" << false;
        QTest::newRow("a DIM value") << true << 0 << "DimLength" << "120.5" << true;
        QTest::newRow("an amount with its currency") << false << 0 << "TotalValueForCarriage" << "26,321.43" << true;
        QTest::newRow("a 25-character harmonised code") << false << 1 << "HarmonizedCode" << "3814.00.5090.1234.5678.90" << false;
        QTest::newRow("a harmonised code") << false << 3 << "HarmonizedCode" << "3814.00.5090" << true;
    }
    void valuesTooLongForTheirBoxAreRefused()
    {
        QFETCH(bool, domestic);
        QFETCH(int, line);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(bool, taken);
        FedExFixture x;
        auto waybill = x.start(domestic ? FormType::Domestic : FormType::International);
        if (!domestic)
            waybill->SetText(QStringLiteral("CurrencySymbol"), QStringLiteral("EUR"));
        const auto set = [&] {
            if (line > 0)
                waybill->SetCommodity(line, column, value);
            else
                waybill->SetText(column, value);
            waybill->PostPending();
        };
        // Asked before any set: for a value that is taken it equals the value, and for a refused
        // one it is the longest start of the value that fits.
        const QString fitting = waybill->FittingText(column, value);
        if (taken) {
            set();
            QCOMPARE(fitting, value);
            return;
        }
        // For a refused value the set must throw a RuleError. Its message names the column and the
        // size and font used, and quotes the part that fits.
        try {
            set();
            QFAIL("the value was taken");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(column) && error.message().contains(QStringLiteral("5 pt in Arial")),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(QLatin1Char('"') + fitting + QStringLiteral("\" is the most that fits")),
                     qPrintable(error.message()));
        }
        // The part that fits must be a real start of the value, longer than two characters and
        // shorter than the whole.
        QVERIFY(fitting.size() > 2 && fitting.size() < value.size());
        QVERIFY(value.startsWith(fitting));
        // The most that fits is taken.
        waybill->PostPending();
        // Commodity values are stored in FedExWaybillDetails by waybill ID and line number
        // (OrderID). Waybill-row values are read through stored().
        const QString stored = line > 0 ? x.customer().scalar(QStringLiteral("SELECT %1 FROM FedExWaybillDetails WHERE FedExID = ? AND OrderID = ?").arg(column), {x.id(), line}).toString()
                                        : x.stored(column).toString();
        // Posting again after the refusal must not store the refused value.
        QVERIFY2(stored != value, qPrintable(stored));
        // Setting just the part that fits must then go through without a throw.
        if (line > 0)
            waybill->SetCommodity(line, column, fitting);
        else
            waybill->SetText(column, fitting);
        waybill->PostPending();
    }

    // Values that reach the form without being typed (the parties copied from
    // the declaration) or a wider font chosen on the print page: the check
    // before printing names each value that would not fit, and nothing is
    // printed or stored.
    void valuesThatStillDoNotFitStopThePrint_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("column");
        QTest::newRow("a region copied from the declaration") << "Arial" << "ConsigneeRegion";
        QTest::newRow("a wider font chosen") << "DejaVu Sans Mono" << "ShipperName";
    }
    // Values checked only at print time: a region copied into the waybill from the declaration, or
    // a typed name measured again in a wider font. The print must stop with a RuleError, and
    // nothing is printed or saved.
    void valuesThatStillDoNotFitStopThePrint()
    {
        QFETCH(QString, font);
        QFETCH(QString, column);
        FedExFixture x;
        // The declaration's row is changed in the database before start, so the region reaches the
        // waybill by copying and never passes the typing check.
        if (column == QLatin1String("ConsigneeRegion"))
            x.customer().exec(QStringLiteral("UPDATE ShipDecIATA SET ConsigneeRegion = ? WHERE ID = ?"),
                              {QStringLiteral("Provence-Alpes-Côte d'Azur, région Sud, France"), x.id()});
        auto waybill = x.start(FormType::International);
        if (column == QLatin1String("ShipperName"))
            waybill->SetText(column, QStringLiteral("Marie-Hélène Fitzgerald-Beauchemin, Dispatch Lead"));
        fedex::FormPrintSettings values;
        values.font = font;
        values.leftMargin = QStringLiteral("0.12");
        values.includeTsca = false;
        FormCapture form;
        try {
            fedex::PrintFedExWaybill(*waybill, *x.settings, values, form, {}, x.prompter());
            QFAIL("the waybill printed");
        } catch (const RuleError& error) {
            // The message quotes the value after its column and names the 5 pt size in the chosen
            // font.
            QVERIFY2(error.message().contains(QStringLiteral("(%1): \"").arg(column)), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("5 pt in ") + font), qPrintable(error.message()));
        }
        // The refusal comes before the printer: no printout reached it, the waybill is not marked
        // printed, and the left margin of 0.12 was not saved.
        QVERIFY(form.printouts.empty());
        QVERIFY(!waybill->printed());
        QCOMPARE(x.settings->GetDomainString(QStringLiteral("FedEx International Printer Left Margin")), QString());
    }

    // A character no installed font has is printed as the font's empty box
    // and said before the print, naming the field and the character; the
    // rest of the value prints.
    void charactersWithoutAFontAreReported()
    {
        // Prints for real to a PDF and checks the one message the prompter receives before the
        // print.
        FedExFixture x;
        auto waybill = x.start(FormType::International);
        // U+10600, a Linear A sign: no font of the installation has it.
        const QString name = QStringLiteral("Labs ") + QString::fromUcs4(U"\U00010600") + QStringLiteral(" 山田");
        waybill->SetText(QStringLiteral("ConsigneeName"), name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("waybill.pdf"));
        auto form = output::FedExFormOutput::toPdf(file, false);
        fedex::FormPrintSettings values;
        values.includeTsca = false;
        // The prompter is cleared so that only this print's messages are counted.
        x.prompter().clear();
        fedex::PrintFedExWaybill(*waybill, *x.settings, values, form, {}, x.prompter());
        QVERIFY(waybill->printed());
        QCOMPARE(x.prompter().texts().size(), 1);
        const QString warning = x.prompter().texts().front();
        // U+5C71 is 山, which a font has, so the warning names only U+10600 and the field's label
        // and column.
        QVERIFY2(warning.contains(QStringLiteral("Recipient's Name (ConsigneeName)")) && warning.contains(QStringLiteral("U+10600"))
                     && !warning.contains(QStringLiteral("U+5C71")),
                 qPrintable(warning));
        const QString text = readPrintedPages(file).front().text();
        // The extracted text is normalised to NFKC so that compatibility forms of the CJK glyphs
        // still match 山田.
        QVERIFY2(text.contains(QStringLiteral("Labs")) && text.normalized(QString::NormalizationForm_KC).contains(QStringLiteral("山田")),
                 qPrintable(text));
    }
};

VANTREL_TEST(TestFedExFit)
#include "tst_fedex_fit.moc"
