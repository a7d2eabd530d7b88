// vantrel-cli air, ocean and road search side by side: every mode takes the
// same options and refuses the same mistakes, and each shows its own document
// number, date and line columns.

#include "cli_runner.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace vantrel;
using test::CliResult;

// Runs the same search checks for air, ocean and road, with calls going through the shared
// test::AdminInstallation helper.
class TestCliSearch : public QObject {
    Q_OBJECT

    test::AdminInstallation m_installation;

    CliResult admin(const QStringList& arguments) { return m_installation.admin(arguments); }
    QString run(const QStringList& arguments) { return m_installation.run(arguments); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_installation.init()); }

    // Per mode: the option and column of the document number, the date column, whether results
    // carry Signatory and SignedAt, whether lines carry QtyAndPackingType, and how many tab fields
    // a text row has.
    void results_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("documentOption");
        QTest::addColumn<QString>("documentColumn");
        QTest::addColumn<QString>("dateColumn");
        QTest::addColumn<bool>("signer");
        QTest::addColumn<bool>("quantity");
        QTest::addColumn<int>("textFields");
        QTest::newRow("air") << "air" << "--waybill" << "Waybill" << "SignedOn" << true << true << 7;
        QTest::newRow("ocean") << "ocean" << "--booking" << "BookingNo" << "SignedOn" << true << true << 8;
        // A road result has no signer and no quantity column, and its text row has the fewest
        // fields.
        QTest::newRow("road") << "road" << "--bill-of-lading" << "BillOfLadingNo" << "ShipDate" << false << false << 6;
    }

    void results()
    {
        QFETCH(QString, mode);
        QFETCH(QString, documentOption);
        QFETCH(QString, documentColumn);
        QFETCH(QString, dateColumn);
        QFETCH(bool, signer);
        QFETCH(bool, quantity);
        QFETCH(int, textFields);
        // "FIND-" plus the upper-cased mode makes each mode's document number unique, so each
        // search expects one result.
        const QString document = QStringLiteral("FIND-") + mode.toUpper();
        const QString id = run({mode, "new", documentOption, document, "--ref", "PO 9"});
        QVERIFY(!id.isEmpty());
        // The line is needed so that results carry a Lines array to check.
        QVERIFY(!run({mode, "add-dg", "--dec", id, "--un", "1066"}).isEmpty());

        // The document number is the field --text searches when no --field is named.
        const CliResult json = admin({"--json", mode, "search", "--text", document.toLower()});
        QVERIFY2(json.code == 0, qPrintable(json.err));
        const QJsonArray results = QJsonDocument::fromJson(json.out.toUtf8()).object().value("results").toArray();
        QCOMPARE(results.size(), 1);
        const QJsonObject result = results.first().toObject();
        QCOMPARE(result.value("ID").toInt(), id.toInt());
        QCOMPARE(result.value(documentColumn).toString(), document);
        QCOMPARE(result.value("RefNumber").toString(), QStringLiteral("PO 9"));
        QVERIFY(result.contains(dateColumn));
        QCOMPARE(result.contains("Signatory"), signer);
        QCOMPARE(result.contains("SignedAt"), signer);
        const QJsonArray lines = result.value("Lines").toArray();
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().toObject().value("UN_Number").toString().contains(QStringLiteral("1066")));
        QCOMPARE(lines.first().toObject().contains("QtyAndPackingType"), quantity);

        // --field takes the column name itself here, and --match entire looks for the whole
        // document number.
        const CliResult text = admin({mode, "search", "--field", documentColumn, "--text", document, "--match", "entire"});
        QVERIFY2(text.code == 0, qPrintable(text.err));
        const QStringList rows = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 1);
        const QStringList fields = rows.first().split(QLatin1Char('\t'));
        // The field count differs by mode, but the first three fields are always ID, document
        // number and reference.
        QCOMPARE(fields.size(), textFields);
        QCOMPARE(fields.mid(0, 3), (QStringList{id, document, QStringLiteral("PO 9")}));
    }

    // Every mode gets the same eleven rows, each named after the mode and the mistake.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        for (const QString& mode : {QStringLiteral("air"), QStringLiteral("ocean"), QStringLiteral("road")}) {
            const auto row = [&](const char* name, const QStringList& options, const QString& message) {
                QTest::addRow("%s, %s", qPrintable(mode), name) << QStringList{mode, "search"} + options << message;
            };
            row("no criterion", {}, QStringLiteral("needs --text (with --field), --date or --all"));
            row("a field without text", {"--field", "PSN", "--all"}, QStringLiteral("--field goes with --text"));
            // Numbered options pair by number, so --text1 does not satisfy --field2.
            row("a numbered field without text", {"--field2", "PSN", "--text1", "x"},
                QStringLiteral("--field2 goes with --text2"));
            row("when without a date", {"--when", "before", "--all"}, QStringLiteral("--when goes with --date"));
            row("an unknown match", {"--text", "x", "--match", "fuzzy"}, QStringLiteral("--match takes"));
            row("an unknown joiner", {"--text", "x", "--join", "xor"}, QStringLiteral("--join takes"));
            row("an unknown when", {"--date", "2026-03-05", "--when", "during"}, QStringLiteral("--when takes"));
            // The format is right but the day does not exist, and the message still cites the
            // format.
            row("a bad date", {"--date", "2026-02-30"}, QStringLiteral("YYYY-MM-DD"));
            row("an unknown field", {"--field", "Colour", "--text", "red"},
                QStringLiteral("There is no search field Colour"));
            // The plain --text plus --text1 to --text4 make five criteria, one more than allowed.
            row("five criteria", {"--text", "a", "--text1", "b", "--text2", "c", "--text3", "d", "--text4", "e"},
                QStringLiteral("at most four criteria"));
            // A bare word is refused rather than taken as search text.
            row("a word", {"FIND-X"}, QStringLiteral("takes its values as options"));
        }
    }

    // Every refusal is a usage error with exit code 2 and must print nothing on stdout.
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CliResult result = admin(arguments);
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(result.out.isEmpty());
    }
};

VANTREL_TEST(TestCliSearch)
#include "tst_cli_search.moc"
