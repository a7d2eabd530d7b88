// The ocean commands that read a whole declaration: segregation and the
// check before printing on the shipped reference data, and search, sign and
// pack.

#include "cli_runner.h"
#include "test_registry.h"

#include "core/data/connection.h"

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

// Drives the command-line program end to end to test the ocean declaration commands: segregation,
// the check before printing, signing, search and packing. Each test builds declarations through
// the helpers, runs commands as the built-in administrator or as a user it creates, and compares
// exit codes, stdout, stderr or the parsed `--json` output. All tests share one temporary data
// directory that initTestCase sets up once, so declarations, settings and users pile up from test
// to test. Some tests write to the database directly to produce lines that the commands themselves
// would not store.
class TestCliOceanSegregation : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_shipper;
    QString m_consignee;

    CliResult as(const QString& logon, const QString& password, QStringList arguments, const QByteArray& input = {})
    {
        // `arguments` is taken by value, so only this call's copy gets the data directory and
        // logon prefixed. The password goes to `runCli` separately, not on the command line.
        arguments = QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"), logon} + arguments;
        return test::runCli(arguments, password, input);
    }
    CliResult admin(const QStringList& arguments, const QByteArray& input = {})
    {
        // Every `admin` call logs on as ADMIN with the same password that the installation created
        // in initTestCase is expected to accept.
        return as(QStringLiteral("ADMIN"), QStringLiteral("shipment"), arguments, input);
    }
    QJsonObject json(const QStringList& arguments)
    {
        // If stdout is not valid JSON, `fromJson` gives a null document and `object()` an empty
        // object. Lookups then yield undefined values, so the comparisons fail instead of
        // crashing.
        return QJsonDocument::fromJson(admin(QStringList{"--json"} + arguments).out.toUtf8()).object();
    }

    // The ocean entry with that UN number whose name starts with psn.
    QString entry(const QString& un, const QString& psn)
    {
        // Takes the first ocean search result for the UN number whose proper shipping name starts
        // with `psn`, and returns its numeric ID as text for `--dg`.
        for (const QJsonValue& row : json({"dg", "search", "--mode", "ocean", "--un", un}).value("results").toArray())
            if (row.toObject().value("PSN").toString().startsWith(psn))
                return QString::number(row.toObject().value("ID").toInt());
        // An empty string means no entry matched; callers check for it before relying on the ID.
        return {};
    }

    // The command's trimmed stdout is taken as the new declaration's ID. It is passed on as
    // `--dec` and converted with `toInt()` for direct SQL.
    QString newDeclaration(const QString& booking)
    {
        return admin({"ocean", "new", "--booking", booking, "--shipper", m_shipper, "--consignee", m_consignee})
            .out.trimmed();
    }

    // Adds the line and returns its sort order as text.
    QString add(const QString& id, const QStringList& options)
    {
        const CliResult added = admin(QStringList{"ocean", "add-dg", "--dec", id} + options);
        // The warning shows why an add failed. The caller's comparison against the expected sort
        // order then fails on the empty or unexpected output.
        if (added.code != 0)
            qWarning() << added.err;
        return added.out.trimmed();
    }

    QJsonObject lineOf(const QString& id, int index)
    {
        return json({"ocean", "show", "--dec", id}).value("Lines").toArray().at(index).toObject();
    }

private Q_SLOTS:
    // Runs once before all tests; the shipper and consignee created here are reused by every
    // `newDeclaration` call.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
        // Both company IDs are taken from the trimmed stdout of `company add`.
        m_shipper = admin({"company", "add", "--name", "Harbour Stores", "--type", "shipper", "--country", "Canada"}).out.trimmed();
        m_consignee = admin({"company", "add", "--name", "Atlantic Paints", "--type", "consignee", "--country", "Ireland"}).out.trimmed();
    }

    void segregationIssuesUnderBothLines()
    {
        const QString id = newDeclaration(QStringLiteral("SEG-1"));
        // The class 3 line is given a flash point. The returned sort orders 1, 2, 3 confirm that
        // lines number in the order they are added.
        QCOMPARE(add(id, {"--un", "1090", "--flash-point", "-18"}), QStringLiteral("1"));
        QCOMPARE(add(id, {"--un", "1791", "--pg", "III"}), QStringLiteral("2"));
        // Class 3 and class 8: X in the vessel table, nothing to segregate.
        CliResult result = admin({"ocean", "segregation", "--dec", id});
        QCOMPARE(result.code, 0);
        QCOMPARE(result.out, QString());
        // With no issues, stdout stays empty and the summary and notes go to stderr.
        QVERIFY(result.err.startsWith(QStringLiteral("no segregation issues\n")));
        QVERIFY2(result.err.contains(QStringLiteral("note: UN1090, PG II was checked under class 3, taken from its "
                                                    "class and subsidiary risks")),
                 qPrintable(result.err));

        // An oxidizer (5.1) must be kept apart from both.
        QCOMPARE(add(id, {"--un", "1479", "--pg", "II", "--technical-name", "sodium nitrate"}), QStringLiteral("3"));
        result = admin({"ocean", "segregation", "--dec", id});
        QCOMPARE(result.code, 0);
        QCOMPARE(result.out, QStringLiteral("UN1090, PG II and UN1479, PG II\n\n"
                                            "UN1791, PG III and UN1479, PG II\n\n"
                                            "UN1479, PG II and UN1090, PG II\n"
                                            "UN1479, PG II and UN1791, PG III\n\n"));
        const QJsonObject document = json({"ocean", "segregation", "--dec", id});
        // The JSON form has one entry per declaration line, three here; entry 2 is the oxidizer
        // with its two conflicts.
        QCOMPARE(document.value("lines").toArray().size(), 3);
        QCOMPARE(document.value("lines").toArray().at(2).toObject().value("conflicts").toArray().size(), 2);
    }

    // On the shipped data: cyanides with acids (49 CFR 176.83(a)(3)),
    // fireworks with a 1.1D substance (176.144(a) note 1), one entry on two
    // lines (no pair), a limited quantity (176.80(b)), and every line's
    // vessel stowage codes named for 176.84.
    void pairsTheClassTableDoesNotGive()
    {
        const QString id = newDeclaration(QStringLiteral("SEG-4"));
        const QStringList no{"--marine-pollutant", "no"};
        QCOMPARE(add(id, QStringList{"--un", "1689"} + no), QStringLiteral("1"));
        QCOMPARE(add(id, QStringList{"--un", "1789", "--pg", "II"} + no), QStringLiteral("2"));
        QCOMPARE(add(id, QStringList{"--un", "0027", "--psn", "Black powder"} + no), QStringLiteral("3"));
        QCOMPARE(add(id, QStringList{"--un", "0336"} + no), QStringLiteral("4"));
        CliResult result = admin({"ocean", "segregation", "--dec", id});
        QCOMPARE(result.code, 0);
        // Skipping empty parts drops the blank separator lines, so each item is one reported pair.
        const QStringList issues = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(issues.contains(QStringLiteral("UN1689, PG I and UN1789, PG II")), qPrintable(result.out));
        QVERIFY2(issues.contains(QStringLiteral("UN0027 and UN0336")), qPrintable(result.out));
        // The stowage-code notes go to stderr, one per line, naming the line's UN number and
        // packing group.
        QVERIFY2(result.err.contains(QStringLiteral("note: UN1689, PG I: column 10B of 49 CFR 172.101 gives the vessel "
                                                    "stowage code 52, which this program does not evaluate")),
                 qPrintable(result.err));
        QVERIFY2(result.err.contains(QStringLiteral("note: UN1789, PG II: column 10B of 49 CFR 172.101 gives the vessel "
                                                    "stowage codes 53, 58,")),
                 qPrintable(result.err));

        // The acid shipped as a limited quantity: no pair of it; a second
        // line of the cyanide: no pair between the two.
        QCOMPARE(admin({"ocean", "set-line", "--dec", id, "--line", "2", "--ltd-qty", "yes"}).code, 0);
        QCOMPARE(add(id, QStringList{"--un", "1689"} + no), QStringLiteral("5"));
        result = admin({"ocean", "segregation", "--dec", id});
        QCOMPARE(result.code, 0);
        QVERIFY2(!result.out.contains(QStringLiteral("UN1789")), qPrintable(result.out));
        QVERIFY2(!result.out.contains(QStringLiteral("UN1689, PG I and UN1689")), qPrintable(result.out));
        QVERIFY(result.out.contains(QStringLiteral("UN0027 and UN0336\n")));

        // `check` writes its findings to stdout. A pair is reported once, under the lower line
        // number, with both line numbers in brackets.
        const CliResult check = admin({"ocean", "check", "--dec", id});
        QVERIFY2(check.out.contains(QStringLiteral("warning: line 3: UN0027 and UN0336 must be segregated (lines 3 and 4).")),
                 qPrintable(check.out));
        QVERIFY2(check.out.contains(QStringLiteral("warning: line 1: UN1689, PG I: column 10B of 49 CFR 172.101 gives "
                                                   "the vessel stowage code 52")),
                 qPrintable(check.out));
    }

    void corrosiveQuestionAnsweredByOption()
    {
        const QString id = newDeclaration(QStringLiteral("SEG-2"));
        // Looks up the generic corrosive entry by name, since it is added by `--dg` rather than by
        // UN number.
        const QString corrosive = entry(QStringLiteral("1760"), QStringLiteral("Corrosive liquids"));
        QVERIFY(!corrosive.isEmpty());
        QCOMPARE(add(id, {"--un", "1090", "--flash-point", "-18"}), QStringLiteral("1"));
        // `--corrosive` on a line that is not a generic corrosive entry is refused with exit code
        // 2.
        QCOMPARE(admin({"ocean", "add-dg", "--dec", id, "--un", "1090", "--flash-point", "-18", "--corrosive", "acid"}).code, 2);
        // Adding a generic corrosive entry asks; nothing is stored without the answer.
        const QStringList corrosiveLine{"--dg", corrosive, "--pg", "II", "--technical-name", "sulphuric acid"};
        CliResult result = admin(QStringList{"ocean", "add-dg", "--dec", id} + corrosiveLine);
        // Without the answer, the add exits with code 2 and asks the question on stderr. The
        // expected text uses CRLF breaks and a double space after the packing group.
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains(QStringLiteral("Is UN1760, PG II,  Corrosive liquids, n.o.s.\r\na base (PH greater "
                                                    "than 7)\r\nor an acid (PH less than 7)?")),
                 qPrintable(result.err));
        // Both refused adds left the declaration with only its first line.
        QCOMPARE(json({"ocean", "show", "--dec", id}).value("Lines").toArray().size(), 1);
        QCOMPARE(add(id, corrosiveLine + QStringList{"--corrosive", "acid"}), QStringLiteral("2"));
        QCOMPARE(lineOf(id, 1).value("CorrosiveType").toString(), QStringLiteral("ACID"));
        // The acid answer gives the acids group remark that the description prints.
        QCOMPARE(lineOf(id, 1).value("AcidSegText").toString(), QStringLiteral("IMDG Code segregation group 1 - Acids"));
        QVERIFY2(lineOf(id, 1).value("DGDesc").toString().endsWith(QStringLiteral(",  IMDG Code segregation group 1 - Acids")),
                 qPrintable(lineOf(id, 1).value("DGDesc").toString()));
        QCOMPARE(lineOf(id, 0).value("CorrosiveType").toString(), QStringLiteral("N/A"));
        QCOMPARE(admin({"ocean", "segregation", "--dec", id}).code, 0);

        // A clone keeps the answer; a line stored without one (by an earlier
        // version) is asked again.
        const QString copy = admin({"ocean", "clone", "--dec", id}).out.trimmed();
        QCOMPARE(lineOf(copy, 1).value("CorrosiveType").toString(), QStringLiteral("ACID"));
        // Clears the answer on the clone's second line directly in the database, giving a line
        // with no stored answer.
        test::execOnCustomer(m_dir.path(), QStringLiteral("UPDATE ShipDecIMO_Detail SET CorrosiveType = NULL WHERE "
                                                          "ShipDecIMO_ID = ? AND SortOrder = 2"),
                             {copy.toInt()});
        result = admin({"ocean", "segregation", "--dec", copy});
        // `segregation` refuses to run with exit code 2 while a generic corrosive line has no
        // answer, and names that line.
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains(QStringLiteral("Line 2 (UN1760, PG II) is a generic corrosive entry")),
                 qPrintable(result.err));
        QVERIFY(lineOf(copy, 1).value("CorrosiveType").isNull());
        // Malformed answers are usage errors with code 2: an unknown kind, a line that is not a
        // number, or no `=` at all.
        for (const QString& wrong : {QStringLiteral("2=neutral"), QStringLiteral("two=acid"), QStringLiteral("2")})
            QCOMPARE(admin({"ocean", "segregation", "--dec", copy, "--corrosive", wrong}).code, 2);
        // A well-formed answer for a line that does not exist gives code 1 instead.
        QCOMPARE(admin({"ocean", "segregation", "--dec", copy, "--corrosive", "9=acid"}).code, 1);

        // A reader's answer counts for the run and is not stored.
        QCOMPARE(admin({"user", "add", "oceanreader", "--role", "Read Only"}, "reader-harbour-pw\n").code, 0);
        test::markUserPasswordChanged(m_dir.path(), QStringLiteral("oceanreader"));
        // The read-only user's answer lets the run finish with code 0, but the line stays NULL
        // afterwards.
        result = as(QStringLiteral("oceanreader"), QStringLiteral("reader-harbour-pw"),
                    {"ocean", "segregation", "--dec", copy, "--corrosive", "2=base"});
        QCOMPARE(result.code, 0);
        QVERIFY(lineOf(copy, 1).value("CorrosiveType").isNull());

        result = admin({"ocean", "segregation", "--dec", copy, "--corrosive", "2=base"});
        QCOMPARE(result.code, 0);
        // The administrator's answer is stored, and a base answer leaves the acids group text
        // empty.
        QCOMPARE(lineOf(copy, 1).value("CorrosiveType").toString(), QStringLiteral("BASE"));
        QCOMPARE(lineOf(copy, 0).value("CorrosiveType").toString(), QStringLiteral("N/A"));
        QCOMPARE(lineOf(copy, 1).value("AcidSegText").toString(), QString());
        // Stored: asked no more.
        QCOMPARE(admin({"ocean", "segregation", "--dec", copy}).code, 0);
    }

    void checkBeforePrinting()
    {
        const QString id = newDeclaration(QStringLiteral("CHK-1"));
        QCOMPARE(add(id, {"--un", "1090", "--flash-point", "-18"}), QStringLiteral("1"));
        QCOMPARE(add(id, {"--un", "1479", "--pg", "II", "--technical-name", "sodium nitrate"}), QStringLiteral("2"));
        // A line stored without its flash point (by an earlier version, or emptied by hand).
        test::execOnCustomer(m_dir.path(), QStringLiteral("UPDATE ShipDecIMO_Detail SET FlashPoint = NULL WHERE ShipDecIMO_ID = ?"),
                             {id.toInt()});
        CliResult result = admin({"ocean", "check", "--dec", id});
        // Exit code 1 follows from the error finding; warnings alone give 0, as after the flash
        // point is restored below.
        QCOMPARE(result.code, 1);
        const QStringList findings = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Here the error is the first finding printed, ahead of the warnings for the same line.
        QCOMPARE(findings.value(0), QStringLiteral("error: line 1: UN1090 is of class 3: its flash point is missing."));
        QVERIFY(findings.contains(QStringLiteral("warning: line 1: UN1090 has no EmS (emergency schedule).")));
        QVERIFY(findings.contains(QStringLiteral(
            "warning: line 1: UN1090, PG II and UN1479, PG II must be segregated (lines 1 and 2).")));
        QVERIFY(findings.contains(QStringLiteral("warning: line 2: UN1479 is missing data: Quantity and Type of "
                                                 "Packing, Gross Weight, Net Quantity, Net Weight.")));

        // Printing is refused on an error unless forced.
        QTemporaryDir out;
        // The other print questions are answered by options, so the error finding is the only
        // reason left for refusal.
        result = admin({"ocean", "print", "--dec", id, "--pdf", out.filePath("Dec"), "--missing-signatory", "yes",
                        "--missing-data", "yes", "--erf", "no"});
        QCOMPARE(result.code, 1);
        QVERIFY(result.err.contains(QStringLiteral("error: line 1: UN1090 is of class 3")));
        // A refused print leaves the output directory empty.
        QVERIFY(QDir(out.path()).isEmpty());
        result = admin({"ocean", "print", "--dec", id, "--pdf", out.filePath("Dec"), "--missing-signatory", "yes",
                        "--missing-data", "yes", "--erf", "no", "--force", "yes", "--reason", "Flash point on the label"});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        // The forced print reports exactly one line on stdout.
        QCOMPARE(result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 1);

        QCOMPARE(admin({"ocean", "set-line", "--dec", id, "--line", "1", "--flash-point", "-18"}).code, 0);
        result = admin({"ocean", "check", "--dec", id});
        QCOMPARE(result.code, 0);
        QVERIFY(!result.out.contains(QStringLiteral("error:")));
        // In JSON each finding carries a `level`; with the error gone, the first one is a warning.
        const QJsonArray array = json({"ocean", "check", "--dec", id}).value("findings").toArray();
        QVERIFY(!array.isEmpty());
        QCOMPARE(array.first().toObject().value("level").toString(), QStringLiteral("warning"));

        // An unanswered corrosive line (one stored by an earlier version) is
        // checked as an acid, and said so; a clone keeps the answer.
        QCOMPARE(add(id, {"--dg", entry(QStringLiteral("1760"), QStringLiteral("Corrosive liquids")), "--pg", "III",
                          "--technical-name", "caustic soda", "--corrosive", "base"}),
                 QStringLiteral("3"));
        const QString copy = admin({"ocean", "clone", "--dec", id}).out.trimmed();
        QCOMPARE(lineOf(copy, 2).value("CorrosiveType").toString(), QStringLiteral("BASE"));
        test::execOnCustomer(m_dir.path(), QStringLiteral("UPDATE ShipDecIMO_Detail SET CorrosiveType = NULL WHERE "
                                                          "ShipDecIMO_ID = ? AND SortOrder = 3"),
                             {copy.toInt()});
        result = admin({"ocean", "check", "--dec", copy});
        // With the answer cleared, `check` still runs, treats the line as an acid and warns that
        // it did.
        QVERIFY(result.out.contains(QStringLiteral("warning: line 3: UN1760 has not been said to be a base or an acid: "
                                                   "it was checked as an acid.")));
        // An answer given with `--corrosive` for this run removes that warning.
        QVERIFY(!admin({"ocean", "check", "--dec", copy, "--corrosive", "3=base"}).out.contains(QStringLiteral("line 3: UN1760 has not")));
        QVERIFY(lineOf(copy, 2).value("CorrosiveType").isNull());   // the check stores nothing
        // An unknown option gives exit code 2.
        QCOMPARE(admin({"ocean", "check", "--dec", id, "--oops", "1"}).code, 2);
    }

    void signingWritesCompanyAndEmergencyContact()
    {
        const QString id = newDeclaration(QStringLiteral("SIGN-1"));
        QCOMPARE(add(id, {"--un", "1090", "--flash-point", "-18"}), QStringLiteral("1"));
        // Both settings are set before signing, and `sign` copies the contact text into the
        // declaration header.
        QCOMPARE(admin({"setting", "set", "--domain", "IMO_DisplayEmergencyContactInfo", "TRUE"}).code, 0);
        QCOMPARE(admin({"setting", "set", "--domain", "IMO_EmergencyContactInfo", "CHEMTREC +1 703 527 3887"}).code, 0);
        QCOMPARE(admin({"ocean", "sign", "--dec", id, "--company", "Northern Chemicals"}).code, 0);
        QJsonObject header = json({"ocean", "show", "--dec", id});
        QCOMPARE(header.value("SignatoryCompany").toString(), QStringLiteral("Northern Chemicals"));
        QCOMPARE(header.value("EmergencyContactInfo").toString(), QStringLiteral("CHEMTREC +1 703 527 3887"));
        // SignedOn holds at least the current date in ISO form.
        QVERIFY(header.value("SignedOn").toString().startsWith(QDate::currentDate().toString(Qt::ISODate)));
        // The typed company became the installation's: it is no longer typed.
        QCOMPARE(admin({"setting", "get", "--domain", "CompanyName"}).out.trimmed(), QStringLiteral("Northern Chemicals"));
        const QString second = newDeclaration(QStringLiteral("SIGN-2"));
        // Once the installation has a company name, typing `--company` is refused with code 2, and
        // a plain `sign` uses the stored name.
        QCOMPARE(admin({"ocean", "sign", "--dec", second, "--company", "Someone Else"}).code, 2);
        QCOMPARE(admin({"ocean", "sign", "--dec", second}).code, 0);
        QCOMPARE(json({"ocean", "show", "--dec", second}).value("SignatoryCompany").toString(),
                 QStringLiteral("Northern Chemicals"));

        QCOMPARE(admin({"user", "add", "oceanclerk", "--role", "Ocean Shipper"}, "clerk-harbour-pw\n").code, 0);
        test::markUserPasswordChanged(m_dir.path(), QStringLiteral("oceanclerk"));
        const QString third = newDeclaration(QStringLiteral("SIGN-3"));
        // The Ocean Shipper role is refused signing with code 3, and the declaration stays
        // unsigned.
        QCOMPARE(as(QStringLiteral("oceanclerk"), QStringLiteral("clerk-harbour-pw"), {"ocean", "sign", "--dec", third}).code, 3);
        QVERIFY(json({"ocean", "show", "--dec", third}).value("Signatory").isNull());

        // Search by booking number, and by the signing date.
        const CliResult found = admin({"ocean", "search", "--field", "BookingNo", "--text", "SIGN-", "--match", "start"});
        QCOMPARE(found.code, 0);
        // The prefix matches only the three SIGN- bookings made in this test, one output line
        // each, even though the data directory is shared.
        QCOMPARE(found.out.count(QLatin1Char('\n')), 3);
        const QJsonArray signedToday = json({"ocean", "search", "--date", QDate::currentDate().toString(Qt::ISODate)})
                                           .value("results")
                                           .toArray();
        QStringList bookings;
        for (const QJsonValue& row : signedToday)
            bookings << row.toObject().value("BookingNo").toString();
        // The date search finds the two signed declarations but not SIGN-3, which was never
        // signed.
        QVERIFY2(bookings.contains(QStringLiteral("SIGN-1")) && bookings.contains(QStringLiteral("SIGN-2"))
                     && !bookings.contains(QStringLiteral("SIGN-3")),
                 qPrintable(bookings.join(QLatin1Char(','))));
        // Field and date criteria combine; each result carries its lines, whose UN_Number is
        // trimmed before comparing.
        QCOMPARE(json({"ocean", "search", "--field", "UN Number", "--text", "UN1090", "--date",
                       QDate::currentDate().toString(Qt::ISODate)})
                     .value("results")
                     .toArray()
                     .first()
                     .toObject()
                     .value("Lines")
                     .toArray()
                     .first()
                     .toObject()
                     .value("UN_Number")
                     .toString()
                     .trimmed(),
                 QStringLiteral("UN1090"));
        // `search` with no criteria, or with an unknown field name, is a usage error with code 2.
        QCOMPARE(admin({"ocean", "search"}).code, 2);
        QCOMPARE(admin({"ocean", "search", "--field", "Waybill", "--text", "x"}).code, 2);
    }

    void packingFromTheInstruction()
    {
        const QString id = newDeclaration(QStringLiteral("PACK-1"));
        // The acetone entry's ID is needed for the reference rows inserted below.
        const QString acetone = entry(QStringLiteral("1090"), QStringLiteral("Acetone"));
        QCOMPARE(add(id, {"--un", "1090", "--flash-point", "-18"}), QStringLiteral("1"));
        // The public data has no packing instructions for the sea.
        CliResult result = admin({"ocean", "pack", "--dec", id, "--line", "1", "--packages", "4", "--outer", "Fiberboard box"});
        // With no packing instruction rows for the entry, `pack` fails with code 1 before any
        // package option is used.
        QCOMPARE(result.code, 1);
        QVERIFY(result.err.contains(QStringLiteral("no packing instruction")));
        {
            // Opens the SQLite file in the data directory under its own connection name. The block
            // ends this object's lifetime before the CLI runs again.
            data::Connection reference(QStringLiteral("pack-reference"),
                                       {data::Dialect::SQLite, m_dir.filePath(QStringLiteral("Vantrel.sqlite"))});
            reference.exec(QStringLiteral("INSERT INTO IMO_PackingType (DGRegID, PackingGroup, PackingTypeID, PI_Identifier) "
                                          "VALUES (?, 'II', 1, 'P001')"),
                           {acetone.toInt()});
            // Adds two outer packagings to P001: 4G with IsSingle 0 and 1A1 with IsSingle 1. The
            // listing below shows them by name as an outer and as a single packaging.
            for (const auto& [outer, single] : {std::pair{"4G", 0}, std::pair{"1A1", 1}})
                reference.exec(QStringLiteral("INSERT INTO IMO_Outers (PI_Identifier, OuterIdentifier, PackingGroup, IsSingle) "
                                              "VALUES ('P001', ?, 'II', ?)"),
                               {QLatin1String(outer), single});
        }
        // Without package options, `pack` only lists the instruction and its allowed packagings.
        result = admin({"ocean", "pack", "--dec", id, "--line", "1"});
        QCOMPARE(result.code, 0);
        QVERIFY2(result.out.contains(QStringLiteral("Packing instruction: P001\n")), qPrintable(result.out));
        QVERIFY(result.out.contains(QStringLiteral("Outer: Fiberboard box\n")));
        QVERIFY(result.out.contains(QStringLiteral("Single: Steel drum\n")));

        result = admin({"ocean", "pack", "--dec", id, "--line", "1", "--packages", "1200", "--outer", "fiberboard boxes"});
        QCOMPARE(result.code, 0);
        // The count is printed with a thousands separator (1200 as "1,200"), and the lower-case
        // plural given on the command line is printed as the capitalised plural. The number itself
        // is stored as NoOfOuters.
        QCOMPARE(result.out, QStringLiteral("1,200 Fiberboard boxes\n"));
        QCOMPARE(lineOf(id, 0).value("NoOfOuters").toInt(), 1200);
        QCOMPARE(admin({"ocean", "pack", "--dec", id, "--line", "1", "--packages", "1", "--single", "Steel drum"}).out,
                 QStringLiteral("1 Steel drum\n"));
        // The printed text is also what gets stored as QtyAndPackingType, replacing the outer
        // packaging set before.
        QCOMPARE(lineOf(id, 0).value("QtyAndPackingType").toString(), QStringLiteral("1 Steel drum"));

        // Refused, the line unchanged.
        QCOMPARE(admin({"ocean", "pack", "--dec", id, "--line", "1", "--packages", "2", "--outer", "Steel drum"}).code, 1);
        // Giving both `--outer` and `--single`, or zero packages, is a usage error with code 2.
        QCOMPARE(admin({"ocean", "pack", "--dec", id, "--line", "1", "--packages", "2", "--outer", "Fiberboard box",
                        "--single", "Steel drum"})
                     .code,
                 2);
        QCOMPARE(admin({"ocean", "pack", "--dec", id, "--line", "1", "--packages", "0", "--single", "Steel drum"}).code, 2);
        QCOMPARE(admin({"ocean", "pack", "--dec", id, "--line", "7", "--packages", "2", "--single", "Steel drum"}).code, 1);
        QCOMPARE(lineOf(id, 0).value("QtyAndPackingType").toString(), QStringLiteral("1 Steel drum"));
    }
};

VANTREL_TEST(TestCliOceanSegregation)
#include "tst_cli_ocean_segregation.moc"
