// Printing an air declaration through the report interface: the questions
// before the run, the page elements and parameters, the copies, the files of
// a PDF run, the emergency response forms and the TSCA certification. The
// engine here records what the run asks of it; the painted output is tested
// with the real engine in the output tests.

#include "core/air/air_declaration.h"
#include "air_declaration_fixture.h"
#include "air_reference_fixture.h"
#include "core/data/print_archive.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/air/air_print_run.h"
#include "core/printing/emergency_forms.h"
#include "core/printing/print_choices.h"
#include "core/printing/tsca_declaration.h"
#include "postgres_fixture.h"
#include "print_run_recording.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <map>
#include <memory>

using namespace vantrel;
using namespace vantrel::printing;
using vantrel::test::AirDeclarationFixture;
using vantrel::test::Recording;
using vantrel::test::RecordingEngine;
using vantrel::test::RunRecord;
using vantrel::test::ScriptedDialogs;

namespace {

// Passed as "today" to signing and to every print service, so the dates in the output and the
// yesterday cases below are fixed.
const QDate kToday(2026, 12, 13);

// A signed declaration with three lines: two of UN1993 with the same guide
// (one cargo aircraft only) and one of UN2794.
class PrintFixture : public test::PrintRunRecorder {
public:
    // When a server is given, the fixture runs on that PostgreSQL database instead of the default
    // one. fx is declared before f, so it is built first and f can bind to *fx.
    explicit PrintFixture(const test::PostgresDatabase* server = nullptr)
        : fx(server ? std::make_unique<AirDeclarationFixture>(*server) : std::make_unique<AirDeclarationFixture>()),
          f(*fx)
    {
        test::airref::fillAirReference(f.installation().module().MainDB());
        auto& reference = f.installation().module().MainDB();
        // Emergency response guides 128 and 154, each with two detail headings. The UN1993 lines
        // and the UN2794 line map to these guides, as the form parameters checked later show.
        reference.exec(QStringLiteral("INSERT INTO ERF (ID, Title) VALUES (128, 'FLAMMABLE LIQUIDS (WATER-IMMISCIBLE)')"));
        reference.exec(QStringLiteral("INSERT INTO ERF (ID, Title) VALUES (154, 'SUBSTANCES - TOXIC AND/OR CORROSIVE')"));
        for (int guide : {128, 154}) {
            reference.exec(QStringLiteral("INSERT INTO ERF_Detail (ID, HeadingOrder, Heading, Subheading, BodyText) "
                                          "VALUES (?, 1, 'POTENTIAL HAZARDS', 'FIRE OR EXPLOSION', '- Highly flammable.')"),
                           {guide});
            reference.exec(QStringLiteral("INSERT INTO ERF_Detail (ID, HeadingOrder, Heading, Subheading, BodyText) "
                                          "VALUES (?, 2, 'PUBLIC SAFETY', '', '- CALL 911.')"),
                           {guide});
        }
        // The header is saved with shipper, consignee and waybill before any line is added, so the
        // lines have a stored declaration id to refer to.
        d().NewDeclaration();
        d().CopyPartyFromRegister(companies::Party::Shipper, f.shipperID(), f.contactOf(f.shipperID()));
        d().CopyPartyFromRegister(companies::Party::Consignee, f.consigneeID(), f.contactOf(f.consigneeID()));
        d().header().setValue(QStringLiteral("Waybill"), QStringLiteral("014-12345675"));
        d().header().setValue(QStringLiteral("ConsigneeContactInfo"), QStringLiteral("24h: +353 1 555 0100"));
        d().Save();
        // The two UN1993 lines differ only in transport type, 2 and 3. They share one guide, which
        // is why a run makes one form for both.
        line(test::airref::kFlammableLiquidID, "UN1993", test::airref::kFlammableLiquidPsn, "3", "II", 2);
        line(test::airref::kFlammableLiquidID, "UN1993", test::airref::kFlammableLiquidPsn, "3", "II", 3);
        line(test::airref::kWetBatteryID, "UN2794", test::airref::kWetBatteryPsn, "8", "", 2);
        d().Sign(kToday);
        // Signing takes the signer's emergency contact; this one has another.
        d().header().edit();
        d().header().setValue(QStringLiteral("EmergencyContactInfo"), QStringLiteral("CHEMTREC 1-800-424-9300"));
        d().Save();
        // A default PrintChoices answers the output-options dialog. Resetting it, as the cancel
        // cases do, answers with Cancel.
        dialogs.choices = PrintChoices{};
    }

    air::AirDeclaration& d() { return f.declaration(); }

    // Writes a detail row directly through the fixture, bypassing AddLineFromDG. The default
    // quantity text keeps print() from asking about missing packing text.
    int line(int dgRegID, const char* un, const char* psn, const char* dgClass, const char* group, int transportType,
             const QVariant& qtyText = QStringLiteral("1 Fibreboard box x 1 L"))
    {
        return f.addLine({{QStringLiteral("DGRegID"), dgRegID},
                          {QStringLiteral("UN_Number"), QString::fromLatin1(un)},
                          {QStringLiteral("PSN"), QString::fromLatin1(psn)},
                          {QStringLiteral("DGClass"), QString::fromLatin1(dgClass)},
                          {QStringLiteral("PackingGroup"), QString::fromLatin1(group)},
                          {QStringLiteral("IATA_TransportTypeID"), transportType},
                          {QStringLiteral("QtyAndPackingType"), qtyText}});
    }

    // The pictures folder is where the run looks for the logo and the signature files that the
    // tests create.
    PrintResult print() { return PrintAirDeclaration(d(), services(kToday, pictures.path())); }

    std::unique_ptr<AirDeclarationFixture> fx;
    AirDeclarationFixture& f;
    QTemporaryDir pictures;
};


class TestAirPrintRun : public QObject {
    Q_OBJECT

private slots:
    // A run that put the declaration out is noted once in its history: the
    // PDF file, or "printer"; a run stopped or failed before that is not.
    void aRunWithOutputIsNotedInTheHistory_data()
    {
        // A PDF run is noted with its file name, and a printer run with "printer" however many
        // copies it makes. A cancelled run or a failed declaration is not noted.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("detail");   // empty: nothing noted
        QTest::newRow("pdf") << "pdf" << "Dec - DEC.pdf";
        QTest::newRow("printer, two copies") << "printer" << "printer";
        QTest::newRow("cancelled") << "cancel" << "";
        QTest::newRow("the declaration failed") << "fail" << "";
    }
    void aRunWithOutputIsNotedInTheHistory()
    {
        QFETCH(QString, how);
        QFETCH(QString, detail);
        PrintFixture p;
        QTemporaryDir out;
        if (how == QLatin1String("pdf")) {
            p.dialogs.choices->destination = Destination::Pdf;
            p.dialogs.choices->folder = out.path() + QLatin1Char('/');
            p.dialogs.choices->fileName = QStringLiteral("Dec");
        } else if (how == QLatin1String("printer")) {
            p.dialogs.choices->shipDecCopies = 2;
        } else if (how == QLatin1String("cancel")) {
            p.dialogs.choices.reset();
        } else {
            // Makes the recording engine fail that report, so the declaration itself is never put
            // out.
            p.failingReport = QStringLiteral("ShipDecIATA");
        }
        p.print();
        QStringList printed;
        // Only audit entries with the action "printed" are collected, so other history entries do
        // not affect the count.
        for (const declaration::AuditEntry& entry : p.d().AuditTrail())
            if (entry.action == QLatin1String("printed"))
                printed << entry.detail;
        if (detail.isEmpty()) {
            QCOMPARE(printed, QStringList{});
            return;
        }
        QCOMPARE(printed.size(), 1);
        // Only the end is compared, because the detail may carry more before the file name or
        // destination.
        QVERIFY2(printed.front().endsWith(detail), qPrintable(printed.front()));
    }

    // A PDF run makes one file per document with no archive copy. The order is the declaration,
    // one form per distinct guide, then the certification, named "<base> - DEC.pdf", "<base> - ERF
    // (NN) <UN>.pdf" and "<base> - TSCA.pdf".
    void aPdfRunWritesTheDeclarationTheFormsAndTheCertification()
    {
        PrintFixture p;
        QTemporaryDir out;
        p.dialogs.choices->destination = Destination::Pdf;
        p.dialogs.choices->folder = out.path() + QLatin1Char('/');
        p.dialogs.choices->fileName = QStringLiteral("Dec01");
        p.dialogs.choices->erf = true;
        p.dialogs.choices->tsca = true;
        const PrintResult result = p.print();

        QVERIFY(!result.stopped);
        QCOMPARE(p.dialogs.captions, QStringList{QStringLiteral("Print IATA Shipper's Declaration")});
        QCOMPARE(p.reports(), (QStringList{"ShipDecIATA", "ERF", "ERF", "ToxicSubstanceControl"}));
        const QString dir = out.path() + QLatin1Char('/');
        QCOMPARE(result.files, (QStringList{dir + "Dec01 - DEC.pdf", dir + "Dec01 - ERF (01) UN1993.pdf",
                                            dir + "Dec01 - ERF (02) UN2794.pdf", dir + "Dec01 - TSCA.pdf"}));
        // runs[0] is the declaration, so runs[1] and runs[2] are the two forms in guide order.
        const RunRecord& firstForm = p.last->runs[1];
        QCOMPARE(firstForm.parameters.at("PSNTitle"), QStringLiteral("UN1993 Flammable liquid, n.o.s. Class 3  PG II"));
        QCOMPARE(firstForm.parameters.at("DGTitle"), QStringLiteral("FLAMMABLE LIQUIDS (WATER-IMMISCIBLE)"));
        QCOMPARE(p.last->runs[2].parameters.at("PSNTitle"), QStringLiteral("UN2794 Batteries, wet, filled with acid Class 8"));
        QCOMPARE(p.last->title, QStringLiteral("IATA Shipper's Declaration"));
        // Every page of a form names its guide, waybill and 24-hour number.
        QCOMPARE(firstForm.parameters.at("Guide"), QStringLiteral("128"));
        QCOMPARE(p.last->runs[2].parameters.at("Guide"), QStringLiteral("154"));
        QCOMPARE(firstForm.parameters.at("Waybill"), QStringLiteral("014-12345675"));
        QCOMPARE(firstForm.parameters.at("EmergencyContact"), QStringLiteral("CHEMTREC 1-800-424-9300"));
        // No "Paper Size" setting is stored here, and the forms come out on Letter.
        QCOMPARE(firstForm.paper, Paper::Letter);

        // The declaration's parameters and its data: one row per line.
        const RunRecord& dec = p.last->runs[0];
        // The signatory parameter joins name and title with "/", and the place and date parameter
        // gives the date as dd-MMM-yyyy.
        QCOMPARE(dec.parameters.at("SignatoryAndTitle"), QStringLiteral("Mary Keller/DG Officer"));
        QCOMPARE(dec.parameters.at("PlaceAndDate"), QStringLiteral("Montreal 13-Dec-2026"));
        // The disclaimer joins the emergency contact, the consignee's contact and the quoted
        // handling sentence, each separated by two spaces. The sentence is absent once
        // IATA_AdditionalHandlingDisclaimer is off.
        QCOMPARE(dec.parameters.at("Disclaimer"),
                 QStringLiteral("CHEMTREC 1-800-424-9300  24h: +353 1 555 0100  \"Prepared in accordance with ICAO/IATA\""));
        const ReportData& rows = p.last->data.at("ShipDec");
        QCOMPARE(int(rows.rows.size()), 3);
        QVERIFY(rows.columns.contains(QStringLiteral("QtyAndPackingType"), Qt::CaseInsensitive));
        QVERIFY(rows.columns.contains(QStringLiteral("Waybill"), Qt::CaseInsensitive));

        // A cargo-aircraft-only line and no class 7: the passenger box and the
        // radioactive box are struck out.
        QCOMPARE(p.last->fills.at("PaxCaoRect"), Fill::Black);
        QCOMPARE(p.last->fills.at("CaoOnlyRect"), Fill::White);
        QCOMPARE(p.last->bold.at("CaoOnly"), true);
        QCOMPARE(p.last->bold.at("PaxCao"), false);
        QCOMPARE(p.last->fills.at("RadioRect"), Fill::Black);
        QCOMPARE(p.last->fills.at("NonRadioRect"), Fill::White);
        QCOMPARE(p.last->bold.at("NonRadio"), true);
        // The reference copy shows only after a signatory mismatch is accepted, the logo only when
        // its file exists, and hatching only when chosen.
        QCOMPARE(p.last->visible.at("RefCopy"), false);
        QCOMPARE(p.last->visible.at("Logo"), false);
        QCOMPARE(p.last->visible.at("HatchLeft"), false);
    }

    // The installation's paper reaches every document of the run, stand-alone forms too.
    void theInstallationsPaper()
    {
        PrintFixture p;
        // The setting is stored under id 1 in the customer database and is then read by every run.
        data::Settings(p.f.customer(), 1).SetDomainString(QStringLiteral("Paper Size"), QStringLiteral("A4"));
        p.dialogs.choices->erf = true;
        p.print();
        // Each document, then its PDF for the shipper's archive.
        QCOMPARE(p.reports(), (QStringList{"ShipDecIATA", "ShipDecIATA", "ERF", "ERF", "ERF", "ERF"}));
        for (const RunRecord& run : p.last->runs)
            QCOMPARE(run.paper, Paper::A4);
        // Printing the forms alone goes through the simple output dialog instead of the full
        // options dialog.
        p.dialogs.simple = SimpleOutput{Destination::Printer, 1, {}, {}};
        // The engine factory builds a new Recording for each engine, so p.last always holds the
        // latest run's record.
        PrintServices services{p.dialogs, [&p] {
                                   p.last = std::make_shared<Recording>();
                                   return std::make_unique<RecordingEngine>(p.last);
                               },
                               {}, {}, kToday};
        PrintAirEmergencyForms(p.d(), services);
        QCOMPARE(p.last->runs.front().paper, Paper::A4);
    }

    void theSharedDatabaseGivesTheSameRun()
    {
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        PrintFixture p(&server);
        // The class is stored as "7 " with a trailing blank and still counts as class 7, so the
        // non-radioactive box is struck out.
        p.f.customer().exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET DGClass = '7 ' WHERE SortOrder = 3"));
        p.dialogs.choices->erf = true;
        const PrintResult result = p.print();
        QVERIFY(!result.stopped);
        // The same document sequence as on the default database: the declaration and each form,
        // each followed by its archive PDF.
        QCOMPARE(p.reports(), (QStringList{"ShipDecIATA", "ShipDecIATA", "ERF", "ERF", "ERF", "ERF"}));
        const ReportData& rows = p.last->data.at("ShipDec");
        QCOMPARE(int(rows.rows.size()), 3);
        QVERIFY(rows.columns.contains(QStringLiteral("QtyAndPackingType"), Qt::CaseInsensitive));
        QCOMPARE(p.last->fills.at("PaxCaoRect"), Fill::Black);
        QCOMPARE(p.last->fills.at("NonRadioRect"), Fill::Black);   // a class 7 line, stored with a blank
    }

    // With every line on transport type 2 the cargo-only box is struck out instead. A class 7 line
    // strikes the non-radioactive box and makes "Radio" bold.
    void passengerAircraftAndRadioactiveStrikeTheOtherBoxes()
    {
        PrintFixture p;
        p.f.customer().exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET IATA_TransportTypeID = 2"));
        p.f.customer().exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET DGClass = '7' WHERE SortOrder = 1"));
        p.print();
        QCOMPARE(p.last->fills.at("PaxCaoRect"), Fill::White);
        QCOMPARE(p.last->fills.at("CaoOnlyRect"), Fill::Black);
        QCOMPARE(p.last->bold.at("PaxCao"), true);
        QCOMPARE(p.last->fills.at("RadioRect"), Fill::White);
        QCOMPARE(p.last->fills.at("NonRadioRect"), Fill::Black);
        QCOMPARE(p.last->bold.at("Radio"), true);
    }

    // A name other than the user's own asks "Signatory Name Mismatch", and Yes prints it as a
    // reference copy. A missing name asks "Missing Signatory", and Yes prints a booking copy. No
    // to either stops the run, and both questions default to Yes.
    void signatoryQuestions_data()
    {
        QTest::addColumn<QString>("signatory");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("referenceCopy");
        QTest::newRow("own name: no question") << "Mary Keller" << 0 << QString() << true << false;
        QTest::newRow("another name, yes") << "John Doe" << int(MessageButton::Yes) << "Signatory Name Mismatch" << true
                                           << true;
        QTest::newRow("another name, no") << "John Doe" << int(MessageButton::No) << "Signatory Name Mismatch" << false
                                          << false;
        QTest::newRow("none, yes") << "" << int(MessageButton::Yes) << "Missing Signatory" << true << false;
        QTest::newRow("none, no") << "" << int(MessageButton::No) << "Missing Signatory" << false << false;
    }

    void signatoryQuestions()
    {
        QFETCH(QString, signatory);
        QFETCH(int, answer);
        QFETCH(QString, caption);
        QFETCH(bool, printed);
        QFETCH(bool, referenceCopy);
        PrintFixture p;
        p.d().header().edit();
        p.d().header().setValue(QStringLiteral("Signatory"), signatory.isEmpty() ? QVariant() : QVariant(signatory));
        p.d().Save();
        // The user's own signature picture, and a booking copy asked for.
        QFile(p.pictures.filePath(QStringLiteral("ADMINSignature.png"))).open(QIODevice::WriteOnly);
        p.dialogs.choices->bookingCopy = true;
        // The messages from setup are cleared, so messages().front() is the signatory question.
        p.f.prompter().clear();
        if (answer)
            p.f.prompter().answer(MessageButton(answer));

        const PrintResult result = p.print();
        QCOMPARE(!result.stopped, printed);
        if (caption.isEmpty()) {
            QVERIFY(p.f.prompter().messages().empty());
        } else {
            QCOMPARE(p.f.prompter().messages().front().caption, caption);
            QCOMPARE(p.f.prompter().messages().front().defaultButton, MessageButton::Yes);
        }
        if (caption == QStringLiteral("Signatory Name Mismatch"))
            QCOMPARE(p.f.prompter().messages().front().text,
                     QStringLiteral("Your signatory name, \"Mary Keller\", does not match\r\nthe signatory name listed on "
                                    "this shipper's declaration: \"John Doe\"\r\n\r\nWould you like to print this "
                                    "shipper's declaration anyways?"));
        if (!printed) {
            // A stopped run never builds an engine, so no recording exists.
            QVERIFY(p.last == nullptr);
            return;
        }
        QCOMPARE(p.last->visible.at("RefCopy"), referenceCopy);
        QCOMPARE(p.last->visible.at("BookCopy"), !referenceCopy);
        // The signature only under the user's own name.
        QCOMPARE(p.last->visible.at("Signature"), signatory == QStringLiteral("Mary Keller"));
    }

    // The declaration is signed the day before the run. UseToday stores and prints today's date,
    // UseDeclarationDate keeps the signed date, and CancelPrinting stops the run and leaves the
    // stored date alone.
    void yesterdaysSigningDate_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QDate>("printedDate");
        QTest::addColumn<QDate>("storedDate");
        const QDate yesterday = kToday.addDays(-1);
        QTest::newRow("today's date") << int(declaration::SigningDateChoice::UseToday) << true << kToday << kToday;
        QTest::newRow("date from dec.") << int(declaration::SigningDateChoice::UseDeclarationDate) << true << yesterday
                                        << yesterday;
        QTest::newRow("cancel printing") << int(declaration::SigningDateChoice::CancelPrinting) << false << QDate() << yesterday;
    }

    void yesterdaysSigningDate()
    {
        QFETCH(int, choice);
        QFETCH(bool, printed);
        QFETCH(QDate, printedDate);
        QFETCH(QDate, storedDate);
        PrintFixture p;
        p.d().header().edit();
        p.d().header().setValue(QStringLiteral("SignedOn"), kToday.addDays(-1));
        p.d().Save();
        p.dialogs.dateChoice = declaration::SigningDateChoice(choice);

        const PrintResult result = p.print();
        // The dialog receives today and the stored signing date, in that order.
        QVERIFY(p.dialogs.askedDates);
        QCOMPARE(p.dialogs.askedDates->first, kToday);
        QCOMPARE(p.dialogs.askedDates->second, kToday.addDays(-1));
        QCOMPARE(!result.stopped, printed);
        // Read from the database, so the check covers what was saved, not only what was printed.
        const QDate stored = p.f.customer()
                                 .scalar(QStringLiteral("SELECT SignedOn FROM ShipDecIATA WHERE ID = ?"), {p.d().id()})
                                 .toDate();
        QCOMPARE(stored, storedDate);
        if (printed)
            QCOMPARE(p.last->runs.front().parameters.at("PlaceAndDate"),
                     QStringLiteral("Montreal ") + QLocale::c().toString(printedDate, QStringLiteral("dd-MMM-yyyy")));
    }

    void todaysDateAsksNothing()
    {
        PrintFixture p;
        p.print();
        QVERIFY(!p.dialogs.askedDates);
    }

    // Both a null quantity text and one of blanks count as missing. The question defaults to No,
    // and No stops the run before any report is run.
    void aLineWithoutItsQuantityTextAsks_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<int>("answer");
        QTest::newRow("none, no") << QVariant() << int(MessageButton::No);
        QTest::newRow("none, yes") << QVariant() << int(MessageButton::Yes);
        QTest::newRow("blanks, no") << QVariant(QStringLiteral("   ")) << int(MessageButton::No);
    }

    void aLineWithoutItsQuantityTextAsks()
    {
        QFETCH(QVariant, text);
        QFETCH(int, answer);
        PrintFixture p;
        p.f.customer().exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET QtyAndPackingType = ? WHERE SortOrder = 2"),
                            {text});
        p.f.prompter().clear();
        p.f.prompter().answer(MessageButton(answer));
        const PrintResult result = p.print();
        const Message& question = p.f.prompter().messages().front();
        QCOMPARE(question.caption, QStringLiteral("Missing Data"));
        QCOMPARE(question.defaultButton, MessageButton::No);
        QCOMPARE(question.text, QStringLiteral("Please note that some of the details lines are missing\r\nan entry for "
                                               "\"Quantity and Type of Packing.\"\r\nDo you wish to continue with the "
                                               "printing of this dec?"));
        QCOMPARE(result.stopped, answer == int(MessageButton::No));
        QCOMPARE(p.reports().isEmpty(), answer == int(MessageButton::No));
    }

    // Declaration copies are separate one-copy runs, followed by a single archive PDF. A form's
    // copies go as one run with a copy count, so the 2 forms × (print + archive) give the four ERF
    // runs.
    void copiesToThePrinter()
    {
        PrintFixture p;
        p.dialogs.choices->shipDecCopies = 3;
        p.dialogs.choices->erf = true;
        p.dialogs.choices->erfCopies = 2;
        p.dialogs.choices->printer = QStringLiteral("Shipping-Laser");
        p.print();
        // Three copies to the printer, then once to a PDF for the shipper's archive; each form likewise.
        QCOMPARE(p.reports(),
                 (QStringList{"ShipDecIATA", "ShipDecIATA", "ShipDecIATA", "ShipDecIATA", "ERF", "ERF", "ERF", "ERF"}));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(p.last->runs[i].copies, 1);
            QCOMPARE(p.last->runs[i].destination, Destination::Printer);
        }
        QCOMPARE(p.last->runs[3].destination, Destination::Pdf);
        QCOMPARE(p.last->runs[4].copies, 2);
        QCOMPARE(p.last->printer, QStringLiteral("Shipping-Laser"));

        // Copies count only on paper.
        PrintFixture pdf;
        QTemporaryDir out;
        pdf.dialogs.choices->destination = Destination::Pdf;
        pdf.dialogs.choices->folder = out.path();
        pdf.dialogs.choices->fileName = QStringLiteral("Manifest.PDF");
        pdf.dialogs.choices->shipDecCopies = 3;
        const PrintResult result = pdf.print();
        QCOMPARE(pdf.reports(), QStringList{QStringLiteral("ShipDecIATA")});
        QCOMPARE(result.files, QStringList{out.filePath(QStringLiteral("Manifest - DEC.pdf"))});
    }

    // The declaration's first copy fails, so its remaining copies are skipped and only one error
    // is returned. The forms still print with their archive PDFs, and the user sees the engine's
    // failure text under "Report Output Aborted".
    void aReportErrorStopsTheCopiesButNotTheForms()
    {
        PrintFixture p;
        p.failingReport = QStringLiteral("ShipDecIATA");
        p.dialogs.choices->shipDecCopies = 3;
        p.dialogs.choices->erf = true;
        p.f.prompter().clear();
        const PrintResult result = p.print();
        // Each form, then its PDF for the shipper's archive.
        QCOMPARE(p.reports(), (QStringList{"ERF", "ERF", "ERF", "ERF"}));
        QCOMPARE(p.f.prompter().last().caption, QStringLiteral("Report Output Aborted"));
        QCOMPARE(p.f.prompter().last().text,
                 QStringLiteral("Unable to output the ICAO Shipper's Declaration for the following reason:\r\n"
                                "The printer is out of paper."));
        QCOMPARE(result.errors.size(), 1);
    }

    // What the engine finds would not print whole is shown before each
    // document; No stops that document and what follows it, Yes prints it.
    void valuesThatWouldNotPrintAreShownFirst_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("answer");
        // To the printer: each run of a document is followed by its PDF for the archive.
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("declaration, no") << "ShipDecIATA" << int(MessageButton::No) << QStringList{};
        QTest::newRow("declaration, yes")
            << "ShipDecIATA" << int(MessageButton::Yes)
            << QStringList{"ShipDecIATA", "ShipDecIATA", "ERF", "ERF", "ERF", "ERF", "ToxicSubstanceControl",
                           "ToxicSubstanceControl"};
        QTest::newRow("forms, no") << "ERF" << int(MessageButton::No)
                                   << QStringList{"ShipDecIATA", "ShipDecIATA", "ToxicSubstanceControl",
                                                  "ToxicSubstanceControl"};
        QTest::newRow("certification, no") << "ToxicSubstanceControl" << int(MessageButton::No)
                                           << QStringList{"ShipDecIATA", "ShipDecIATA", "ERF", "ERF", "ERF", "ERF"};
    }

    void valuesThatWouldNotPrintAreShownFirst()
    {
        QFETCH(QString, report);
        QFETCH(int, answer);
        QFETCH(QStringList, printed);
        PrintFixture p;
        p.dialogs.choices->erf = true;
        p.dialogs.choices->tsca = true;
        const QString problem = QStringLiteral("Consignee: no installed font has the characters \U0001F600 (U+1F600): they would print as empty boxes.");
        // Makes the recording engine report this problem when it checks the named report before
        // output.
        p.problems[report] = QStringList{problem};
        p.f.prompter().clear();
        p.f.prompter().answer(MessageButton(answer));
        const PrintResult result = p.print();
        QCOMPARE(p.reports(), printed);
        QCOMPARE(result.stopped, report == QLatin1String("ShipDecIATA") && answer == int(MessageButton::No));
        // The single scripted answer covered every question, so the problem was asked about only
        // once.
        QVERIFY(!p.f.prompter().unansweredQuestion());
        const Message& asked = p.f.prompter().messages().front();
        QCOMPARE(asked.caption, QStringLiteral("Values That Do Not Print"));
        QCOMPARE(asked.defaultButton, MessageButton::No);
        QVERIFY2(asked.text.contains(problem) && asked.text.endsWith(QStringLiteral("Do you wish to print it anyway?")),
                 qPrintable(asked.text));
        // Every document was checked before it printed (the forms one by one).
        QVERIFY(p.last->checked.contains(QStringLiteral("ShipDecIATA")));
        // When the forms are declined, only the first form is checked before the rest are skipped.
        // Otherwise both forms are checked one by one.
        if (!result.stopped)
            QCOMPARE(p.last->checked.count(QStringLiteral("ERF")), report == QLatin1String("ERF") ? 1 : 2);
    }

    // Cancelling the options dialog stops the run before any report is run.
    void cancellingTheOutputOptionsPrintsNothing()
    {
        PrintFixture p;
        p.dialogs.choices.reset();
        const PrintResult result = p.print();
        QVERIFY(result.stopped);
        QVERIFY(p.reports().isEmpty());
    }

    // With the setting on, the dialog shows the stored contact, and a typed replacement goes only
    // into this run's disclaimer. The stored EmergencyContactInfo is unchanged. The handling
    // sentence is turned off here, so the disclaimer ends after the consignee contact.
    void theEmergencyContactDialogReplacesTheTextForThisPrintOnly()
    {
        PrintFixture p;
        data::Settings(p.f.customer()).SetDomainBool(QStringLiteral("IATA_DisplayEmergencyContactPopup"), true);
        data::Settings(p.f.customer()).SetDomainBool(QStringLiteral("IATA_AdditionalHandlingDisclaimer"), false);
        p.dialogs.typedContact = QStringLiteral("Call 555-0199");
        p.print();
        QCOMPARE(*p.dialogs.shownContact, QStringLiteral("CHEMTREC 1-800-424-9300"));
        QCOMPARE(p.last->runs.front().parameters.at("Disclaimer"), QStringLiteral("Call 555-0199  24h: +353 1 555 0100"));
        QCOMPARE(p.f.customer()
                     .scalar(QStringLiteral("SELECT EmergencyContactInfo FROM ShipDecIATA WHERE ID = ?"), {p.d().id()})
                     .toString(),
                 QStringLiteral("CHEMTREC 1-800-424-9300"));

        // Cancel prints the stored text.
        PrintFixture cancelled;
        // No typed contact is scripted, so the dialog counts as cancelled and the stored text is
        // printed.
        data::Settings(cancelled.f.customer()).SetDomainBool(QStringLiteral("IATA_DisplayEmergencyContactPopup"), true);
        cancelled.print();
        QVERIFY(cancelled.last->runs.front().parameters.at("Disclaimer").startsWith(QStringLiteral("CHEMTREC")));
    }

    void theLogoAndTheSignatureAcceptPngFiles()
    {
        PrintFixture p;
        // The pictures are found by their base names in the pictures folder, with a .png logo and
        // a .bmp signature both accepted.
        QFile(p.pictures.filePath(QStringLiteral("ICAO_CorpLogo.png"))).open(QIODevice::WriteOnly);
        QFile(p.pictures.filePath(QStringLiteral("ADMINSignature.bmp"))).open(QIODevice::WriteOnly);
        // Hatching turns on the right-hand hatch element. Without it, HatchLeft was hidden in the
        // PDF-run test.
        p.dialogs.choices->hatching = true;
        p.print();
        QCOMPARE(p.last->pictures.at("Logo"), p.pictures.filePath(QStringLiteral("ICAO_CorpLogo.png")));
        QCOMPARE(p.last->pictures.at("Signature"), p.pictures.filePath(QStringLiteral("ADMINSignature.bmp")));
        QCOMPARE(p.last->visible.at("Logo"), true);
        QCOMPARE(p.last->visible.at("Signature"), true);
        QCOMPARE(p.last->visible.at("HatchRight"), true);
    }

    // A saved declaration with no detail lines makes PrintAirDeclaration throw RuleError instead
    // of printing.
    void aDeclarationWithoutLinesIsRefused()
    {
        AirDeclarationFixture f;
        f.declaration().NewDeclaration();
        f.declaration().header().setValue(QStringLiteral("Waybill"), QStringLiteral("1"));
        f.declaration().Save();
        ScriptedDialogs dialogs;
        PrintServices services{dialogs, [] { return std::make_unique<RecordingEngine>(std::make_shared<Recording>()); },
                               {}, {}, kToday};
        QVERIFY_THROWS_EXCEPTION(RuleError, PrintAirDeclaration(f.declaration(), services));
    }

    // Forms and certification printed alone take their file base name from the path typed in the
    // simple output dialog. Each uses its own dialog caption and report title.
    void standaloneFormsAndCertification()
    {
        PrintFixture p;
        QTemporaryDir out;
        p.dialogs.simple = SimpleOutput{Destination::Pdf, 1, {}, out.filePath(QStringLiteral("Order 12.pdf"))};
        PrintServices services{p.dialogs, [&p] {
                                   p.last = std::make_shared<Recording>();
                                   return std::make_unique<RecordingEngine>(p.last);
                               },
                               {}, {}, kToday};
        PrintResult forms = PrintAirEmergencyForms(p.d(), services);
        QCOMPARE(p.dialogs.captions.last(), QStringLiteral("ERF Output Options"));
        QCOMPARE(p.last->title, QStringLiteral("Emergency Response Information"));
        QCOMPARE(forms.files.first(), out.filePath(QStringLiteral("Order 12 - ERF (01) UN1993.pdf")));
        QCOMPARE(forms.files.size(), 2);

        PrintResult tsca = PrintAirTscaDeclaration(p.d(), services);
        QCOMPARE(p.dialogs.captions.last(), QStringLiteral("TSCA Output Options"));
        QCOMPARE(p.last->title, QStringLiteral("TSCA Printing"));
        QCOMPARE(tsca.files, QStringList{out.filePath(QStringLiteral("Order 12 - TSCA.pdf"))});
        const auto& params = p.last->runs.front().parameters;
        // The certification takes the waybill as its air waybill number and the signing date in
        // "MMM d, yyyy" form. It also takes the shipper's company and its address lines joined by
        // CRLF, and the signatory's name and title.
        QCOMPARE(params.at("AWB"), QStringLiteral("014-12345675"));
        QCOMPARE(params.at("Date"), QStringLiteral("Dec 13, 2026"));
        QCOMPARE(params.at("Company"), QStringLiteral("O'Brien Labs"));
        QCOMPARE(params.at("Address"), QStringLiteral("4 Harbour Road, Unit 7\r\nDublin\r\nIreland"));
        QCOMPARE(params.at("Signatory"), QStringLiteral("Mary Keller"));
        QCOMPARE(params.at("SignatoryTitle"), QStringLiteral("DG Officer"));

        // Without a simple-output answer the forms dialog counts as cancelled, and the result is
        // stopped.
        p.dialogs.simple.reset();
        QVERIFY(PrintAirEmergencyForms(p.d(), services).stopped);
    }

    // Every document a printer received for the signed declaration is
    // archived as the PDF the same report renders with the same values: the
    // whole run, and the forms and the certification printed on their own.
    void everyDocumentSentToAPrinterIsArchived_data()
    {
        // Each row names the run: the whole print, the forms alone, or the certification alone,
        // with or without PostgreSQL. The documents column lists the archive entries expected in
        // order.
        QTest::addColumn<QString>("run");
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QStringList>("documents");
        const QStringList all{"DEC", "ERF (01) UN1993", "ERF (02) UN2794", "TSCA"};
        QTest::newRow("declaration, forms, certification") << "all" << false << all;
        QTest::newRow("declaration, forms, certification, PostgreSQL") << "all" << true << all;
        QTest::newRow("forms on their own") << "forms" << false << QStringList{"ERF (01) UN1993", "ERF (02) UN2794"};
        QTest::newRow("certification on its own") << "tsca" << false << QStringList{"TSCA"};
    }
    void everyDocumentSentToAPrinterIsArchived()
    {
        QFETCH(QString, run);
        QFETCH(bool, postgres);
        QFETCH(QStringList, documents);
        std::unique_ptr<test::PostgresDatabase> server;
        if (postgres) {
            server = std::make_unique<test::PostgresDatabase>();
            VANTREL_REQUIRE_POSTGRES(*server);
        }
        PrintFixture p(server.get());
        p.dialogs.choices->erf = true;
        p.dialogs.choices->erfCopies = 2;
        p.dialogs.choices->tsca = true;
        p.dialogs.choices->printer = QStringLiteral("Shipping-Laser");
        // The simple dialog also asks for 2 copies to the same printer, so the forms printed alone
        // get the same copy count as in the full run.
        p.dialogs.simple = SimpleOutput{Destination::Printer, 2, QStringLiteral("Shipping-Laser"), {}};
        PrintResult result;
        if (run == QLatin1String("all"))
            result = p.print();
        else if (run == QLatin1String("forms"))
            result = PrintAirEmergencyForms(p.d(), p.services(kToday));
        else
            result = PrintAirTscaDeclaration(p.d(), p.services(kToday));

        // Each printer run is followed by its PDF, and the printer gets its copies still.
        std::vector<RunRecord> printed;
        // Each printer run must be followed at once by a PDF run of the same report. The printer
        // runs are gathered in order so they can be paired with the archive entries.
        for (size_t i = 0; i < p.last->runs.size(); ++i) {
            const RunRecord& r = p.last->runs[i];
            if (r.destination == Destination::Printer) {
                QVERIFY(i + 1 < p.last->runs.size());
                QCOMPARE(p.last->runs[i + 1].destination, Destination::Pdf);
                QCOMPARE(p.last->runs[i + 1].report, r.report);
                printed.push_back(r);
                if (r.report == QLatin1String("ERF"))
                    QCOMPARE(r.copies, 2);
            }
        }
        // The archive is read back for this declaration under the air transport mode. Its order
        // must follow the printer runs one for one.
        const std::vector<data::ArchiveEntry> entries =
            data::PrintArchive(p.f.customer()).entries(TransportMode::Air, p.d().id());
        QStringList archived;
        for (const data::ArchiveEntry& e : entries)
            archived << e.document;
        QCOMPARE(archived, documents);
        QCOMPARE(printed.size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const QByteArray bytes = data::PrintArchive(p.f.customer()).content(entries[i]);
            // The stored bytes must be what the same report renders with the same parameters, and
            // the stored hash must match those bytes.
            QCOMPARE(bytes, test::RenderedBytes(printed[i].report, printed[i].parameters));
            QCOMPARE(entries[i].sha256, data::archiveHash(bytes));
            QCOMPARE(entries[i].destination, QStringLiteral("printer Shipping-Laser"));
        }
        // The temporary copies are gone once archived.
        for (const PrinterCopy& copy : result.printerCopies)
            QVERIFY2(!QFile::exists(copy.path), qPrintable(copy.path));
    }

    // An unsigned declaration's print keeps nothing and renders nothing besides.
    void anUnsignedDeclarationIsNotArchived()
    {
        PrintFixture p;
        // Unsigning makes the run ask about the missing signatory, and the scripted Yes lets it go
        // on.
        QVERIFY(p.d().Unsign());
        p.dialogs.choices->erf = true;
        p.dialogs.choices->tsca = true;
        p.f.prompter().clear();
        p.f.prompter().answer(MessageButton::Yes);   // "missing a signatory": print
        p.print();
        QVERIFY(!p.last->runs.empty());
        // An unsigned declaration gets no archive PDF after its printer runs, and nothing is added
        // to the archive.
        for (const RunRecord& r : p.last->runs)
            QCOMPARE(r.destination, Destination::Printer);
        QVERIFY(data::PrintArchive(p.f.customer()).entries(TransportMode::Air, p.d().id()).empty());
    }

    // A title is the UN number and PSN, then the technical name if any, then " Class X". A trimmed
    // subrisk follows in parentheses, and a group adds two spaces and "PG <group>". A blank class
    // drops the class part.
    void erfTitlesAndEntries_data()
    {
        QTest::addColumn<QString>("technicalName");
        QTest::addColumn<QString>("dgClass");
        QTest::addColumn<QString>("subrisk");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "" << "3" << "" << "" << "UN1993 Flammable liquid, n.o.s. Class 3";
        QTest::newRow("group") << "" << "3" << "" << "II" << "UN1993 Flammable liquid, n.o.s. Class 3  PG II";
        QTest::newRow("subrisk and group") << "" << "3" << " 6.1 " << "I"
                                           << "UN1993 Flammable liquid, n.o.s. Class 3 (6.1)  PG I";
        QTest::newRow("technical name") << "(xylene)" << "3" << "" << "III"
                                        << "UN1993 Flammable liquid, n.o.s. (xylene) Class 3  PG III";
        QTest::newRow("no class: no class part") << "" << " " << "" << "" << "UN1993 Flammable liquid, n.o.s.";
    }

    void erfTitlesAndEntries()
    {
        QFETCH(QString, technicalName);
        QFETCH(QString, dgClass);
        QFETCH(QString, subrisk);
        QFETCH(QString, group);
        QFETCH(QString, title);
        // The last field is erInfo, the guide number that ErfEntriesOf groups by.
        const ErfLine line{"UN1993", "Flammable liquid, n.o.s.", technicalName, dgClass, subrisk, group, "128"};
        QCOMPARE(ErfTitle(line), title);
        // The same line twice gives one form; a line without a guide none.
        ErfLine noGuide = line;
        noGuide.erInfo = QString();
        // Duplicates collapse into one entry per guide, and a line with an empty erInfo yields no
        // form.
        const auto entries = ErfEntriesOf({line, noGuide, line});
        QCOMPARE(int(entries.size()), 1);
        QCOMPARE(entries.front().erfID, 128);
    }

    // PdfBaseName removes only the last extension, whether ".pdf" in any case or another one, and
    // keeps earlier dots. The names then add " - DEC.pdf", " - ERF (NN) <UN>.pdf" with a two-digit
    // index, or " - TSCA.pdf".
    void pdfFileNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("dec");
        QTest::addColumn<QString>("erf");
        QTest::addColumn<QString>("tsca");
        QTest::newRow("no extension") << "/f/Dec01" << "/f/Dec01 - DEC.pdf" << "/f/Dec01 - ERF (01) UN1203.pdf"
                                      << "/f/Dec01 - TSCA.pdf";
        QTest::newRow("upper case") << "/f/Manifest.PDF" << "/f/Manifest - DEC.pdf"
                                    << "/f/Manifest - ERF (01) UN1203.pdf" << "/f/Manifest - TSCA.pdf";
        QTest::newRow("other extension") << "/f/x.txt" << "/f/x - DEC.pdf" << "/f/x - ERF (01) UN1203.pdf"
                                         << "/f/x - TSCA.pdf";
        QTest::newRow("dots in the name") << "/f/my.pdf.files.pdf" << "/f/my.pdf.files - DEC.pdf"
                                          << "/f/my.pdf.files - ERF (01) UN1203.pdf" << "/f/my.pdf.files - TSCA.pdf";
    }

    void pdfFileNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, dec);
        QFETCH(QString, erf);
        QFETCH(QString, tsca);
        const QString base = PdfBaseName(typed);
        QCOMPARE(DeclarationPdfName(base), dec);
        QCOMPARE(ErfPdfName(base, 1, QStringLiteral("UN1203")), erf);
        QCOMPARE(TscaPdfName(base), tsca);
        QCOMPARE(ErfPdfName(PdfBaseName(QStringLiteral("/f/Manifest.PDF")), 2, QStringLiteral("UN1993")),
                 QStringLiteral("/f/Manifest - ERF (02) UN1993.pdf"));
    }

    // AcceptPdfTarget returns false whenever the dialog should stay open: a missing folder that is
    // not created, an existing file not to be overwritten, or a blank name.
    void thePdfTargetQuestions()
    {
        test::ScriptedPrompter prompter;
        QTemporaryDir root;
        const QString missing = root.filePath(QStringLiteral("out/decs"));

        // A missing folder: No keeps the dialog open and creates nothing.
        prompter.answer(MessageButton::No);
        QVERIFY(!AcceptPdfTarget(missing, QStringLiteral("Dec01"), prompter));
        QCOMPARE(prompter.last().caption, QStringLiteral("Folder not found"));
        QCOMPARE(prompter.last().text,
                 QStringLiteral("The folder, \"%1\" doesn't exist.\r\nWould you like to create it now?").arg(missing));
        QVERIFY(!QDir(missing).exists());
        // Yes creates it.
        prompter.answer(MessageButton::Yes);
        // Yes creates the folder together with its missing parent, since "out" did not exist
        // either.
        QVERIFY(AcceptPdfTarget(missing, QStringLiteral("Dec01"), prompter));
        QVERIFY(QDir(missing).exists());

        // An existing file in the folder: the overwrite question.
        QFile(missing + QStringLiteral("/Dec01 - DEC.pdf")).open(QIODevice::WriteOnly);
        prompter.clear();
        prompter.answer(MessageButton::No);
        QVERIFY(!AcceptPdfTarget(missing, QStringLiteral("Dec01"), prompter));
        QCOMPARE(prompter.last().caption, QStringLiteral("Output File Exists"));
        QCOMPARE(prompter.last().text,
                 QStringLiteral("The file, \"Dec01 - DEC.pdf\" already exists.\r\nWould you like to overwrite it?"));
        prompter.answer(MessageButton::Yes);
        QVERIFY(AcceptPdfTarget(missing, QStringLiteral("Dec01"), prompter));

        // A blank name.
        prompter.clear();
        // A name of only a blank and an extension counts as no file name.
        QVERIFY(!AcceptPdfTarget(missing, QStringLiteral(" .pdf"), prompter));
        QCOMPARE(prompter.last().text, QStringLiteral("You must specify a file name to save to a PDF."));
    }

    void theRememberedChoices()
    {
        AirDeclarationFixture f;
        const data::Settings settings(f.customer(), 1);
        // The defaults come with the given documents folder and a trailing "/" added.
        PrintChoices start = RememberedPrintChoices(settings, QStringLiteral("/home/u/Documents"));
        QCOMPARE(start.shipDec, true);
        QCOMPARE(start.erf, true);   // "Always Print ERF" is on by default
        QCOMPARE(start.tsca, false);
        QCOMPARE(start.hatching, false);
        QCOMPARE(start.destination, Destination::Printer);
        QCOMPARE(start.folder, QStringLiteral("/home/u/Documents/"));

        // The ERF choice follows the "Always Print ERF" setting, so that setting is cleared along
        // with the remembered choice.
        settings.SetDomainBool(QStringLiteral("Always Print ERF"), false);
        start.erf = false;
        start.tsca = true;
        start.hatching = true;
        start.destination = Destination::Pdf;
        RememberPrintChoices(settings, start);
        // The last folder is stored apart from the other choices, and it is read back with a
        // trailing "/".
        RememberLastFolder(settings, QStringLiteral("/srv/decs"));
        const PrintChoices again = RememberedPrintChoices(settings, QStringLiteral("/home/u/Documents"));
        QCOMPARE(again.erf, false);
        QCOMPARE(again.tsca, true);
        QCOMPARE(again.hatching, true);
        QCOMPARE(again.destination, Destination::Pdf);
        QCOMPARE(again.folder, QStringLiteral("/srv/decs/"));
        // Copies count only when the document is chosen and goes to the printer; otherwise
        // CopiesOf gives 1.
        QCOMPARE(CopiesOf(true, 3, Destination::Printer), 3);
        QCOMPARE(CopiesOf(true, 3, Destination::Preview), 1);
        QCOMPARE(CopiesOf(false, 3, Destination::Printer), 1);
    }
};

} // namespace

// Registers the test class. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
VANTREL_TEST(TestAirPrintRun)
#include "tst_air_print_run.moc"
