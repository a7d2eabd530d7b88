// Printing a FedEx waybill: the texts and their places on each form, the
// shipper block left off, the commodity bands, the margins as the PDF's word
// boxes show them, the settings a print stores, and the TSCA declaration.

#include "fedex_fixture.h"
#include "print_run_recording.h"
#include "test_registry.h"

#include "core/base/errors.h"
#include "core/data/print_archive.h"
#include "core/fedex/fedex_print_run.h"
#include "core/security/permissions.h"
#include "output/fedex/fedex_form_output.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;
using fedex::FormType;

namespace {

// One word from pdftotext -bbox: its text and the top-left corner of its box, xMin and yMin, in
// PDF points.
struct Word {
    QString text;
    double x;
    double y;
};

// The words of a PDF with their boxes, as pdftotext -bbox gives them.
std::vector<Word> pdfWords(const QString& file)
{
    QProcess process;
    // pdftotext is looked up on the PATH and writes its HTML to standard output ("-"); the call
    // waits up to 30 s. If the tool is missing or fails, the output is empty and the list comes
    // back empty.
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Only word tags whose first attributes are xMin then yMin match. Group 1 is x, group 2 is y
    // and group 3 is the text. Being static, the pattern is built once for all calls.
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    std::vector<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        words.push_back({match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble()});
    }
    return words;
}

// Word texts in document order, so two PDFs can be compared word for word by index.
QStringList wordTexts(const std::vector<Word>& words)
{
    QStringList texts;
    for (const Word& word : words)
        texts << word.text;
    return texts;
}

// Returns the first placed text of the column. A negative top takes any row; otherwise the top
// must fuzzily equal the one given, which picks one band of a repeated column. The pointer points
// into printout.texts and is only valid while that printout lives.
const fedex::PlacedText* find(const fedex::FormPrintout& printout, const QString& column, double top = -1)
{
    for (const fedex::PlacedText& text : printout.texts)
        if (text.column == column && (top < 0 || qFuzzyCompare(text.top, top)))
            return &text;
    return nullptr;
}

// Throws on every job, so the print's failure path can be checked for what it leaves stored.
class RefusingPrinter : public fedex::FormPrinter {
public:
    void PrintForm(const fedex::FormPrintout&, const fedex::FormPrintSettings&) override
    {
        throw Error(QStringLiteral("The printer Laser 9 is not set up on this computer."));
    }
};

// Keeps every printout it is handed, and the settings of the most recent job.
class RecordingForm : public fedex::FormPrinter {
public:
    void PrintForm(const fedex::FormPrintout& printout, const fedex::FormPrintSettings& settings) override
    {
        printouts.push_back(printout);
        used = settings;
    }
    std::vector<fedex::FormPrintout> printouts;
    fedex::FormPrintSettings used;
};

// A domestic waybill with a sender, taxes and a reference.
std::unique_ptr<fedex::FedExWaybill> domesticWaybill(FedExFixture& x)
{
    // The sender name, account number, freight and GST are set here and posted. The reference
    // PO-4471 and the consignee checked by the tests are not set in this helper.
    auto waybill = x.start(FormType::Domestic);
    waybill->SetText(QStringLiteral("ShipperName"), QStringLiteral("Zed Sender"));
    waybill->SetText(QStringLiteral("FedExAcctNo"), QStringLiteral("2233-4455"));
    waybill->SetText(QStringLiteral("Freight"), QStringLiteral("41.10"));
    waybill->SetText(QStringLiteral("GST"), QStringLiteral("2.05"));
    waybill->PostPending();
    return waybill;
}

} // namespace

class TestFedExPrint : public QObject {
    Q_OBJECT

private slots:
    void tablesHoldEveryEntry()
    {
        // The size of each form's table of entries: 68 domestic, 86 international.
        QCOMPARE(fedex::formEntries(FormType::Domestic).size(), size_t(68));
        QCOMPARE(fedex::formEntries(FormType::International).size(), size_t(86));
    }

    void blockedShipperLeavesTheSenderOff_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("printed") << false;
        QTest::newRow("blocked") << true;
    }
    void blockedShipperLeavesTheSenderOff()
    {
        QFETCH(bool, blocked);
        FedExFixture x;
        auto waybill = domesticWaybill(x);
        const fedex::FormPrintout printout =
            fedex::ComposeFormPrintout(FormType::Domestic, waybill->waybill(), waybill->details(), blocked);
        // Each shipper column, the FedEx account number among them, is absent exactly when blocked
        // is true.
        for (const char* column : {"FedExAcctNo", "ShipperName", "ShipperCompany", "ShipperAddress1", "ShipperCity",
                                   "ShipperRegion", "ShipperPostalCode"})
            QCOMPARE(find(printout, QString::fromLatin1(column)) == nullptr, blocked);
        // These columns are placed whether or not the shipper is blocked.
        for (const char* column : {"WaybillDate", "InternalReference", "Freight", "GST", "ConsigneeCompany"})
            QVERIFY2(find(printout, QString::fromLatin1(column)), column);
        QCOMPARE(find(printout, QStringLiteral("InternalReference"))->text, QStringLiteral("PO-4471"));
        // The date is formatted in the C locale as "MMM d, yyyy": an English three-letter month,
        // the day without a leading zero, and a four-digit year.
        QCOMPARE(find(printout, QStringLiteral("WaybillDate"))->text,
                 QLocale::c().toString(QDate::currentDate(), QStringLiteral("MMM d, yyyy")));
    }

    void unitBoxesPrintTheirX_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<double>("top");
        QTest::newRow("lb.") << 0 << 5.58;
        QTest::newRow("kg") << 1 << 5.76;
    }
    // Only the chosen unit's box gets an X. Exactly one MetricWeight text is placed, at 2.5 in
    // from the left. Its top is 5.58 in for lb. (metric 0) or 5.76 in for kg (metric 1).
    void unitBoxesPrintTheirX()
    {
        QFETCH(int, metric);
        QFETCH(double, top);
        FedExFixture x;
        auto waybill = x.start(FormType::Domestic);
        waybill->SetFlag(QStringLiteral("MetricWeight"), metric == 1);
        const fedex::FormPrintout printout =
            fedex::ComposeFormPrintout(FormType::Domestic, waybill->waybill(), waybill->details(), false);
        int xs = 0;
        for (const fedex::PlacedText& text : printout.texts)
            if (text.column == QLatin1String("MetricWeight")) {
                ++xs;
                QCOMPARE(text.text, QStringLiteral("X"));
                QCOMPARE(text.top, top);
                QCOMPARE(text.left, 2.5);
            }
        QCOMPARE(xs, 1);
    }

    void commodityBandsAndCurrency_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("declared");
        QTest::newRow("with a symbol") << "CAD" << "CAD12.50";
        QTest::newRow("without one") << "" << "12.50";
    }
    void commodityBandsAndCurrency()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, declared);
        FedExFixture x;
        auto waybill = x.start(FormType::International);
        for (int line = 1; line <= 6; ++line)
            waybill->SetCommodity(line, QStringLiteral("CommodityDesc"), QStringLiteral("Goods %1").arg(line));
        waybill->SetCommodity(1, QStringLiteral("ValueForCustoms"), QStringLiteral("10.5"));
        waybill->SetCommodity(2, QStringLiteral("ValueForCustoms"), QStringLiteral("2"));
        // An empty symbol is stored as null rather than as an empty string.
        waybill->SetText(QStringLiteral("CurrencySymbol"), symbol.isEmpty() ? QVariant() : QVariant(symbol));
        waybill->PostPending();
        // A seventh line, as an older database may hold: only six bands print.
        x.customer().exec(QStringLiteral("INSERT INTO FedExWaybillDetails (FedExID, OrderID, CommodityDesc) VALUES (?, 7, 'Goods 7')"),
                          {x.id()});
        // Open reloads the details, so the seventh line inserted directly above is among them when
        // the printout is composed.
        waybill->Open();
        const fedex::FormPrintout printout =
            fedex::ComposeFormPrintout(FormType::International, waybill->waybill(), waybill->details(), false);
        QStringList descriptions;
        for (const fedex::PlacedText& text : printout.texts)
            if (text.column == QLatin1String("CommodityDesc")) {
                descriptions << text.text;
                // Each description band is 2.4375 − 0.375 = 2.0625 in wide.
                QCOMPARE(text.width, 2.4375 - 0.375);
            }
        QCOMPARE(descriptions.size(), 6);
        QCOMPARE(descriptions.last(), QStringLiteral("Goods 6"));
        // The second band's top is the first band's 6.96 in plus the 0.332 in band step, 7.292 in.
        // Its value prints as the symbol plus "2": "CAD2", or just "2" without a symbol.
        const fedex::PlacedText* second = find(printout, QStringLiteral("ValueForCustoms"), 6.96 + 0.332);
        QVERIFY(second);
        QCOMPARE(second->text, symbol + QStringLiteral("2"));
        QCOMPARE(find(printout, QStringLiteral("TotalDeclaredValue"))->text, declared);
    }

    void devicePositions_data()
    {
        QTest::addColumn<double>("inches");
        QTest::addColumn<double>("margin");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole dots") << 0.97 << 0.0 << 300 << 291;
        QTest::newRow("quarter inch left") << 0.38 << -0.25 << 300 << 39;
        QTest::newRow("up to the next dot") << 0.4375 << 0.0 << 600 << 263;
        QTest::newRow("each part up on its own") << 0.001 << 0.001 << 300 << 2;
        QTest::newRow("delivered top margin") << 1.4 << -0.41 << 300 << 297;
    }
    // Each row is traced as inches·dpi plus margin·dpi. 0.97·300 = 291. Then 114 − 75 = 39. Then
    // 0.4375·600 = 262.5, taken up to 263. For 0.001 and 0.001 at 300, each 0.3 goes up to 1,
    // giving 2, where their summed 0.6 would give 1. Last, 420 − 123 = 297.
    void devicePositions()
    {
        QFETCH(double, inches);
        QFETCH(double, margin);
        QFETCH(int, dpi);
        QFETCH(int, expected);
        QCOMPARE(fedex::DevicePosition(inches, margin, dpi), expected);
    }

    void leftMarginMovesEveryWordAQuarterInch()
    {
        FedExFixture x;
        auto waybill = domesticWaybill(x);
        // The priority box lies a fifth of an inch from the edge: a quarter inch further left is off the sheet.
        waybill->SetFlag(QStringLiteral("FedExDomPriority"), false);
        const fedex::FormPrintout printout =
            fedex::ComposeFormPrintout(FormType::Domestic, waybill->waybill(), waybill->details(), false);
        // The same printout is written twice, once with the default left margin and once with
        // −0.25 in. Only the margin differs between the two files.
        QTemporaryDir dir;
        fedex::FormPrintSettings settings;
        settings.font = QStringLiteral("DejaVu Sans");
        output::WriteFedExFormPdf(dir.filePath(QStringLiteral("a.pdf")), printout, settings, false);
        settings.leftMargin = QStringLiteral("-0.25");
        output::WriteFedExFormPdf(dir.filePath(QStringLiteral("b.pdf")), printout, settings, false);
        const std::vector<Word> before = pdfWords(dir.filePath(QStringLiteral("a.pdf")));
        const std::vector<Word> after = pdfWords(dir.filePath(QStringLiteral("b.pdf")));
        QVERIFY(before.size() > 10);
        // Both files must hold the same words in the same order, so the loop can pair words by
        // index.
        QCOMPARE(wordTexts(after), wordTexts(before));
        for (size_t i = 0; i < before.size(); ++i) {
            // A quarter inch is 0.25·72 = 18 pt, so each word moves exactly 18 pt to the left and
            // keeps its height, within 0.01 pt.
            QVERIFY2(std::fabs(before[i].x - after[i].x - 18.0) < 0.01, qPrintable(before[i].text));
            QVERIFY2(std::fabs(before[i].y - after[i].y) < 0.01, qPrintable(before[i].text));
        }
        // The freight at 0.38 in, the delivered top margin -0.41 in: 27.36 pt from the left.
        const auto freight = std::find_if(before.begin(), before.end(), [](const Word& w) { return w.text == QLatin1String("41.10"); });
        QVERIFY(freight != before.end());
        QVERIFY(std::fabs(freight->x - 0.38 * 72) < 0.3);
    }

    void blockedDomesticPdfHasNoSender()
    {
        FedExFixture x;
        auto waybill = domesticWaybill(x);
        // The domain setting, not the argument, blocks the sender here: PrintFedExWaybill reads it
        // for the domestic form.
        x.settings->SetDomainBool(QStringLiteral("FedEx Domestic Block Shipper Address"), true);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("dom.pdf"));
        auto form = output::FedExFormOutput::toPdf(file, true);
        fedex::FormPrintSettings values;
        values.includeTsca = false;
        // The default TscaOutput is passed, and includeTsca is off, so no declaration is
        // attempted.
        fedex::PrintFedExWaybill(*waybill, *x.settings, values, form, {}, x.prompter());
        const QStringList words = wordTexts(pdfWords(file));
        // The sender name, account number and sender city are absent. The reference, freight and
        // consignee city are printed.
        QVERIFY(!words.contains(QStringLiteral("Zed")));
        QVERIFY(!words.contains(QStringLiteral("2233-4455")));
        QVERIFY(!words.contains(QStringLiteral("Montreal")));
        QVERIFY(words.contains(QStringLiteral("PO-4471")));
        QVERIFY(words.contains(QStringLiteral("41.10")));
        QVERIFY(words.contains(QStringLiteral("Dublin")));
        // The check print's outline names the form's sections.
        QVERIFY(words.contains(QStringLiteral("Special")));
        QVERIFY(waybill->printed());
    }

    void printStoresTheFormSettings()
    {
        FedExFixture x;
        auto waybill = x.start(FormType::International);
        // The print page fills WaybillNo from the declaration's waybill number.
        fedex::EnterPrintPage(*waybill);
        QCOMPARE(waybill->waybill().value(QStringLiteral("WaybillNo")).toString(), QStringLiteral("014-12345675"));
        // The stored defaults are read first: a top margin of −0.41 in and a 9-point font.
        fedex::FormPrintSettings values = fedex::ReadFormPrintSettings(*x.settings, FormType::International);
        QCOMPARE(values.topMargin, QStringLiteral("-0.41"));
        QCOMPARE(values.fontSize, 9);
        values.leftMargin = QStringLiteral("0.15");
        values.font = QStringLiteral("Courier New");
        values.fontSize = 11;
        values.includeTsca = false;
        RecordingForm form;
        fedex::PrintFedExWaybill(*waybill, *x.settings, values, form, {}, x.prompter());
        QCOMPARE(form.printouts.size(), size_t(1));
        // After a successful print, the left margin, font and font size are stored under the
        // international keys, and the TSCA flag under its own key. The domestic keys stay empty.
        QCOMPARE(x.settings->GetDomainString(QStringLiteral("FedEx International Printer Left Margin")), QStringLiteral("0.15"));
        QCOMPARE(x.settings->GetDomainString(QStringLiteral("Default FedEx International Printer Font")), QStringLiteral("Courier New"));
        QCOMPARE(x.settings->GetDomainInt(QStringLiteral("Default FedEx International Printer Font Size"), 0), 11);
        QVERIFY(!x.settings->GetDomainBool(fedex::kIncludeTscaSetting, true));
        QCOMPARE(x.settings->GetDomainString(QStringLiteral("FedEx Domestic Printer Left Margin")), QString());
        // The number the print page filled in was posted and written back.
        QCOMPARE(x.stored("WaybillNo").toString(), QStringLiteral("014-12345675"));

        // A printer that refuses the job leaves the settings as they were, and the waybill unprinted.
        auto again = x.start(FormType::International);
        RefusingPrinter refusing;
        values.leftMargin = QStringLiteral("-0.30");
        // The printer's Error reaches the caller. The −0.30 margin is not stored and the waybill
        // is not marked printed, so settings are stored only after the form is printed.
        QVERIFY_THROWS_EXCEPTION(Error, fedex::PrintFedExWaybill(*again, *x.settings, values, refusing, {}, x.prompter()));
        QVERIFY(!again->printed());
        QCOMPARE(x.settings->GetDomainString(QStringLiteral("FedEx International Printer Left Margin")), QStringLiteral("0.15"));

        // A margin that is no number prints nothing and stores nothing.
        values.leftMargin = QStringLiteral("a bit");
        // A margin that does not parse throws RuleError before the printer is reached: the
        // recorder still holds one printout and the margin stays 0.15.
        QVERIFY_THROWS_EXCEPTION(RuleError, fedex::PrintFedExWaybill(*waybill, *x.settings, values, form, {}, x.prompter()));
        QCOMPARE(form.printouts.size(), size_t(1));
        QCOMPARE(x.settings->GetDomainString(QStringLiteral("FedEx International Printer Left Margin")), QStringLiteral("0.15"));
    }

    // Printing the waybill needs the right that prints declarations; changing
    // it (a number typed on the print page) and storing the form's settings
    // the right to change declarations.
    void printingNeedsThePrintRight_data()
    {
        QTest::addColumn<int>("permission");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("changes");
        QTest::newRow("Read Only") << int(security::upReadOnly) << true << false;
        QTest::newRow("air shipper") << int(security::upIATA_Shipper) << true << true;
        QTest::newRow("ocean shipper only") << int(security::upIMO_Shipper) << false << false;
        QTest::newRow("None") << int(security::upNone) << false << false;
    }
    // Read Only opens but cannot change. The air shipper right does both. The ocean-shipper-only
    // right and None fail with AccessError while opening the declaration.
    void printingNeedsThePrintRight()
    {
        QFETCH(int, permission);
        QFETCH(bool, opens);
        QFETCH(bool, changes);
        FedExFixture x;
        x.start(FormType::International)->PostPending();
        // The fixture's user, with only its permission set replaced by the row's value.
        security::LogonUser user = x.f.user();
        user.Permissions = {security::TDGUserPermission(permission)};
        air::AirDeclaration declaration(x.customer(), x.f.installation().module().MainDB(), user, x.prompter(), {});
        fedex::FedExWaybill waybill(declaration, *x.settings);
        waybill.setMeasure(output::FedExMeasureFactory());
        const auto open = [&] {
            declaration.LoadDeclaration(x.id(), false);
            waybill.Open();
        };
        if (!opens) {
            QVERIFY_THROWS_EXCEPTION(AccessError, open());
            return;
        }
        open();
        // mayChange tells whether the opened waybill may be written by this user.
        QCOMPARE(waybill.mayChange(), changes);
        fedex::EnterPrintPage(waybill);
        if (changes) {
            waybill.SetText(QStringLiteral("WaybillNo"), QStringLiteral("7946 0001"));
        } else {
            // Each kind of edit (text, flag and commodity line) throws AccessError for a user
            // without the change right.
            QVERIFY_THROWS_EXCEPTION(AccessError, waybill.SetText(QStringLiteral("WaybillNo"), QStringLiteral("7946 0001")));
            QVERIFY_THROWS_EXCEPTION(AccessError, waybill.SetFlag(QStringLiteral("SH_CAO"), true));
            QVERIFY_THROWS_EXCEPTION(AccessError, waybill.SetCommodity(1, QStringLiteral("CommodityDesc"), QStringLiteral("x")));
            // The pages write nothing for a reader.
            waybill.LeaveShipperPage(true);
            waybill.LeaveShipmentPage(QStringLiteral("Canada"));
        }
        fedex::FormPrintSettings values = fedex::ReadFormPrintSettings(*x.settings, FormType::International);
        values.leftMargin = QStringLiteral("0.25");
        values.includeTsca = false;
        RecordingForm form;
        // The print itself succeeds for both rights that open, and the printer gets the margin
        // passed in.
        fedex::PrintFedExWaybill(waybill, *x.settings, values, form, {}, x.prompter());
        QCOMPARE(form.printouts.size(), size_t(1));
        QCOMPARE(form.used.leftMargin, QStringLiteral("0.25"));
        QVERIFY(find(form.printouts.front(), QStringLiteral("ConsigneeCompany")));
        QVERIFY(waybill.printed());
        // The margin is stored only for a user who may change. The typed number reaches both
        // FedExWaybill and the declaration's Waybill only in that case too.
        QCOMPARE(x.settings->GetDomainString(QStringLiteral("FedEx International Printer Left Margin")),
                 changes ? QStringLiteral("0.25") : QString());
        QCOMPARE(x.stored("WaybillNo").toString(), changes ? QStringLiteral("7946 0001") : QString());
        QCOMPARE(x.customer().scalar(QStringLiteral("SELECT Waybill FROM ShipDecIATA WHERE ID = ?"), {x.id()}).toString(),
                 changes ? QStringLiteral("7946 0001") : QStringLiteral("014-12345675"));
        // The block-shipper setting stays false and the currency symbol null, so the pages left by
        // the reader wrote neither.
        QVERIFY(!x.settings->GetDomainBool(QStringLiteral("FedEx International Block Shipper Address"), false));
        QVERIFY(x.stored("CurrencySymbol").isNull());
        // The declaration gets the number the print page would have filled in.
        QCOMPARE(fedex::FedExTscaParameters(waybill).front().second, changes ? QStringLiteral("7946 0001") : QStringLiteral("014-12345675"));
        // A reader is not asked to record the number he may not record.
        x.prompter().clear();
        QVERIFY(waybill.CloseQuery(x.prompter()));
        QVERIFY(x.prompter().texts().isEmpty());
    }

    // The TSCA declaration that cannot be printed (no report project) is
    // known before the form prints: nothing is printed or stored.
    void aMissingReportProjectStopsThePrintBeforeIt()
    {
        FedExFixture x;
        QVERIFY(x.declaration().Sign());
        // The number is typed on the form but not posted, so the check below shows it was never
        // written.
        auto waybill = x.start(FormType::International);
        waybill->SetText(QStringLiteral("WaybillNo"), QStringLiteral("7946 5555"));
        fedex::FormPrintSettings values;
        values.leftMargin = QStringLiteral("0.35");
        RecordingForm form;
        // The default TscaOutput has no report project. With the declaration signed and
        // includeTsca left at its default, the Error comes before the form is printed: no
        // printout, printed() false, margin and WaybillNo not stored.
        QVERIFY_THROWS_EXCEPTION(Error, fedex::PrintFedExWaybill(*waybill, *x.settings, values, form, {}, x.prompter()));
        QVERIFY(form.printouts.empty());
        QVERIFY(!waybill->printed());
        QCOMPARE(x.settings->GetDomainString(QStringLiteral("FedEx International Printer Left Margin")), QString());
        QVERIFY(x.stored("WaybillNo").isNull());
    }

    void tscaDeclarationFollowsTheForm_data()
    {
        QTest::addColumn<bool>("signedDeclaration");
        QTest::newRow("signed") << true;
        QTest::newRow("not signed") << false;
    }
    void tscaDeclarationFollowsTheForm()
    {
        QFETCH(bool, signedDeclaration);
        FedExFixture x;
        if (signedDeclaration)
            QVERIFY(x.declaration().Sign());
        auto waybill = x.start(FormType::International);
        waybill->SetText(QStringLiteral("WaybillNo"), QStringLiteral("7946 5555"));
        // The recording is shared between the test and every engine the factory makes, so runs
        // from both destinations land in one record.
        auto recording = std::make_shared<Recording>();
        fedex::TscaOutput tsca{[recording] { return std::make_unique<RecordingEngine>(recording); },
                               printing::Destination::Printer, {}};
        fedex::FormPrintSettings values;
        values.tscaPrinter = QStringLiteral("Laser 2");
        RecordingForm form;
        x.prompter().clear();
        // tscaPrinted is true only when the declaration was signed.
        const fedex::FedExPrintResult result = fedex::PrintFedExWaybill(*waybill, *x.settings, values, form, tsca, x.prompter());
        QCOMPARE(form.printouts.size(), size_t(1));
        QCOMPARE(result.tscaPrinted, signedDeclaration);
        if (!signedDeclaration) {
            QVERIFY(recording->runs.empty());
            // An unsigned declaration starts no report run at all, and the user is told with the
            // single kTscaUnsigned prompt.
            QCOMPARE(x.prompter().texts(), QStringList{fedex::kTscaUnsigned});
            return;
        }
        // To the printer, then once to a PDF for the shipper's archive.
        QCOMPARE(recording->runs.size(), size_t(2));
        // The printer run comes first and the PDF run last.
        QCOMPARE(recording->runs.back().destination, printing::Destination::Pdf);
        const RunRecord& run = recording->runs.front();
        QCOMPARE(run.report, QStringLiteral("ToxicSubstanceControl"));
        QCOMPARE(run.destination, printing::Destination::Printer);
        QCOMPARE(run.copies, 1);
        QCOMPARE(recording->printer, QStringLiteral("Laser 2"));
        QCOMPARE(run.parameters.at(QStringLiteral("AWB")), QStringLiteral("7946 5555"));
        QCOMPARE(run.parameters.at(QStringLiteral("Company")), QStringLiteral("O'Brien Labs"));
        // The address lines are joined with CR LF: street, city, country.
        QCOMPARE(run.parameters.at(QStringLiteral("Address")), QStringLiteral("4 Harbour Road, Unit 7\r\nDublin\r\nIreland"));
        QCOMPARE(run.parameters.at(QStringLiteral("Signatory")), QStringLiteral("Mary Keller"));
        QCOMPARE(run.parameters.at(QStringLiteral("SignatoryTitle")), QStringLiteral("DG Officer"));
        // The TSCA printer chosen for this print is stored for next time.
        QCOMPARE(x.settings->GetDomainString(fedex::kTscaPrinterSetting), QStringLiteral("Laser 2"));
        // The certification the printer received is archived as that PDF, beside the waybill.
        std::vector<data::ArchiveEntry> tscaCopies;
        for (const data::ArchiveEntry& e : data::PrintArchive(x.declaration().customer()).entries(TransportMode::Air, x.declaration().id()))
            if (e.document == QLatin1String("TSCA"))
                tscaCopies.push_back(e);
        // Exactly one TSCA entry is archived for this air declaration. It names the printer as its
        // destination, and its bytes equal the report rendered from the printer run's parameters.
        QCOMPARE(tscaCopies.size(), size_t(1));
        QCOMPARE(tscaCopies.front().destination, QStringLiteral("printer Laser 2"));
        QCOMPARE(data::PrintArchive(x.declaration().customer()).content(tscaCopies.front()),
                 test::RenderedBytes(run.report, run.parameters));
    }
};

VANTREL_TEST(TestFedExPrint)
#include "tst_fedex_print.moc"
