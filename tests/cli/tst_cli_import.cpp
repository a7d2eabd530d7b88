// vantrel-cli import declarations: the documented example files, a file with
// one bad declaration among good ones, a dry run, and the parties matched to
// the register or added to it; run as the real program.

#include "cli_runner.h"
#include "test_registry.h"

#include "core/data/connection.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

namespace {

// The defaulted equality lets QCOMPARE check the three totals together, to show that a run stored
// nothing at all.
struct Counts {
    int headers = 0;
    int lines = 0;
    int companies = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
};

// One declaration as an order system writes it: an air declaration of
// Gasoline lines packed with the manual's packing instruction.
QJsonObject airOrder(const QString& reference, int lines)
{
    // Every line is the same Gasoline line with a complete pack, so only the line that a test
    // replaces can fail.
    QJsonArray goods;
    for (int i = 0; i < lines; ++i)
        goods.append(QJsonObject{{"un", "1203"},
                                 {"psn", "Gasoline"},
                                 {"class", "3"},
                                 {"pack", QJsonObject{{"type", "pax"},
                                                      {"free-form", "1 Fibreboard box x 5 L"},
                                                      {"total", 5},
                                                      {"packing-instruction", "353"}}}});
    // The same shipper and consignee in every order, so after the first import they are found in
    // the register.
    return QJsonObject{{"mode", "air"},
                       {"reference", reference},
                       {"shipper", QJsonObject{{"name", "Import Shipper"}, {"city", "Toronto"}}},
                       {"consignee", QJsonObject{{"name", "Import Consignee"}, {"city", "Lyon"}}},
                       {"header", QJsonObject{{"emergency-contact", "CHEMTREC +1 703 527 3887"}}},
                       {"lines", goods}};
}

QByteArray jsonLines(const QList<QJsonObject>& documents)
{
    QByteArray bytes;
    for (const QJsonObject& document : documents)
        bytes += QJsonDocument(document).toJson(QJsonDocument::Compact) + '\n';
    return bytes;
}

} // namespace

class TestCliImport : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AdminInstallation> m_installation;
    // One directory serves every test. Opening with Truncate lets a name such as "seed.jsonl" be
    // rewritten from one test to the next.
    QTemporaryDir m_files;

    CliResult admin(const QStringList& arguments) { return m_installation->admin(arguments); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        // On failure the returned path is empty, and the import is then run without a usable file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(bytes);
        return path;
    }

    Counts counts()
    {
        // Reads the installation's SQLite file directly, under its own connection name, so the
        // counts do not pass through the command line being tested.
        const data::Connection db(QStringLiteral("import-test-counts"),
                                  data::ConnectionSettings{data::Dialect::SQLite,
                                                           m_installation->path() + QStringLiteral("/VantrelCustomer.sqlite")});
        Counts counts;
        // Declaration headers are added up over the three mode tables, and their lines over the
        // matching _Detail tables.
        for (const char* table : {"ShipDecIATA", "ShipDecIMO", "ShipDecCFR"})
            counts.headers += db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
        for (const char* table : {"ShipDecIATA_Detail", "ShipDecIMO_Detail", "ShipDecCFR_Detail"})
            counts.lines += db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
        counts.companies = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Entity")).toInt();
        return counts;
    }

    // The report of an import as JSON: one object a declaration.
    QJsonArray report(const QStringList& arguments, int expectedCode)
    {
        const CliResult result = admin(QStringList{"--json", "import", "declarations"} + arguments);
        if (result.code != expectedCode)
            qWarning() << result.out << result.err;
        // QCOMPARE returns from the function it is in on failure, which must return void. The
        // lambda keeps that return inside itself, and report still returns what it parsed.
        [&] { QCOMPARE(result.code, expectedCode); }();
        return QJsonDocument::fromJson(result.out.toUtf8()).object().value("declarations").toArray();
    }

private Q_SLOTS:
    void init()
    {
        // Runs before every test function and every data row. Each one starts from a fresh
        // installation, so parties and counts never carry over.
        m_installation = std::make_unique<test::AdminInstallation>();
        QVERIFY(m_installation->init());
    }

    // The example files of the documentation create their declarations, as
    // `show` then shows them.
    void examples_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("references");
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<QList<QStringList>>("unNumbers");
        QTest::addColumn<QStringList>("consignees");
        QTest::newRow("json") << "docs/examples/declarations.json"
                              << QStringList{"PO-24-0117", "PO-24-0118", "PO-24-0119"} << QStringList{"air", "ocean", "road"}
                              << QList<QStringList>{{"1203", "1845"}, {"1219"}, {"1090"}}
                              << QStringList{"O'Brien Labs", "Rotterdam Paints B.V.", "Great Lakes Coatings, Inc."};
        QTest::newRow("csv") << "docs/examples/declarations.csv"
                             << QStringList{"PO-24-0217", "PO-24-0218", "PO-24-0219"} << QStringList{"air", "ocean", "road"}
                             << QList<QStringList>{{"1203", "1845"}, {"1219"}, {"1090", "1203"}}
                             << QStringList{"O'Brien Labs", "Rotterdam Paints B.V.", "Great Lakes Coatings, Inc."};
    }

    void examples()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, references);
        QFETCH(QStringList, modes);
        QFETCH(QList<QStringList>, unNumbers);
        QFETCH(QStringList, consignees);
        // The installation starts empty, so --create-parties yes is needed for the shipper and
        // consignees to be added.
        const QJsonArray declarations = report({test::sourcePath(file), "--create-parties", "yes"}, 0);
        QCOMPARE(declarations.size(), references.size());
        for (qsizetype i = 0; i < declarations.size(); ++i) {
            const QJsonObject outcome = declarations.at(i).toObject();
            QCOMPARE(outcome.value("status").toString(), QStringLiteral("created"));
            QCOMPARE(outcome.value("reference").toString(), references.at(i));
            QCOMPARE(outcome.value("mode").toString(), modes.at(i));
            // Each created ID is read back through the show command of its own mode, not through
            // the import's report.
            const CliResult shown = admin({"--json", modes.at(i), "show", "--dec", QString::number(outcome.value("ID").toInt())});
            QCOMPARE(shown.code, 0);
            const QJsonObject declaration = QJsonDocument::fromJson(shown.out.toUtf8()).object();
            QCOMPARE(declaration.value("RefNumber").toString(), references.at(i));
            // All the example declarations name the same shipper.
            QCOMPARE(declaration.value("ShipperCompany").toString(), QStringLiteral("Northern Chemicals Ltd."));
            QCOMPARE(declaration.value("ConsigneeCompany").toString(), consignees.at(i));
            QCOMPARE(declaration.value("EmergencyContactInfo").toString(), QStringLiteral("CHEMTREC +1 703 527 3887"));
            const QJsonArray lines = declaration.value("Lines").toArray();
            QCOMPARE(lines.size(), unNumbers.at(i).size());
            for (qsizetype l = 0; l < lines.size(); ++l)
                QVERIFY2(lines.at(l).toObject().value("UN_Number").toString().contains(unNumbers.at(i).at(l)),
                         qPrintable(lines.at(l).toObject().value("UN_Number").toString()));
        }
        // The shipper is added once and found by the declarations after the first.
        const QJsonArray parties = declarations.at(1).toObject().value("parties").toArray();
        // The first declaration adds the shipper, so the second finds it, and its first party
        // entry ends in "(found)".
        QVERIFY2(parties.at(0).toString().endsWith(QLatin1String("(found)")), qPrintable(parties.at(0).toString()));
    }

    // One bad declaration among three: the two good ones are created, the
    // bad one's findings reported, and nothing of it is stored (its first
    // line was added before it stopped).
    void oneBadAmongThree_data()
    {
        QTest::addColumn<QJsonObject>("bad");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("finding");
        QJsonObject unpacked = airOrder("BAD-1", 2);
        QJsonArray lines = unpacked.value("lines").toArray();
        // The second line loses its pack while the first stays valid. The declaration fails its
        // check after its first line was added, which is exit 1.
        lines.replace(1, QJsonObject{{"un", "1203"}, {"psn", "Gasoline"}});
        unpacked.insert("lines", lines);
        QTest::newRow("check error") << unpacked << 1 << "error: line 2: There is no air packing instruction";

        QJsonObject unknown = airOrder("BAD-2", 2);
        lines = unknown.value("lines").toArray();
        lines.replace(1, QJsonObject{{"un", "9999"}});
        unknown.insert("lines", lines);
        QTest::newRow("no such entry") << unknown << 1 << "error: line 2: ";

        QJsonObject wrongClass = airOrder("BAD-3", 2);
        lines = wrongClass.value("lines").toArray();
        QJsonObject second = lines.at(1).toObject();
        // Class 8 is given for the same 1203 entry the first line names with class 3.
        second.insert("class", "8");
        lines.replace(1, second);
        wrongClass.insert("lines", lines);
        QTest::newRow("class not the entry's") << wrongClass << 1 << "error: line 2: The order gives class 8";

        QJsonObject badOption = airOrder("BAD-4", 2);
        lines = badOption.value("lines").toArray();
        second = lines.at(1).toObject();
        // The pack fields are turned into options of the air pack command. An unknown one is a
        // usage error, code 2, and not a check error.
        second.insert("pack", QJsonObject{{"type", "pax"}, {"bogus", "1"}});
        lines.replace(1, second);
        badOption.insert("lines", lines);
        QTest::newRow("an option no command has") << badOption << 2 << "error: line 2: air pack does not know the option --bogus";

        QJsonObject noMode = airOrder("BAD-5", 1);
        noMode.remove("mode");
        // Without a mode, the declaration cannot be given to any mode, which is also code 2.
        QTest::newRow("no mode") << noMode << 2 << "error: The declaration names no \"mode\"";
    }

    void oneBadAmongThree()
    {
        QFETCH(QJsonObject, bad);
        QFETCH(int, code);
        QFETCH(QString, finding);
        // The register holds the parties already: the bad declaration adds nothing either.
        QCOMPARE(report({write("parties.jsonl", jsonLines({airOrder("SEED", 1)})), "--create-parties", "yes"}, 0).size(), 1);
        const Counts before = counts();
        const QString file = write("three.jsonl", jsonLines({airOrder("GOOD-1", 3), bad, airOrder("GOOD-2", 2)}));
        // Runs without --create-parties, so the good declarations depend on the parties the seed
        // import put in the register.
        const CliResult text = admin({"import", "declarations", file});
        QCOMPARE(text.code, code);
        const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.at(0).startsWith(QLatin1String("declaration 1 (GOOD-1): created air ")), qPrintable(text.out));
        // The bad declaration must be reported second, after the first good one, as stopped with
        // nothing stored.
        const qsizetype second = lines.indexOf(QStringLiteral("declaration 2 (%1): stopped, nothing stored").arg(bad.value("reference").toString()));
        QVERIFY2(second > 0, qPrintable(text.out));
        QVERIFY2(text.out.contains(QStringLiteral("  ") + finding), qPrintable(text.out));
        QVERIFY2(text.out.contains(QLatin1String("declaration 3 (GOOD-2): created air ")), qPrintable(text.out));
        const Counts after = counts();
        QCOMPARE(after.headers, before.headers + 2);
        // Five lines: three from GOOD-1 and two from GOOD-2. The bad declaration's first line,
        // added before it stopped, must not remain.
        QCOMPARE(after.lines, before.lines + 5);
        QCOMPARE(after.companies, before.companies);
    }

    // CSV the import reads and what it refuses: quoted fields (a comma, a
    // doubled quote, a line break), a declaration's field given differently
    // in two of its rows, a row without a reference, a header without one.
    void csv_data()
    {
        // The dotted column names set fields of the nested objects, such as shipper.name or
        // pack.total, as in the JSON form.
        const QByteArray header = "mode,reference,shipper.name,shipper.city,consignee.name,header.emergency-contact,un,psn,"
                                  "class,pack.type,pack.free-form,pack.total,pack.packing-instruction\n";
        // A continuation row: the mode and reference are left empty and the goods are filled.
        // line.mid(1) drops its first comma, so a caller can put its own mode in front.
        const QByteArray line = ",,,,,,1203,Gasoline,3,pax,\"1 Fibreboard box x 5 L\",5,353\n";
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("report");
        // Both rows carry the reference Q-1, "rush", written with a comma and doubled quotes. The
        // shipper's name holds a line break. Without --create-parties that shipper is not found,
        // so it stops with code 1.
        QTest::newRow("quoted fields") << header + "air,\"Q-1, \"\"rush\"\"\",\"Import\nShipper\",Toronto,\"Import Consignee\",CHEMTREC,1203,Gasoline,3,pax,\"1 Fibreboard box x 5 L\",5,353\n"
                                              + "air,\"Q-1, \"\"rush\"\"\"" + line.mid(1)
                                       << 1 << "declaration 1 (Q-1, \"rush\"): stopped, nothing stored\n"
                                               "  error: The shipper \"Import\nShipper, Toronto\" is not in the register";
        QTest::newRow("a field given twice differently")
            << header + "air,Q-2,Import Shipper,Toronto,Import Consignee,CHEMTREC,1203,Gasoline,3,pax,\"1 Fibreboard box x 5 L\",5,353\n"
                          "ocean,Q-2" + line.mid(1)
            << 2 << "error: Line 3 of the file gives mode \"ocean\"; an earlier row of the declaration gives \"air\".";
        QTest::newRow("a row without its reference")
            << header + "air" + line << 2 << "error: Line 2 of the file has no reference.";
        // Without a reference column, the rows cannot be grouped into declarations at all.
        QTest::newRow("no reference column") << QByteArray("mode,un\nair,1203\n") << 1
                                             << "error: The CSV file's header names no column \"reference\"";
    }

    void csv()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, code);
        QFETCH(QString, report);
        const Counts before = counts();
        const CliResult run = admin({"import", "declarations", write("orders.csv", csv)});
        QCOMPARE(run.code, code);
        QVERIFY2((run.out + run.err).contains(report), qPrintable(run.out + run.err));
        // None of the CSV rows stores anything, whether it fails as a usage error or a check
        // error.
        QCOMPARE(counts(), before);
    }

    // A JSON file with a mistake is refused whole; in JSON lines a line that
    // is not a document is that declaration's problem alone.
    void jsonMistakes()
    {
        const Counts before = counts();
        // An unfinished array makes the whole file invalid. The error names a line, the output
        // stays empty, and nothing is imported.
        const CliResult broken = admin({"import", "declarations", write("broken.json", "{\n  \"mode\": \"air\",\n  \"lines\": [\n}\n")});
        QCOMPARE(broken.code, 1);
        QVERIFY2(broken.err.startsWith(QLatin1String("error: The file is not JSON (line ")), qPrintable(broken.err));
        QVERIFY(broken.out.isEmpty());
        // A good document, then a line holding only part of an object, then a good one. Only the
        // middle declaration fails.
        const QByteArray lines = jsonLines({airOrder("L-1", 1)}) + "{\"mode\": \"air\",\n" + jsonLines({airOrder("L-3", 1)});
        const CliResult mixed = admin({"import", "declarations", write("mixed.jsonl", lines), "--create-parties", "yes"});
        QCOMPARE(mixed.code, 2);
        QVERIFY2(mixed.out.contains(QLatin1String("declaration 2: stopped, nothing stored\n  error: Line 2 of the file is not a JSON object")),
                 qPrintable(mixed.out));
        // L-1 and L-3 are both stored around the broken line.
        QCOMPARE(counts().headers, before.headers + 2);
    }

    // A dry run checks every declaration and stores nothing, parties neither.
    void dryRun()
    {
        const Counts before = counts();
        // --create-parties yes is given, but during a dry run it only reports that the shipper
        // would be added.
        const QJsonArray declarations =
            report({test::sourcePath("docs/examples/declarations.json"), "--create-parties", "yes", "--dry-run", "yes"}, 0);
        QCOMPARE(declarations.size(), 3);
        for (const QJsonValue& outcome : declarations) {
            QCOMPARE(outcome.toObject().value("status").toString(), QStringLiteral("checked"));
            // No ID is reported, since nothing was created.
            QVERIFY(outcome.toObject().value("ID").isNull());
            QCOMPARE(outcome.toObject().value("parties").toArray().at(0).toString(),
                     QStringLiteral("shipper: not in the register: would be added"));
        }
        QCOMPARE(counts(), before);
    }

    // A party is found in the register by its name and the parts of its
    // address the order gives (any case); one that is not there stops its
    // declaration unless --create-parties yes adds it.
    void parties_data()
    {
        QTest::addColumn<QJsonObject>("consignee");
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("party");
        QTest::addColumn<int>("newCompanies");
        // The name's leading space and letter case, and the city's case, are ignored when matching
        // " acme CHEMICALS" in "toronto".
        QTest::newRow("found") << QJsonObject{{"name", " acme CHEMICALS"}, {"city", "toronto"}} << false << "consignee: company %1 (found)" << 0;
        // With no city given, only the name is compared.
        QTest::newRow("found by name alone") << QJsonObject{{"name", "Acme Chemicals"}} << false << "consignee: company %1 (found)" << 0;
        QTest::newRow("another city") << QJsonObject{{"name", "Acme Chemicals"}, {"city", "Lyon"}} << false << "is not in the register" << 0;
        // A company with another city is a different party. It is added, and the new ID is
        // expected to be the count before plus one.
        QTest::newRow("another city, added") << QJsonObject{{"name", "Acme Chemicals"}, {"city", "Lyon"}} << true
                                             << "consignee: company %2 (added to the register)" << 1;
        // The company is found, and only the contact the order names is added, so no new company
        // appears.
        QTest::newRow("a contact of its own, added") << QJsonObject{{"name", "Acme Chemicals"}, {"contact", "Pat Doe"}} << true
                                                     << "consignee: company %1 (found, its contact added)" << 0;
        QTest::newRow("a contact not there") << QJsonObject{{"name", "Acme Chemicals"}, {"contact", "Pat Doe"}} << false
                                             << "has no contact \"Pat Doe\"" << 0;
    }

    void parties()
    {
        QFETCH(QJsonObject, consignee);
        QFETCH(bool, create);
        QFETCH(QString, party);
        QFETCH(int, newCompanies);
        // Made first, so its ID, printed on its output, can replace %1 in the expected report.
        const CliResult acme = admin({"company", "add", "--name", "Acme Chemicals", "--type", "consignee", "--address1",
                                      "1 Main St", "--city", "Toronto"});
        QCOMPARE(acme.code, 0);
        // Puts the shipper and the default consignee in the register, so the consignee under test
        // is the only party that can fail.
        QCOMPARE(report({write("seed.jsonl", jsonLines({airOrder("SEED", 1)})), "--create-parties", "yes"}, 0).size(), 1);
        const Counts before = counts();
        QJsonObject order = airOrder("PARTY", 1);
        order.insert("consignee", consignee);
        const CliResult run = admin(QStringList{"import", "declarations", write("party.json", jsonLines({order}))}
                                    + (create ? QStringList{"--create-parties", "yes"} : QStringList{}));
        // replace, not arg, so a text without %1 or %2 is left as written.
        const QString expected = QString(party)
                                     .replace(QLatin1String("%1"), acme.out.trimmed())
                                     .replace(QLatin1String("%2"), QString::number(before.companies + 1));
        QVERIFY2(run.out.contains(expected), qPrintable(run.out + run.err));
        const Counts after = counts();
        QCOMPARE(after.companies, before.companies + newCompanies);
        // Whether the order was stored is read from the report, and the exit code and header count
        // must agree with that: 0 and one header, or 1 and none.
        const bool stored = run.out.contains(QLatin1String(": created air "));
        QCOMPARE(run.code, stored ? 0 : 1);
        QCOMPARE(after.headers, before.headers + (stored ? 1 : 0));
    }
};

VANTREL_TEST(TestCliImport)
#include "tst_cli_import.moc"
