// air labels: the label job of an air declaration as a script gets it. The
// groups are written into the customer database directly.

#include "cli_runner.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

class TestCliAirLabels : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Id of the one declaration built in initTestCase; every test slot reads its labels.
    QString m_id;

    CliResult admin(const QStringList& arguments)
    {
        return test::runCli(QStringList{"--data", m_dir.path(), "--user", "ADMIN"} + arguments, QStringLiteral("shipment"));
    }

    // Writes straight into the installation's customer database to set detail fields that the
    // commands used here do not set.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        test::execOnCustomer(m_dir.path(), sql, values);
    }

    // Updates one detail line chosen by SortOrder. The id and sort order are bound after values,
    // so values needs one entry per ? in assignments: nine for texts alone, ten when one more ? is
    // added.
    void line(int sortOrder, const QString& assignments, const QVariantList& values)
    {
        exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET ") + assignments
                 + QStringLiteral(" WHERE ShipDecIATA_ID = ? AND SortOrder = ?"),
             values + QVariantList{m_id.toInt(), sortOrder});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
        // The ids that company add prints are passed to air new. The apostrophe in the consignee
        // name is checked back in both output forms.
        const CliResult shipper = admin({"company", "add", "--name", "Northern Chemicals", "--type", "shipper",
                                         "--address1", "12 Quai Street", "--city", "Montreal", "--country", "Canada"});
        QCOMPARE(shipper.code, 0);
        const CliResult consignee =
            admin({"company", "add", "--name", "O'Brien Labs", "--type", "consignee", "--city", "Dublin"});
        QCOMPARE(consignee.code, 0);
        const CliResult created =
            admin({"air", "new", "--shipper", shipper.out.trimmed(), "--consignee", consignee.out.trimmed()});
        QCOMPARE(created.code, 0);
        m_id = created.out.trimmed();
        // Three gasoline lines are added and then rewritten by SortOrder 1 to 3 below, so their
        // label text comes from the UPDATEs rather than from add-dg.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(admin({"air", "add-dg", "--dec", m_id, "--un", "1203", "--psn", "Gasoline"}).code, 0);

        // Line 1 in an overpack of three (marks 5 to 7), lines 2 and 3 in one all-packed-in-one of two.
        const QString texts = QStringLiteral("PSN = ?, TechnicalName = ?, DGClass = ?, UN_Number = ?, "
                                             "AuthorizationColumn = ?, NoOfInnersPerOuter = ?, QtyPerInner = ?, "
                                             "NoOfOuters = ?, UnitOfMeasure = ?");
        // The expected QTY: 2 L equals four inners of 0.5 L. The expected LabelCount of 6 equals
        // two outers times the overpack quantity of 3.
        line(1, texts + QStringLiteral(", Overpack = 1, OverpackQty = 3, OverpackNetQtyForLabel = ?, "
                                       "OverpackFirstNumber = 5, OverpackLastNumber = 7"),
             {"Gasoline", QVariant(), "3", "UN1203", "", 4, 0.5, 2, "L", "6 L"});
        line(2, texts + QStringLiteral(", AllPackedInOne = 1, NoOfAllPackedInOnes = 2"),
             {"Paint", "(xylene)", "3", "UN1263", "", 1, 1.0, QVariant(), "L"});
        // Dry ice has no inner count, and its expected label text ends without a QTY part.
        line(3, texts + QStringLiteral(", AllPackedInOne = 1, NoOfAllPackedInOnes = 2, UserDetail = ?"),
             {"Dry ice", QVariant(), "9", "UN1845", "", QVariant(), 2.5, QVariant(), "kg", "\r\npellets"});
        for (const char* mark : {"5", "6", "7"})
            exec(QStringLiteral("INSERT INTO OverpackNumbers (ShipDecIATA_ID, OverPack, OverpackNo) VALUES (?, 1, ?)"),
                 {m_id.toInt(), QString::fromLatin1(mark)});
    }

    void textForm()
    {
        const CliResult labels = admin({"air", "labels", "--dec", m_id});
        QCOMPARE(labels.code, 0);
        // The text form prints one row per line, so the test finds the item list by its header and
        // reads the rows after it.
        const QStringList out = labels.out.split(QLatin1Char('\n'));
        QCOMPARE(out.mid(0, 2), (QStringList{"Shipper:", "  Northern Chemicals"}));
        QVERIFY(out.contains(QStringLiteral("  12 Quai Street")));
        QVERIFY(out.contains(QStringLiteral("Consignee:")));
        QVERIFY(out.contains(QStringLiteral("  O'Brien Labs")));
        const qsizetype items = out.indexOf(QStringLiteral("Label items: 2"));
        QVERIFY2(items > 0, qPrintable(labels.out));
        // Each label item is a numbered text row followed by an indented row of its fields.
        QCOMPARE(out[items + 1], QStringLiteral("1: Gasoline#13#10UN1203     #13#10QTY: 2 L"));
        QVERIFY(out[items + 2].startsWith(QStringLiteral("   LabelCount=6 IsAllPackedInOne=no ")));
        // The two lines of the all-packed-in-one share one item, their texts joined with a pipe.
        // Its LabelCount of 2 equals NoOfAllPackedInOnes.
        QCOMPARE(out[items + 3],
                 QStringLiteral("2: Paint  (xylene)  #13#10UN1263     #13#10QTY: 1 L|Dry ice#13#10UN1845     #13#10"));
        QVERIFY(out[items + 4].startsWith(QStringLiteral("   LabelCount=2 IsAllPackedInOne=yes ")));
        // Overpack items appear only when asked for with --overpacks yes, as the next test does.
        QVERIFY(!labels.out.contains(QStringLiteral("Overpack label items")));
    }

    void jsonWithManualAndOverpackItems()
    {
        const CliResult labels = admin({"--json", "air", "labels", "--dec", m_id, "--manual", "yes", "--overpacks", "yes"});
        QCOMPARE(labels.code, 0);
        const QJsonObject job = QJsonDocument::fromJson(labels.out.toUtf8()).object();
        QVERIFY(job.value("Shipper").toString().startsWith(QStringLiteral("Northern Chemicals\r\n12 Quai Street")));
        QVERIFY(job.value("Consignee").toString().startsWith(QStringLiteral("O'Brien Labs")));

        const QJsonArray items = job.value("Items").toArray();
        // In this call the dry-ice line is a third item of its own instead of being joined after
        // the paint.
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[2].toObject().value("Text").toString(), QStringLiteral("Dry ice  pellets  #13#10UN1845     #13#10"));
        QCOMPARE(items[2].toObject().value("IsAllPackedInOne").toBool(), true);
        QCOMPARE(items[2].toObject().value("AllPackedInOne").toInt(), 1);
        QCOMPARE(items[2].toObject().value("NoOfAllPackedInOnes").toInt(), 2);
        // The dry-ice line is in no overpack, and its Overpack field reads 32767.
        QCOMPARE(items[2].toObject().value("Overpack").toInt(), 32767);
        QCOMPARE(items[0].toObject().value("OverpackNetQtyForLabel").toString(), QStringLiteral("6 L"));
        QCOMPARE(items[0].toObject().value("LabelCount").toInt(), 6);

        const QJsonArray overpacks = job.value("OverpackItems").toArray();
        // Three overpacks, each giving a header item and an item for the line inside it: six in
        // all, alternating as listed below.
        QCOMPARE(overpacks.size(), 6);
        QStringList texts;
        for (const QJsonValue& item : overpacks)
            texts << item.toObject().value("Text").toString();
        QCOMPARE(texts, (QStringList{"OVERPACK 5#13#10QTY. 6 L", "Gasoline#13#10UN1203#13#10", "OVERPACK 6#13#10QTY. 6 L",
                                     "Gasoline#13#10UN1203#13#10", "OVERPACK 7#13#10QTY. 6 L",
                                     "Gasoline#13#10UN1203#13#10"}));
        QCOMPARE(overpacks[4].toObject().value("IsOverpackHeader").toBool(), true);
        // Item 4 is the third header, so its OverpackSeq is 3. The line items carry the overpack's
        // first and last marks.
        QCOMPARE(overpacks[4].toObject().value("OverpackSeq").toInt(), 3);
        QCOMPARE(overpacks[5].toObject().value("IsOverpackHeader").toBool(), false);
        QCOMPARE(overpacks[5].toObject().value("OverpackFirstNumber").toInt(), 5);
        QCOMPARE(overpacks[5].toObject().value("OverpackLastNumber").toInt(), 7);
    }

    void badUse()
    {
        // Bad or missing options give code 2; a declaration that does not exist gives code 1, and
        // the error repeats its id.
        CliResult refused = admin({"air", "labels", "--dec", m_id, "--manual", "maybe"});
        QCOMPARE(refused.code, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("--manual takes yes or no.")), qPrintable(refused.err));
        refused = admin({"air", "labels"});
        QCOMPARE(refused.code, 2);
        refused = admin({"air", "labels", "--dec", "999"});
        QCOMPARE(refused.code, 1);
        QVERIFY(refused.err.contains(QStringLiteral("999")));
        // The help text is printed without a user and must list the labels command.
        QVERIFY(test::runCli({"--data", m_dir.path(), "--help"}).out.contains(QStringLiteral("air labels")));
    }
};

VANTREL_TEST(TestCliAirLabels)
#include "tst_cli_air_labels.moc"
