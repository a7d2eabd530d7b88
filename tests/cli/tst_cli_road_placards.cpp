// vantrel-cli road placards on bills of lading built from the shipped 49 CFR
// hazardous materials table: the placards proposed from the lines' classes,
// weights and the entries' special provisions.

#include "cli_runner.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

// These tests have a temporary installation of their own, separate from the road check tests, and
// need no companies.
class TestCliRoadPlacards : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Same call wrapper as in the road check tests: data directory, ADMIN user and the "shipment"
    // literal.
    CliResult admin(const QStringList& arguments)
    {
        return test::runCli(QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"), QStringLiteral("ADMIN")}
                                + arguments,
                            QStringLiteral("shipment"));
    }

    // A bill of lading with one line per (UN number, packing group, gross weight[, shipping name]).
    QString billOfLading(const QList<QStringList>& lines)
    {
        // Only a bill number is given; placards need no shipper, consignee or emergency contact.
        const QString id = admin({"road", "new", "--bill-of-lading", "BOL-PL"}).out.trimmed();
        // The line number is counted locally from 1, so it matches add-dg only while lines are
        // numbered in the order they are added; failures are logged, not failed.
        int lineNo = 0;
        for (const QStringList& line : lines) {
            QStringList add{"road", "add-dg", "--dec", id, "--un", line[0]};
            // An empty packing group leaves --pg off.
            if (!line[1].isEmpty())
                add << "--pg" << line[1];
            if (line.size() > 3)
                add << "--psn" << line[3];
            const CliResult added = admin(add);
            if (added.code != 0)
                qWarning() << added.err;
            ++lineNo;
            // Only the gross weight is set; the lines get no units.
            const CliResult set = admin({"road", "set-line", "--dec", id, "--line", QString::number(lineNo), "--weight", line[2]});
            if (set.code != 0)
                qWarning() << set.err;
        }
        return id;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
    }

    // Each row's expected text must be the beginning of the output, including the line that offers
    // DANGEROUS where it is allowed.
    void placards_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");   // UN number, packing group, gross weight
        QTest::addColumn<QString>("expected");           // the text output
        // Both lines reach their thresholds, so two placards are proposed, and DANGEROUS may stand
        // in for both.
        QTest::newRow("flammable and corrosive")
            << QList<QStringList>{{"1090", "", "1200 lb"}, {"1789", "II", "300 lb"}}
            << QStringLiteral("Placards: FLAMMABLE (172.504(c) Table 2), CORROSIVE (172.504(c) Table 2)\n"
                              "Or with DANGEROUS: DANGEROUS (172.504(b))\n");
        // 20 lb of the same entry needs no placard at all.
        QTest::newRow("20 lb of acetone") << QList<QStringList>{{"1090", "", "20 lb"}}
                                          << QStringLiteral("Placards: none required\n");
        // 2 lb still gets a placard, so no weight threshold applies to this entry.
        QTest::newRow("chlorine in any amount") << QList<QStringList>{{"1017", "", "2 lb"}}
                                                << QStringLiteral("Placards: POISON GAS (172.504(e) Table 1)\n");
        // Poisonous by inhalation only by its special provision in the reference data.
        QTest::newRow("acetone cyanohydrin") << QList<QStringList>{{"1541", "", "5 kg"}}
                                             << QStringLiteral("Placards: POISON INHALATION HAZARD (172.504(e) Table 1)\n");
        // Same two entries as the first row with other weights: here the DANGEROUS alternative
        // keeps FLAMMABLE, so that alternative depends on each line's weight and not only on which
        // placards are proposed.
        QTest::newRow("kilograms and a kept category")
            << QList<QStringList>{{"1090", "", "1000 kg"}, {"1789", "II", "50 kg"}}
            << QStringLiteral("Placards: FLAMMABLE (172.504(c) Table 2), CORROSIVE (172.504(c) Table 2)\n"
                              "Or with DANGEROUS: FLAMMABLE (172.504(c) Table 2), DANGEROUS (172.504(b))\n");
    }

    // Nothing after the expected text may contain "Placards", so no further placard line can
    // follow.
    void placards()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(QString, expected);
        const QString id = billOfLading(lines);
        const CliResult result = admin({"road", "placards", "--dec", id});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        QVERIFY2(result.out.startsWith(expected), qPrintable(result.out));
        QVERIFY2(!result.out.mid(expected.size()).contains(QStringLiteral("Placards")), qPrintable(result.out));
    }

    void jsonAndUnreadableWeight()
    {
        const QString id = billOfLading({{"1090", "", "1200 lb"}, {"1789", "II", "three drums"}});
        const CliResult result = admin({"--json", "road", "placards", "--dec", id});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        const QJsonObject proposal = QJsonDocument::fromJson(result.out.toUtf8()).object();
        // In JSON the placards are bare names, and the paragraph for each is in a separate map.
        QCOMPARE(proposal.value("placards").toArray(), (QJsonArray{"FLAMMABLE", "CORROSIVE"}));
        QCOMPARE(proposal.value("dangerousAllowed").toBool(), true);
        QCOMPARE(proposal.value("unreadable").toArray().size(), 1);
        QCOMPARE(proposal.value("paragraphs").toObject(),
                 (QJsonObject{{"FLAMMABLE", "172.504(c) Table 2"}, {"CORROSIVE", "172.504(c) Table 2"},
                              {"DANGEROUS", "172.504(b)"}}));
        QVERIFY(qAbs(proposal.value("table2Kg").toDouble() - 544.31) < 0.01);
        QVERIFY2(result.err.contains(QStringLiteral("warning: the gross weight of line 2 (UN1789)")), qPrintable(result.err));
    }

    // 177.848(i): 1.5D with 1.2D in one freight container travel as 1.1D;
    // the lines cannot say so, --freight-container answers.
    void explosivesInOneFreightContainer()
    {
        const QString id = billOfLading({{"0332", "", "1500 lb", "Explosive, blasting, type E"}, {"0283", "", "500 lb"}});
        const CliResult asked = admin({"road", "placards", "--dec", id});
        QVERIFY2(asked.code == 0, qPrintable(asked.err));
        // Without an answer the proposal keeps 1.2 and asks the question in the text output.
        QVERIFY2(asked.out.startsWith(QStringLiteral("Placards: EXPLOSIVES 1.2 (172.504(e) Table 1, 172.504(f)(1))\n")), qPrintable(asked.out));
        QVERIFY2(asked.out.contains(QStringLiteral("Question: Are line 1 (UN0332, 1.5D) and line 2 (UN0283, 1.2D) in one "
                                                   "freight container?")),
                 qPrintable(asked.out));
        // Answering yes turns the placard into 1.1, cites the paragraph that allows it, and leaves
        // no question.
        const CliResult one = admin({"--json", "road", "placards", "--dec", id, "--freight-container", "yes"});
        QVERIFY2(one.code == 0, qPrintable(one.err));
        const QJsonObject proposal = QJsonDocument::fromJson(one.out.toUtf8()).object();
        QCOMPARE(proposal.value("placards").toArray(), (QJsonArray{"EXPLOSIVES 1.1"}));
        QCOMPARE(proposal.value("questions").toArray().size(), 0);
        QCOMPARE(proposal.value("paragraphs").toObject().value("EXPLOSIVES 1.1").toString(),
                 QStringLiteral("177.848(i), 172.504(f)(1)"));
        // Answering no keeps 1.2.
        const CliResult loose = admin({"--json", "road", "placards", "--dec", id, "--freight-container", "no"});
        QCOMPARE(QJsonDocument::fromJson(loose.out.toUtf8()).object().value("placards").toArray(),
                 (QJsonArray{"EXPLOSIVES 1.2"}));
        // Only yes and no are accepted; any other value is a usage error with exit code 2.
        QCOMPARE(admin({"road", "placards", "--dec", id, "--freight-container", "perhaps"}).code, 2);
    }

    void refusals()
    {
        const QString id = billOfLading({{"1090", "", "20 lb"}});
        // --weight is not an option of "road placards", so it is refused with exit code 2 and
        // named in the message.
        const CliResult misspelt = admin({"road", "placards", "--dec", id, "--weight", "2"});
        QCOMPARE(misspelt.code, 2);
        QVERIFY2(misspelt.err.contains(QStringLiteral("--weight")), qPrintable(misspelt.err));
        // An unknown declaration gives exit code 1, not 2.
        QCOMPARE(admin({"road", "placards", "--dec", "999999"}).code, 1);
    }
};

VANTREL_TEST(TestCliRoadPlacards)
#include "tst_cli_road_placards.moc"
