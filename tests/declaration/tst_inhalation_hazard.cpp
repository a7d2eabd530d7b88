// The inhalation hazard wording of a road or ocean description: which
// special provisions ask for it, with which zone, the word "Poison" left out
// where the name holds it, and, on the shipped table, the entries that carry
// it (chlorine among them).

#include "core/declaration/inhalation_hazard.h"
#include "reference_fixture.h"
#include "test_registry.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace vantrel;
using namespace vantrel::declaration;

class TestInhalationHazard : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShippedReference> m_shipped;

private Q_SLOTS:
    // The shipped reference is built once, before any test function runs, and every later slot
    // reaches it through m_shipped->db().
    void initTestCase() { m_shipped = std::make_unique<test::ShippedReference>(); }

    void wording_data()
    {
        QTest::addColumn<QStringList>("provisions");
        QTest::addColumn<QString>("name");
        // When InhalationHazardOf gives no value, wording() compares an empty QString, so an empty
        // expected text means no wording at all.
        QTest::addColumn<QString>("expected");   // empty: no wording
        QTest::addColumn<bool>("zoneFromShipper");
        // Provisions 1 to 4 select Zones A to D in turn. Other codes in the list, such as B9 or
        // T22, do not change the wording.
        QTest::newRow("zone A") << QStringList{"1", "B9", "T22"} << "Acrolein, stabilized"
                                << "Poison-Inhalation Hazard Zone A" << false;
        QTest::newRow("zone B") << QStringList{"2", "B9", "B14", "N86", "T50", "TP19"} << "Chlorine"
                                << "Poison-Inhalation Hazard Zone B" << false;
        QTest::newRow("zone C") << QStringList{"3", "B14"} << "Nitrosyl chloride" << "Poison-Inhalation Hazard Zone C" << false;
        QTest::newRow("zone D") << QStringList{"4"} << "Carbon monoxide, compressed"
                                << "Poison-Inhalation Hazard Zone D" << false;
        // Provision 6 gives the wording with no zone and sets zoneFromShipper, so the shipper has
        // to supply the zone.
        QTest::newRow("no zone in the table") << QStringList{"6"} << "Oil gas, compressed" << "Poison-Inhalation Hazard" << true;
        // Codes are trimmed before they are matched, so " 2 " counts as provision 2.
        QTest::newRow("codes with blanks") << QStringList{" 2 "} << "Chlorine" << "Poison-Inhalation Hazard Zone B" << false;
        // A name that holds "toxic" or "poison" drops the "Poison-" prefix, and the zone is still
        // added.
        QTest::newRow("the name says toxic") << QStringList{"1"}
                                             << "Toxic by inhalation liquid, n.o.s. with an LC50 lower than or equal to "
                                                "200 ml/m\u00b3 and saturated vapor concentration greater than or "
                                                "equal to 500 LC50"
                                             << "Inhalation Hazard Zone A" << false;
        QTest::newRow("the name says poison") << QStringList{"2"} << "Poisonous gas mixture" << "Inhalation Hazard Zone B" << false;
        // "toxic" inside a longer word such as "Nontoxicated" does not count, so "Poison-" stays.
        QTest::newRow("toxic inside another word") << QStringList{"2"} << "Nontoxicated gas"
                                                   << "Poison-Inhalation Hazard Zone B" << false;
        // If the name already holds the whole wording, no wording is given. The match ignores
        // case, as the next row shows.
        QTest::newRow("the name holds it whole") << QStringList{"1"}
                                                 << "Compressed gas, toxic, n.o.s. Inhalation Hazard Zone A" << "" << false;
        QTest::newRow("in another case") << QStringList{"3"} << "Adsorbed gas, toxic, n.o.s. Inhalation hazard zone C"
                                         << "" << false;
        // A name that holds a different zone does not suppress the wording. The wording loses
        // "Poison-" only because the name says "toxic".
        QTest::newRow("the name holds another zone") << QStringList{"2"}
                                                     << "Compressed gas, toxic, n.o.s. Inhalation Hazard Zone A"
                                                     << "Inhalation Hazard Zone B" << false;
        // Two zone provisions on one entry leave the zone to the shipper, the same as provision 6.
        QTest::newRow("two zones: the shipper's") << QStringList{"1", "2", "B9"} << "Bromine solutions"
                                                  << "Poison-Inhalation Hazard" << true;
        // Provision 13 gives "Inhalation Hazard" with neither the "Poison-" prefix nor a zone.
        QTest::newRow("anhydrous ammonia") << QStringList{"13", "T50"} << "Ammonia, anhydrous" << "Inhalation Hazard" << false;
        QTest::newRow("a name to choose, no wording") << QStringList{"5", "A3"} << "Sulfur chlorides" << "" << false;
        QTest::newRow("provision 10 is no zone") << QStringList{"10", "11", "21"} << "Acetone" << "" << false;
        QTest::newRow("none") << QStringList{} << "Acetone" << "" << false;
    }
    void wording()
    {
        QFETCH(QStringList, provisions);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(bool, zoneFromShipper);
        const std::optional<InhalationHazard> hazard = InhalationHazardOf(provisions, name);
        QCOMPARE(hazard ? hazard->text() : QString(), expected);
        // The && makes a missing hazard count as zoneFromShipper false, so rows that expect no
        // wording must also carry false.
        QCOMPARE(hazard && hazard->zoneFromShipper, zoneFromShipper);
    }

    // Chlorine is poisonous by inhalation in Hazard Zone B; its provisions
    // come from the 49 CFR table whatever the packing group column holds.
    void chlorineOnTheShippedTable()
    {
        // The entry is looked up by its UN number. Its ID must be above zero before the remaining
        // checks mean anything.
        const int chlorine =
            m_shipped->db().scalar(QStringLiteral("SELECT ID FROM DGRegs WHERE IDNumber = 'UN1017'")).toInt();
        QVERIFY(chlorine > 0);
        // The CFR provisions are fetched with an empty packing group and must still include "2",
        // the Zone B code.
        QVERIFY(CfrSpecialProvisionsOf(m_shipped->db(), chlorine, QString()).contains(QStringLiteral("2")));
        // A packing group of blanks is treated as no packing group. The result is compared field
        // by field: text, zone, and the zoneFromShipper flag.
        const std::optional<InhalationHazard> hazard =
            InhalationHazardOfEntry(m_shipped->db(), chlorine, QStringLiteral("  "), QStringLiteral("Chlorine"));
        QVERIFY(hazard);
        QCOMPARE(*hazard, (InhalationHazard{QStringLiteral("Poison-Inhalation Hazard"), QStringLiteral("Zone B"), false}));
        // For the same entry, packing group "II" gives no hazard. 88: ID 0 also gives no hazard.
        QVERIFY(!InhalationHazardOfEntry(m_shipped->db(), chlorine, QStringLiteral("II"), QStringLiteral("Chlorine")));
        QVERIFY(!InhalationHazardOfEntry(m_shipped->db(), 0, QString(), QStringLiteral("Chlorine")));
    }

    // Every entry of provision 1 to 4 or 6 prints a zone's wording unless its
    // name holds it; 13 prints "Inhalation Hazard"; 5 alone none.
    void everyEntryOfTheShippedTable()
    {
        // Each entry appears once for every matching provision code it holds. The packing group is
        // trimmed, and NULL becomes '' so that QString reads it as empty.
        QSqlQuery query = m_shipped->db().exec(
            QStringLiteral("SELECT D.ID, D.PSN, TRIM(COALESCE(S.PackingGroup, '')), S.SpecialProvision FROM DGRegs D "
                           "INNER JOIN CFR_SpecialProvisions S ON S.DGRegID = D.ID "
                           "WHERE S.SpecialProvision IN ('1', '2', '3', '4', '5', '6', '13')"));
        int worded = 0;
        int rows = 0;
        while (query.next()) {
            ++rows;
            const QString name = query.value(1).toString();
            // Codes are trimmed here because the table may hold blanks around them, as the "codes
            // with blanks" row allows.
            const QString code = query.value(3).toString().trimmed();
            const std::optional<InhalationHazard> hazard =
                InhalationHazardOfEntry(m_shipped->db(), query.value(0).toInt(), query.value(2).toString(), name);
            if (code == QLatin1String("5")) {
                QVERIFY2(!hazard, qPrintable(name));
                continue;
            }
            // A coded entry may print nothing only when its name already holds "Inhalation
            // Hazard", in any case.
            if (!hazard) {
                QVERIFY2(name.contains(QLatin1String("Inhalation Hazard"), Qt::CaseInsensitive), qPrintable(name));
                continue;
            }
            ++worded;
            if (code == QLatin1String("13"))
                QCOMPARE(hazard->text(), QStringLiteral("Inhalation Hazard"));
            else if (hazard->zoneFromShipper)
                QVERIFY2(hazard->zone.isEmpty(), qPrintable(name));
            else
                QVERIFY2(hazard->zone == QStringLiteral("Zone ") + QChar(u'A' + code.toInt() - 1), qPrintable(name));
        }
        // The lower bounds stop the loop from passing when the query finds almost no rows.
        QVERIFY2(rows > 250, qPrintable(QString::number(rows)));
        QVERIFY2(worded > 150, qPrintable(QString::number(worded)));
    }
};

VANTREL_TEST(TestInhalationHazard)
#include "tst_inhalation_hazard.moc"
