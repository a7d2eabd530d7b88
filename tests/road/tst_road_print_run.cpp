// Printing a road declaration through the report interface: the totals the
// clerk checks, the shipping date, the parameters of the bill of lading, the
// files of a PDF run and the emergency response forms of its lines. The
// engine records what the run asks; the painted bill of lading is tested
// with the real engine in the output tests.

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/declaration/header_columns.h"
#include "core/road/road_print_run.h"
#include "core/road/road_columns.h"
#include "core/road/road_declaration.h"
#include "print_run_recording.h"
#include "postgres_fixture.h"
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

const QDate kToday(2026, 12, 13);

// A signed bill of lading: acetone (4 drums), a corrosive n.o.s. ("2-3
// cartons") and empty pallets that are not dangerous goods.
class RoadPrint : public test::PrintRunRecorder {
public:
    // With a server the installation is built on that PostgreSQL database, otherwise on the
    // default test installation. The steps below run in order: reference data, then the header,
    // then the lines, with signing last so the signature covers the finished bill.
    explicit RoadPrint(const test::PostgresDatabase* server = nullptr)
        : installation(server ? test::TestInstallation(*server) : test::TestInstallation())
    {
        // ReadRoadEntry below reads kAcetone and kCorrosiveNos from the reference database filled
        // here.
        fillRoadReference(installation.module().MainDB());
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        user.SignatoryName = QStringLiteral("Dana Whitfield");
        // Sign records this signatory name, and anotherSignatoryAsks later changes the name so
        // that the run meets a different signer.
        user.Permissions = {security::upFullAccess, security::upCFR_Signer};
        declaration = std::make_unique<RoadDeclaration>(installation.customer(), installation.module().MainDB(), user,
                                                        installation.prompter(), settings);
        declaration->NewDeclaration();
        // The bill number and the emergency contact set here reappear in the bill's BillOfLadingNo
        // and in each form's Waybill, TransportDocument and EmergencyContact.
        declaration->header().setValue(RoadHeaderColumn::BillOfLadingNo, QStringLiteral("BOL-7781"));
        declaration->header().setValue(RoadHeaderColumn::Carrier, QStringLiteral("Prairie Freight"));
        declaration->header().setValue(declaration::HeaderColumn::EmergencyContactInfo, QStringLiteral("CANUTEC 1-888-226-8832"));
        declaration->header().post();
        // AddLineFromDG returns the new line's sort order, which line() uses to find the row.
        // std::nullopt leaves the acetone line without a technical name, while the corrosive
        // n.o.s. gets one and is read in packing group II.
        line(declaration->AddLineFromDG(*ReadRoadEntry(installation.module().MainDB(), kAcetone), std::nullopt), "4 drums",
             "480 kg");
        line(declaration->AddLineFromDG(*ReadRoadEntry(installation.module().MainDB(), kCorrosiveNos, QStringLiteral("II")),
                                        QStringLiteral("caprylyl chloride")),
             "2-3 cartons", "40 kg");
        // The free line is not dangerous goods, so it gets no emergency response form, yet its
        // units and weight still count in the totals.
        line(declaration->AppendFreeLine(QStringLiteral("Empty pallets")), "2 pallets", "30 kg");
        // Placarded ticks PlacardedYes. ER info type 1 selects the guide box, as the
        // parametersOfTheBill rows show for type 1 against type 2.
        declaration->SetPlacarded(true);
        declaration->SetERInfoType(1);
        declaration->Sign(kToday);
        // The default choices send the run to the printer, as the audit entry of the first test
        // shows. Tests change fields of this optional before printing, and resetting it stands for
        // a cancel at the output options.
        dialogs.choices = PrintChoices{};
    }

    // Finds the line by the sort order that AddLineFromDG or AppendFreeLine returned and writes
    // its units and weight as free text. If the locate fails, QVERIFY records the failure and
    // leaves line() before any edit.
    void line(int sortOrder, const char* units, const char* weight)
    {
        data::RecordSet& lines = declaration->lines();
        QVERIFY(lines.locate(declaration::LineColumn::SortOrder, sortOrder));
        lines.edit();
        lines.setValue(RoadLineColumn::NoOfUnits, QString::fromLatin1(units));
        lines.setValue(RoadLineColumn::Weight, QString::fromLatin1(weight));
        lines.post();
    }

    // Every run is given the same fixed today.
    PrintServices services() { return PrintRunRecorder::services(kToday); }

    test::TestInstallation installation;
    security::LogonUser user;
    declaration::DeclarationSettings settings;
    // Declared last so that it is destroyed first, before the installation, user and settings it
    // was built from; the installation is declared first because its initializer runs before
    // anything else uses it.
    std::unique_ptr<RoadDeclaration> declaration;
};

} // namespace

// Each slot builds its own RoadPrint, so no declaration, database or recorded run is shared
// between slots.
class TestRoadPrintRun : public QObject {
    Q_OBJECT

private slots:
    // A run that produced the bill of lading is noted in its history.
    void aRunWithOutputIsNotedInTheHistory()
    {
        RoadPrint p;
        // With the default choices the output goes to the printer, and the run appends an audit
        // entry naming that destination.
        PrintRoadDeclaration(*p.declaration, p.services());
        const std::vector<declaration::AuditEntry> trail = p.declaration->AuditTrail();
        QCOMPARE(trail.back().action, QStringLiteral("printed"));
        QCOMPARE(trail.back().detail, QStringLiteral("printer"));
        p.dialogs.choices.reset();   // cancelled at the output options: nothing more
        PrintRoadDeclaration(*p.declaration, p.services());
        // The second run stops before any output, so the audit trail keeps the length it had after
        // the first run.
        QCOMPARE(p.declaration->AuditTrail().size(), trail.size());
    }

    void aPdfRunWritesTheBillOfLadingAndTheForms()
    {
        RoadPrint p;
        QTemporaryDir out;
        // choices is the optional set in the constructor, reached with ->. The folder ends in a
        // slash because each file below is that folder joined with the file name.
        p.dialogs.choices->destination = Destination::Pdf;
        p.dialogs.choices->folder = out.path() + QLatin1Char('/');
        p.dialogs.choices->fileName = QStringLiteral("BOL");
        p.dialogs.choices->erf = true;
        const PrintResult result = PrintRoadDeclaration(*p.declaration, p.services());
        QVERIFY(!result.stopped);
        QCOMPARE(p.dialogs.captions, QStringList{QStringLiteral("Print CFR Shipper's Declaration")});
        // One ShipDecCFR run, then one ERF run per dangerous goods line: two runs, since the empty
        // pallets line has no entry.
        QCOMPARE(p.reports(), (QStringList{"ShipDecCFR", "ERF", "ERF"}));
        const QString dir = out.path() + QLatin1Char('/');
        // Each file is the chosen name plus " - DEC", or plus " - ERF (nn) " and the line's UN
        // number, where nn counts the forms from 01.
        QCOMPARE(result.files, (QStringList{dir + "BOL - DEC.pdf", dir + "BOL - ERF (01) UN1090.pdf", dir + "BOL - ERF (02) UN2920.pdf"}));

        // The totals: each line's first number, a range by its first; weights of one unit added.
        QCOMPARE(p.dialogs.shownTotals->packages, QStringLiteral("Total Package Count = 8"));
        // Packages take each line's first number: 4 + 2 (from "2-3") + 2 = 8. The weights are all
        // in kg and add up to 480 + 40 + 30 = 550.
        QCOMPARE(p.dialogs.shownTotals->weight, QStringLiteral("Total Gross Weight = 550 kg"));
        // p.last holds the latest recorded print job; its first run is the bill itself.
        const auto& parameters = p.last->runs.front().parameters;
        QCOMPARE(parameters.at("TotalPackageCount"), QStringLiteral("Total Package Count = 8"));
        // The signing day in the C locale's dd-MMM-yyyy form.
        QCOMPARE(parameters.at("BoLDate"), QStringLiteral("13-Dec-2026"));
        QCOMPARE(parameters.at("ERGuide"), QStringLiteral("X"));
        // The guide numbers of the two dangerous lines, joined by a comma and a space.
        QCOMPARE(parameters.at("ERGuideNumbers"), QStringLiteral("127, 132"));
        // With ER info type 1 only the guide box is ticked.
        QCOMPARE(parameters.at("ERForm"), QString());
        // Set by SetPlacarded(true) in the fixture, which leaves the "No" box empty.
        QCOMPARE(parameters.at("PlacardedYes"), QStringLiteral("X"));
        QCOMPARE(parameters.at("PlacardedNo"), QString());
        QCOMPARE(parameters.at("Affixed"), QString());
        // No C.O.D. on this bill: neither of its boxes is ticked.
        QCOMPARE(parameters.at("CODPrepaid"), QString());
        QCOMPARE(parameters.at("CODCollect"), QString());
        QCOMPARE(parameters.at("BillOfLadingNo"), QStringLiteral("BOL-7781"));
        // 480 kg of acetone and 40 kg of a corrosive: over 454 kg of Table 2 materials.
        QCOMPARE(parameters.at("PlacardsRequired"), QStringLiteral("FLAMMABLE (172.504(c) Table 2), CORROSIVE (172.504(c) Table 2); or "
                                                                   "DANGEROUS (172.504(b))"));
        // The recorder also notes which report items are shown; the logo on the first page is
        // hidden in this run.
        QCOMPARE(p.last->visible.at("ShipDecCFR.Page1.Logo"), false);

        // The forms name the shipment and take the stored description as their title.
        const auto& form = p.last->runs[1].parameters;
        // The stored description keeps its double spaces between the name, the class and the
        // packing group.
        QCOMPARE(form.at("PSNTitle"), QStringLiteral("UN1090 Acetone  Class 3  PG II"));
        // Guide 127 belongs to the acetone line, the first form.
        QCOMPARE(form.at("Guide"), QStringLiteral("127"));
        QCOMPARE(form.at("Waybill"), QStringLiteral("BOL-7781"));
        QCOMPARE(form.at("TransportDocument"), QStringLiteral("Bill of Lading BOL-7781"));
        QCOMPARE(form.at("EmergencyContact"), QStringLiteral("CANUTEC 1-888-226-8832"));

        // One row per line, header columns repeated.
        const ReportData& rows = p.last->data.at("ShipDecCFR");
        // Three rows, one for each line including the non-dangerous pallets, with an IsDG column
        // among the report's columns.
        QCOMPARE(int(rows.rows.size()), 3);
        QVERIFY(rows.columns.contains(QStringLiteral("IsDG")));
    }

    // The C.O.D. boxes say how a C.O.D. is paid, "Guide #" is ticked with
    // the guides' numbers, the amounts print with their thousands grouped.
    void parametersOfTheBill_data()
    {
        // header holds the extra columns and values of the single report row. erInfo is the ER
        // info type placed in front of them. withGuides chooses between three guides and none.
        // expected lists only the parameters that a row checks.
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<int>("erInfo");
        QTest::addColumn<bool>("withGuides");
        QTest::addColumn<QVariantMap>("expected");
        const QVariantMap noCod{{"CODPrepaid", ""}, {"CODCollect", ""}};
        QTest::newRow("no C.O.D.") << QVariantMap{} << 0 << true << noCod;
        // An amount alone makes the C.O.D. prepaid, and 1500 prints as 1,500.
        QTest::newRow("C.O.D. prepaid") << QVariantMap{{"CODAmount", "1500"}} << 0 << true
                                        << QVariantMap{{"CODPrepaid", "X"}, {"CODCollect", ""}, {"CODAmount", "1,500"}};
        // A remit-to name is enough for a C.O.D. without an amount, and the ticked collect flag
        // moves the X to CODCollect.
        QTest::newRow("C.O.D. collect, remit name only") << QVariantMap{{"RemitCODtoName", "Receivables"}, {"CODCollect", 1}} << 0
                                                         << true << QVariantMap{{"CODPrepaid", ""}, {"CODCollect", "X"}};
        // With neither an amount nor a remit-to name there is no C.O.D., so the collect flag alone
        // ticks neither box.
        QTest::newRow("collect ticked without a C.O.D.") << QVariantMap{{"CODCollect", 1}} << 0 << true << noCod;
        // The three guides carry 127 twice, yet each number is listed once: "127, 132".
        QTest::newRow("guide with its numbers") << QVariantMap{} << 1 << true
                                                << QVariantMap{{"ERGuide", "X"}, {"ERGuideNumbers", "127, 132"}};
        // With no guides the guide box stays empty, even though type 1 asks for it.
        QTest::newRow("guide without any number") << QVariantMap{} << 1 << false
                                                  << QVariantMap{{"ERGuide", ""}, {"ERGuideNumbers", ""}};
        // Type 2 ticks the form box and leaves the guide box and its numbers empty.
        QTest::newRow("form, not guide") << QVariantMap{} << 2 << true
                                         << QVariantMap{{"ERGuide", ""}, {"ERGuideNumbers", ""}, {"ERForm", "X"}};
        // Digits are grouped in thousands and the decimals keep their length, so 12500.00 becomes
        // 12,500.00 and 2345.5 becomes 2,345.5; "USD 900" comes out as it went in.
        QTest::newRow("amounts grouped")
            << QVariantMap{{"DeclaredValue", "12500.00"}, {"FreightCharges", "2345.5"}, {"TotalCharges", "USD 900"}} << 0 << true
            << QVariantMap{{"DeclaredValue", "12,500.00"}, {"FreightCharges", "2,345.5"}, {"TotalCharges", "USD 900"}};
    }

    // Builds a one-row report holding the ER info type and the row's header values, then asks
    // RoadReportParameters for the bill's parameters without a print run.
    void parametersOfTheBill()
    {
        QFETCH(QVariantMap, header);
        QFETCH(int, erInfo);
        QFETCH(bool, withGuides);
        QFETCH(QVariantMap, expected);
        ReportData data;
        data.columns = QStringList{RoadHeaderColumn::ERInfoType};
        QVariantList row{erInfo};
        for (auto it = header.begin(); it != header.end(); ++it) {
            data.columns << it.key();
            row << it.value();
        }
        data.rows.push_back(row);
        const std::vector<ErfEntry> guides{{"UN1090 Acetone", 127, "UN1090"}, {"UN2920 Corrosive", 132, "UN2920"},
                                           {"UN1090 Acetone  PG III", 127, "UN1090"}};
        const std::map<QString, QString> parameters =
            RoadReportParameters(data, {}, kToday, withGuides ? guides : std::vector<ErfEntry>{});
        // Only the keys of the expected map are checked. at() throws std::out_of_range for a key
        // the parameters lack, and on a wrong value the message shows the key and the value
        // produced.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(parameters.at(it.key()) == it.value().toString(), qPrintable(it.key() + QStringLiteral(": ") + parameters.at(it.key())));
    }

    void theClerkCorrectsTheTotals()
    {
        RoadPrint p;
        // The clerk's edited totals replace the computed ones in the bill's parameters.
        p.dialogs.typedTotals = TotalsTexts{QStringLiteral("Total Package Count = 9"), QStringLiteral("Total Gross Weight = 560 kg")};
        PrintRoadDeclaration(*p.declaration, p.services());
        QCOMPARE(p.last->runs.front().parameters.at("TotalPackageCount"), QStringLiteral("Total Package Count = 9"));
        QCOMPARE(p.last->runs.front().parameters.at("TotalGrossWeight"), QStringLiteral("Total Gross Weight = 560 kg"));
        // Valid totals get no refusal from the rule the dialog was handed.
        QCOMPARE(p.dialogs.checkedTotals, std::optional<QString>());
    }

    // The dialog is handed the run's rule, so that the window can keep it open
    // on totals that cannot exist; the run refuses them in any case.
    void totalsThatCannotExistAreRefused()
    {
        RoadPrint p;
        // The refusal quotes the typed weight text as it was entered.
        const QString refusal = QStringLiteral("The total gross weight \"-5 kg\" must be above zero.");
        p.dialogs.typedTotals = TotalsTexts{QStringLiteral("Total Package Count = 8"), QStringLiteral("Total Gross Weight = -5 kg")};
        try {
            PrintRoadDeclaration(*p.declaration, p.services());
            QFAIL("printed totals that cannot exist");
        } catch (const RuleError& error) {
            QCOMPARE(error.message(), refusal);
        }
        // The dialog was handed the rule and recorded its message for the same text.
        QCOMPARE(p.dialogs.checkedTotals, std::optional<QString>(refusal));
        // The refusal comes before any report, so either no job was recorded or the job holds no
        // runs.
        QVERIFY(!p.last || p.last->runs.empty());
    }

    void anEarlierShippingDateAsks_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QDate>("stored");
        // Today replaces the earlier date, both in the database and on the bill.
        QTest::newRow("use today") << int(declaration::SigningDateChoice::UseToday) << true << kToday;
        // The stored date stays two days back and is the date printed.
        QTest::newRow("keep the date") << int(declaration::SigningDateChoice::UseDeclarationDate) << true << kToday.addDays(-2);
        // Cancelling stops the run and leaves the stored date as it was.
        QTest::newRow("cancel") << int(declaration::SigningDateChoice::CancelPrinting) << false << kToday.addDays(-2);
    }

    void anEarlierShippingDateAsks()
    {
        QFETCH(int, choice);
        QFETCH(bool, printed);
        QFETCH(QDate, stored);
        RoadPrint p;
        p.declaration->header().edit();
        // Two days before the fixed today, the shipping date is earlier than the run's today,
        // which is what makes the run ask.
        p.declaration->header().setValue(RoadHeaderColumn::ShipDate, kToday.addDays(-2));
        p.declaration->header().post();
        p.dialogs.dateChoice = declaration::SigningDateChoice(choice);
        const PrintResult result = PrintRoadDeclaration(*p.declaration, p.services());
        QCOMPARE(!result.stopped, printed);
        // The question is asked in every row, including the cancelled one.
        QVERIFY(p.dialogs.askedDates);
        // The date is read back through the customer database, so the answer has to be written to
        // the stored declaration and not only kept in memory.
        QCOMPARE(p.installation.customer()
                     .scalar(QStringLiteral("SELECT ShipDate FROM ShipDecCFR WHERE ID = ?"), {p.declaration->id()})
                     .toDate(),
                 stored);
        if (printed)
            QCOMPARE(p.last->runs.front().parameters.at("BoLDate"),
                     QLocale::c().toString(stored == kToday ? kToday : kToday.addDays(-2), QStringLiteral("dd-MMM-yyyy")));
    }

    void anotherSignatoryAsks()
    {
        RoadPrint p;
        // The declaration was signed under one name; the run now sees another signatory.
        p.user.SignatoryName = QStringLiteral("Someone Else");
        // The prompter answers No to the question about the different signer.
        p.installation.prompter().answer(MessageButton::No);
        const PrintResult result = PrintRoadDeclaration(*p.declaration, p.services());
        QVERIFY(result.stopped);
        // The run stops before any report, so no job was recorded.
        QVERIFY(!p.last);
        // The question quotes, in double quotes, the name that Sign stored.
        QVERIFY(p.installation.prompter().texts().constFirst().contains(QStringLiteral("\"Dana Whitfield\"")));
    }

    void aReportErrorStillPrintsTheForms()
    {
        RoadPrint p;
        // The recorder makes the ShipDecCFR run fail. Its reason appears in result.errors after
        // the run's own sentence and a CR LF.
        p.failingReport = QStringLiteral("ShipDecCFR");
        p.dialogs.choices->erf = true;
        const PrintResult result = PrintRoadDeclaration(*p.declaration, p.services());
        QCOMPARE(result.errors,
                 QStringList{QStringLiteral("Unable to output the CFR Shipper's Declaration for the following reason:\r\n"
                                            "The printer is out of paper.")});
        // Each form, then its PDF for the shipper's archive (the declaration is signed).
        QCOMPARE(p.reports(), (QStringList{"ERF", "ERF", "ERF", "ERF"}));
        // The last run goes to PDF: the archive copy of the last form.
        QCOMPARE(p.last->runs.back().destination, Destination::Pdf);
    }

    // PostgreSQL gives the report's column names in lower case: the totals and the boxes read them all the same.
    void theSameRunOnPostgres()
    {
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        // The same declaration built on the PostgreSQL server, so the same totals and boxes are
        // expected.
        RoadPrint p(&server);
        PrintRoadDeclaration(*p.declaration, p.services());
        QCOMPARE(p.dialogs.shownTotals->packages, QStringLiteral("Total Package Count = 8"));
        QCOMPARE(p.dialogs.shownTotals->weight, QStringLiteral("Total Gross Weight = 550 kg"));
        const auto& parameters = p.last->runs.front().parameters;
        QCOMPARE(parameters.at("ERGuide"), QStringLiteral("X"));
        QCOMPARE(parameters.at("ERGuideNumbers"), QStringLiteral("127, 132"));
        QCOMPARE(parameters.at("PlacardedYes"), QStringLiteral("X"));
        QCOMPARE(parameters.at("BillOfLadingNo"), QStringLiteral("BOL-7781"));
    }

    void theInstallationsPaper()
    {
        RoadPrint p;
        // The paper size is stored as a domain setting under ID 1, and the run reads it into the
        // bill's paper.
        data::Settings(p.installation.customer(), 1).SetDomainString(QStringLiteral("Paper Size"), QStringLiteral("A4"));
        PrintRoadDeclaration(*p.declaration, p.services());
        QCOMPARE(p.last->runs.front().paper, Paper::A4);
    }
};

VANTREL_TEST(TestRoadPrintRun)
#include "tst_road_print_run.moc"
