// Printing an ocean declaration through the report interface: the questions
// before it, the parameters and marks of the multimodal form, the report's
// query as its data, the files of a PDF run and the emergency response forms.
// The engine records what the run asks; the painted form is tested with the
// real engine in the output tests.

#include "core/data/print_archive.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/ocean/ocean_print_run.h"
#include "core/printing/report_data.h"
#include "core/ocean/ocean_labels.h"
#include "ocean_declaration_fixture.h"
#include "print_run_recording.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::printing;
using vantrel::test::OceanDeclarationFixture;

namespace {

const QDate kToday(2026, 12, 13);

// A signed declaration: acetone twice (one form) and paint (another guide).
class OceanPrint : public test::PrintRunRecorder {
public:
    explicit OceanPrint(const test::PostgresDatabase* server = nullptr)
        : fx(server ? std::make_unique<OceanDeclarationFixture>(*server) : std::make_unique<OceanDeclarationFixture>()), f(*fx)
    {
        for (const auto& [id, guide] : {std::pair{201, 127}, std::pair{203, 128}}) {
            f.reference().exec(QStringLiteral("UPDATE DGRegs SET ERInfo = ? WHERE ID = ?"), {guide, id});
            f.reference().exec(QStringLiteral("INSERT INTO ERF (ID, Title) VALUES (?, ?)"), {guide, QStringLiteral("GUIDE %1").arg(guide)});
            f.reference().exec(QStringLiteral("INSERT INTO ERF_Detail (ID, HeadingOrder, Heading, Subheading, BodyText) "
                                              "VALUES (?, 1, 'PUBLIC SAFETY', '', '- CALL the emergency number.')"),
                               {guide});
        }
        auto& d = f.declaration();
        d.NewDeclaration();
        d.CopyPartyFromRegister(companies::Party::Shipper, f.shipperID(), f.contactOf(f.shipperID()));
        d.CopyPartyFromRegister(companies::Party::Consignee, f.consigneeID(), f.contactOf(f.consigneeID()));
        d.header().setValue(QStringLiteral("BookingNo"), QStringLiteral("BK-4711"));
        d.Save();
        for (int i = 0; i < 2; ++i)
            line(201, "UN1090", "Acetone", "3", "II");
        line(203, "UN1263", "Paint", "3", "III");
        d.Sign(kToday);
        // Signing takes the installation's emergency text; this one has its own.
        d.header().edit();
        d.header().setValue(QStringLiteral("EmergencyContactInfo"), QStringLiteral("CANUTEC 1-888-226-8832"));
        d.Save();
        dialogs.choices = PrintChoices{};
    }

    void line(int id, const char* un, const char* psn, const char* dgClass, const char* group)
    {
        f.addLine({{QStringLiteral("DGRegID"), id},
                   {QStringLiteral("UN_Number"), QString::fromLatin1(un)},
                   {QStringLiteral("PSN"), QString::fromLatin1(psn)},
                   {QStringLiteral("DGClass"), QString::fromLatin1(dgClass)},
                   {QStringLiteral("ClassSubrisk"), QString::fromLatin1(dgClass)},
                   {QStringLiteral("PackingGroup"), QString::fromLatin1(group)},
                   {QStringLiteral("QtyAndPackingType"), QStringLiteral("4 Boxes")},
                   {QStringLiteral("GrossWeight"), QStringLiteral("25 kg")},
                   {QStringLiteral("NetWeight"), QStringLiteral("20 kg")},
                   {QStringLiteral("NetQuantity"), QStringLiteral("24 L")}});
    }

    PrintServices services() { return PrintRunRecorder::services(kToday); }

    std::unique_ptr<OceanDeclarationFixture> fx;
    OceanDeclarationFixture& f;
};

} // namespace

class TestOceanPrintRun : public QObject {
    Q_OBJECT

private slots:
    // A run that produced the form is noted in the declaration's history.
    void aRunWithOutputIsNotedInTheHistory()
    {
        OceanPrint p;
        PrintOceanDeclaration(p.f.declaration(), p.services());
        const std::vector<declaration::AuditEntry> trail = p.f.declaration().AuditTrail();
        QCOMPARE(trail.back().action, QStringLiteral("printed"));
        QCOMPARE(trail.back().detail, QStringLiteral("printer"));
        p.dialogs.choices.reset();   // cancelled at the output options: nothing more
        PrintOceanDeclaration(p.f.declaration(), p.services());
        QCOMPARE(p.f.declaration().AuditTrail().size(), trail.size());
    }

    void aPdfRunWritesTheFormAndTheEmergencyForms()
    {
        OceanPrint p;
        QTemporaryDir out;
        p.dialogs.choices->destination = Destination::Pdf;
        p.dialogs.choices->folder = out.path() + QLatin1Char('/');
        p.dialogs.choices->fileName = QStringLiteral("Manifest.PDF");
        p.dialogs.choices->erf = true;
        p.dialogs.choices->hatching = true;
        const PrintResult result = PrintOceanDeclaration(p.f.declaration(), p.services());
        QVERIFY(!result.stopped);
        QCOMPARE(p.dialogs.captions, QStringList{QStringLiteral("Print IMO Shipper's Declaration")});
        // Two lines of acetone share their form.
        QCOMPARE(p.reports(), (QStringList{"ShipDecIMO", "ERF", "ERF"}));
        const QString dir = out.path() + QLatin1Char('/');
        QCOMPARE(result.files, (QStringList{dir + "Manifest - DEC.pdf", dir + "Manifest - ERF (01) UN1090.pdf",
                                            dir + "Manifest - ERF (02) UN1263.pdf"}));
        const auto& parameters = p.last->runs.front().parameters;
        QCOMPARE(parameters.at("Signatory"), QStringLiteral("Mary Keller/DG Officer"));
        QCOMPARE(parameters.at("PlaceAndDate"), QStringLiteral("Halifax 13 Dec 2026"));
        QCOMPARE(parameters.at("Disclaimer"), QStringLiteral("CANUTEC 1-888-226-8832"));
        QCOMPARE(p.last->visible.at("ShipDecIMO.Page1.RefCopy"), false);
        QCOMPARE(p.last->visible.at("ShipDecIMO.Page1.HatchLeft"), true);
        QCOMPARE(p.last->runs[1].parameters.at("PSNTitle"), QStringLiteral("UN1090 Acetone Class 3  PG II"));
        QCOMPARE(p.last->runs[1].parameters.at("Waybill"), QStringLiteral("BK-4711"));
        QCOMPARE(p.last->runs[1].parameters.at("TransportDocument"), QStringLiteral("Booking No. BK-4711"));
        // The data set is the report's query: the description composed as the program shows it.
        const ReportData& rows = p.last->data.at("ShipDec");
        QCOMPARE(int(rows.rows.size()), 3);
        const qsizetype desc = ColumnIndex(rows, QStringLiteral("DGDesc"));
        QVERIFY(desc >= 0);
        QVERIFY2(rows.rows.front().at(desc).toString().startsWith(QStringLiteral("4 Boxes\r\nUN1090,  Acetone, Class 3, PG II")),
                 qPrintable(rows.rows.front().at(desc).toString()));
    }

    void anotherSignatoryPrintsAReferenceCopy()
    {
        OceanPrint p;
        p.f.user().SignatoryName = QStringLiteral("Someone Else");
        p.f.prompter().answer(MessageButton::Yes);
        p.dialogs.choices->bookingCopy = true;
        PrintOceanDeclaration(p.f.declaration(), p.services());
        QCOMPARE(p.last->visible.at("ShipDecIMO.Page1.RefCopy"), true);
        QCOMPARE(p.last->visible.at("ShipDecIMO.Page1.BookCopy"), false);
    }

    // Only weights never given ask; an empty text counts as given.
    void missingDataAsks()
    {
        OceanPrint p;
        p.f.customer().exec(QStringLiteral("UPDATE ShipDecIMO_Detail SET GrossWeight = '' WHERE SortOrder = 1"));
        PrintOceanDeclaration(p.f.declaration(), p.services());
        // To the printer, then once to a PDF for the shipper's archive.
        QCOMPARE(p.reports(), (QStringList{"ShipDecIMO", "ShipDecIMO"}));
        p.f.customer().exec(QStringLiteral("UPDATE ShipDecIMO_Detail SET NetWeight = NULL WHERE SortOrder = 2"));
        p.f.prompter().answer(MessageButton::No);
        const PrintResult stopped = PrintOceanDeclaration(p.f.declaration(), p.services());
        QVERIFY(stopped.stopped);
        QVERIFY(p.f.prompter().texts().constLast().contains(QStringLiteral("\"Net Weight\"")));
    }

    void labels()
    {
        OceanPrint p;
        p.f.customer().exec(QStringLiteral("UPDATE ShipDecIMO_Detail SET NoOfOuters = 3, TechnicalName = '(xylene)' WHERE SortOrder = 3"));
        const declaration::LabelJob job = ocean::OceanLabelItems(p.f.declaration());
        QVERIFY(job.shipper.startsWith(QStringLiteral("Northern Chemicals")));
        QCOMPARE(job.items.size(), size_t(3));
        QCOMPARE(job.items[0].text, QStringLiteral("Acetone#13#10UN1090#13#10"));
        // No packing page's count: the packages typed in "4 Boxes".
        QCOMPARE(job.items[0].props.LabelCount(), 4);
        QCOMPARE(job.items[2].text, QStringLiteral("Paint  (xylene)  #13#10UN1263#13#10"));
        QCOMPARE(job.items[2].props.LabelCount(), 3);
    }

    void theSameRunOnPostgres()
    {
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        OceanPrint p(&server);
        p.dialogs.choices->erf = true;
        PrintOceanDeclaration(p.f.declaration(), p.services());
        // Each document, then its PDF for the shipper's archive.
        QCOMPARE(p.reports(), (QStringList{"ShipDecIMO", "ShipDecIMO", "ERF", "ERF", "ERF", "ERF"}));
        const ReportData& rows = p.last->data.at("ShipDec");
        QCOMPARE(int(rows.rows.size()), 3);
        // The table of the customer database keeps each as the PDF of the same report and values.
        const std::vector<data::ArchiveEntry> entries =
            data::PrintArchive(p.f.customer()).entries(TransportMode::Ocean, p.f.declaration().id());
        QStringList documents;
        for (const data::ArchiveEntry& e : entries)
            documents << e.document;
        QCOMPARE(documents, (QStringList{"DEC", "ERF (01) UN1090", "ERF (02) UN1263"}));
        for (size_t i = 0; i < entries.size(); ++i) {
            const test::RunRecord& printed = p.last->runs[2 * i];
            QCOMPARE(printed.destination, Destination::Printer);
            QCOMPARE(data::PrintArchive(p.f.customer()).content(entries[i]),
                     test::RenderedBytes(printed.report, printed.parameters));
        }
    }
};

VANTREL_TEST(TestOceanPrintRun)
#include "tst_ocean_print_run.moc"
