// The FedEx waybill printed with the longest values a clerk types (50-character
// names, long addresses, amounts in the ten thousands, three commodity lines
// with harmonised codes, a broker, a Japanese consignee) and read back from
// the PDF: no two words overlap, none leaves its box on the form or the page,
// and every typed value is in the text layer letter for letter.

#include "fedex_fixture.h"
#include "pdf_word_boxes.h"
#include "test_registry.h"

#include "core/base/errors.h"
#include "core/fedex/fedex_print_run.h"
#include "output/fedex/fedex_form_output.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;
using fedex::FormType;

namespace {

using Values = std::vector<std::pair<QString, QString>>;

// Values of the sender, the recipient and the totals that both forms print.
Values partyValues(bool japaneseConsignee)
{
    // The trailing counts give each value's length in characters, and the accented letters need
    // glyphs outside ASCII. fillStress sets the values in this order, one SetText per entry.
    Values values = {
        {QStringLiteral("ShipperName"), QStringLiteral("Marie-Hélène Fitzgerald-Beauchemin, Dispatch Lead")},   // 50
        {QStringLiteral("ShipperPhone"), QStringLiteral("+1 514 555 0142 x 4471")},
        {QStringLiteral("ShipperCompany"), QStringLiteral("Northern Industrial Chemicals & Solvents Co. Ltd.")},   // 50
        {QStringLiteral("ShipperAddress1"), QStringLiteral("12345 Boulevard de l'Industrie Nord, Bureau 400-B")},   // 50
        {QStringLiteral("ShipperAddress2"), QStringLiteral("Parc industriel Lapinière, Quai de chargement 7")},
        {QStringLiteral("ShipperCity"), QStringLiteral("Saint-Jean-sur-Richelieu")},
        {QStringLiteral("ShipperRegion"), QStringLiteral("Québec")},
        {QStringLiteral("ShipperPostalCode"), QStringLiteral("J3B 6Y8")},
        {QStringLiteral("FedExAcctNo"), QStringLiteral("1234-5678-9")},
        {QStringLiteral("CustomsTaxID"), QStringLiteral("JP-1234-5678-9012")},
        {QStringLiteral("TotalNoOfPackages"), QStringLiteral("3")},
        {QStringLiteral("TotalWeight"), QStringLiteral("1,250.5")},
        {QStringLiteral("DimLength"), QStringLiteral("120.5")},
        {QStringLiteral("DimWidth"), QStringLiteral("80")},
        {QStringLiteral("DimHeight"), QStringLiteral("95.25")},
        {QStringLiteral("BillFedExAcctNo"), QStringLiteral("9876-5432-1")},
        {QStringLiteral("BillCreditCardNo"), QStringLiteral("4111 1111 1111 1111")},
        {QStringLiteral("BillCreditCardExpiry"), QStringLiteral("12/28")},
        {QStringLiteral("BillCreditCardAuth"), QStringLiteral("A1234")},
    };
    // The Japanese consignee needs CJK glyphs, and the test later expects the prompter to have no
    // warnings. Only this branch sets ConsigneeCountry.
    if (japaneseConsignee) {
        values.insert(values.end(), {
            {QStringLiteral("ConsigneeName"), QStringLiteral("山田 太郎")},
            {QStringLiteral("ConsigneePhone"), QStringLiteral("+81 3 5555 0100")},
            {QStringLiteral("ConsigneeCompany"), QStringLiteral("東京化学工業株式会社 研究開発本部 分析センター")},
            {QStringLiteral("ConsigneeAddress1"), QStringLiteral("東京都千代田区丸の内一丁目9番2号")},
            {QStringLiteral("ConsigneeAddress2"), QStringLiteral("グラントウキョウサウスタワー 25階 受付")},
            {QStringLiteral("ConsigneeCity"), QStringLiteral("千代田区")},
            {QStringLiteral("ConsigneeRegion"), QStringLiteral("東京都")},
            {QStringLiteral("ConsigneeCountry"), QStringLiteral("Japan")},
            {QStringLiteral("ConsigneePostalCode"), QStringLiteral("100-6525")},
        });
    } else {
        // Both branches append after the shipper, billing and totals entries, so the consignee
        // columns come last in the list.
        values.insert(values.end(), {
            {QStringLiteral("ConsigneeName"), QStringLiteral("Ólafur Þórðarson-Guðmundsdóttir, Goods Receiving")},   // 49
            {QStringLiteral("ConsigneePhone"), QStringLiteral("+1 604 555 0199 x 12")},
            {QStringLiteral("ConsigneeCompany"), QStringLiteral("Pacific Northwest Analytical Laboratories Inc.")},
            {QStringLiteral("ConsigneeAddress1"), QStringLiteral("8800 Great Northern Way, Building C, Loading Dock")},
            {QStringLiteral("ConsigneeAddress2"), QStringLiteral("Attention: Hazardous Materials Receiving Office")},
            {QStringLiteral("ConsigneeCity"), QStringLiteral("North Vancouver")},
            {QStringLiteral("ConsigneeRegion"), QStringLiteral("BC")},
            {QStringLiteral("ConsigneePostalCode"), QStringLiteral("V7J 3H5")},
        });
    }
    return values;
}

// The taxes add up to the total: 26,321.43 + 1,316.07 + 2,625.55 + 1,234.56 = 31,497.61, which is
// TotalTaxAndFreight. TotalDeclaredValue repeats the freight amount.
Values domesticValues()
{
    Values values = partyValues(false);
    values.insert(values.end(), {
        {QStringLiteral("Freight"), QStringLiteral("26,321.43")},
        {QStringLiteral("GST"), QStringLiteral("1,316.07")},
        {QStringLiteral("PST"), QStringLiteral("2,625.55")},
        {QStringLiteral("OtherTax"), QStringLiteral("1,234.56")},
        {QStringLiteral("TotalTaxAndFreight"), QStringLiteral("31,497.61")},
        {QStringLiteral("TotalDeclaredValue"), QStringLiteral("26,321.43")},
        {QStringLiteral("FedExDomOtherDesc"), QStringLiteral("Overnight before 10:30")},
        {QStringLiteral("FedExFreightBookingNo"), QStringLiteral("BK-2026-1214-0042")},
        {QStringLiteral("SH_OtherDesc"), QStringLiteral("Keep upright")},
        {QStringLiteral("SH_Description"), QStringLiteral("Ethanol, UN1170")},
        {QStringLiteral("SH_PG9Qty"), QStringLiteral("3")},
        {QStringLiteral("SH_PG9Weight"), QStringLiteral("12.5")},
    });
    return values;
}

// The broker, customs billing and booking number belong only to the international form.
// TotalValueForCarriage is "NVD", which the test later expects printed without the currency
// symbol.
Values internationalValues()
{
    Values values = partyValues(true);
    values.insert(values.end(), {
        {QStringLiteral("TotalValueForCarriage"), QStringLiteral("NVD")},
        {QStringLiteral("AuthID"), QStringLiteral("AUTH-2026-0042")},
        {QStringLiteral("Freight"), QStringLiteral("1,234.56")},
        {QStringLiteral("OtherTax"), QStringLiteral("98.76")},
        {QStringLiteral("TotalTaxAndFreight"), QStringLiteral("26,321.43")},
        {QStringLiteral("FedExIntlOtherDesc"), QStringLiteral("Priority DirectDist")},
        {QStringLiteral("FedExIntlFreightOtherDesc"), QStringLiteral("Intl Economy Freight")},
        {QStringLiteral("BookingNo"), QStringLiteral("BK-2026-12-14-000012345678")},
        {QStringLiteral("FedExPackOtherDesc"), QStringLiteral("Steel drums 3 x 4 L")},
        {QStringLiteral("SH_OtherDesc"), QStringLiteral("Keep upright")},
        {QStringLiteral("SH_PG9Qty"), QStringLiteral("3")},
        {QStringLiteral("SH_PG9Weight"), QStringLiteral("12.5")},
        {QStringLiteral("BrokerName"), QStringLiteral("Narita International Customs Brokerage Services KK")},   // 50
        {QStringLiteral("BrokerAddress"), QStringLiteral("Cargo Bldg 7, Narita Airport, Narita-shi, Chiba, Japan")},   // 54
        {QStringLiteral("BrokerPostalCode"), QStringLiteral("282-0004")},
        {QStringLiteral("BrokerPhone"), QStringLiteral("+81 476 55 0199")},
        {QStringLiteral("BillCustomsFedExAcctNo"), QStringLiteral("5555-6666-7")},
    });
    return values;
}

// Three commodity lines: description, harmonised code, country, value.
const std::vector<QStringList>& commodityLines()
{
    // The vector is built once, on the first call, and the returned reference stays valid for the
    // whole run. fillStress pairs each row's entries with fedex::commodityColumns() by index, so
    // the four entries must keep that column order.
    static const std::vector<QStringList> lines = {
        {QStringLiteral("Flammable liquid, n.o.s. (ethanol, isopropanol), 3 x 4 L steel drums"),
         QStringLiteral("3814.00.5090"), QStringLiteral("Germany"), QStringLiteral("26321.43")},
        {QStringLiteral("Dry ice as refrigerant, UN 1845, 12.5 kg"), QStringLiteral("2811.21.0000"),
         QStringLiteral("United Kingdom"), QStringLiteral("0.01")},
        {QStringLiteral("Laboratory reagents, not restricted, in fibreboard boxes"), QStringLiteral("3822.19.0090"),
         QStringLiteral("Canada"), QStringLiteral("1250")},
    };
    return lines;
}

// Applies every text value, then the flags, then the form-specific fields, and posts the lot with
// one PostPending call at the end.
void fillStress(fedex::FedExWaybill& waybill, const Values& values)
{
    for (const auto& [column, value] : values) {
        try {
            waybill.SetText(column, value);
        } catch (const Error& error) {
            // QFAIL records the failure and returns from fillStress, so a refused value also skips
            // the flags and PostPending below.
            QFAIL(qPrintable(error.message()));
        }
    }
    waybill.SetFlag(QStringLiteral("MetricWeight"), true);
    waybill.SetFlag(QStringLiteral("SH_DryIce"), true);
    waybill.SetFlag(QStringLiteral("SH_CAO"), true);
    waybill.SetFlag(QStringLiteral("BillCreditCard"), true);
    // Only the international form gets the currency symbol, broker, customs billing and commodity
    // lines. The "EUR" set here is the prefix the test later expects on the composed amounts.
    if (waybill.form() == FormType::International) {
        waybill.SetText(QStringLiteral("CurrencySymbol"), QStringLiteral("EUR"));
        waybill.SetFlag(QStringLiteral("Broker"), true);
        waybill.SetFlag(QStringLiteral("FedExIntlOther"), true);
        waybill.SetFlag(QStringLiteral("BillCustomsThirdParty"), true);
        for (int line = 0; line < int(commodityLines().size()); ++line)
            for (int field = 0; field < 4; ++field)
                waybill.SetCommodity(line + 1, fedex::commodityColumns().at(field).column, commodityLines().at(line).at(field));
    } else {
        waybill.SetFlag(QStringLiteral("FedExDomOther"), true);
    }
    // Comes after every SetText, SetFlag and SetCommodity call above, so it posts the complete set
    // of edits.
    waybill.PostPending();
}

// What the clerk reads on the form, line by line as the values were fitted
// into their boxes (the dates and the currency symbols composed). A value
// wrapped in a cell of the commodity table is read a line at a time: the
// text layer's reading order runs from a cell's first line into the next
// cell, and each box is read on its own below.
QStringList expectedLines(const fedex::FormPrintout& printout)
{
    // Placed texts that are exactly "X" are left out. Each remaining text adds all of its fitted
    // lines, so a value wrapped over two lines adds two expected lines.
    QStringList lines;
    for (const fedex::PlacedText& text : printout.texts)
        if (text.text != QLatin1String("X"))
            lines << text.lines;
    return lines;
}

// NFKC folds compatibility forms, so a ligature "ﬁ" read from the PDF becomes "fi", and composed
// and decomposed accents compare equal. Dropping whitespace makes the comparison blind to how the
// text layer splits or spaces words.
QString lettersOf(const QString& text)
{
    QString letters;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC))
        if (!c.isSpace())
            letters += c;
    return letters;
}

// The box of a value on the page, in points, a point of slack for the rounding to device dots.
QRectF pageBox(const fedex::PlacedText& text, const fedex::FormPrintSettings& settings)
{
    // Inches become points at 72 per inch, offset by the print margins. For example, left 1.5 in
    // with a 0.5 in margin gives 144 pt, which the one-point slack widens to 143 pt. A 2 in width
    // gives 144 pt, 146 pt after adjusting.
    return QRectF((text.left + settings.leftInches()) * 72, (text.top + settings.topInches()) * 72, text.width * 72,
                  text.height * 72)
        .adjusted(-1, -1, 1, 1);
}

// Every word lies inside the box of a value, and each box holds its value's
// letters in reading order (line by line, left to right).
QStringList boxFindings(const PrintedPage& page, const fedex::FormPrintout& printout,
                        const fedex::FormPrintSettings& settings)
{
    QStringList findings;
    // First pass: QRectF::contains(QRectF) needs the whole word box inside, so a word that
    // overflows its value's box by more than the slack is reported here.
    for (const PrintedWord& word : page.words) {
        const bool inside = std::any_of(printout.texts.begin(), printout.texts.end(), [&](const fedex::PlacedText& text) {
            return pageBox(text, settings).contains(word.box);
        });
        // Coordinates are printed to one decimal, in points from the top-left of the page.
        if (!inside)
            findings << QStringLiteral("'%1' at (%2, %3)-(%4, %5) pt lies in no box of a value")
                            .arg(word.text)
                            .arg(word.box.left(), 0, 'f', 1)
                            .arg(word.box.top(), 0, 'f', 1)
                            .arg(word.box.right(), 0, 'f', 1)
                            .arg(word.box.bottom(), 0, 'f', 1);
    }
    // Second pass, box by box: every word inside a box is gathered, so if two boxes overlap, a
    // word can be counted in both.
    for (const fedex::PlacedText& text : printout.texts) {
        std::vector<PrintedWord> words;
        for (const PrintedWord& word : page.words)
            if (pageBox(text, settings).contains(word.box))
                words.push_back(word);
        // Tops more than 2 pt apart mean different lines, ordered top to bottom. Closer tops count
        // as one line, ordered by left edge. So tops of 100.0 and 101.5 pt fall on one line, and
        // the word further left comes first.
        std::sort(words.begin(), words.end(), [](const PrintedWord& a, const PrintedWord& b) {
            return std::fabs(a.box.top() - b.box.top()) > 2 ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
        });
        // Words are joined without separators; lettersOf then drops spaces on both sides, so only
        // the letters and their order matter.
        QString read;
        for (const PrintedWord& word : words)
            read += word.text;
        if (lettersOf(read) != lettersOf(text.text))
            findings << QStringLiteral("the box of %1 reads \"%2\", not \"%3\"").arg(text.column, read, text.text);
    }
    return findings;
}

} // namespace

class TestFedExWordBoxes : public QObject {
    Q_OBJECT

private slots:
    // Four rows cover both forms at 9 pt Arial, an enlarged international form and a second font
    // on the domestic form.
    void stressWaybillPrintsEveryValueInItsBox_data()
    {
        QTest::addColumn<bool>("domestic");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("size");
        QTest::newRow("domestic") << true << "Arial" << 9;
        QTest::newRow("international") << false << "Arial" << 9;
        // A larger size shrinks back into the boxes; another font is measured in itself.
        QTest::newRow("international, 14 pt") << false << "Arial" << 14;
        QTest::newRow("domestic, DejaVu Sans") << true << "DejaVu Sans" << 9;
    }
    // The PDF is checked three ways: every value is present in the fitted layout, the text layer
    // matches the expected lines, and each word sits inside the box of its value.
    void stressWaybillPrintsEveryValueInItsBox()
    {
        QFETCH(bool, domestic);
        QFETCH(QString, font);
        QFETCH(int, size);
        FedExFixture x;
        auto waybill = x.start(domestic ? FormType::Domestic : FormType::International);
        fillStress(*waybill, domestic ? domesticValues() : internationalValues());
        // The temporary directory and the PDF in it are deleted when dir goes out of scope.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("waybill.pdf"));
        fedex::FormPrintSettings values;
        values.font = font;
        values.fontSize = size;
        values.includeTsca = false;
        auto form = output::FedExFormOutput::toPdf(file, false);
        // keep is declared after dir, so it is destroyed first: the PDF is copied out before the
        // directory is removed. The copy is named after the data tag, e.g. "international, 14
        // pt.pdf".
        const auto keep = qScopeGuard([&] {
            if (!qEnvironmentVariableIsEmpty("VANTREL_KEEP_PDF"))
                QFile::copy(file, qEnvironmentVariable("VANTREL_KEEP_PDF") + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(QTest::currentDataTag())));
        });
        // Clearing first means the comparison below only sees prompts raised by this print.
        x.prompter().clear();
        fedex::PrintFedExWaybill(*waybill, *x.settings, values, form, {}, x.prompter());
        // Every character has a font: nothing to warn of.
        QCOMPARE(x.prompter().texts(), QStringList());

        // The fitting is recomputed from the same waybill, fixture settings and print settings,
        // and its placed texts stand for what the PDF should hold.
        const fedex::FittedPrintout fitted = fedex::FitWaybillPrintout(*waybill, *x.settings, values);
        QVERIFY(fitted.findings.empty());
        // Every typed value is printed: the amounts with their symbol, "NVD"
        // without, the third commodity line, the Japanese consignee.
        QStringList printed;
        for (const fedex::PlacedText& text : fitted.printout.texts)
            printed << text.text;
        // Dimensions, the carriage value and the PG9 quantity and weight are left out because they
        // are not printed as typed. The domestic PG9 pair is checked below in composed form, and
        // "NVD" in the international branch. QStringList::contains needs an exact whole-string
        // match.
        for (const auto& [column, value] : domestic ? domesticValues() : internationalValues())
            if (!column.startsWith(QLatin1String("Dim")) && column != QLatin1String("TotalValueForCarriage")
                && column != QLatin1String("SH_PG9Qty") && column != QLatin1String("SH_PG9Weight"))
                QVERIFY2(printed.contains(value), qPrintable(column));
        if (!domestic) {
            // EUR27571.44 is the sum of the three commodity values: 26321.43 + 0.01 + 1250. The
            // single values follow with the EUR prefix from CurrencySymbol, while "NVD" has no
            // prefix.
            for (const char* amount : {"NVD", "EUR27571.44", "EUR26321.43", "EUR0.01", "EUR1250", "3822.19.0090"})
                QVERIFY2(printed.contains(QString::fromUtf8(amount)), amount);
            QVERIFY(printed.contains(commodityLines().at(2).at(0)));
        } else {
            // On the domestic form the PG9 quantity 3 and weight 12.5 are composed into one text.
            QVERIFY(printed.contains(QStringLiteral("3 x 12.5")));
        }
        const QStringList findings = wordBoxFindings(file, expectedLines(fitted.printout));
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
        // The whole waybill must fit on one page; boxFindings reads only the first.
        const std::vector<PrintedPage> pages = readPrintedPages(file);
        QCOMPARE(pages.size(), size_t(1));
        const QStringList boxes = boxFindings(pages.front(), fitted.printout, values);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
        // Pictures of the stress waybill as printed, with the form's outline.
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        // Only the two 9 pt Arial rows write pictures, one per form. The PDF written here with the
        // outline is rendered at 100 dpi into a single PNG named after name, then deleted.
        if (!folder.isEmpty() && size == 9 && font == QLatin1String("Arial")) {
            const QString name = QStringLiteral("%1/fedex-%2-stress").arg(folder, domestic ? QStringLiteral("domestic") : QStringLiteral("international"));
            output::WriteFedExFormPdf(name + QStringLiteral(".pdf"), fitted.printout, values, true);
            QProcess pdftoppm;
            pdftoppm.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                           {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                            name + QStringLiteral(".pdf"), name});
            // Waits at most 30 seconds for the renderer.
            QVERIFY(pdftoppm.waitForFinished(30000));
            QFile::remove(name + QStringLiteral(".pdf"));
        }
        // Nothing under the floor size; the values that fit as they are keep the chosen size.
        for (const fedex::PlacedText& text : fitted.printout.texts) {
            QVERIFY2(text.points >= fedex::kFloorPoints, qPrintable(text.column));
            QVERIFY2(text.points <= size, qPrintable(text.column));
        }
    }
};

VANTREL_TEST(TestFedExWordBoxes)
#include "tst_fedex_word_boxes.moc"
