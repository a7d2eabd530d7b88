// air check and the check before air print, through the real program on the
// shipped reference data: a declaration with a line not yet packed and no
// emergency number, then completed.

#include "cli_runner.h"
#include "test_registry.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

namespace {

// Shared by the check and print tests: check writes its findings to standard output and print
// writes them to standard error, in the same wording.
const QString kNoPackingInstruction = QStringLiteral("error: line 2: There is no air packing instruction");
const QString kNoEmergencyNumber = QStringLiteral("There is no 24-hour emergency response telephone number");

// Splits output into lines, dropping empty ones such as the one after the final newline.
QStringList linesOf(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestCliAirCheck : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_id;

    CliResult admin(const QStringList& arguments)
    {
        return test::runCli(QStringList{"--data", m_dir.path(), "--user", "ADMIN"} + arguments, QStringLiteral("shipment"));
    }

    // Writes straight into the customer database, for values this test sets without a command,
    // such as SignedAt or a packing instruction.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        test::execOnCustomer(m_dir.path(), sql, values);
    }

    // Prints to a PDF named from Dec in the given folder, with --erf no; extra options are
    // appended.
    CliResult print(const QTemporaryDir& out, const QStringList& more = {})
    {
        return admin(QStringList{"air", "print", "--dec", m_id, "--pdf", out.filePath("Dec"), "--erf", "no"} + more);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
        const CliResult shipper =
            admin({"company", "add", "--name", "Northern Chemicals", "--type", "shipper", "--country", "Canada"});
        const CliResult consignee =
            admin({"company", "add", "--name", "O'Brien Labs", "--type", "consignee", "--country", "Ireland"});
        const CliResult created =
            admin({"air", "new", "--shipper", shipper.out.trimmed(), "--consignee", consignee.out.trimmed()});
        QCOMPARE(created.code, 0);
        m_id = created.out.trimmed();
        for (const char* un : {"1203", "1203"})
            QCOMPARE(admin({"air", "add-dg", "--dec", m_id, "--un", un, "--psn", "Gasoline"}).code, 0);
        // The shipped data gives no air packing instruction: the clerk types it.
        QCOMPARE(admin({"air", "pack", "--dec", m_id, "--line", "1", "--type", "pax", "--free-form",
                        "1 Fibreboard box x 5 L", "--total", "5", "--packing-instruction", "353"}).code, 0);
        QCOMPARE(admin({"air", "sign", "--dec", m_id}).code, 0);
        // Written for every row of the table, which here holds the one declaration made above.
        exec(QStringLiteral("UPDATE ShipDecIATA SET SignedAt = 'Montreal'"));
    }

    // In order: line 2 unpacked (an error), then packed and with an emergency number (clean).
    void anErrorEndsWithOne()
    {
        // Findings come error first. The emergency-number warning carries no line prefix, and
        // check writes only to standard output.
        const CliResult checked = admin({"air", "check", "--dec", m_id});
        QCOMPARE(checked.code, 1);
        const QStringList lines = linesOf(checked.out);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(kNoPackingInstruction), qPrintable(checked.out));
        QVERIFY2(lines[1].startsWith(QStringLiteral("warning: ") + kNoEmergencyNumber), qPrintable(checked.out));
        QVERIFY(checked.err.isEmpty());
    }

    void json()
    {
        const CliResult checked = admin({"--json", "air", "check", "--dec", m_id});
        QCOMPARE(checked.code, 1);
        const QJsonArray findings = QJsonDocument::fromJson(checked.out.toUtf8()).object().value("findings").toArray();
        QCOMPARE(findings.size(), 2);
        QCOMPARE(findings[0].toObject().value("level").toString(), QStringLiteral("error"));
        QCOMPARE(findings[0].toObject().value("line").toInt(), 2);
        QVERIFY(findings[0].toObject().value("message").toString().contains(QStringLiteral("packing instruction")));
        QCOMPARE(findings[1].toObject().value("level").toString(), QStringLiteral("warning"));
        QCOMPARE(findings[1].toObject().value("line").toInt(), 0);
    }

    void printRefusesAnError()
    {
        QTemporaryDir out;
        // An error stops the print: code 1, and the finding plus the override options on standard
        // error. Nothing is printed to standard output, and no file is written.
        const CliResult refused = print(out);
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(kNoPackingInstruction), qPrintable(refused.err));
        QVERIFY2(refused.err.contains(QStringLiteral("--force yes --reason TEXT")), qPrintable(refused.err));
        QVERIFY(refused.out.isEmpty());
        QVERIFY(QDir(out.path()).isEmpty());

        // Answering --force no gives the same refusal.
        const CliResult no = print(out, {"--force", "no"});
        QCOMPARE(no.code, 1);
        QVERIFY(QDir(out.path()).isEmpty());
    }

    void printForced()
    {
        QTemporaryDir out;
        // The run still asks its own question about the line without its quantity text.
        const CliResult forced = print(out, {"--force", "yes", "--reason", "PI agreed with the airline", "--missing-data", "yes"});
        QCOMPARE(forced.code, 0);
        QVERIFY2(forced.err.contains(kNoPackingInstruction), qPrintable(forced.err));
        QCOMPARE(linesOf(forced.out), QStringList{out.path() + "/Dec - DEC.pdf"});
        QVERIFY(QFile::exists(out.path() + "/Dec - DEC.pdf"));
    }

    void onlyWarningsPrint()
    {
        // Packed without the clerk's instruction, the line has none: a 49 CFR
        // section is no air packing instruction.
        QCOMPARE(admin({"air", "pack", "--dec", m_id, "--line", "2", "--type", "pax", "--free-form",
                        "1 Fibreboard box x 4 L", "--total", "4"}).code, 0);
        const CliResult withoutInstruction = admin({"air", "check", "--dec", m_id});
        QCOMPARE(withoutInstruction.code, 1);
        QVERIFY2(withoutInstruction.out.startsWith(kNoPackingInstruction), qPrintable(withoutInstruction.out));
        exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET PackingInstruction = '353' WHERE SortOrder = 2"));
        const CliResult checked = admin({"air", "check", "--dec", m_id});
        QCOMPARE(checked.code, 0);
        QCOMPARE(linesOf(checked.out).size(), 1);
        QVERIFY(checked.out.startsWith(QStringLiteral("warning: ") + kNoEmergencyNumber));

        QTemporaryDir out;
        const CliResult printed = print(out);
        QCOMPARE(printed.code, 0);
        QVERIFY2(printed.err.contains(QStringLiteral("warning: ") + kNoEmergencyNumber), qPrintable(printed.err));
        QVERIFY(QFile::exists(out.path() + "/Dec - DEC.pdf"));
    }

    void theUnitedStatesNeedAnEmergencyNumber()
    {
        // A consignee in the USA turns the missing emergency number from a warning into an error.
        exec(QStringLiteral("UPDATE ShipDecIATA SET ConsigneeCountry = 'USA'"));
        const CliResult checked = admin({"air", "check", "--dec", m_id});
        QCOMPARE(checked.code, 1);
        QVERIFY2(checked.out.startsWith(QStringLiteral("error: ") + kNoEmergencyNumber), qPrintable(checked.out));
        // The number typed for this print is the one the form carries, where
        // the installation lets a print change it.
        QTemporaryDir out;
        QCOMPARE(print(out).code, 1);
        const QStringList typed{"--emergency-contact", "CHEMTREC 1-800-424-9300"};
        // Before the setting below is set TRUE, a typed number is refused with code 2.
        const CliResult notAllowed = print(out, typed);
        QCOMPARE(notAllowed.code, 2);
        QVERIFY2(notAllowed.err.contains(QStringLiteral("does not allow")), qPrintable(notAllowed.err));
        QCOMPARE(admin({"setting", "set", "--domain", "IATA_DisplayEmergencyContactPopup", "TRUE"}).code, 0);
        const CliResult printed = print(out, typed);
        // Set back to FALSE before printed is checked, so a failing check on printed cannot leave
        // the setting on for the later tests.
        QCOMPARE(admin({"setting", "set", "--domain", "IATA_DisplayEmergencyContactPopup", "FALSE"}).code, 0);
        QCOMPARE(printed.code, 0);
        QVERIFY2(!printed.err.contains(kNoEmergencyNumber), qPrintable(printed.err));
        // pdfText gives the page text on one line with single blanks, so the typed number is found
        // as one string.
        QVERIFY(test::pdfText(out.filePath("Dec - DEC.pdf")).contains(QStringLiteral("CHEMTREC 1-800-424-9300")));
        // Restores Ireland so noFindings does not meet the rule for the USA.
        exec(QStringLiteral("UPDATE ShipDecIATA SET ConsigneeCountry = 'Ireland'"));
    }

    void noFindings()
    {
        // With an emergency number stored nothing is left to report. Standard output is empty and
        // "no findings" goes to standard error, while JSON gives an empty findings array.
        exec(QStringLiteral("UPDATE ShipDecIATA SET EmergencyContactInfo = '24h: CANUTEC 1-888-226-8832'"));
        const CliResult checked = admin({"air", "check", "--dec", m_id});
        QCOMPARE(checked.code, 0);
        QVERIFY(checked.out.isEmpty());
        QCOMPARE(checked.err, QStringLiteral("no findings\n"));
        const CliResult json = admin({"--json", "air", "check", "--dec", m_id});
        QCOMPARE(json.code, 0);
        QVERIFY(QJsonDocument::fromJson(json.out.toUtf8()).object().value("findings").toArray().isEmpty());
    }

    void unknownDeclaration()
    {
        // An unknown ID is an error with code 1; leaving out --dec is a command-line mistake with
        // code 2.
        QCOMPARE(admin({"air", "check", "--dec", "999"}).code, 1);
        QCOMPARE(admin({"air", "check"}).code, 2);
    }
};

VANTREL_TEST(TestCliAirCheck)
#include "tst_cli_air_check.moc"
