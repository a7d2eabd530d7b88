// vantrel-cli search: the declaration search hub over all modes, its
// filters, its output and the mistakes it refuses.

#include "cli_runner.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace vantrel;
using test::CliResult;

class TestCliHubSearch : public QObject {
    Q_OBJECT

    test::AdminInstallation m_installation;
    // IDs printed by the "new" commands in initTestCase, kept as text so they can be passed back
    // as arguments.
    QString m_air, m_ocean, m_road, m_percent;

    CliResult admin(const QStringList& arguments) { return m_installation.admin(arguments); }
    QString run(const QStringList& arguments) { return m_installation.run(arguments); }

    // On a non-zero code the run's error goes to the log, but the output is still parsed. A failed
    // search gives an empty array, which the caller's size check then rejects.
    QJsonArray results(const QStringList& arguments)
    {
        const CliResult result = admin(QStringList{"--json", "search"} + arguments);
        if (result.code != 0)
            qWarning("%s", qPrintable(result.err));
        return QJsonDocument::fromJson(result.out.toUtf8()).object().value("results").toArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_installation.init());
        // The references are chosen for the range test: "HUB A100" and "HUB A1995" fall from "hub
        // a100" to "HUB A199", while "HUB B1" and "50% HUB" fall outside.
        m_air = run({"air", "new", "--waybill", "HUB-A1", "--ref", "HUB A100"});
        m_ocean = run({"ocean", "new", "--booking", "HUB-O1", "--ref", "HUB A1995"});
        m_road = run({"road", "new", "--bill-of-lading", "HUB-R1", "--ref", "HUB B1"});
        m_percent = run({"road", "new", "--bill-of-lading", "HUB-R2", "--ref", "50% HUB"});
        QVERIFY(!m_air.isEmpty() && !m_ocean.isEmpty() && !m_road.isEmpty() && !m_percent.isEmpty());
        // Gives the air declaration a single line with UN 1066, which rangeOverAllModesWithLines
        // reads back from its Lines.
        QVERIFY(!run({"air", "add-dg", "--dec", m_air, "--un", "1066"}).isEmpty());
    }

    void rangeOverAllModesWithLines()
    {
        // The lower bound is given in lower case and still matches "HUB A100", so the range is
        // compared without regard to case.
        const QJsonArray found = results({"--mode", "all", "--ref", "hub a100", "--ref-to", "HUB A199"});
        QCOMPARE(found.size(), 2);   // HUB A1995 starts with the upper bound
        QStringList modes;
        for (const QJsonValue& value : found) {
            const QJsonObject row = value.toObject();
            // Collected as "Mode:ID" and sorted below, so the check does not depend on the order
            // of the rows.
            modes << row.value("ModeName").toString() + QLatin1Char(':') + QString::number(row.value("ID").toInt());
            // Only the row with DecType 1 is checked in depth. Its DocNo must be the air waybill,
            // and its Lines must carry the UN number and a Qty field.
            if (row.value("DecType").toInt() == 1) {
                QCOMPARE(row.value("DocNo").toString(), QStringLiteral("HUB-A1"));
                const QJsonArray lines = row.value("Lines").toArray();
                QCOMPARE(lines.size(), 1);
                QVERIFY(lines.first().toObject().value("UN_Number").toString().contains(QStringLiteral("1066")));
                QVERIFY(lines.first().toObject().contains("Qty"));
            }
        }
        modes.sort();
        QCOMPARE(modes, (QStringList{"Air:" + m_air, "Ocean:" + m_ocean}));
    }

    void documentOfOneModeAsText()
    {
        // "hub-r" in lower case, matched at the start, finds both road documents, HUB-R1 and
        // HUB-R2.
        const CliResult text = admin({"search", "--mode", "road", "--doc", "hub-r", "--doc-match", "starts"});
        QVERIFY2(text.code == 0, qPrintable(text.err));
        QStringList rows = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Sorting makes the order of rows fixed before the first one is taken as m_road's row.
        rows.sort();
        QCOMPARE(rows.size(), 2);
        const QStringList fields = rows.first().split(QLatin1Char('\t'));
        // Text output is one tab-separated row per declaration with nine fields. The mode, ID and
        // reference come first, and the document number is the fifth field.
        QCOMPARE(fields.size(), 9);
        QCOMPARE(fields.mid(0, 3), (QStringList{"Road", m_road, "HUB B1"}));
        QCOMPARE(fields.at(4), QStringLiteral("HUB-R1"));
    }

    void wildcardsAreLiteral()
    {
        // Only "50% HUB" contains "0%". If % were a wildcard, "HUB A100" would match as well,
        // since it contains a 0.
        const QJsonArray found = results({"--mode", "all", "--ref", "0%", "--ref-match", "contains"});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().toObject().value("ID").toInt(), m_percent.toInt());
        // If _ matched any one character, "HUB A100" would start with "HUB_". Taken literally, no
        // reference starts with it.
        QVERIFY(results({"--mode", "all", "--ref", "HUB_", "--ref-match", "starts"}).isEmpty());
    }

    // The rows are written as they are read, laid out as every other JSON
    // document of the command line: read back and written whole, byte for byte
    // the same, with no rows, one and several.
    void jsonWrittenAsItStreams_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << QStringList{"--mode", "all", "--ref", "nothing like it", "--ref-match", "contains"} << 0;
        QTest::newRow("one") << QStringList{"--mode", "air", "--ref", "HUB A100", "--ref-match", "starts"} << 1;
        // With no filter, every mode returns all four declarations made in initTestCase.
        QTest::newRow("several") << QStringList{"--mode", "all"} << 4;
    }
    void jsonWrittenAsItStreams()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, rows);
        const CliResult result = admin(QStringList{"--json", "search"} + arguments);
        QVERIFY2(result.code == 0, qPrintable(result.err));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString() + u'\n' + result.out));
        QCOMPARE(document.object().value("results").toArray().size(), rows);
        // The streamed output must equal, byte for byte, QJsonDocument's own indented writing of
        // the parsed result, including when the array is empty.
        QCOMPARE(result.out, QString::fromUtf8(document.toJson(QJsonDocument::Indented)));
    }

    void mistakesAreUsageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no mode") << QStringList{"--ref", "x"} << "--mode";
        QTest::newRow("unknown mode") << QStringList{"--mode", "sea"} << "--mode takes";
        // A document number filter is accepted only together with a single mode.
        QTest::newRow("document under all modes") << QStringList{"--mode", "all", "--doc", "X"} << "single mode";
        // --ref-to needs --ref, and it cannot be combined with --ref-match contains.
        QTest::newRow("to without from") << QStringList{"--mode", "air", "--ref-to", "x"} << "--ref-to";
        QTest::newRow("to with contains")
            << QStringList{"--mode", "air", "--ref", "a", "--ref-to", "b", "--ref-match", "contains"} << "--ref-to";
        // Month 13 fails the date check, and the message names the expected date form.
        QTest::newRow("bad date") << QStringList{"--mode", "air", "--signed-from", "2024-13-01"} << "YYYY-MM-DD";
        QTest::newRow("to date alone") << QStringList{"--mode", "air", "--signed-to", "2024-01-01"} << "--signed-from";
        QTest::newRow("unknown option") << QStringList{"--mode", "air", "--shipper", "x"} << "--shipper";
    }
    void mistakesAreUsageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CliResult result = admin(QStringList{"search"} + arguments);
        // Code 2 is the usage error. The test only checks that the message contains the text given
        // for each row.
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }
};

VANTREL_TEST(TestCliHubSearch)
#include "tst_cli_hub_search.moc"
