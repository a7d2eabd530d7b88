// The road commands of vantrel-cli against a temporary installation with the
// shipped reference data (the 49 CFR hazardous materials table): a bill of
// lading built, checked, printed and read back from its PDF.

#include "cli_runner.h"
#include "test_registry.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace vantrel;
using test::CliResult;

// All tests share one installation in m_dir, set up once with a shipper and a consignee. Each test
// except the concurrent one starts its own bill of lading through billOfLading, so no test sees
// another's lines.
class TestCliRoad : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ids printed by company add in initTestCase, reused by every road new.
    QString m_shipper;
    QString m_consignee;

    // Runs the program against m_dir as user ADMIN. The last argument to runCli is "shipment", the
    // same value the concurrent test puts in VANTREL_PASSWORD for the processes it starts itself.
    CliResult admin(const QStringList& arguments)
    {
        return test::runCli(QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"), QStringLiteral("ADMIN")}
                                + arguments,
                            QStringLiteral("shipment"));
    }

    // Parses the --json output of road show. A failed or non-JSON run gives an empty object, so
    // callers see missing values rather than an error here.
    QJsonObject show(const QString& id)
    {
        return QJsonDocument::fromJson(admin({"--json", "road", "show", "--dec", id}).out.toUtf8()).object();
    }

    // Makes a fresh bill of lading, placarded, with ER info "guide", and returns the id it prints.
    // On failure the error is only logged, and the caller's own checks on the id fail instead.
    QString billOfLading()
    {
        const CliResult created = admin({"road", "new", "--shipper", m_shipper, "--consignee", m_consignee, "--bill-of-lading",
                                         "BOL-7781", "--carrier", "Prairie Freight", "--emergency-contact",
                                         "CHEMTREC 1-800-424-9300", "--placarded", "yes", "--er-info", "guide"});
        if (created.code != 0)
            qWarning() << created.err;
        return created.out.trimmed();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
        m_shipper = admin({"company", "add", "--name", "Northern Resins", "--type", "shipper", "--address1", "1450 Industrial Parkway",
                           "--city", "Chicago", "--country", "USA"})
                        .out.trimmed();
        m_consignee = admin({"company", "add", "--name", "Coastal Coatings", "--type", "consignee", "--city", "Houston",
                             "--country", "USA"})
                          .out.trimmed();
        QVERIFY(!m_shipper.isEmpty() && !m_consignee.isEmpty());
    }

    // Walks one bill of lading through its whole life: lines added and set, refused inputs, the
    // JSON read back, totals, labels, signing, printing, and a clone made and deleted again.
    void billOfLadingWithItsLines()
    {
        const QString id = billOfLading();
        QVERIFY(id.toInt() > 0);
        CliResult added = admin({"road", "add-dg", "--dec", id, "--un", "1090"});
        QVERIFY2(added.code == 0, qPrintable(added.err));
        QCOMPARE(added.out, QStringLiteral("1\n"));
        // An n.o.s. entry in three packing groups: the group and the technical name are asked for.
        QCOMPARE(admin({"road", "add-dg", "--dec", id, "--un", "2924"}).code, 2);
        // A misspelt option is a usage error, never a command run without it.
        const CliResult misspelt = admin({"road", "delete", "--dec", id, "--confirm", "yes", "--dry-run", "yes"});
        QCOMPARE(misspelt.code, 2);
        QVERIFY2(misspelt.err.contains(QStringLiteral("--dry-run")), qPrintable(misspelt.err));
        // The run with the misspelt option must leave the bill in place, so road show still
        // succeeds afterwards.
        QCOMPARE(admin({"road", "show", "--dec", id}).code, 0);
        // The packing group alone is still not enough: without --technical-name the n.o.s. entry
        // is again a usage error.
        QCOMPARE(admin({"road", "add-dg", "--dec", id, "--un", "2924", "--pg", "II"}).code, 2);
        added = admin({"road", "add-dg", "--dec", id, "--un", "2924", "--pg", "II", "--technical-name", "ethanol, sodium hydroxide"});
        QVERIFY2(added.code == 0, qPrintable(added.err));
        QCOMPARE(admin({"road", "add-line", "--dec", id, "--description", "Empty pallets"}).out, QStringLiteral("3\n"));
        QCOMPARE(admin({"road", "set-line", "--dec", id, "--line", "1", "--units", "4 drums", "--total-qty", "800 L", "--weight",
                        "720 kg", "--ltd-qty", "yes"})
                     .code,
                 0);
        QCOMPARE(admin({"road", "set-line", "--dec", id, "--line", "2", "--units", "2-3 cartons", "--weight", "40 kg", "--rq", "yes"})
                     .code,
                 0);
        QCOMPARE(admin({"road", "set-line", "--dec", id, "--line", "3", "--units", "2 pallets", "--weight", "30 kg"}).code, 0);
        // A free line is no hazardous substance; a flash point is no sentence.
        QCOMPARE(admin({"road", "set-line", "--dec", id, "--line", "3", "--rq", "yes"}).code, 1);
        QCOMPARE(admin({"road", "set-line", "--dec", id, "--line", "1", "--flash-point", "minus eighteen"}).code, 1);

        // Placarded yes and ER info "guide" are stored as 1 and 1.
        const QJsonObject document = show(id);
        QCOMPARE(document.value("BillOfLadingNo").toString(), QStringLiteral("BOL-7781"));
        QCOMPARE(document.value("Placarded").toInt(), 1);
        QCOMPARE(document.value("ERInfoType").toInt(), 1);
        const QJsonArray lines = document.value("Lines").toArray();
        QCOMPARE(lines.size(), 3);
        // The stored PSN puts two spaces between the name, class and group. The PDF check below
        // compares after simplified(), which collapses them.
        QCOMPARE(lines[0].toObject().value("PSN").toString(), QStringLiteral("UN1090 Acetone  Class 3  PG II Ltd. Qty."));
        QCOMPARE(lines[0].toObject().value("IsDG").toString(), QStringLiteral("X"));
        QCOMPARE(lines[1].toObject().value("PSN").toString(),
                 QStringLiteral("RQ UN2924 Flammable liquids, corrosive, n.o.s. (ethanol, sodium hydroxide)  Class 3 (8)  PG II"));
        // The free line carries no dangerous-goods mark, so IsDG is empty.
        QCOMPARE(lines[2].toObject().value("IsDG").toString(), QString());

        // 4 drums + 2 pallets + the cartons line = 8 only if "2-3 cartons" counts as 2; the weight
        // is 720 + 40 + 30 = 790 kg.
        QCOMPARE(admin({"road", "totals", "--dec", id}).out,
                 QStringLiteral("Total Package Count = 8\nTotal Gross Weight = 790 kg\n"));

        // Only the two dangerous-goods lines get a label item. In the label text the UN number
        // follows the #13#10 marks, after the name, rather than leading as in the PSN.
        const QJsonObject labels = QJsonDocument::fromJson(admin({"--json", "road", "labels", "--dec", id}).out.toUtf8()).object();
        QCOMPARE(labels.value("Items").toArray().size(), 2);
        QCOMPARE(labels.value("Items").toArray()[0].toObject().value("Text").toString(),
                 QStringLiteral("Acetone  Class 3  PG II Ltd. Qty.#13#10UN1090"));
        QCOMPARE(admin({"road", "sign", "--dec", id}).code, 0);
        QTemporaryDir out;
        // --total-packages 9 replaces the computed 8 on the print, while the weight printed stays
        // the computed 790 kg.
        const CliResult printed = admin({"road", "print", "--dec", id, "--pdf", out.filePath("BOL"), "--total-packages", "9"});
        QVERIFY2(printed.code == 0, qPrintable(printed.err));
        // print lists each PDF it wrote, one path per line of output.
        const QStringList files = printed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(files.size(), 3);   // the bill of lading and the forms of guides 127 and 132
        const QString text = test::pdfText(files.first());
        for (const char* words : {"BILL OF LADING - HAZARDOUS MATERIALS", "BOL-7781", "Northern Resins", "Coastal Coatings",
                                  "UN1090 Acetone Class 3 PG II Ltd. Qty.", "Total Package Count = 9",
                                  "Total Gross Weight = 790 kg", "CHEMTREC 1-800-424-9300", "Prairie Freight",
                                  "This is to certify that the above-named materials are properly classified"})
            QVERIFY2(text.simplified().contains(QString::fromUtf8(words)), words);
        // The second file listed is the guide 127 form.
        QVERIFY(test::pdfText(files.at(1)).contains(QStringLiteral("ERG Guide 127")));

        // A clone gets a higher id, "CLONED BY ADMIN" in place of the bill of lading number and no
        // carrier, but keeps all three lines. Once it is deleted, show fails with status 1.
        const QString copy = admin({"road", "clone", "--dec", id}).out.trimmed();
        QVERIFY(copy.toInt() > id.toInt());
        const QJsonObject cloned = show(copy);
        QCOMPARE(cloned.value("BillOfLadingNo").toString(), QStringLiteral("CLONED BY ADMIN"));
        QVERIFY(cloned.value("Carrier").isNull() || cloned.value("Carrier").toString().isEmpty());
        QCOMPARE(cloned.value("Lines").toArray().size(), 3);
        QCOMPARE(admin({"road", "delete", "--dec", copy, "--confirm", "yes"}).code, 0);
        QCOMPARE(admin({"road", "show", "--dec", copy}).code, 1);
    }

    // Numbers that cannot exist are refused, whether typed into a line or
    // over the totals of the print, and nothing is stored or printed.
    void impossibleValuesAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");   // after "road"; {dec} a bill of lading with acetone, weighed
        QTest::addColumn<QString>("message");
        QTest::newRow("flash point nan") << QStringList{"add-dg", "--dec", "{dec}", "--un", "1090", "--flash-point", "nan"}
                                         << "The flash point \"nan\" is not a finite number.";
        QTest::newRow("flash point -5000") << QStringList{"add-dg", "--dec", "{dec}", "--un", "1090", "--flash-point", "-5000"}
                                           << "The flash point \"-5000\" is below absolute zero";
        QTest::newRow("flash point of a line 1e308") << QStringList{"set-line", "--dec", "{dec}", "--line", "1", "--flash-point", "1e308"}
                                                     << "The flash point \"1e308\" is above 1000";
        QTest::newRow("weight below zero") << QStringList{"set-line", "--dec", "{dec}", "--line", "1", "--weight", "-5 kg"}
                                           << "The weight \"-5 kg\" must be above zero.";
        QTest::newRow("total quantity NaN") << QStringList{"set-line", "--dec", "{dec}", "--line", "1", "--total-qty", "NaN L"}
                                            << "The total quantity \"NaN L\" is not a finite number.";
        // Five bad counts: -5, abc, inf, nan and 2.5. Only the opening of the message, up to the
        // quoted value, is checked, since each is refused for a different reason.
        for (const char* count : {"-5", "abc", "inf", "nan", "2.5"})
            QTest::newRow(qPrintable(QStringLiteral("total packages %1").arg(QLatin1String(count))))
                << QStringList{"print", "--dec", "{dec}", "--pdf", "{pdf}", "--force", "yes", "--total-packages", count}
                << "The total package count \"" + QString::fromLatin1(count) + "\"";
        QTest::newRow("total weight below zero")
            << QStringList{"print", "--dec", "{dec}", "--pdf", "{pdf}", "--force", "yes", "--total-weight", "-5 kg"}
            << "The total gross weight \"-5 kg\" must be above zero.";
        QTest::newRow("marine pollutant neither yes nor no")
            << QStringList{"set-line", "--dec", "{dec}", "--line", "1", "--marine-pollutant", "banana"}
            << "--marine-pollutant takes yes or no.";
    }
    void impossibleValuesAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString id = billOfLading();
        QCOMPARE(admin({"road", "add-dg", "--dec", id, "--un", "1090", "--flash-point", "-18"}).code, 0);
        QCOMPARE(admin({"road", "set-line", "--dec", id, "--line", "1", "--units", "4 drums", "--weight", "720 kg"}).code, 0);
        const QString before = admin({"--json", "road", "show", "--dec", id}).out;
        QTemporaryDir out;
        // The {dec} and {pdf} placeholders of the data rows become this row's bill id and a path
        // inside out.
        arguments.replaceInStrings(QStringLiteral("{dec}"), id);
        arguments.replaceInStrings(QStringLiteral("{pdf}"), out.filePath(QStringLiteral("BOL")));
        const CliResult result = admin(QStringList{"road"} + arguments);
        // The rows do not say whether a refusal comes as status 1 or 2, so both are accepted.
        QVERIFY2(result.code == 1 || result.code == 2, qPrintable(result.err));
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(admin({"--json", "road", "show", "--dec", id}).out, before);
        QVERIFY(QDir(out.path()).isEmpty());
    }

    // The shipper's marine pollutant answer on a road line; UN3082 always is one.
    void marinePollutantAnswers()
    {
        const QString id = billOfLading();
        QCOMPARE(admin({"road", "add-dg", "--dec", id, "--un", "1090", "--marine-pollutant", "yes"}).code, 0);
        QCOMPARE(admin({"road", "add-dg", "--dec", id, "--un", "1090"}).code, 0);
        QString entry;
        // Of the road table's UN3082 rows, the id of the last whose PSN starts with
        // "Environmentally hazardous" is kept. If none matches, entry stays empty and the add-dg
        // below fails.
        for (const QJsonValue& row :
             QJsonDocument::fromJson(admin({"--json", "dg", "search", "--mode", "road", "--un", "3082"}).out.toUtf8())
                 .object()
                 .value("results")
                 .toArray())
            if (row.toObject().value("PSN").toString().startsWith(QStringLiteral("Environmentally hazardous")))
                entry = QString::number(row.toObject().value("ID").toInt());
        const CliResult hazardous = admin({"road", "add-dg", "--dec", id, "--dg", entry, "--technical-name", "cyproconazole"});
        QVERIFY2(hazardous.code == 0, qPrintable(hazardous.err));
        QCOMPARE(admin({"road", "set-line", "--dec", id, "--line", "2", "--marine-pollutant", "no"}).code, 0);
        const CliResult refused = admin({"road", "set-line", "--dec", id, "--line", "3", "--marine-pollutant", "no"});
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("UN3082 is always a marine pollutant")), qPrintable(refused.err));
        QStringList answers;
        for (const QJsonValue& line : show(id).value("Lines").toArray())
            answers << QString::number(line.toObject().value("IsMarPol").toInt(-1));
        QCOMPARE(answers, (QStringList{"1", "0", "1"}));
    }

    // Lines written by another program, longer than their columns, whose
    // numbers add up past what a total holds: the totals and the print are
    // refused with the lines named, never printed as "inf", and the lines
    // keep their texts.
    void totalsTooLargeAreRefusedAndTheLinesKept()
    {
        const QString id = billOfLading();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(admin({"road", "add-line", "--dec", id}).code, 0);
        QCOMPARE(admin({"road", "delete-lines", "--dec", id, "--lines", "2", "--confirm", "yes"}).code, 0);
        // A run of 308 nines is about 1e308, which a double holds, but two of them add to about
        // 2e308, past the largest double (about 1.8e308), so their sum would be infinite.
        const QString units = QString(308, QLatin1Char('9')) + QStringLiteral(" drums");
        const QString weight = QString(308, QLatin1Char('9')) + QStringLiteral(" kg");
        {
            // A separate named connection writes straight into the customer database, bypassing
            // the program's own checks. It is scoped so that the database and query objects are
            // gone before removeDatabase is called.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("planted"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("VantrelCustomer.sqlite")));
            QVERIFY(db.open());
            QSqlQuery planted(db);
            // Every detail row of this bill is rewritten, and the count of 2 rows affected
            // confirms the deleted line is really gone.
            planted.prepare(QStringLiteral("UPDATE ShipDecCFR_Detail SET NoOfUnits = ?, Weight = ? WHERE ShipDecCFR_ID = ?"));
            planted.addBindValue(units);
            planted.addBindValue(weight);
            planted.addBindValue(id.toInt());
            QVERIFY2(planted.exec(), qPrintable(planted.lastError().text()));
            QCOMPARE(planted.numRowsAffected(), 2);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("planted"));

        const CliResult totals = admin({"road", "totals", "--dec", id});
        QCOMPARE(totals.code, 1);
        QVERIFY2(totals.err.startsWith(QStringLiteral("error: The package count cannot be totalled: \"No. of Units\" of lines 1, 3")),
                 qPrintable(totals.err));
        QVERIFY2(totals.out.isEmpty(), qPrintable(totals.out));
        QTemporaryDir out;
        // Even a forced print with a reason is refused, and no PDF is left in out.
        const CliResult printed = admin({"road", "print", "--dec", id, "--pdf", out.filePath("BOL"), "--force", "yes",
                                         "--reason", "Emergency number on the driver's sheet"});
        QCOMPARE(printed.code, 1);
        QVERIFY2(printed.err.contains(QStringLiteral("of lines 1, 3 hold numbers too large")), qPrintable(printed.err));
        QVERIFY(QDir(out.path()).isEmpty());

        // The refusals stored nothing back: both lines still hold their full 308-digit texts.
        const QJsonArray lines = show(id).value("Lines").toArray();
        QCOMPARE(lines.size(), 2);
        for (const QJsonValue& line : lines) {
            QCOMPARE(line.toObject().value("NoOfUnits").toString(), units);
            QCOMPARE(line.toObject().value("Weight").toString(), weight);
        }
    }

    // Several workstations start bills of lading at the same moment: each
    // process saves its own, under a number of its own.
    void billsOfLadingSavedAtOnceGetNumbersOfTheirOwn()
    {
        // All six children are started before any is waited on, so their saves can overlap. They
        // run the program directly with the password in VANTREL_PASSWORD, rather than through
        // admin().
        constexpr int kProcesses = 6;
        std::vector<std::unique_ptr<QProcess>> processes;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VANTREL_PASSWORD"), QStringLiteral("shipment"));
        for (int i = 0; i < kProcesses; ++i) {
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(environment);
            process->start(test::cliProgram(),
                           {QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"), QStringLiteral("ADMIN"),
                            QStringLiteral("road"), QStringLiteral("new"), QStringLiteral("--shipper"), m_shipper,
                            QStringLiteral("--bill-of-lading"), QStringLiteral("BOL-AT-ONCE-%1").arg(i)});
            processes.push_back(std::move(process));
        }
        QSet<QString> numbers;
        for (int i = 0; i < kProcesses; ++i) {
            QProcess& process = *processes[size_t(i)];
            // Each child gets up to 60 seconds; its output is read only after it has finished.
            QVERIFY(process.waitForFinished(60000));
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
            const QString id = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
            QVERIFY(id.toInt() > 0);
            numbers.insert(id);
            // Matching each id to its own BOL-AT-ONCE-i shows that no process's bill was saved
            // under another process's number.
            QCOMPARE(show(id).value("BillOfLadingNo").toString(), QStringLiteral("BOL-AT-ONCE-%1").arg(i));
        }
        QCOMPARE(numbers.size(), kProcesses);
    }

    // The name to print where the table text offers a choice: --psn, or the
    // choices named and nothing stored; set-line --psn composes the
    // description anew with its marks. Chlorine prints its inhalation hazard
    // wording and zone.
    void namesChosenFromTheTableText()
    {
        const QString id = billOfLading();
        // UN1203 without --psn is refused with the name the table text offers. The empty Lines
        // below show that nothing was stored.
        const CliResult none = admin({"road", "add-dg", "--dec", id, "--un", "1203"});
        QCOMPARE(none.code, 1);
        QVERIFY2(none.err.contains(QStringLiteral("offers: \"Gasoline\"; give the name to print with --psn TEXT")),
                 qPrintable(none.err));
        QCOMPARE(show(id).value("Lines").toArray().size(), 0);
        QCOMPARE(admin({"road", "add-dg", "--dec", id, "--un", "1203", "--psn", "Gasoline"}).code, 0);
        QCOMPARE(admin({"road", "add-dg", "--dec", id, "--un", "1219", "--psn", "Isopropanol"}).code, 0);
        QCOMPARE(admin({"road", "add-dg", "--dec", id, "--un", "1017"}).code, 0);
        QCOMPARE(admin({"road", "set-line", "--dec", id, "--line", "2", "--ltd-qty", "yes", "--psn", "Isopropyl alcohol"}).code,
                 0);
        // A refused set-line stores none of its options: the --weight 10 kg given alongside the
        // bad --psn is checked absent below.
        const CliResult other = admin({"road", "set-line", "--dec", id, "--line", "2", "--psn", "Ethanol", "--weight", "10 kg"});
        QCOMPARE(other.code, 1);
        QVERIFY2(other.err.contains(QStringLiteral("\"Ethanol\" is not in the table text")), qPrintable(other.err));
        // --psn and --description in one set-line are a usage error, status 2.
        QCOMPARE(admin({"road", "set-line", "--dec", id, "--line", "2", "--psn", "Isopropanol", "--description", "X"}).code, 2);

        const QJsonArray lines = show(id).value("Lines").toArray();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].toObject().value("PSN").toString(), QStringLiteral("UN1203 Gasoline  Class 3  PG II"));
        // The name chosen with set-line keeps the Ltd. Qty. mark set in the same command.
        QCOMPARE(lines[1].toObject().value("PSN").toString(), QStringLiteral("UN1219 Isopropyl alcohol  Class 3  PG II Ltd. Qty."));
        QVERIFY(lines[1].toObject().value("Weight").toString().isEmpty());   // nothing of the refused command
        QCOMPARE(lines[2].toObject().value("PSN").toString(),
                 QStringLiteral("UN1017 Chlorine  Class 2.3 (5.1, 8)  Poison-Inhalation Hazard Zone B"));
    }
};

VANTREL_TEST(TestCliRoad)
#include "tst_cli_road.moc"
