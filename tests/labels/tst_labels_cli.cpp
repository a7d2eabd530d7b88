// labels print: the automatic runs of a real air declaration, with an
// all-packed-in-one package and an overpack made by the air commands,
// printed as PNG files and on the label printer's CUPS queue.

#include "cli_runner.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

namespace {

// The job texts and the first field texts of a PNG folder's index.
QStringList indexRows(const QString& folder, int cells = 3)
{
    QFile index(QDir(folder).filePath(QStringLiteral("labels.txt")));
    if (!index.open(QIODevice::ReadOnly))
        return {};
    QStringList rows;
    for (const QString& row : QString::fromUtf8(index.readAll()).split('\n', Qt::SkipEmptyParts))
        rows << row.split('\t').mid(2, cells - 2).join('\t');
    return rows;
}

} // namespace

class TestLabelsCli : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_air;

    CliResult admin(const QStringList& arguments)
    {
        return test::runCli(QStringList{"--data", m_dir.path(), "--user", "ADMIN"} + arguments, QStringLiteral("shipment"));
    }

    bool ok(const QStringList& arguments)
    {
        const CliResult result = admin(arguments);
        if (result.code != 0)
            qWarning("%s: %s", qPrintable(arguments.join(' ')), qPrintable(result.err));
        return result.code == 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
        QVERIFY(ok({"setting", "set", "--domain", "NumberAbbr", "No."}));
        const QString shipper = admin({"company", "add", "--name", "Northern Chemicals Ltd.", "--type", "shipper",
                                       "--address1", "12 Quai Street", "--city", "Montreal", "--country", "Canada"})
                                    .out.trimmed();
        const QString consignee = admin({"company", "add", "--name", "O'Brien Laboratories", "--type", "consignee",
                                         "--city", "Dublin", "--country", "Ireland"})
                                      .out.trimmed();
        m_air = admin({"air", "new", "--shipper", shipper, "--consignee", consignee}).out.trimmed();
        QVERIFY(!m_air.isEmpty());
        // Line 1 in two overpacks (No.1 and No.2); lines 2 and 3 all packed in
        // one, two packages; line 4 three jerricans.
        QVERIFY(ok({"air", "add-dg", "--dec", m_air, "--un", "1203", "--psn", "Gasoline"}));
        QVERIFY(ok({"air", "add-dg", "--dec", m_air, "--dg", "1741", "--pg", "II", "--psn", "Paint"}));
        QVERIFY(ok({"air", "add-dg", "--dec", m_air, "--dg", "1745", "--pg", "II", "--psn", "Paint related material"}));
        QVERIFY(ok({"air", "add-dg", "--dec", m_air, "--un", "1170", "--pg", "II", "--psn", "Ethanol"}));
        QVERIFY(ok({"air", "pack", "--dec", m_air, "--line", "1", "--type", "pax", "--free-form", "1 Steel drum x 5 L", "--total", "5"}));
        QVERIFY(ok({"air", "overpack", "new", "--dec", m_air, "--lines", "1"}));
        QVERIFY(ok({"air", "overpack", "close", "--dec", m_air, "--group", "1", "--overpacks", "2", "--start", "1",
                    "--net-qty", "5", "--unit", "L", "--total-net", "yes"}));
        QVERIFY(ok({"air", "apio", "new", "--dec", m_air, "--lines", "2,3"}));
        QVERIFY(ok({"air", "pack", "--dec", m_air, "--line", "2", "--type", "pax", "--apio", "1", "--free-form", "1 L", "--total", "1"}));
        QVERIFY(ok({"air", "pack", "--dec", m_air, "--line", "3", "--type", "pax", "--apio", "1", "--free-form", "2 L", "--total", "2"}));
        QVERIFY(ok({"air", "apio", "close", "--dec", m_air, "--group", "1", "--outer", "Fibreboard box", "--packages", "2"}));
        QVERIFY(ok({"air", "pack", "--dec", m_air, "--line", "4", "--type", "pax", "--free-form", "1 Plastic jerrican x 5 L",
                    "--total", "5", "--packages", "3"}));
    }

    void separateRunWithOverpacks()
    {
        QTemporaryDir png;
        const CliResult result = admin({"labels", "print", "--dec", m_air, "--mode", "air", "--png", png.path()});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        const QStringList jobs{"4\" Shipping Label,7", "4\" PSN Label,2", "4\" PSN Label,2", "4\" PSN Label,2",
                               "4\" PSN Label,3",      // the lines, the all-packed-in-one's two as labels of their own
                               "4\" Shipping Label,1", "4\" Overpack Label, 1", "4\" Overpack Label, 1",
                               "4\" Shipping Label,1", "4\" Overpack Label, 1", "4\" Overpack Label, 1"};
        QCOMPARE(result.out.split('\n', Qt::SkipEmptyParts), jobs);
        QCOMPARE(indexRows(png.path()), jobs);
        const QStringList texts = indexRows(png.path(), 4);
        QVERIFY2(texts[2].endsWith(QStringLiteral("PSN=Paint\\nUN1263     \\nQTY: 1 L")), qPrintable(texts[2]));
        QVERIFY2(texts[3].endsWith(QStringLiteral("PSN=Paint related material\\nUN1263     \\nQTY: 2 L")), qPrintable(texts[3]));
        QVERIFY2(texts[6].endsWith(QStringLiteral("PSN=OVERPACK No.1\\nQTY. 5 L")), qPrintable(texts[6]));
        QVERIFY2(texts[9].endsWith(QStringLiteral("PSN=OVERPACK No.2\\nQTY. 5 L")), qPrintable(texts[9]));
        QCOMPARE(QDir(png.path()).entryList({"*.png"}).size(), 11);
    }

    void combinedRunWithOverpacks()
    {
        QTemporaryDir png;
        const CliResult result =
            admin({"--json", "labels", "print", "--dec", m_air, "--mode", "air", "--run", "combined", "--png", png.path()});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        const QJsonObject report = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QVERIFY(report.value("Completed").toBool());
        QStringList jobs;
        for (const QJsonValue& printed : report.value("Printed").toArray())
            jobs << printed.toObject().value("Job").toString();
        // The all-packed-in-one is put aside and comes out as 4-inch labels
        // after the combined labels, preceded by its address label.
        QCOMPARE(jobs, (QStringList{"7\" Shipping Label,2", "7\" Shipping Label,3", "4\" Shipping Label,2",
                                    "4\" PSN Label,2", "4\" PSN Label,2", "7\" Shipping Label,1",
                                    "7\" Overpack Label, 1", "7\" Shipping Label,1", "7\" Overpack Label, 1"}));
        QCOMPARE(report.value("Labels").toInt(), 15);
        QCOMPARE(report.value("Printed").toArray()[0].toObject().value("Template").toString(),
                 QStringLiteral("QL550_Composite_7Inch.lbl"));
    }

    void overpacksOnly()
    {
        QTemporaryDir png;
        const CliResult result = admin({"labels", "print", "--dec", m_air, "--mode", "air", "--run", "overpacks", "--png", png.path()});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        QCOMPARE(result.out.split('\n', Qt::SkipEmptyParts).size(), 6);
    }

    void cupsQueue()
    {
        const QString queue = qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE");
        if (queue.isEmpty())
            QSKIP("no CUPS server for the tests (tools/test-cups.sh start)");
        const CliResult result = admin({"labels", "print", "--dec", m_air, "--mode", "air", "--printer", queue});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        QCOMPARE(result.out.split('\n', Qt::SkipEmptyParts).size(), 11);
        const CliResult missing = admin({"labels", "print", "--dec", m_air, "--mode", "air", "--printer", "NoSuchQueue"});
        QCOMPARE(missing.code, 4);
        QVERIFY2(missing.err.startsWith(QStringLiteral("error: The Brother QL550 Printer is unavailable")), qPrintable(missing.err));
        QVERIFY(missing.err.contains(QStringLiteral("No label was printed.")));
        QVERIFY(missing.out.isEmpty());
    }

    void theSettingNamesThePrinter()
    {
        const CliResult none = admin({"labels", "print", "--dec", m_air, "--mode", "air"});
        QCOMPARE(none.code, 2);
        QVERIFY2(none.err.contains(QStringLiteral("\"Label Printer\"")), qPrintable(none.err));
        QTemporaryDir png;
        QVERIFY(ok({"setting", "set", "--domain", "Label Printer", png.filePath("from-setting")}));
        const CliResult result = admin({"labels", "print", "--dec", m_air, "--mode", "air", "--run", "overpacks"});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        QCOMPARE(indexRows(png.filePath("from-setting")).size(), 6);
        QVERIFY(ok({"setting", "set", "--domain", "Label Printer", ""}));
    }

    void oceanDeclaration()
    {
        const QString id = admin({"ocean", "new"}).out.trimmed();
        QVERIFY(ok({"ocean", "add-dg", "--dec", id, "--un", "1090"}));
        // Four packages (the window's packing dialog writes the number of outers).
        test::execOnCustomer(m_dir.path(), QStringLiteral("UPDATE ShipDecIMO_Detail SET NoOfOuters = 4 WHERE ShipDecIMO_ID = ?"),
                             {id.toInt()});
        QTemporaryDir png;
        // No addresses: the separate run prints the PSN labels only.
        const CliResult result = admin({"labels", "print", "--dec", id, "--mode", "ocean", "--png", png.path()});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        const QStringList jobs = result.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(jobs, QStringList{"4\" PSN Label,4"});
        QVERIFY(indexRows(png.path(), 4).value(0).contains(QStringLiteral("UN1090")));
    }

    void badUse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("mode") << QStringList{"--mode", "rail", "--png", "/tmp/x"} << 2 << "--mode takes air, ocean or road.";
        QTest::newRow("run") << QStringList{"--mode", "air", "--run", "all", "--png", "/tmp/x"} << 2
                             << "--run takes separate, combined or overpacks.";
        QTest::newRow("both outputs") << QStringList{"--mode", "air", "--printer", "Q", "--png", "/tmp/x"} << 2
                                      << "Give --printer QUEUE or --png DIR, not both.";
        QTest::newRow("overpacks of a road declaration") << QStringList{"--mode", "road", "--run", "overpacks", "--png", "/tmp/x"}
                                                         << 2 << "--run overpacks is for air declarations";
        QTest::newRow("misspelt option") << QStringList{"--mode", "air", "--pgn", "/tmp/x"} << 2 << "--pgn";
    }

    void badUse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        const CliResult result = admin(QStringList{"labels", "print", "--dec", m_air} + arguments);
        QCOMPARE(result.code, code);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(result.out.isEmpty());
    }

    void unknownDeclaration()
    {
        QTemporaryDir png;
        const CliResult result = admin({"labels", "print", "--dec", "999", "--mode", "air", "--png", png.path()});
        QCOMPARE(result.code, 1);
        QVERIFY(!QFile::exists(QDir(png.path()).filePath("labels.txt")));
    }
};

VANTREL_TEST(TestLabelsCli)
#include "tst_labels_cli.moc"
