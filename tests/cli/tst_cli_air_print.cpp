// air print: the shipper's documents of a signed air declaration as PDF
// files, read back with pdftotext; the questions of the run answered by
// options.

#include "cli_runner.h"
#include "core/data/connection.h"
#include "test_registry.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

namespace {

// The text of a PDF as pdftotext lays it out, blanks collapsed and
// ligatures ("fi" drawn as one glyph) spelled out.
QString printedDate(const QDate& date)
{
    // The C locale keeps the month abbreviation in English whatever the machine's language is, so
    // the text matches what the declaration prints; the 5th of March gives "05-Mar-" followed by
    // the four-digit year.
    return QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

} // namespace

// The slots share one installation and one declaration built in initTestCase and run in order, so
// each slot must leave that declaration printable for the next: the paper setting is put back to
// Letter, and the emptied quantity text is written back.
class TestCliAirPrint : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The number printed by "air new", kept as text so it can be passed straight as a --dec value;
    // scalar turns it into an integer for its one bound parameter.
    QString m_id;

    // Every run is as ADMIN against this installation's data folder, with the second argument of
    // runCli as the password, so a slot passes only the command and its options.
    CliResult admin(const QStringList& arguments)
    {
        return test::runCli(QStringList{"--data", m_dir.path(), "--user", "ADMIN"} + arguments, QStringLiteral("shipment"));
    }

    // Writes straight into the customer database to set fields that these runs do not set through
    // the command line, such as the emergency contact, the authorization column and the signing
    // place and date.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        test::execOnCustomer(m_dir.path(), sql, values);
    }

    QVariant scalar(const QString& sql)
    {
        // A separate named connection opened on the same SQLite file for each query, so a slot
        // reads what the program stored rather than what it printed.
        const data::Connection db(QStringLiteral("air-print-cli"),
                                  data::ConnectionSettings{data::Dialect::SQLite,
                                                           m_dir.filePath(QStringLiteral("VantrelCustomer.sqlite"))});
        // The query must hold exactly one placeholder, and it is bound to the declaration number.
        return db.scalar(sql, {m_id.toInt()});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Every check of printed text needs pdftotext, so the whole class stops here with a
        // message instead of failing in each slot.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (poppler-utils) is needed to read the printed PDF files");
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
        // The ids printed by company add are trimmed and fed straight into air new; if either add
        // fails, the failure surfaces at the check of air new's exit code.
        const CliResult shipper = admin({"company", "add", "--name", "Northern Chemicals", "--type", "shipper",
                                         "--address1", "12 Quai Street", "--city", "Montreal", "--country", "Canada"});
        const CliResult consignee = admin({"company", "add", "--name", "O'Brien Labs", "--type", "consignee",
                                           "--address1", "4 Harbour Road", "--city", "Dublin", "--country", "Ireland"});
        const CliResult created = admin({"air", "new", "--shipper", shipper.out.trimmed(), "--consignee",
                                         consignee.out.trimmed(), "--waybill", "014-12345675"});
        QCOMPARE(created.code, 0);
        // From here on, m_id is the only declaration that the slots print.
        m_id = created.out.trimmed();
        // Two lines of gasoline share their emergency response form; the battery has its own.
        for (const char* un : {"1203", "1203"})
            QCOMPARE(admin({"air", "add-dg", "--dec", m_id, "--un", un, "--psn", "Gasoline"}).code, 0);
        // No --psn is given for UN2794, yet the declaration is later expected to show the
        // battery's proper shipping name, so the program fills it in from its own data.
        QCOMPARE(admin({"air", "add-dg", "--dec", m_id, "--un", "2794"}).code, 0);
        QCOMPARE(admin({"air", "pack", "--dec", m_id, "--line", "1", "--type", "pax", "--free-form",
                        "1 Fibreboard box x 5 L", "--total", "5", "--packing-instruction", "353"}).code, 0);
        QCOMPARE(admin({"air", "pack", "--dec", m_id, "--line", "2", "--type", "cao", "--free-form",
                        "1 Steel drum x 60 L", "--total", "60", "--packing-instruction", "364"}).code, 0);
        QCOMPARE(admin({"air", "pack", "--dec", m_id, "--line", "3", "--type", "cao", "--free-form",
                        "1 Plastic box x 25 kg", "--total", "25", "--packing-instruction", "870"}).code, 0);
        // There is no WHERE clause, so every declaration row in the file gets this contact.
        exec(QStringLiteral("UPDATE ShipDecIATA SET EmergencyContactInfo = '24h: CANUTEC 1-888-226-8832'"));
        // SortOrder 3 is the battery line, so A67 appears against UN2794.
        exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET AuthorizationColumn = 'A67' WHERE SortOrder = 3"));
        // The signing place is written after signing, and theDeclarationAndItsForms expects it
        // beside today's date on the printed declaration.
        QCOMPARE(admin({"air", "sign", "--dec", m_id}).code, 0);
        exec(QStringLiteral("UPDATE ShipDecIATA SET SignedAt = 'Montreal'"));
    }

    void theDeclarationAndItsForms()
    {
        QTemporaryDir out;
        // "--tsca yes" answers in advance the question of whether to print the TSCA page, so the
        // run does not stop on it and fail with exit code 2.
        const CliResult printed = admin({"air", "print", "--dec", m_id, "--pdf", out.filePath("Dec01"), "--tsca", "yes"});
        QCOMPARE(printed.code, 0);
        const QString dir = out.path() + QLatin1Char('/');
        // Each name is the --pdf base plus a suffix, with the declaration first, then one form per
        // distinct UN number numbered from 01, then TSCA; the two gasoline lines share the single
        // form (01).
        QCOMPARE(printed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{dir + "Dec01 - DEC.pdf", dir + "Dec01 - ERF (01) UN1203.pdf",
                              dir + "Dec01 - ERF (02) UN2794.pdf", dir + "Dec01 - TSCA.pdf"}));
        // Exactly four files, so the run writes nothing besides the files it lists.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 4);
        // Declarations are their owner's: nobody else may read the PDFs.
        for (const QString& file : printed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(!(QFileInfo(file).permissions()
                       & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)),
                     qPrintable(file));

        const QString dec = test::pdfText(dir + "Dec01 - DEC.pdf");
        // Each expected piece is simplified so that it has the same single blanks as the extracted
        // text.
        for (const char* text : {"SHIPPER'S DECLARATION FOR DANGEROUS GOODS", "014-12345675", "Northern Chemicals",
                                 "O'Brien Labs", "UN1203", "Gasoline", "UN2794", "Batteries, wet, filled with acid",
                                 "1 Fibreboard box x 5 L", "1 Steel drum x 60 L", "1 Plastic box x 25 kg", "A67",
                                 "System Administrator/Administrator", "Prepared in accordance with ICAO/IATA"})
            QVERIFY2(dec.contains(QString::fromUtf8(text).simplified()), text);
        // The signing place set directly in initTestCase, followed by today's date in the printed
        // format.
        QVERIFY2(dec.contains(QStringLiteral("Montreal ") + printedDate(QDate::currentDate())), qPrintable(dec));
        // The clerk's packing instructions, and no 49 CFR section in their column.
        for (const char* pi : {" 353 ", " 364 ", " 870 "})
            QVERIFY2(dec.contains(QLatin1String(pi)), pi);
        QVERIFY2(!dec.contains(QStringLiteral("173.")), qPrintable(dec));
        // Class and packing group of each line.
        QVERIFY(dec.contains(QStringLiteral(" 3 II ")));
        // Only the class is checked for the battery line, with no packing group after it.
        QVERIFY(dec.contains(QStringLiteral(" 8 ")));

        // Form (01) covers both gasoline lines under their single UN number.
        const QString erf = test::pdfText(dir + "Dec01 - ERF (01) UN1203.pdf");
        QVERIFY2(erf.contains(QStringLiteral("UN1203 Gasoline")), qPrintable(erf.left(300)));
        QVERIFY(erf.contains(QStringLiteral("Class 3 PG II")));
        const QString tsca = test::pdfText(dir + "Dec01 - TSCA.pdf");
        QVERIFY(tsca.contains(QStringLiteral("014-12345675")));
        QVERIFY(tsca.contains(QStringLiteral("O'Brien Labs")));
    }

    // The installation's paper, set once, is the paper of every document.
    void printedOnTheInstallationsPaper()
    {
        // A4 is set before printing and put back to Letter straight after, before any result is
        // checked, so a failed check cannot leave A4 for the later slots.
        QCOMPARE(admin({"setting", "set", "--domain", "Paper Size", "A4"}).code, 0);
        QTemporaryDir out;
        const CliResult printed = admin({"air", "print", "--dec", m_id, "--pdf", out.filePath("A4"), "--tsca", "yes"});
        QCOMPARE(admin({"setting", "set", "--domain", "Paper Size", "Letter"}).code, 0);
        QCOMPARE(printed.code, 0);
        const QStringList files = printed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(files.size(), 4);
        for (const QString& file : files) {
            QProcess info;
            // pdfinfo reports the page size with the name of a standard paper in parentheses, and
            // that name is checked on all four files.
            info.start(QStringLiteral("pdfinfo"), {file});
            QVERIFY(info.waitForFinished());
            const QString text = QString::fromUtf8(info.readAllStandardOutput());
            QVERIFY2(text.contains(QStringLiteral("(A4)")), qPrintable(file + text));
        }
        // Following the order of the printed list, files.at(1) is the first emergency response
        // form.
        QVERIFY(test::pdfText(files.at(1)).contains(QStringLiteral("Air Waybill 014-12345675")));
    }

    void aDeclarationSignedYesterday()
    {
        const QDate yesterday = QDate::currentDate().addDays(-1);
        // With the signing date in the past, printing has to ask whether to keep that date or use
        // today's.
        exec(QStringLiteral("UPDATE ShipDecIATA SET SignedOn = ?"), {yesterday});
        QTemporaryDir out;
        // "--erf no" leaves out the forms, so only the date question remains; an unanswered
        // question ends with code 2 before any file is written, which the empty folder confirms.
        const CliResult asked = admin({"air", "print", "--dec", m_id, "--pdf", out.filePath("D"), "--erf", "no"});
        QCOMPARE(asked.code, 2);
        QVERIFY2(asked.err.contains(QStringLiteral("--date today")), qPrintable(asked.err));
        QVERIFY(QDir(out.path()).isEmpty());

        // "--date dec" prints the stored signing date and leaves it unchanged in the database.
        const CliResult kept = admin({"air", "print", "--dec", m_id, "--pdf", out.filePath("D"), "--erf", "no", "--date", "dec"});
        QCOMPARE(kept.code, 0);
        QVERIFY(test::pdfText(out.filePath("D - DEC.pdf")).contains(printedDate(yesterday)));
        QCOMPARE(scalar(QStringLiteral("SELECT SignedOn FROM ShipDecIATA WHERE ID = ?")).toDate(), yesterday);

        // "--date today" both prints today's date and stores it as SignedOn, so later slots see a
        // declaration signed today.
        const CliResult today = admin({"air", "print", "--dec", m_id, "--pdf", out.filePath("T"), "--erf", "no", "--date", "today"});
        QCOMPARE(today.code, 0);
        QVERIFY(test::pdfText(out.filePath("T - DEC.pdf")).contains(printedDate(QDate::currentDate())));
        QCOMPARE(scalar(QStringLiteral("SELECT SignedOn FROM ShipDecIATA WHERE ID = ?")).toDate(), QDate::currentDate());
    }

    void aLineWithoutItsQuantityText()
    {
        exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET QtyAndPackingType = NULL WHERE SortOrder = 2"));
        QTemporaryDir out;
        const CliResult asked = admin({"air", "print", "--dec", m_id, "--pdf", out.filePath("M"), "--erf", "no"});
        // Unanswered gives code 2 and names both answers; "no" refuses with code 1 and writes
        // nothing; "yes" prints anyway.
        QCOMPARE(asked.code, 2);
        QVERIFY2(asked.err.contains(QStringLiteral("--missing-data yes|no")), qPrintable(asked.err));
        const CliResult no = admin({"air", "print", "--dec", m_id, "--pdf", out.filePath("M"), "--erf", "no",
                                    "--missing-data", "no"});
        QCOMPARE(no.code, 1);
        QVERIFY(QDir(out.path()).isEmpty());
        const CliResult yes = admin({"air", "print", "--dec", m_id, "--pdf", out.filePath("M"), "--erf", "no",
                                     "--missing-data", "yes"});
        QCOMPARE(yes.code, 0);
        QVERIFY(QFile::exists(out.filePath("M - DEC.pdf")));
        // Puts back the original text so that the later slots print a complete declaration.
        exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET QtyAndPackingType = '1 Steel drum x 60 L' WHERE SortOrder = 2"));
    }

    void theFolderAndOverwriteQuestions()
    {
        QTemporaryDir out;
        // The ".pdf" given here is dropped and " - DEC.pdf" appended, so Dec02.pdf becomes "Dec02
        // - DEC.pdf" inside the folder.
        const QString file = out.filePath(QStringLiteral("new/folder/Dec02.pdf"));
        const QStringList print{"air", "print", "--dec", m_id, "--pdf", file, "--erf", "no"};
        const CliResult asked = admin(print);
        QCOMPARE(asked.code, 2);
        QVERIFY2(asked.err.contains(QStringLiteral("doesn't exist")), qPrintable(asked.err));
        // Asking creates no part of the missing path.
        QVERIFY(!QDir(out.filePath(QStringLiteral("new"))).exists());

        QCOMPARE(admin(print + QStringList{"--create-folder", "yes"}).code, 0);
        QVERIFY(QFile::exists(out.filePath(QStringLiteral("new/folder/Dec02 - DEC.pdf"))));

        // The same arguments again now find the file already there, which raises the overwrite
        // question instead of the folder question.
        const CliResult again = admin(print);
        QCOMPARE(again.code, 2);
        QVERIFY2(again.err.contains(QStringLiteral("already exists")), qPrintable(again.err));
        QCOMPARE(admin(print + QStringList{"--overwrite", "no"}).code, 1);
        QCOMPARE(admin(print + QStringList{"--overwrite", "yes"}).code, 0);
    }

    // Each row is appended after "air print"; badUse adds the shared declaration unless the row
    // names its own.
    void badUse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::newRow("no destination") << QStringList{} << 2;
        QTest::newRow("two destinations") << QStringList{"--pdf", "/tmp/x.pdf", "--printer", "p"} << 2;
        // A count of 0 copies and an unknown --only value are usage errors, like the destination
        // rows, and end with code 2.
        QTest::newRow("bad copies") << QStringList{"--pdf", "/tmp/x.pdf", "--copies", "0"} << 2;
        QTest::newRow("bad only") << QStringList{"--pdf", "/tmp/x.pdf", "--only", "labels"} << 2;
        // A declaration number that is not in the database is a failure with code 1, not a usage
        // error.
        QTest::newRow("no declaration") << QStringList{"--pdf", "/tmp/x.pdf", "--dec", "999"} << 1;
        // The report fails: shown once, the file-error code.
        QTest::newRow("unknown printer") << QStringList{"--printer", "No Such Printer 42", "--erf", "no"} << 4;
    }

    void badUse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QStringList all{"air", "print"};
        // The row "no declaration" brings its own --dec, so m_id is added only to the other rows.
        if (!arguments.contains(QStringLiteral("--dec")))
            all << "--dec" << m_id;
        const CliResult result = admin(all + arguments);
        QCOMPARE(result.code, code);
        QVERIFY(!result.err.isEmpty());
        // Every bad use reports exactly one line marked "error:", even the failing report.
        QCOMPARE(result.err.count(QStringLiteral("error:")), 1);
    }

    void theFormsOnTheirOwn()
    {
        QTemporaryDir out;
        // The space in the base name is kept, and "--only erf" writes the two forms alone, with no
        // declaration and no TSCA page.
        const CliResult forms = admin({"air", "print", "--dec", m_id, "--pdf", out.filePath("Order 12.pdf"), "--only", "erf"});
        QCOMPARE(forms.code, 0);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files),
                 (QStringList{"Order 12 - ERF (01) UN1203.pdf", "Order 12 - ERF (02) UN2794.pdf"}));
    }
};

VANTREL_TEST(TestCliAirPrint)
#include "tst_cli_air_print.moc"
