// refdata info and refdata import, run as the real program.

#include "cli_runner.h"
#include "core/data/connection.h"
#include "core/refdata/reference_importer.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

// Each test function builds its own installation, so an import in one cannot change the counts
// another compares.
class TestRefdataCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void infoAndImport()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("install"));
        // initInstallation is given a subfolder that does not exist yet.
        QCOMPARE(test::initInstallation(data).code, 0);

        // refdata info runs without --user: reading the reference summary needs no logon, unlike
        // import below.
        const test::CliResult info = test::runCli({QStringLiteral("--data"), data, QStringLiteral("--json"),
                                                   QStringLiteral("refdata"), QStringLiteral("info")});
        QCOMPARE(info.code, 0);
        const QJsonObject before = QJsonDocument::fromJson(info.out.toUtf8()).object();
        QCOMPARE(before.value(QStringLiteral("edition")).toString(), QStringLiteral("49 CFR 172.101 (2026-06-01), ERG 2024"));
        // DGRegs holds the dangerous goods entries; the count is kept so the later comparisons can
        // show that refused imports change nothing.
        const int entries = before.value(QStringLiteral("counts")).toObject().value(QStringLiteral("DGRegs")).toInt();
        QVERIFY(entries > 2000);

        // A folder whose data cannot be read leaves the reference data as it was.
        const QString broken = dir.filePath(QStringLiteral("broken"));
        // The broken folder holds only hmt.jsonl, whose first line is not valid JSON.
        QVERIFY(QDir().mkpath(broken));
        QFile hmt(broken + QStringLiteral("/hmt.jsonl"));
        QVERIFY(hmt.open(QIODevice::WriteOnly));
        hmt.write("{ this is not json\n");
        hmt.close();
        // Runs as admin with password "shipment" on the installation made above.
        const auto asAdmin = [&](const QStringList& args) {
            return test::runCli(QStringList{QStringLiteral("--data"), data, QStringLiteral("--user"), QStringLiteral("admin")} + args,
                                QStringLiteral("shipment"));
        };
        const test::CliResult refused = asAdmin({"refdata", "import", broken});
        // Either code 1 or code 4 is accepted for the unreadable folder. Code 4 is also what a
        // missing marine pollutant file gives further down.
        QVERIFY2(refused.code == 1 || refused.code == 4, qPrintable(refused.err));
        QVERIFY(refused.err.startsWith(QStringLiteral("error: ")));
        const test::CliResult after = test::runCli({QStringLiteral("--data"), data, QStringLiteral("--json"),
                                                    QStringLiteral("refdata"), QStringLiteral("info")});
        // The whole info object is compared, edition and every table count, so a partial
        // replacement would also fail.
        QCOMPARE(QJsonDocument::fromJson(after.out.toUtf8()).object(), before);

        // Text that is not UTF-8 is refused with its place; the data stays.
        const QString latin1 = dir.filePath(QStringLiteral("latin1"));
        QVERIFY(QDir().mkpath(latin1));
        QFile dgregs(latin1 + QStringLiteral("/DGRegs.csv"));
        QVERIFY(dgregs.open(QIODevice::WriteOnly));
        dgregs.write("ID,UN_Number,IDNumber,PSN,DGClass\n1,1090,UN1090,ACETONE,3\n2,1993,UN1993,M\xe9lange,3\n");
        dgregs.close();
        const test::CliResult notUtf8 = asAdmin({"refdata", "import", latin1});
        QCOMPARE(notUtf8.code, 1);
        QVERIFY2(notUtf8.err.contains(QStringLiteral("DGRegs.csv, line 3, column 16")), qPrintable(notUtf8.err));
        QCOMPARE(QJsonDocument::fromJson(test::runCli({QStringLiteral("--data"), data, QStringLiteral("--json"),
                                                       QStringLiteral("refdata"), QStringLiteral("info")})
                                             .out.toUtf8())
                     .object(),
                 before);

        // An import names the tables it replaced.
        const test::CliResult imported = asAdmin({"--json", "refdata", "import", refdata::shippedReferenceFolder()});
        QCOMPARE(imported.code, 0);
        const QJsonArray replaced =
            QJsonDocument::fromJson(imported.out.toUtf8()).object().value(QStringLiteral("replaced")).toArray();
        // Every reference table is listed as replaced, not only the ones whose content differs.
        QCOMPARE(replaced.size(), refdata::referenceTables().size());
        QVERIFY(replaced.contains(QStringLiteral("DGRegs")));

        // Importing needs Full Access: without a logon it is refused.
        QCOMPARE(test::runCli({QStringLiteral("--data"), data, QStringLiteral("refdata"), QStringLiteral("import"), broken}).code, 3);
    }

    // A marine pollutant list: imported with Full Access, counted by refdata
    // info; a wrong row, an unknown number or a file that cannot be read
    // changes nothing.
    void marinePollutantList()
    {
        test::AdminInstallation installation;
        QVERIFY(installation.init());
        // Reads refdata info without a logon; each call runs the program again.
        const auto info = [&] {
            return QJsonDocument::fromJson(test::runCli({QStringLiteral("--data"), installation.path(), QStringLiteral("--json"),
                                                         QStringLiteral("refdata"), QStringLiteral("info")})
                                               .out.toUtf8())
                .object();
        };
        const auto listed = [&] {
            // toInt(-1) makes a missing MarinePollutants count read as -1, so it cannot pass for
            // an empty list.
            return info().value(QStringLiteral("counts")).toObject().value(QStringLiteral("MarinePollutants")).toInt(-1);
        };
        QCOMPARE(listed(), 0);
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("marine-pollutants.csv"));
        // The header line and the # line are skipped, and the bare 1203 counts as an ID number, so
        // the message reports 2.
        test::writeTestFile(list, "IDNumber\n# the licensed list\nUN1090\n1203\n");
        const test::CliResult imported = installation.admin({"refdata", "import-marine-pollutants", list});
        QVERIFY2(imported.code == 0, qPrintable(imported.err));
        QVERIFY2(imported.out.contains(QStringLiteral("marine pollutant list 2 ID numbers")), qPrintable(imported.out));
        QCOMPARE(listed(), 2);

        // The file now holds one number with no header; the result below shows the earlier list
        // was replaced rather than added to.
        test::writeTestFile(list, "UN1090\n");
        const test::CliResult json = installation.admin({"--json", "refdata", "import-marine-pollutants", list});
        QCOMPARE(json.code, 0);
        const QJsonObject result = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(result.value(QStringLiteral("numbers")).toInt(), 1);
        QCOMPARE(result.value(QStringLiteral("list")).toArray(), QJsonArray{QStringLiteral("UN1090")});
        QVERIFY(result.value(QStringLiteral("oceanRows")).toInt() >= 3);   // UN1090, UN3077, UN3082

        // Snapshot of info taken after the successful imports; every refused import below must
        // leave it equal.
        const QJsonObject before = info();
        const struct {
            QByteArray content;
            int code;
            const char* named;
        } wrong[] = {{"UN1203\nUN9999\n", 1, "UN9999"},
                     {"UN1203,Gasoline\n", 1, "marine-pollutants.csv, line 1"},
                     {"# nothing\n", 1, "holds no ID number"}};
        // Each bad file is written over the same path, so the error must name the file and place
        // from that run's content.
        for (const auto& [content, code, named] : wrong) {
            test::writeTestFile(list, content);
            const test::CliResult refused = installation.admin({"refdata", "import-marine-pollutants", list});
            QCOMPARE(refused.code, code);
            QVERIFY2(refused.err.startsWith(QStringLiteral("error: ")) && refused.err.contains(QLatin1String(named)),
                     qPrintable(refused.err));
            QCOMPARE(info(), before);
        }
        // A file that does not exist gives code 4, unlike the code 1 of files with bad content.
        QCOMPARE(installation.admin({"refdata", "import-marine-pollutants", dir.filePath(QStringLiteral("none.csv"))}).code, 4);
        // A missing FILE argument and an extra --replace option are usage errors, code 2.
        QCOMPARE(installation.admin({"refdata", "import-marine-pollutants"}).code, 2);
        QCOMPARE(installation.admin({"refdata", "import-marine-pollutants", list, "--replace", "yes"}).code, 2);
        // Full Access only: without a logon it is refused.
        QCOMPARE(test::runCli({QStringLiteral("--data"), installation.path(), QStringLiteral("refdata"),
                               QStringLiteral("import-marine-pollutants"), list})
                     .code,
                 3);
        QCOMPARE(info(), before);
        // --help needs neither --data nor a logon.
        const test::CliResult help = test::runCli({QStringLiteral("--help")});
        QVERIFY2(help.out.contains(QStringLiteral("refdata import-marine-pollutants FILE")), qPrintable(help.out));
    }

    // NA1993 Combustible liquid, n.o.s.: taken on a bill of lading with the
    // class a line holds; an ocean declaration does not take it.
    void combustibleLiquidByRoadNotBySea()
    {
        test::AdminInstallation installation;
        QVERIFY(installation.init());
        int combustible = 0;
        {
            // The block ends the connection before the program runs, so the test holds no open
            // connection to Vantrel.sqlite while the CLI uses it.
            const data::Connection reference(QStringLiteral("cli-test-reference"),
                                             data::ConnectionSettings{data::Dialect::SQLite,
                                                                      installation.path() + QStringLiteral("/Vantrel.sqlite")});
            // DGRegs is read from Vantrel.sqlite, while the company tests read Entity from
            // VantrelCustomer.sqlite.
            combustible = reference
                              .scalar(QStringLiteral("SELECT ID FROM DGRegs WHERE IDNumber = 'NA1993' "
                                                     "AND PSN = 'Combustible liquid, n.o.s.'"))
                              .toInt();
        }
        QVERIFY(combustible > 0);
        // installation.run returns the program's output text; road new prints the new
        // declaration's ID.
        const QString road = installation.run({"road", "new", "--bill-of-lading", "BOL-1993"});
        QVERIFY(road.toInt() > 0);
        const test::CliResult added = installation.admin({"road", "add-dg", "--dec", road, "--dg", QString::number(combustible),
                                                          "--technical-name", "diesel fuel", "--flash-point", "70"});
        QVERIFY2(added.code == 0, qPrintable(added.err));
        const QJsonArray lines = QJsonDocument::fromJson(installation.admin({"--json", "road", "show", "--dec", road}).out.toUtf8())
                                     .object()
                                     .value(QStringLiteral("Lines"))
                                     .toArray();
        QCOMPARE(lines.size(), 1);
        // The stored line keeps the class "Comb" and the number NA1993 from the chosen entry.
        QCOMPARE(lines.at(0).toObject().value(QStringLiteral("DGClass")).toString(), QStringLiteral("Comb"));
        QCOMPARE(lines.at(0).toObject().value(QStringLiteral("UN_Number")).toString(), QStringLiteral("NA1993"));

        const QString ocean = installation.run({"ocean", "new", "--booking", "BK-1993"});
        QVERIFY(ocean.toInt() > 0);
        const test::CliResult refused = installation.admin({"ocean", "add-dg", "--dec", ocean, "--dg", QString::number(combustible),
                                                            "--technical-name", "diesel fuel", "--flash-point", "70"});
        // Ocean refuses the same DGRegs ID with code 1, and the message names the ID, number and
        // name.
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.startsWith(QStringLiteral("error: The dangerous good %1 (NA1993 Combustible liquid, n.o.s.) is "
                                                       "for transport in the United States only")
                                            .arg(combustible)),
                 qPrintable(refused.err));
        // Named by its number: never UN1993 in its place.
        const test::CliResult byNumber = installation.admin({"ocean", "add-dg", "--dec", ocean, "--un", "NA1993", "--pg", "III",
                                                             "--technical-name", "diesel fuel", "--flash-point", "70"});
        QCOMPARE(byNumber.code, 1);
        QVERIFY2(byNumber.err.contains(QStringLiteral("NA1993 is not a UN number")), qPrintable(byNumber.err));
        // Neither refused attempt left a line on the ocean declaration.
        QCOMPARE(QJsonDocument::fromJson(installation.admin({"--json", "ocean", "show", "--dec", ocean}).out.toUtf8())
                     .object()
                     .value(QStringLiteral("Lines"))
                     .toArray()
                     .size(),
                 0);
    }

    // The build tool writes new files only: it never replaces the reference
    // database of an installation, whatever the file is called there.
    void buildDbLeavesInstallationsAlone_data()
    {
        QTest::addColumn<QString>("fileName");
        // The three rows reach the installation's reference database directly, through another
        // name in the same folder, and through a link back to the folder.
        QTest::newRow("the installation's reference database") << QStringLiteral("Vantrel.sqlite");
        QTest::newRow("another file in the installation's folder") << QStringLiteral("Other.sqlite");
        QTest::newRow("through a link to the folder") << QStringLiteral("link/Vantrel.sqlite");
    }

    void buildDbLeavesInstallationsAlone()
    {
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("install"));
        QCOMPARE(test::initInstallation(data).code, 0);
        // The link inside the install folder points to that folder, so "link/Vantrel.sqlite"
        // reaches the same file as "Vantrel.sqlite".
        QVERIFY(QFile::link(data, data + QStringLiteral("/link")));
        QFile reference(data + QStringLiteral("/Vantrel.sqlite"));
        QVERIFY(reference.open(QIODevice::ReadOnly));
        // The reference file's bytes are kept so the check below can prove build-db did not touch
        // them.
        const QByteArray before = reference.readAll();
        reference.close();

        const QString target = data + QLatin1Char('/') + fileName;
        // build-db is run without --data. It is refused with code 1, and the message points to
        // refdata import instead.
        const test::CliResult result = test::runCli({QStringLiteral("refdata"), QStringLiteral("build-db"), target});
        QCOMPARE(result.code, 1);
        QVERIFY2(result.err.contains(QStringLiteral("refdata import")), qPrintable(result.err));
        QVERIFY(reference.open(QIODevice::ReadOnly));
        QCOMPARE(reference.readAll(), before);
        // The Other.sqlite row must not create that file either.
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/Other.sqlite")));
        // No ".partial" file is left beside the target after the refusal.
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".partial")));
    }
};

VANTREL_TEST(TestRefdataCli)
#include "tst_refdata_cli.moc"
