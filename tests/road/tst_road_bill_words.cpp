// The bill of lading as it is printed, with the real report engine and the
// shipped report project: a stress declaration read back word by word (no
// two words over one another, none off the page or struck by a frame line,
// every typed value whole in the text), and the pages of long lists (no page
// that only closes the list).

#include "core/data/record_set.h"
#include "core/declaration/header_columns.h"
#include "core/road/road_columns.h"
#include "core/road/road_declaration.h"
#include "core/road/road_entry.h"
#include "core/road/road_print_run.h"
#include "output/report_system.h"
#include "frame_clearance.h"
#include "pdf_word_boxes.h"
#include "print_run_recording.h"
#include "road_reference_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::printing;
using namespace vantrel::road;
using namespace vantrel::test::roadref;

namespace {

const QDate kBillDate(2026, 12, 13);

// A bill of lading printed to PDF with the shipped report project.
class PaintedBill {
public:
    PaintedBill()
    {
        fillRoadReference(installation.module().MainDB());
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        user.SignatoryName = QStringLiteral("Dana Whitfield");
        user.Permissions = {security::upFullAccess, security::upCFR_Signer};
        declaration = std::make_unique<RoadDeclaration>(installation.customer(), installation.module().MainDB(), user,
                                                        installation.prompter(), settings);
        declaration->NewDeclaration();
        set(RoadHeaderColumn::BillOfLadingNo, QStringLiteral("BOL-7781"));
        set(RoadHeaderColumn::Carrier, QStringLiteral("Prairie Freight"));
        set(declaration::HeaderColumn::EmergencyContactInfo, QStringLiteral("CANUTEC 1-888-226-8832"));
        declaration->header().post();
    }

    void set(const QString& column, const QVariant& value)
    {
        data::RecordSet& header = declaration->header();
        if (!header.isEditing())
            header.edit();
        header.setValue(column, value);
    }

    // The structured party columns the printed block is composed from.
    void setParty(const QString& party, const QStringList& fields)
    {
        static const QStringList suffixes{"Company", "Address1", "Address2", "City", "Region", "PostalCode", "Country", "Name", "Phone"};
        for (qsizetype i = 0; i < suffixes.size(); ++i)
            set(party + suffixes[i], fields.value(i));
    }

    // n lines: acetone, a corrosive n.o.s. with its technical name and empty
    // pallets in turn, or only pallets (one printed line each).
    void addLines(int n, const QString& technicalName = QStringLiteral("caprylyl chloride"), bool palletsOnly = false)
    {
        const data::Connection& reference = installation.module().MainDB();
        for (int i = 0; i < n; ++i) {
            int sortOrder = 0;
            switch (palletsOnly ? 2 : i % 3) {
            case 0:
                sortOrder = declaration->AddLineFromDG(*ReadRoadEntry(reference, kAcetone), std::nullopt);
                break;
            case 1:
                sortOrder = declaration->AddLineFromDG(*ReadRoadEntry(reference, kCorrosiveNos, QStringLiteral("II")), technicalName);
                break;
            default:
                sortOrder = declaration->AppendFreeLine(QStringLiteral("Empty wooden pallets"));
            }
            data::RecordSet& lines = declaration->lines();
            QVERIFY(lines.locate(declaration::LineColumn::SortOrder, sortOrder));
            lines.edit();
            lines.setValue(RoadLineColumn::NoOfUnits, QStringLiteral("%1 drums").arg(i + 1));
            lines.setValue(RoadLineColumn::Weight, QStringLiteral("1,250 kg"));
            lines.setValue(RoadLineColumn::Charges, QStringLiteral("$1,234.50"));
            lines.post();
        }
    }

    // Signs and prints the bill of lading; the PDF's path.
    QString print()
    {
        if (declaration->header().isEditing())
            declaration->header().post();
        declaration->Sign(kBillDate);
        const ReportSetup setup = output::MakeReportSetup(output::FindReportProject());
        dialogs.choices = PrintChoices{};
        dialogs.choices->destination = Destination::Pdf;
        dialogs.choices->folder = out.path() + QLatin1Char('/');
        dialogs.choices->fileName = QStringLiteral("BOL");
        const PrintResult result = PrintRoadDeclaration(
            *declaration, PrintServices{dialogs, setup.createEngine, setup.pictureFolder, out.path(), kBillDate});
        if (result.files.isEmpty())
            return {};
        return result.files.front();
    }

    test::TestInstallation installation;
    security::LogonUser user;
    declaration::DeclarationSettings settings;
    std::unique_ptr<RoadDeclaration> declaration;
    test::ScriptedDialogs dialogs;
    QTemporaryDir out;
};

} // namespace

class TestRoadBillWords : public QObject {
    Q_OBJECT

private slots:
    // The longest values the fields take, 30 lines and a C.O.D. with a remit
    // address of four lines: every value printed whole, nothing over anything.
    void aStressBillPrintsEveryValueWhole()
    {
        PaintedBill bill;
        const QStringList shipper{"Société Chimique Générale du Québec", "1200 Rue de la Montagne", "Bureau 450", "Montréal", "QC",
                                  "H3G 1Z2", "Canada", "Hélène Bérubé-Lévêque", "+1 514 555 0199"};
        const QStringList consignee{"Ölmühle Jürgensen & Söhne Großhandel", "Hafenstraße 117", "Lagerhalle 4", "Hamburg", "", "20457",
                                    "Germany", "Björn Müller-Lüdenscheidt", "+49 40 555 0100"};
        const QString carrier = QStringLiteral("Trans-Continental Hazardous Freight Carriers Ltd.");   // 49 characters
        QCOMPARE(carrier.size(), 49);
        bill.setParty(QStringLiteral("Shipper"), shipper);
        bill.setParty(QStringLiteral("Consignee"), consignee);
        bill.set(RoadHeaderColumn::Carrier, carrier);
        bill.set(RoadHeaderColumn::BillOfLadingNo, QStringLiteral("BOL-2026-12-000471-HALIFX"));
        bill.set(declaration::HeaderColumn::RefNumber, QStringLiteral("PO-4711-ÉCOLE-2026"));
        bill.set(declaration::HeaderColumn::AddRefInfo, QStringLiteral("Second reference line: order 88812 / release 7"));
        bill.set(RoadHeaderColumn::DeclaredValue, QStringLiteral("12500.00"));
        bill.set(RoadHeaderColumn::DeclaredValuePer, QStringLiteral("shipment"));
        bill.set(RoadHeaderColumn::RemitCODtoName, QStringLiteral("Northern Chemicals Receivables Dept."));
        bill.set(RoadHeaderColumn::RemitCODtoAddr, QStringLiteral("1200 Harbour Blvd, Suite 5\r\nHalifax NS\r\nB3H 2Y9"));
        bill.set(RoadHeaderColumn::CODAmount, QStringLiteral("1500"));
        bill.set(RoadHeaderColumn::CODCollect, 1);
        bill.set(RoadHeaderColumn::FreightCharges, QStringLiteral("2345.50"));
        bill.set(RoadHeaderColumn::TotalCharges, QStringLiteral("12345.67"));
        bill.set(RoadHeaderColumn::PlacardTypes, QStringLiteral("FLAMMABLE, CORROSIVE, POISON, DANGEROUS, OXIDIZER"));
        bill.set(QStringLiteral("ConsigneeContactInfo"), QStringLiteral("Deliver weekdays 08:00-16:00 only; call the dock first."));
        bill.declaration->header().post();
        bill.addLines(30, QStringLiteral("caprylyl chloride, 2-éthylhexanoyl chloride"));
        bill.declaration->SetPlacarded(true);
        bill.declaration->SetERInfoType(1);
        const QString pdf = bill.print();
        QVERIFY(!pdf.isEmpty());
        test::keepPdfForPictures(pdf, QStringLiteral("print-road-bill-of-lading"));

        const QStringList typed{shipper[0], shipper[1] + QStringLiteral(", ") + shipper[2], shipper[7], consignee[0], consignee[1],
                                consignee[7], carrier, QStringLiteral("BOL-2026-12-000471-HALIFX"),
                                QStringLiteral("PO-4711-ÉCOLE-2026 Second reference line: order 88812 / release 7"),
                                QStringLiteral("Northern Chemicals Receivables Dept. 1200 Harbour Blvd, Suite 5 Halifax NS B3H 2Y9"),
                                QStringLiteral("FLAMMABLE, CORROSIVE, POISON, DANGEROUS, OXIDIZER"),
                                QStringLiteral("Deliver weekdays 08:00-16:00 only; call the dock first."),
                                QStringLiteral("caprylyl chloride, 2-éthylhexanoyl chloride"), QStringLiteral("30 drums"),
                                QStringLiteral("CANUTEC 1-888-226-8832"), QStringLiteral("Dana Whitfield")};
        const QStringList findings = test::wordBoxFindings(pdf) + test::frameClearanceFindings(pdf) + test::valuesMissingInDrawingOrder(pdf, typed);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));

        // Amounts and totals with their thousands grouped, as the lines have them.
        const QString text = test::pdfPageTexts(pdf).join(QLatin1Char('\n')).simplified();
        for (const char* shown : {"Declared value: $12,500.00 per shipment", "C.O.D. fee: $1,500", "Freight charges: $2,345.50",
                                  "Total charges: $12,345.67", "Total Package Count = 465", "Total Gross Weight = 37,500 kg",
                                  "Guide # 127, 132"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
    }

    // However many lines, each page holds goods lines or the certification:
    // never a page with only the end of the list on it.
    void noPageHoldsOnlyTheEndOfTheList_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("palletsOnly");
        // Rows of one printed line fill the first page from 27 on, with less
        // room under the last row than the end of the list takes.
        for (int n : {14, 15, 26, 27, 28, 41})
            QTest::newRow(qPrintable(QStringLiteral("%1 rows of one line").arg(n))) << n << true;
        for (int n : {18, 21, 22, 23, 24})
            QTest::newRow(qPrintable(QStringLiteral("%1 lines of one and two").arg(n))) << n << false;
    }

    void noPageHoldsOnlyTheEndOfTheList()
    {
        QFETCH(int, lines);
        QFETCH(bool, palletsOnly);
        PaintedBill bill;
        bill.addLines(lines, QStringLiteral("caprylyl chloride"), palletsOnly);
        const QStringList pages = test::pdfPageTexts(bill.print());
        QVERIFY(!pages.isEmpty());
        int printedLines = 0;
        for (int i = 0; i < pages.size(); ++i) {
            const int goods = int(pages[i].count(QStringLiteral(" drums")));
            printedLines += goods;
            const bool certification = pages[i].contains(QStringLiteral("This is to certify"));
            QVERIFY2(goods > 0 || certification, qPrintable(QStringLiteral("page %1 of %2:\n%3").arg(i + 1).arg(pages.size()).arg(pages[i])));
            // The end of the list is printed only where the certification follows on the next page.
            if (pages[i].contains(QStringLiteral("End of the list")))
                QVERIFY(!certification && i + 1 < pages.size());
        }
        QCOMPARE(printedLines, lines);
        QVERIFY(pages.constLast().contains(QStringLiteral("This is to certify")));
    }

    // Without a C.O.D. neither "Prepaid" nor "Collect" is ticked; "Guide #"
    // is ticked only with the guides' numbers beside it.
    void checkBoxesFollowWhatTheBillSays()
    {
        PaintedBill bill;
        bill.addLines(2);
        bill.declaration->SetERInfoType(1);
        const QString text = test::pdfPageTexts(bill.print()).join(QLatin1Char('\n'));
        QVERIFY(text.contains(QStringLiteral("Guide # 127, 132")));
        const QString pdf = bill.out.filePath(QStringLiteral("BOL - DEC.pdf"));
        const QStringList findings = test::wordBoxFindings(pdf) + test::frameClearanceFindings(pdf);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
        const ReportData none;
        const std::map<QString, QString> parameters = RoadReportParameters(none, {}, kBillDate);
        QCOMPARE(parameters.at(QStringLiteral("CODPrepaid")), QString());
        QCOMPARE(parameters.at(QStringLiteral("CODCollect")), QString());
    }
};

VANTREL_TEST(TestRoadBillWords)
#include "tst_road_bill_words.moc"
