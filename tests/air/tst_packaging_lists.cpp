// What the packing tab reads from the reference data, on the small air data
// set: the packaging lists, the packing-group rows, subrisks and ID numbers,
// the packing instruction, special provisions, particular packing
// requirements and hazard labels with the plan of their tabs.

#include "core/air/packaging_lists.h"
#include "core/air/packing_details.h"
#include "air_reference_fixture.h"
#include "core/base/app_info.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

using namespace vantrel;
using namespace vantrel::test::airref;

namespace {

// Joins the identifiers of the rows with commas in list order, so an empty vector gives an empty
// string and the expected strings also check the order.
QString identifiers(const std::vector<air::PackagingRow>& rows)
{
    QStringList list;
    for (const air::PackagingRow& row : rows)
        list << row.identifier;
    return list.join(QLatin1Char(','));
}

} // namespace

class TestPackagingLists : public QObject {
    Q_OBJECT
private:
    // Created once in initTestCase and shared by every test of the class. Tests that change data
    // build their own installation so this one stays as filled.
    std::unique_ptr<test::TestInstallation> m_installation;
    // Valid only after initTestCase has created the installation.
    const data::Connection& reference() { return m_installation->module().MainDB(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        // Filled once; tests that use reference() only read it.
        fillAirReference(m_installation->module().MainDB());
    }

    // Each row gives a goods ID, a transport type number, a packing group, the all-packed-in-one
    // flag, the comma-joined identifiers expected for inners, outers and singles, and the two
    // offered flags.
    void lists_data()
    {
        QTest::addColumn<int>("dg");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("inAllPackedInOne");
        QTest::addColumn<QString>("inners");
        QTest::addColumn<QString>("outers");
        QTest::addColumn<QString>("singles");
        QTest::addColumn<bool>("outersOffered");
        QTest::addColumn<bool>("singlesOffered");
        // Type 1 yields no singles and does not offer them, while outers are still read and
        // offered.
        QTest::newRow("limited quantity offers no singles")
            << kFlammableLiquidID << 1 << "II" << false << "IP.1" << "4G" << "" << true << false;
        QTest::newRow("PAX") << kFlammableLiquidID << 2 << "II" << false << "IP.1,IP.2" << "4C1,4G" << "1A1" << true << true;
        QTest::newRow("CAO") << kFlammableLiquidID << 3 << "II" << false << "IP.1" << "4G" << "1A1" << true << true;
        // A group with surrounding blanks must give the same lists as the plain "II" row.
        QTest::newRow("group with blanks") << kFlammableLiquidID << 2 << " II " << false << "IP.1,IP.2" << "4C1,4G"
                                           << "1A1" << true << true;
        // Inside an all-packed-in-one, only inners are read, and neither outers nor singles are
        // offered.
        QTest::newRow("all packed in one reads only inners")
            << kFlammableLiquidID << 2 << "II" << true << "IP.1,IP.2" << "" << "" << false << false;
        // Empty lists with both flags true show that the offered flags do not follow from whether
        // a list has rows.
        QTest::newRow("another group") << kFlammableLiquidID << 2 << "III" << false << "" << "" << "" << true << true;
        QTest::newRow("free form: no packagings") << kEthanolSolutionID << 2 << "III" << false << "" << "" << ""
                                                  << true << true;
        QTest::newRow("outer only") << kWetBatteryID << 3 << "" << false << "" << "4H2" << "" << true << true;
    }
    void lists()
    {
        QFETCH(int, dg);
        QFETCH(int, type);
        QFETCH(QString, group);
        QFETCH(bool, inAllPackedInOne);
        QFETCH(QString, inners);
        QFETCH(QString, outers);
        QFETCH(QString, singles);
        QFETCH(bool, outersOffered);
        QFETCH(bool, singlesOffered);
        const air::PackagingLists lists = air::ReadPackagingLists(reference(), dg, type, group, inAllPackedInOne);
        QCOMPARE(identifiers(lists.inners), inners);
        QCOMPARE(identifiers(lists.outers), outers);
        QCOMPARE(identifiers(lists.singles), singles);
        QCOMPARE(lists.outersOffered, outersOffered);
        QCOMPARE(lists.singlesOffered, singlesOffered);
        // allEmpty must be true exactly when all three lists are empty. For example, the "another
        // group" row is all empty yet offers both lists.
        QCOMPARE(lists.allEmpty(), inners.isEmpty() && outers.isEmpty() && singles.isEmpty());
        QVERIFY(lists.errors.empty());
    }

    void rowsCarryWhatTheCompositionReads()
    {
        const air::PackagingLists pax = air::ReadPackagingLists(reference(), kFlammableLiquidID, 2, QStringLiteral("II"), false);
        // The text shows the inner's own maximum of 1.00 L, not the group's 5 per package, so each
        // packaging row carries its own figure.
        QCOMPARE(pax.inners.at(0).text, QStringLiteral("IP.1 - Glass   (1.00 L)"));
        QCOMPARE(pax.inners.at(0).maximum, std::optional<double>(1.0));
        QCOMPARE(pax.inners.at(0).unit, QStringLiteral("L"));
        QCOMPARE(pax.inners.at(1).text, QStringLiteral("IP.2 - Plastic   (5.00 L)"));
        // Index 1 is 4G because the outers come in the order 4C1, 4G.
        const air::PackagingRow& box = pax.outers.at(1);
        QCOMPARE(box.identifier, QStringLiteral("4G"));
        QCOMPARE(box.singular, QStringLiteral("Fibreboard box"));
        QCOMPARE(box.plural, QStringLiteral("Fibreboard boxes"));
        QCOMPARE(box.text, QStringLiteral("4G - Fibreboard box   (5.00 L)"));
        // "355" matches the instruction that ReadAirPackingGroups returns for the type 2 row of
        // this group.
        QCOMPARE(box.packingInstruction, QStringLiteral("355"));
        QCOMPARE(pax.singles.at(0).text, QStringLiteral("1A1 - Steel drum, non-removable head   (5.00 L)"));
        // The singular is shorter than the description in the text, so the two come from different
        // values.
        QCOMPARE(pax.singles.at(0).singular, QStringLiteral("Steel drum"));

        const air::PackagingLists cao = air::ReadPackagingLists(reference(), kFlammableLiquidID, 3, QStringLiteral("II"), false);
        // Type 3 reads other figures for the same packagings: 2.50 L for the inner and 60.00 L for
        // the box, the latter matching that group's maximum of 60.
        QCOMPARE(cao.inners.at(0).text, QStringLiteral("IP.1 - Glass   (2.50 L)"));
        QCOMPARE(cao.outers.at(0).text, QStringLiteral("4G - Fibreboard box   (60.00 L)"));

        const air::PackagingLists battery = air::ReadPackagingLists(reference(), kWetBatteryID, 3, {}, false);
        QCOMPARE(battery.outers.at(0).text, QStringLiteral("4H2 - Solid plastic box   (No Limit)"));
        // The stored maximum -1 is kept as -1 in the optional, and the text prints it as "(No
        // Limit)".
        QCOMPARE(battery.outers.at(0).maximum, std::optional<double>(-1.0));
        QCOMPARE(battery.outers.at(0).unit, QStringLiteral("kg G"));
    }

    void failedListIsReportedAndLeftEmpty()
    {
        // A private installation, because this test drops a table.
        test::TestInstallation installation;
        data::Connection& db = installation.module().MainDB();
        fillAirReference(db);
        // Dropping the inners table makes only the inners query fail.
        db.exec(QStringLiteral("DROP TABLE IATA_Inners"));
        const air::PackagingLists lists = air::ReadPackagingLists(db, kFlammableLiquidID, 2, QStringLiteral("II"), false);
        // The failed list stays empty while the outers are still read, and the failure is recorded
        // as exactly one error.
        QVERIFY(lists.inners.empty());
        QCOMPARE(identifiers(lists.outers), QStringLiteral("4C1,4G"));
        QCOMPARE(lists.errors.size(), size_t(1));
        const Message& message = lists.errors.front();
        // The error text starts with the query name and a newline, and names the missing table.
        QVERIFY(message.text.startsWith(QLatin1String("InnersQuery\n")));
        QVERIFY(message.text.contains(QLatin1String("IATA_Inners")));
        QCOMPARE(message.caption, kApplicationTitle + QStringLiteral(" Exception"));
        QCOMPARE(message.kind, MessageKind::Error);
    }

    void nullMaximumShowsNoFigure()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.module().MainDB();
        fillAirReference(db);
        // Clears the maximum of only the type 3 row of the wet battery, on this private
        // installation.
        db.exec(QStringLiteral("UPDATE IATA_PackingGroup SET MaxQtyPerPackage = NULL WHERE DGRegID = ? "
                               "AND TransportTypeID = 3"),
                {kWetBatteryID});
        const air::PackagingLists lists = air::ReadPackagingLists(db, kWetBatteryID, 3, {}, false);
        // A NULL maximum gives an empty optional, and the text drops the parenthesized figure
        // altogether, unlike -1, which prints "No Limit".
        QVERIFY(!lists.outers.at(0).maximum);
        QCOMPARE(lists.outers.at(0).text, QStringLiteral("4H2 - Solid plastic box"));
        const auto rows = air::ReadAirPackingGroups(db, kWetBatteryID, {});
        QCOMPARE(rows.size(), size_t(2));
        // Index 1 is the changed type 3 row. In airPackingGroupRows the same index carries that
        // row's -1.
        QVERIFY(rows[1].maxQtyPerPackage.isNull());
    }

    void airPackingGroupRows()
    {
        // One row per transport type of the group, with transport type IDs checked in ascending
        // order 1, 2, 3.
        const auto rows = air::ReadAirPackingGroups(reference(), kFlammableLiquidID, QStringLiteral("II"));
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].transportTypeID, 1);
        QCOMPARE(rows[0].packingInstruction, QStringLiteral("Y341"));
        QCOMPARE(rows[1].transportTypeID, 2);
        QCOMPARE(rows[1].packingInstruction, QStringLiteral("355"));
        QCOMPARE(rows[1].maxQtyPerPackage.toDouble(), 5.0);
        QCOMPARE(rows[2].maxQtyPerPackage.toDouble(), 60.0);
        QCOMPARE(rows[2].unitOfMeasure, QStringLiteral("L"));
        // Both a forbidden good and a group that the good lacks give no rows.
        QVERIFY(air::ReadAirPackingGroups(reference(), kForbiddenID, QStringLiteral("I")).empty());
        QVERIFY(air::ReadAirPackingGroups(reference(), kFlammableLiquidID, QStringLiteral("I")).empty());
        const auto battery = air::ReadAirPackingGroups(reference(), kWetBatteryID, {});
        QCOMPARE(battery.size(), size_t(2));
        QCOMPARE(battery[1].maxQtyPerPackage.toDouble(), -1.0);
        // The unit of measure is returned as stored, placeholder included.
        QCOMPARE(air::ReadAirPackingGroups(reference(), kPlaceholderUnitID, QStringLiteral("III")).at(0).unitOfMeasure,
                 QLatin1String(kPlaceholderUnit));
    }

    void subrisksAndIdNumbers()
    {
        // Repeated for groups I and II, given once each.
        QCOMPARE(air::ReadSubrisks(reference(), kToxicCorrosiveID), (QStringList{"6.1", "8"}));
        QCOMPARE(air::ReadSubrisks(reference(), kPeroxideID), (QStringList{"8"}));
        QVERIFY(air::ReadSubrisks(reference(), kFlammableLiquidID).isEmpty());
        // The ID number keeps its prefix, whether UN or NA.
        QCOMPARE(air::IdNumberOf(reference(), kFlammableLiquidID), QStringLiteral("UN1993"));
        QCOMPARE(air::IdNumberOf(reference(), kRoadOnlyID), QStringLiteral("NA1993"));
        QCOMPARE(air::IdNumberOf(reference(), kPlaceholderUnitID), QStringLiteral("UN3077"));
        // An unknown ID gives a null QString rather than an error.
        QCOMPARE(air::IdNumberOf(reference(), 999), QString());
    }

    // A UN, NA or ID prefix, in any case and with blanks after it, is stripped only when digits
    // follow. Otherwise the text comes back unchanged, apart from the trimming shown in the
    // "digits" row.
    void unNumberDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::newRow("UN") << "UN1203" << "1203";
        QTest::newRow("NA, lower case") << "na1993" << "1993";
        QTest::newRow("ID") << "ID8000" << "8000";
        QTest::newRow("blank after prefix") << "UN 1203" << "1203";
        QTest::newRow("digits") << " 1203 " << "1203";
        QTest::newRow("prefix alone") << "UN" << "UN";
        QTest::newRow("not digits after prefix") << "UNX1" << "UNX1";
        QTest::newRow("name") << "acid" << "acid";
    }
    void unNumberDigits()
    {
        QFETCH(QString, text);
        QFETCH(QString, digits);
        QCOMPARE(air::UnNumberDigits(text), digits);
    }
};

class TestPackingDetails : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::TestInstallation> m_installation;
    // Unlike the other class, this returns a non-const connection.
    data::Connection& reference() { return m_installation->module().MainDB(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        fillAirReference(m_installation->module().MainDB());
    }

    void packingInstructionOfTypeAndGroup()
    {
        // The instruction depends on both the transport type and the group: type 1 gives "Y341"
        // and type 2 gives "355".
        QCOMPARE(air::GetIATA_PI(reference(), kFlammableLiquidID, 1, QStringLiteral("II")), QStringLiteral("Y341"));
        QCOMPARE(air::GetIATA_PI(reference(), kFlammableLiquidID, 2, QStringLiteral("II")), QStringLiteral("355"));
        QCOMPARE(air::GetIATA_PI(reference(), kWetBatteryID, 3, {}), QStringLiteral("870"));
        // A transport type with no row for the good, or a forbidden good, gives an empty string.
        QCOMPARE(air::GetIATA_PI(reference(), kWetBatteryID, 1, {}), QString());
        QCOMPARE(air::GetIATA_PI(reference(), kForbiddenID, 2, QStringLiteral("I")), QString());
    }

    void packingInstructionText()
    {
        // The identifier is trimmed before lookup. An unknown or empty identifier gives an empty
        // string.
        QCOMPARE(air::PackingInstructionText(reference(), QStringLiteral(" 355 ")),
                 QStringLiteral("Packing Instruction 355: the text."));
        QCOMPARE(air::PackingInstructionText(reference(), QStringLiteral("999")), QString());
        QCOMPARE(air::PackingInstructionText(reference(), {}), QString());

        test::TestInstallation installation;
        data::Connection& db = installation.module().MainDB();
        fillAirReference(db);
        air::PackingInstructionPanel panel(db);
        QCOMPARE(panel.text(QStringLiteral("355")), QStringLiteral("Packing Instruction 355: the text."));
        // Changes the stored text behind the panel's back, on this private installation.
        db.exec(QStringLiteral("UPDATE IATA_PackingInstructions SET Instructions = 'Changed' WHERE Identifier = '355'"));
        // The same identifier is not read again; another one is.
        QCOMPARE(panel.text(QStringLiteral("355")), QStringLiteral("Packing Instruction 355: the text."));
        QCOMPARE(panel.text(QStringLiteral("366")), QStringLiteral("Packing Instruction 366: the text."));
        // After 366 has been read, reading 355 again picks up the change, so the panel does not
        // keep 355 once another identifier is read.
        QCOMPARE(panel.text(QStringLiteral("355")), QStringLiteral("Changed"));
    }

    void specialProvisions()
    {
        const air::SpecialProvisionList peroxide = air::ReadSpecialProvisions(reference(), kPeroxideID);
        QCOMPARE(peroxide.identifiers, (QStringList{"A20", "A81"}));
        // Each provision adds its identifier line, its text and a blank line, the last one
        // included.
        QCOMPARE(peroxide.text, QStringLiteral("A20\nProtect from direct sunlight.\n\n"
                                               "A81\nThe quantity limits do not apply to body parts.\n\n"));
        // Only the air provision, not the road text of the same code.
        const air::SpecialProvisionList liquid = air::ReadSpecialProvisions(reference(), kFlammableLiquidID);
        QCOMPARE(liquid.identifiers, (QStringList{"A3"}));
        QVERIFY(!liquid.text.contains(QLatin1String("Road")));
        QCOMPARE(air::ReadSpecialProvisions(reference(), kWetBatteryID).identifiers, (QStringList{"A51"}));
        // A good without provisions gives an empty list and empty text.
        const air::SpecialProvisionList none = air::ReadSpecialProvisions(reference(), kForbiddenID);
        QVERIFY(none.identifiers.isEmpty());
        QVERIFY(none.text.isEmpty());
    }

    // Rows give a UN number, an instruction, the chosen inner, outer and single, and the expected
    // text. The requirements r1 to r4 are numbered lines joined with newlines.
    void particularPackingRequirements_data()
    {
        QTest::addColumn<QString>("un");
        QTest::addColumn<QString>("pi");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<QString>("outer");
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("text");
        const QString r1 = QStringLiteral("1. Glass inner packagings must be cushioned.");
        const QString r2 = QStringLiteral("2. Fibreboard boxes must be water-resistant.");
        const QString r3 = QStringLiteral("3. Steel drums must have a non-removable head.");
        const QString r4 = QStringLiteral("4. Plastic inner packagings must resist the contents.");
        // When both an inner and an outer match, the inner requirement comes first, with no
        // newline after the last.
        QTest::newRow("inner then outer") << "UN1993" << "355" << "IP.1" << "4G" << "" << r1 + "\n" + r2;
        QTest::newRow("padded identifiers") << "UN1993" << "355  " << "IP.1 " << "4G   " << "" << r1 + "\n" + r2;
        // A UN number given as digits only still matches UN1993.
        QTest::newRow("inner alone, digits only") << "1993" << "355" << "IP.2" << "" << "" << r4;
        QTest::newRow("outer alone") << "UN1993" << "355" << "" << "4G" << "" << r2;
        // A chosen single replaces the inner and outer requirements with its own.
        QTest::newRow("single only") << "UN1993" << "355" << "IP.1" << "4G" << "1A1" << r3;
        // 1A1 passed as an outer gives nothing, so its requirement is tied to the single role.
        QTest::newRow("a single is no outer") << "UN1993" << "355" << "" << "1A1" << "" << "";
        QTest::newRow("other instruction") << "UN1993" << "366" << "IP.1" << "4G" << "" << "";
        QTest::newRow("other UN number") << "UN1170" << "355" << "IP.1" << "4G" << "" << "";
        QTest::newRow("nothing chosen") << "UN1993" << "355" << "" << "" << "" << "";
    }
    void particularPackingRequirements()
    {
        QFETCH(QString, un);
        QFETCH(QString, pi);
        QFETCH(QString, inner);
        QFETCH(QString, outer);
        QFETCH(QString, single);
        QFETCH(QString, text);
        QCOMPARE(air::ParticularPackingRequirements(reference(), un, pi, inner, outer, single), text);
    }

    void hazardLabelsOfAGood()
    {
        // Besides the subrisks that ReadSubrisks gives, the list starts with "3".
        QCOMPARE(air::HazardLabelIdentifiers(reference(), kToxicCorrosiveID), (QStringList{"3", "6.1", "8"}));
        QVERIFY(air::HazardLabelIdentifiers(reference(), kForbiddenID).isEmpty());
        // The repeated ID collapses to one map entry, so three IDs give two entries.
        const auto labels = air::HazardLabelsOfGoods(reference(), {kPeroxideID, kFlammableLiquidID, kPeroxideID});
        QCOMPARE(labels.size(), size_t(2));
        QCOMPARE(labels.at(kPeroxideID), (QStringList{"5.1", "8"}));
        QCOMPARE(labels.at(kFlammableLiquidID), (QStringList{"3"}));
    }

    // Rows give the label count, whether the aircraft is CAO, the expected number of tabs, whether
    // "CAO" was added, and the two overview captions.
    void hazardLabelTabs_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("cao");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<bool>("caoAdded");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("one") << 1 << false << 1 << false << "All" << "";
        // On CAO, a "CAO" label is added after the labels. With no labels at all, it is the only
        // tab.
        QTest::newRow("one on CAO") << 1 << true << 2 << true << "All" << "";
        QTest::newRow("none on CAO") << 0 << true << 1 << true << "All" << "";
        QTest::newRow("four") << 4 << false << 4 << false << "All" << "";
        // Past four labels the overviews split: 4 + CAO = 5 labels gives "First 4" and "Last 1".
        QTest::newRow("four on CAO") << 4 << true << 5 << true << "First 4" << "Last 1";
        QTest::newRow("five") << 5 << false << 5 << false << "First 4" << "Last 1";
        QTest::newRow("seven on CAO") << 7 << true << 8 << true << "First 4" << "Last 4";
        // With eight labels already present, "CAO" is not added, and nine labels are cut to eight
        // tabs.
        QTest::newRow("eight on CAO") << 8 << true << 8 << false << "First 4" << "Last 4";
        QTest::newRow("nine") << 9 << false << 8 << false << "First 4" << "Last 4";
    }
    void hazardLabelTabs()
    {
        QFETCH(int, count);
        QFETCH(bool, cao);
        QFETCH(int, tabs);
        QFETCH(bool, caoAdded);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QStringList identifiers;
        for (int i = 1; i <= count; ++i)
            identifiers << QStringLiteral(" %1 ").arg(i);
        const air::HazardLabelTabs plan = air::PlanHazardLabelTabs(identifiers, cao);
        QCOMPARE(plan.labels.size(), tabs);
        QCOMPARE(plan.labels.contains(QStringLiteral("CAO")), caoAdded);
        if (count > 0)
            QCOMPARE(plan.labels.front(), QStringLiteral("1"));
        QCOMPARE(plan.firstOverview, first);
        QCOMPARE(plan.secondOverview, second);
        // firstLabels and lastLabels are simply labels split after the fourth entry.
        QCOMPARE(plan.firstLabels, plan.labels.mid(0, 4));
        QCOMPARE(plan.lastLabels, plan.labels.mid(4));
    }
};

VANTREL_TEST(TestPackagingLists)
VANTREL_TEST(TestPackingDetails)
#include "tst_packaging_lists.moc"
