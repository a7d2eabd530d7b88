// The air commands of vantrel-cli against a temporary installation with the
// shipped reference data.

#include "cli_runner.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

// One installation serves the whole class: initTestCase creates it and two companies, and each
// test makes its own declaration. Tests therefore add to the same database, and search results
// include declarations from earlier tests.
class TestCliAir : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // IDs printed by company add for the shipper and the consignee; every declaration from
    // newDeclaration uses both.
    QString m_shipper;
    QString m_consignee;

    // Takes the arguments by value so the global --data and --user options can be put in front.
    // The password goes in through VANTREL_PASSWORD.
    CliResult as(const QString& logon, const QString& password, QStringList arguments)
    {
        arguments = QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"), logon} + arguments;
        return test::runCli(arguments, password);
    }
    CliResult admin(const QStringList& arguments) { return as(QStringLiteral("ADMIN"), QStringLiteral("shipment"), arguments); }

    // Creates a declaration with a fixed waybill and reference and returns the ID that air new
    // printed. On failure it warns and still returns the trimmed output, so the caller's own
    // checks fail.
    QString newDeclaration()
    {
        const CliResult created = admin({"air", "new", "--shipper", m_shipper, "--consignee", m_consignee, "--waybill",
                                         "014-55501234", "--ref", "PO 4711"});
        if (created.code != 0)
            qWarning() << created.err;
        return created.out.trimmed();
    }

    // Reads a declaration back through air show in JSON. Output that is not JSON, as after a
    // refusal, yields an empty object.
    QJsonObject show(const QString& id)
    {
        const CliResult shown = admin({"--json", "air", "show", "--dec", id});
        return QJsonDocument::fromJson(shown.out.toUtf8()).object();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
        // The shipper gets a street address and airport YUL, and the consignee airport DUB.
        // declarationFromStartToSignature expects these as the shipper block and the departure and
        // destination airports.
        const CliResult shipper = admin({"company", "add", "--name", "Northern Chemicals", "--type", "shipper",
                                         "--address1", "12 Quai Street", "--city", "Montreal", "--country", "Canada",
                                         "--airport", "YUL"});
        QCOMPARE(shipper.code, 0);
        m_shipper = shipper.out.trimmed();
        // The apostrophe in this name is searched for in cloneSearchAndDelete.
        const CliResult consignee = admin({"company", "add", "--name", "O'Brien Labs", "--type", "consignee",
                                           "--city", "Dublin", "--country", "Ireland", "--airport", "DUB"});
        QCOMPARE(consignee.code, 0);
        m_consignee = consignee.out.trimmed();
    }

    // Each row gives the extra --technical-name arguments, the exit code and a piece of standard
    // error. Only the last row stores a line.
    void everyNosEntryNeedsATechnicalName_data()
    {
        QTest::addColumn<QStringList>("name");     // the --technical-name option, or none
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Without the option the program asks for the name, a question left unanswered, hence code
        // 2. The other refusals are errors with code 1.
        QTest::newRow("asked") << QStringList{} << 2 << QStringLiteral("a technical name is required");
        QTest::newRow("blank") << QStringList{QStringLiteral("--technical-name"), QStringLiteral("  ")} << 1
                               << QStringLiteral("error: UN1987 Alcohols, n.o.s. is an n.o.s. entry");
        // Parentheses with nothing inside are refused like no name at all. The stored name is
        // itself wrapped in parentheses, as the given row shows.
        QTest::newRow("empty parentheses") << QStringList{QStringLiteral("--technical-name"), QStringLiteral("()")} << 1
                                           << QStringLiteral("a technical name is required");
        // With 262 characters the message reports 14 too many.
        QTest::newRow("too long") << QStringList{QStringLiteral("--technical-name"), QString(262, QLatin1Char('x'))}
                                  << 1 << QStringLiteral("This technical name is 14 characters too long.");
        QTest::newRow("given") << QStringList{QStringLiteral("--technical-name"), QStringLiteral("ethanol, methanol")}
                               << 0 << QString();
    }

    void everyNosEntryNeedsATechnicalName()
    {
        // The public table does not mark Alcohols, n.o.s. (UN1987) with its "G";
        // by air every n.o.s. entry is asked for its technical name all the same.
        QFETCH(QStringList, name);
        QFETCH(int, code);
        QFETCH(QString, message);
        // The DG is chosen by its ID in the reference data: the search lists the air entries for
        // UN1987, and the one whose PSN is Alcohols, n.o.s. is taken.
        const QString id = newDeclaration();
        QString alcohols;
        const QJsonArray found = QJsonDocument::fromJson(
                                     admin({"--json", "dg", "search", "--mode", "air", "--un", "1987"}).out.toUtf8())
                                     .object()
                                     .value("results")
                                     .toArray();
        for (const QJsonValue& row : found)
            if (row.toObject().value("PSN").toString() == QLatin1String("Alcohols, n.o.s."))
                alcohols = QString::number(row.toObject().value("ID").toInt());
        // Stops here if the reference data has no such entry, rather than adding with an empty
        // --dg.
        QVERIFY(!alcohols.isEmpty());
        const CliResult added =
            admin(QStringList{"air", "add-dg", "--dec", id, "--dg", alcohols, "--pg", "II"} + name);
        QCOMPARE(added.code, code);
        QVERIFY2(added.err.contains(message), qPrintable(added.err));
        const QJsonArray lines = show(id).value("Lines").toArray();
        // A refused add must leave the declaration without lines. The given name is stored wrapped
        // in parentheses.
        QCOMPARE(lines.size(), code == 0 ? 1 : 0);
        if (code == 0)
            QCOMPARE(lines[0].toObject().value("TechnicalName").toString(), QStringLiteral("(ethanol, methanol)"));
    }

    // Takes one declaration through adding two lines, packing, editing and signing, then reads it
    // all back in one show.
    void declarationFromStartToSignature()
    {
        const QString id = newDeclaration();
        QVERIFY(id.toInt() > 0);

        // Gasoline has one air packing group; it is taken without --pg.
        CliResult added = admin({"air", "add-dg", "--dec", id, "--un", "1203", "--psn", "Gasoline"});
        QCOMPARE(added.code, 0);
        // add-dg prints the new line's number: the first line is 1, and the N.O.S. line below is
        // 2.
        QCOMPARE(added.out, QStringLiteral("1\n"));

        // An N.O.S. entry asks for its technical name: without the option nothing is stored.
        const QString nos = QStringLiteral("1074");   // Flammable liquids, n.o.s.
        // Code 2 marks an unanswered question, and the message points to --technical-name as the
        // answer.
        CliResult asked = admin({"air", "add-dg", "--dec", id, "--dg", nos, "--pg", "II"});
        QCOMPARE(asked.code, 2);
        QVERIFY2(asked.err.contains(QStringLiteral("--technical-name")), qPrintable(asked.err));
        added = admin({"air", "add-dg", "--dec", id, "--dg", nos, "--pg", "II", "--technical-name", "contains xylene"});
        QCOMPARE(added.code, 0);
        QCOMPARE(added.out, QStringLiteral("2\n"));

        // The public data lists no packagings: the quantity is typed in free form.
        CliResult packed = admin({"air", "pack", "--dec", id, "--line", "1", "--type", "pax", "--qty", "1"});
        QCOMPARE(packed.code, 2);
        packed = admin({"air", "pack", "--dec", id, "--line", "1", "--type", "pax", "--free-form",
                        "1 Fibreboard box x 5 L", "--total", "5"});
        QCOMPARE(packed.code, 0);
        QCOMPARE(packed.out, QStringLiteral("1 Fibreboard box x 5 L\n"));
        packed = admin({"air", "pack", "--dec", id, "--line", "2", "--type", "cao", "--free-form", "1 Steel drum x 300 L",
                        "--total", "300"});
        QCOMPARE(packed.code, 1);
        QVERIFY(packed.err.contains(QStringLiteral("error: You have exceeded the maximum quantity allowed for this DG.")));
        // No total that cannot exist gets past the maximum.
        for (const char* total : {"inf", "-inf", "nan", "1e999", "1e308", "-5", "0"}) {
            packed = admin({"air", "pack", "--dec", id, "--line", "2", "--type", "cao", "--free-form", "1 Steel drum x 60 L",
                            "--total", total});
            QVERIFY2(packed.code == 2 && packed.err.contains(QStringLiteral("--total needs a number")), total);
        }

        // edit and sign must both succeed. The show then checks values from new, edit, the
        // companies and the signing together.
        QCOMPARE(admin({"air", "edit", "--dec", id, "--add-ref-info", "Rush order"}).code, 0);
        QCOMPARE(admin({"air", "sign", "--dec", id}).code, 0);
        const QJsonObject declaration = show(id);
        QCOMPARE(declaration.value("AddRefInfo").toString(), QStringLiteral("Rush order"));
        QCOMPARE(declaration.value("RefNumber").toString(), QStringLiteral("PO 4711"));
        QCOMPARE(declaration.value("Waybill").toString(), QStringLiteral("014-55501234"));
        QCOMPARE(declaration.value("DepartureAirport").toString(), QStringLiteral("YUL"));
        QCOMPARE(declaration.value("DestinationAirport").toString(), QStringLiteral("DUB"));
        // The shipper block joins the company name and the address lines with CR LF.
        QVERIFY(declaration.value("Shipper").toString().startsWith(QStringLiteral("Northern Chemicals\r\n12 Quai Street")));
        // Signing stamps the current date; only the ISO date part is compared.
        QCOMPARE(declaration.value("SignedOn").toString().left(10), QDate::currentDate().toString(Qt::ISODate));
        const QJsonArray lines = declaration.value("Lines").toArray();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].toObject().value("UN_Number").toString(), QStringLiteral("UN1203"));
        QCOMPARE(lines[0].toObject().value("QtyAndPackingType").toString(), QStringLiteral("1 Fibreboard box x 5 L"));
        QCOMPARE(lines[0].toObject().value("IATA_TransportTypeID").toInt(), 2);
        QCOMPARE(lines[1].toObject().value("TechnicalName").toString(), QStringLiteral("(contains xylene)"));
        QVERIFY(lines[1].toObject().value("QtyAndPackingType").isNull());
    }

    // Rows for UN1845, whose table text offers several names. The stored PSN must be the chosen
    // name, and a refusal stores no line.
    void nameToPrintFromATableTextWithChoices_data()
    {
        QTest::addColumn<QStringList>("psn");     // the --psn option, or none
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");     // a part of standard error
        QTest::addColumn<QString>("printed");     // the stored PSN
        // Without --psn the error lists every choice, including the full table text, and names the
        // option to give.
        QTest::newRow("not given") << QStringList{} << 1
                                   << QStringLiteral("error: The table text \"Carbon dioxide, solid or Dry ice\" offers: "
                                                     "\"Carbon dioxide, solid\", \"Dry ice\", \"Carbon dioxide, solid or "
                                                     "Dry ice\"; give the name to print with --psn TEXT.\n")
                                   << QString();
        QTest::newRow("dry ice") << QStringList{"--psn", "Dry ice"} << 0 << QString() << QStringLiteral("Dry ice");
        QTest::newRow("carbon dioxide") << QStringList{"--psn", "Carbon dioxide, solid"} << 0 << QString()
                                        << QStringLiteral("Carbon dioxide, solid");
        QTest::newRow("not of the table text") << QStringList{"--psn", "Solid CO2"} << 1
                                               << QStringLiteral("error: \"Solid CO2\" is not in the table text")
                                               << QString();
        // A blank --psn is refused, not treated as if the option were absent.
        QTest::newRow("blank") << QStringList{"--psn", " "} << 1 << QStringLiteral("is blank") << QString();
    }

    void nameToPrintFromATableTextWithChoices()
    {
        QFETCH(QStringList, psn);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, printed);
        const QString id = newDeclaration();
        // A fresh declaration for each row, so the line count checks only this row's add.
        const CliResult added = admin(QStringList{"air", "add-dg", "--dec", id, "--un", "1845"} + psn);
        QCOMPARE(added.code, code);
        QVERIFY2(added.err.contains(message), qPrintable(added.err));
        const QJsonArray lines = show(id).value("Lines").toArray();
        QCOMPARE(lines.size(), code == 0 ? 1 : 0);
        if (code == 0) {
            QCOMPARE(added.out, QStringLiteral("1\n"));
            QCOMPARE(lines[0].toObject().value("PSN").toString(), printed);
            QCOMPARE(lines[0].toObject().value("UN_Number").toString(), QStringLiteral("UN1845"));
        }
    }

    // For UN1090 the table text has no choices. A different name gives code 2, while the table
    // name typed in another case is accepted and stored as the table writes it.
    void nameOfAPlainTableTextIsNotChosen()
    {
        const QString id = newDeclaration();
        const CliResult refused = admin({"air", "add-dg", "--dec", id, "--un", "1090", "--psn", "Acetone solution"});
        QCOMPARE(refused.code, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("offers no other name to print")), qPrintable(refused.err));
        QCOMPARE(admin({"air", "add-dg", "--dec", id, "--un", "1090", "--psn", "acetone"}).code, 0);
        QCOMPARE(show(id).value("Lines").toArray()[0].toObject().value("PSN").toString(), QStringLiteral("Acetone"));
    }

    // A forbidden good is refused with code 1 and exactly one error line, and the declaration
    // keeps no line.
    void forbiddenGoodIsRefused()
    {
        const QString id = newDeclaration();
        // Acetone cyanohydrin, stabilized: forbidden on passenger and cargo aircraft.
        const CliResult refused = admin({"air", "add-dg", "--dec", id, "--un", "1541"});
        QCOMPARE(refused.code, 1);
        QCOMPARE(refused.err, QStringLiteral("error: This dangerous good is forbidden to transport via PAX or CAO\n"));
        QVERIFY(show(id).value("Lines").toArray().isEmpty());
    }

    // The clone is made after signing, so the test shows what a clone does not keep. Its waybill
    // is replaced, the reference and signatory are empty, and the line is kept.
    void cloneSearchAndDelete()
    {
        const QString id = newDeclaration();
        QCOMPARE(admin({"air", "add-dg", "--dec", id, "--un", "1203", "--psn", "Gasoline"}).code, 0);
        QCOMPARE(admin({"air", "sign", "--dec", id}).code, 0);
        const CliResult cloned = admin({"air", "clone", "--dec", id});
        QCOMPARE(cloned.code, 0);
        const QString copy = cloned.out.trimmed();
        const QJsonObject copied = show(copy);
        QCOMPARE(copied.value("Waybill").toString(), QStringLiteral("CLONED BY ADMIN"));
        QVERIFY(copied.value("RefNumber").isNull());
        QVERIFY(copied.value("Signatory").isNull());
        QCOMPARE(copied.value("Lines").toArray().size(), 1);

        // The consignee's apostrophe is a value like any other.
        const CliResult found = admin({"--json", "air", "search", "--field", "Consignee Info", "--text", "o'brien",
                                       "--match", "start"});
        QCOMPARE(found.code, 0);
        const QJsonArray results = QJsonDocument::fromJson(found.out.toUtf8()).object().value("results").toArray();
        QVERIFY(results.size() >= 2);
        QCOMPARE(results[0].toObject().value("ID").toInt(), copy.toInt());   // newest change first

        // delete takes its answer in steps: none gives 2, no gives 1, and yes deletes. A show of
        // the removed ID then fails with 1.
        CliResult deleted = admin({"air", "delete", "--dec", copy});
        QCOMPARE(deleted.code, 2);   // the question needs its answer
        deleted = admin({"air", "delete", "--dec", copy, "--confirm", "no"});
        QCOMPARE(deleted.code, 1);
        deleted = admin({"air", "delete", "--dec", copy, "--confirm", "yes"});
        QCOMPARE(deleted.code, 0);
        const CliResult gone = admin({"air", "show", "--dec", copy});
        QCOMPARE(gone.code, 1);
    }

    void deleteLines()
    {
        const QString id = newDeclaration();
        QCOMPARE(admin({"air", "add-dg", "--dec", id, "--un", "1203", "--psn", "Gasoline"}).code, 0);
        QCOMPARE(admin({"air", "add-dg", "--dec", id, "--un", "1090"}).code, 0);
        QCOMPARE(admin({"air", "delete-lines", "--dec", id, "--lines", "9", "--confirm", "yes"}).code, 1);
        QCOMPARE(admin({"air", "delete-lines", "--dec", id, "--lines", "1", "--confirm", "yes"}).code, 0);
        const QJsonArray lines = show(id).value("Lines").toArray();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].toObject().value("UN_Number").toString(), QStringLiteral("UN1090"));
    }

    // Only checks that NOBODY with password x is refused with code 3, the code logon refusals end
    // with. whoami first shows that the administrator's logon works.
    void rightsAreChecked()
    {
        // A user whose role holds no air permission may not read air declarations.
        const CliResult role = admin({"whoami"});
        QCOMPARE(role.code, 0);
        const CliResult refused = as(QStringLiteral("NOBODY"), QStringLiteral("x"), {"air", "search", "--all"});
        QCOMPARE(refused.code, 3);
        // An unknown declaration ID is an error with code 1 whose message names the ID.
        const CliResult missing = admin({"air", "show", "--dec", "999"});
        QCOMPARE(missing.code, 1);
        QVERIFY(missing.err.contains(QStringLiteral("999")));
    }
};

VANTREL_TEST(TestCliAir)
#include "tst_cli_air.moc"
