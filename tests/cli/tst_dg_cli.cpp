// dg search and dg show, run as the real program on an installation made by init.

#include "cli_runner.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

// All test functions share one installation made once in initTestCase. They only search and show
// reference data, so none depends on another's changes.
class TestDgCli : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // Same logon as the other CLI tests: user admin, password "shipment".
    test::CliResult admin(const QStringList& arguments)
    {
        return test::runCli(QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"),
                                        QStringLiteral("admin")}
                                + arguments,
                            QStringLiteral("shipment"));
    }

    // Parses stdout even when the command fails. Invalid JSON gives an empty object, so later
    // comparisons fail while the logged stderr shows why.
    QJsonObject json(const QStringList& arguments)
    {
        const test::CliResult result = admin(QStringList{QStringLiteral("--json")} + arguments);
        if (result.code != 0)
            qWarning("%s", qPrintable(result.err));
        return QJsonDocument::fromJson(result.out.toUtf8()).object();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QTemporaryDir may fail to create its folder; checking first keeps a missing folder from
        // being reported as an init failure.
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
    }

    void searchAndShowAcetoneUnderAir()
    {
        const test::CliResult plain = admin({"dg", "search", "--mode", "air", "--un", "1090"});
        QCOMPARE(plain.code, 0);
        // Plain output is one tab-separated line per row. Here there is one row, split into the
        // seven fields named on the next line.
        const QStringList fields = plain.out.trimmed().split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 7);   // ID, UN number, name, description, class, packing group, ERInfo
        // mid(1, 2) takes fields[1] and fields[2], that is "1090" and "Acetone". mid(4, 2) below
        // takes fields[4] "3" and fields[5] "II".
        QCOMPARE(fields.mid(1, 2), (QStringList{"1090", "Acetone"}));
        QCOMPARE(fields.mid(4, 2), (QStringList{"3", "II"}));

        const QJsonArray rows = json({"dg", "search", "--mode", "air", "--un", "1090"}).value(QStringLiteral("results")).toArray();
        QCOMPARE(rows.size(), 1);
        const QJsonObject row = rows.at(0).toObject();
        // QJsonObject::keys() returns keys in sorted byte order, so "PSN" comes before
        // "PackingGroup": 'S' (0x53) sorts before 'a' (0x61).
        QCOMPARE(row.keys(), (QStringList{"DGClass", "Description", "ERInfo", "ID", "PSN", "PackingGroup", "UN_Number"}));
        QCOMPARE(row.value(QStringLiteral("PSN")).toString(), QStringLiteral("Acetone"));
        QCOMPARE(row.value(QStringLiteral("PackingGroup")).toString(), QStringLiteral("II"));
        // The ID arrives as a JSON number and is turned back into text for the --id argument.
        const QString id = QString::number(row.value(QStringLiteral("ID")).toInt());

        const test::CliResult shown = admin({"dg", "show", "--mode", "air", "--id", id});
        QCOMPARE(shown.code, 0);
        // The first line of dg show sums up the entry: UN number, name, class, packing group and
        // mode in parentheses.
        QVERIFY2(shown.out.startsWith(QStringLiteral("1090 Acetone, class 3, PG II (Air)\n")), qPrintable(shown.out));
        // Each page is printed as a bracketed page name and bracketed title, then its text. PAX
        // and CAO differ here only in the maximum quantity, 5.00 L against 60.00 L.
        QVERIFY(shown.out.contains(QStringLiteral("[PAX] [49 CFR 173.202 (US packaging section, not an air packing instruction); Max. Qty. per "
                                                "Package (49 CFR): 5.00 L]\n49 CFR 173.202\n")));
        QVERIFY(shown.out.contains(QStringLiteral("[CAO] [49 CFR 173.202 (US packaging section, not an air packing instruction); Max. Qty. per "
                                                "Package (49 CFR): 60.00 L]\n")));
        QVERIFY(shown.out.contains(QStringLiteral("[Special Provisions]\nIB2\n")));

        // --pg II selects packing group II; the JSON form returns the panes as structured pages
        // instead of text.
        const QJsonObject panes = json({"dg", "show", "--mode", "air", "--id", id, "--pg", "II"}).value(QStringLiteral("panes")).toObject();
        const QJsonArray pages = panes.value(QStringLiteral("pages")).toArray();
        // No limited-quantity page: the public data states no air limited quantity.
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.at(0).toObject().value(QStringLiteral("title")).toString(),
                 QStringLiteral("49 CFR 173.202 (US packaging section, not an air packing instruction); Max. Qty. per "
                                "Package (49 CFR): 5.00 L"));
        // The first of the two pages, PAX, is the one marked active.
        QCOMPARE(panes.value(QStringLiteral("activePage")).toString(), QStringLiteral("PAX"));
        // The plain output starts the special provisions with IB2; TP1 must appear in the same
        // text as well.
        QVERIFY(panes.value(QStringLiteral("specialProvisions")).toString().contains(QStringLiteral("TP1")));
    }

    void roadAndOceanPanes()
    {
        const QJsonObject road = json({"dg", "search", "--mode", "road", "--un", "1090"});
        // The ID comes from a road search and is then reused with --mode ocean, so one DGRegs ID
        // is valid across modes.
        const QString id = QString::number(road.value(QStringLiteral("results")).toArray().at(0).toObject().value(QStringLiteral("ID")).toInt());
        const test::CliResult shown = admin({"dg", "show", "--mode", "road", "--id", id, "--pg", "II"});
        QCOMPARE(shown.code, 0);
        // Road names its sections differently from air: "Packing Instructions" holds the bulk
        // packaging section reference.
        QVERIFY2(shown.out.contains(QStringLiteral("[Packing Instructions]\nBulk packaging\n173.242\n")), qPrintable(shown.out));
        QVERIFY(shown.out.contains(QStringLiteral("[Special Provisions and Exceptions]\nIB2\n")));
        const QJsonObject ocean = json({"dg", "show", "--mode", "ocean", "--id", id});
        QVERIFY(ocean.value(QStringLiteral("panes")).toObject().value(QStringLiteral("specialProvisions")).toString().startsWith(QStringLiteral("IB2\n")));
    }

    // A search that finds nothing is not an error: exit 0, empty stdout, and an info line on
    // stderr naming the UN number and mode.
    void forbiddenByAirAndEmptyResults()
    {
        const test::CliResult air = admin({"dg", "search", "--mode", "air", "--un", "1541"});
        QCOMPARE(air.code, 0);
        QCOMPARE(air.out, QString());
        QCOMPARE(air.err.trimmed(), QStringLiteral("info: UN 1541 could not be found for Air."));
        // In JSON form an empty search carries its message in emptyText rather than on stderr.
        QCOMPARE(json({"dg", "search", "--mode", "air", "--psn", "no such thing"}).value(QStringLiteral("emptyText")).toString(),
                 QStringLiteral("No match could be found for this search criteria."));

        // Road does list UN 1541; asking air to show that same ID is refused with code 1 and an
        // error line.
        const QJsonObject road = json({"dg", "search", "--mode", "road", "--un", "1541"});
        const QString id = QString::number(road.value(QStringLiteral("results")).toArray().at(0).toObject().value(QStringLiteral("ID")).toInt());
        const test::CliResult shown = admin({"dg", "show", "--mode", "air", "--id", id});
        QCOMPARE(shown.code, 1);
        QVERIFY2(shown.err.startsWith(QStringLiteral("error: Under Air there is no Dangerous Good with the ID ")), qPrintable(shown.err));
        QCOMPARE(admin({"dg", "show", "--mode", "road", "--id", id, "--pg", "III"}).code, 1);
    }

    void searchByNameAndPartialNumber()
    {
        // Both filters apply at once: every row must contain "109" in its UN number and "acetone"
        // in its name, whatever the case.
        const QJsonArray rows = json({"dg", "search", "--mode", "road", "--un", "109", "--psn", "ACETONE"}).value(QStringLiteral("results")).toArray();
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue& row : rows) {
            QVERIFY(row.toObject().value(QStringLiteral("UN_Number")).toString().contains(QStringLiteral("109")));
            QVERIFY(row.toObject().value(QStringLiteral("PSN")).toString().contains(QStringLiteral("acetone"), Qt::CaseInsensitive));
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        // From these rows: "109" and "1090" pass as --un, while "UN1090" and the five digits
        // "10900" are usage errors (code 2).
        QTest::newRow("no mode") << QStringList{"dg", "search", "--un", "1090"} << 2;
        QTest::newRow("unknown mode") << QStringList{"dg", "search", "--mode", "rail"} << 2;
        QTest::newRow("letters in UN") << QStringList{"dg", "search", "--mode", "air", "--un", "UN1090"} << 2;
        QTest::newRow("five digits") << QStringList{"dg", "search", "--mode", "air", "--un", "10900"} << 2;
        QTest::newRow("show without id") << QStringList{"dg", "show", "--mode", "air"} << 2;
        // Well-formed arguments for an ID that does not exist give code 1, not a usage code.
        QTest::newRow("unknown id") << QStringList{"dg", "show", "--mode", "road", "--id", "999999"} << 1;
    }

    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QCOMPARE(admin(arguments).code, code);
    }

    void needsALogon()
    {
        // No --user is given and runCli's other two arguments are empty. The program must refuse
        // with code 3 before printing any result.
        const test::CliResult result = test::runCli({"--data", m_dir.path(), "dg", "search", "--mode", "air", "--un", "1090"}, {}, QByteArray());
        QCOMPARE(result.code, 3);
        QCOMPARE(result.out, QString());
    }
};

VANTREL_TEST(TestDgCli)
#include "tst_dg_cli.moc"
