// The UN number lookup on the shipped reference data: searches against the
// lookup page's one-statement search, the detail panes of air, ocean and
// road entries, quantities, and the change of mode.

#include "core/hub/dg_lookup.h"
#include "reference_fixture.h"
#include "core/base/errors.h"
#include "test_registry.h"

#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace vantrel;
using hub::DgLookup;

namespace {

using Key = std::tuple<int, QString, QString, QString, QString, QString>;   // ID, UN, PSN, class, PG, ERInfo

Key keyOf(const hub::DgRow& row)
{
    return {row.id, row.unNumber, row.psn, row.dgClass, row.packingGroup.toString(), row.erInfo.toString()};
}

const char* prefixOf(TransportMode mode)
{
    return mode == TransportMode::Air ? "IATA" : mode == TransportMode::Ocean ? "IMO" : "CFR";
}

} // namespace

class TestDgLookup : public QObject {
    Q_OBJECT

private:
    // Created once in initTestCase and shared by every test below, so a test that inserts rows
    // into the reference tables has to delete them again before it ends.
    std::unique_ptr<test::ShippedReference> m_reference;
    // Built on the same connection as m_reference, so rows inserted through m_reference->db() are
    // visible to the lookup straight away.
    std::unique_ptr<DgLookup> m_lookup;

    // The lookup page's single statement (conditions bound), sorted.
    std::vector<Key> statementRows(TransportMode mode, const QString& number, const QString& psn)
    {
        // Conditions are appended after the WHERE clause, and only for inputs that are not blank
        // after trimming. With both inputs blank the statement lists every entry linked to the
        // mode.
        QString conditions;
        // Values bind positionally, so their order must follow the placeholders: the mode's
        // integer first for TransportModeID, then the number pattern, then the name pattern.
        QVariantList values{int(mode)};
        if (!number.trimmed().isEmpty()) {
            conditions += QStringLiteral(" AND UN_Number LIKE ? ");
            // Typed text is trimmed and wrapped in percent signs, so " 99 " becomes "%99%" and
            // matches any UN number containing 99 anywhere.
            values << QStringLiteral("%") + number.trimmed() + QStringLiteral("%");
        }
        if (!psn.trimmed().isEmpty()) {
            conditions += QStringLiteral(" AND PSN LIKE ? ");
            values << QStringLiteral("%") + psn.trimmed() + QStringLiteral("%");
        }
        // The %1 picks the mode's packing-group table. The typed text reaches the statement only
        // as bound values, never through arg(). The WHERE on TransportModeID, a column of the
        // joined B table, keeps only entries linked to the mode. GROUP BY collapses the duplicates
        // the joins produce, leaving one row per entry and packing group.
        QSqlQuery query = m_reference->db().exec(
            QStringLiteral("SELECT A.ID, A.UN_Number, A.PSN AS PSN, A.Description, LTrim(A.DGClass) AS DGClass, "
                           "LTRIM(C.PackingGroup) AS PackingGroup, A.ERInfo FROM (DGRegs A LEFT JOIN "
                           "DGRegTransportMode B ON A.ID = B.DGRegID) LEFT JOIN %1_PackingGroup C ON A.ID = C.DGRegID "
                           "WHERE TransportModeID = ?")
                    .arg(QLatin1String(prefixOf(mode)))
                + conditions
                + QStringLiteral(" GROUP BY A.ID, A.UN_Number, A.PSN, A.Description, A.DGClass, C.PackingGroup, "
                                 "A.ERInfo ORDER BY UN_Number"),
            values);
        // Column 3 (Description) is skipped so each tuple lines up field for field with keyOf.
        std::vector<Key> rows;
        while (query.next())
            rows.emplace_back(query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                              query.value(4).toString(), query.value(5).toString(), query.value(6).toString());
        // ORDER BY UN_Number leaves ties in no set order, so the rows are sorted on the whole
        // tuple before being compared with the lookup's result.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Returns the first row whose name and packing group match exactly, or nullptr. The pointer
    // points into result.rows and is valid only while that result lives.
    const hub::DgRow* findRow(const hub::DgSearchResult& result, const QString& psn, const QString& group)
    {
        for (const hub::DgRow& row : result.rows)
            if (row.psn == psn && row.packingGroup.toString() == group)
                return &row;
        return nullptr;
    }

private Q_SLOTS:
    // Runs once before all test functions, so every test shares one connection and one lookup.
    void initTestCase()
    {
        m_reference = std::make_unique<test::ShippedReference>();
        m_lookup = std::make_unique<DgLookup>(m_reference->db());
    }

    // The rows cover exact numbers, a partial number, an entry absent from air, names with mixed
    // case and surrounding blanks, number and name together, both blank, and a number with no
    // match.
    void searchListsWhatTheStatementLists_data()
    {
        QTest::addColumn<TransportMode>("mode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("psn");
        QTest::newRow("air 1090") << TransportMode::Air << "1090" << "";
        QTest::newRow("air 1203") << TransportMode::Air << "1203" << "";
        QTest::newRow("air 1993 (three groups)") << TransportMode::Air << "1993" << "";
        QTest::newRow("air partial 99") << TransportMode::Air << "99" << "";
        QTest::newRow("air 1541 forbidden") << TransportMode::Air << "1541" << "";
        QTest::newRow("ocean name acid") << TransportMode::Ocean << "" << "acid";
        QTest::newRow("ocean name mixed case") << TransportMode::Ocean << "" << "  AcEtOnE ";
        QTest::newRow("road digits and name") << TransportMode::Road << "17" << "n.o.s";
        QTest::newRow("road everything") << TransportMode::Road << "" << "";
        QTest::newRow("air everything") << TransportMode::Air << "" << "";
        QTest::newRow("road nothing") << TransportMode::Road << "0000" << "";
    }

    // Checks the lookup's rows against the page's statement, built independently by statementRows,
    // for each data row.
    void searchListsWhatTheStatementLists()
    {
        QFETCH(TransportMode, mode);
        QFETCH(QString, number);
        QFETCH(QString, psn);
        const hub::DgSearchResult result = m_lookup->search(mode, number, psn);
        std::vector<Key> found;
        for (const hub::DgRow& row : result.rows)
            found.push_back(keyOf(row));
        // Ordered by UN number (then entry and packing group).
        QVERIFY(std::is_sorted(found.begin(), found.end(), [](const Key& a, const Key& b) {
            // Order key: UN number, then entry ID, then packing group text.
            return std::tie(std::get<1>(a), std::get<0>(a), std::get<4>(a))
                   < std::tie(std::get<1>(b), std::get<0>(b), std::get<4>(b));
        }));
        // Sorted on the whole tuple only after the order check, so the comparison with
        // statementRows ignores differences in tie order.
        std::sort(found.begin(), found.end());
        QCOMPARE(found, statementRows(mode, number, psn));
        // emptyText must be filled exactly when there are no rows, and left empty whenever rows
        // exist.
        QCOMPARE(result.emptyText.isEmpty(), !result.rows.empty());
    }

    void acetoneUnderAir()
    {
        const hub::DgSearchResult result = m_lookup->search(TransportMode::Air, QStringLiteral("1090"), {});
        QCOMPARE(result.rows.size(), size_t(1));
        const hub::DgRow& row = result.rows.front();
        QCOMPARE(row.unNumber, QStringLiteral("1090"));
        QCOMPARE(row.psn, QStringLiteral("Acetone"));
        QCOMPARE(row.dgClass, QStringLiteral("3"));
        QCOMPARE(row.packingGroup.toString(), QStringLiteral("II"));
        QCOMPARE(row.erInfo.toInt(), 127);

        const hub::DgDetails details = m_lookup->details(TransportMode::Air, row.id, QStringLiteral("II"));
        // The public data states no air limited quantity: no such page.
        QCOMPARE(details.activeAirPage, 1);
        // Page 0 is the limited-quantity page. It keeps its page title but stays hidden here,
        // which is why activeAirPage is 1.
        QCOMPARE(details.air[0].pageTitle, QStringLiteral("Ltd. Qty."));
        QVERIFY(!details.air[0].visible());
        QCOMPARE(details.air[1].title, QStringLiteral("49 CFR 173.202 (US packaging section, not an air packing instruction); "
                                "Max. Qty. per Package (49 CFR): 5.00 L"));
        QCOMPARE(details.air[1].instructions, QStringLiteral("49 CFR 173.202"));
        // Pane 2 carries a different per-package maximum than pane 1 (60.00 L against 5.00 L),
        // with the same packaging section.
        QCOMPARE(details.air[2].title, QStringLiteral("49 CFR 173.202 (US packaging section, not an air packing instruction); "
                                "Max. Qty. per Package (49 CFR): 60.00 L"));
        const QStringList provisions = details.airSpecialProvisions.split(QLatin1Char('\n'));
        QCOMPARE(provisions.size(), 9);   // IB2, T4, TP1: identifier, text, a blank
        QCOMPARE(provisions[0], QStringLiteral("IB2"));
        QVERIFY(!provisions[1].isEmpty());
        // On the air pane the separator between provisions is a single space, not an empty line.
        // The road text below uses an empty line instead ("\n\nT4\n").
        QCOMPARE(provisions[2], QStringLiteral(" "));
        QCOMPARE(provisions[3], QStringLiteral("T4"));
        QCOMPARE(provisions[6], QStringLiteral("TP1"));
    }

    void oceanAndRoadPanes()
    {
        // The ID found under road is reused for the ocean details as well, since one entry ID
        // serves every mode it is linked to.
        const hub::DgRow row = m_lookup->search(TransportMode::Road, QStringLiteral("1090"), {}).rows.at(0);
        // The packing group is passed with a leading space, and the test still expects the road
        // panes to be filled.
        const hub::DgDetails road = m_lookup->details(TransportMode::Road, row.id, QStringLiteral(" II"));
        QVERIFY2(road.roadSpecialProvisions.startsWith(QStringLiteral("IB2\n")), qPrintable(road.roadSpecialProvisions));
        QVERIFY(road.roadSpecialProvisions.contains(QStringLiteral("\n\nT4\n")));
        // One entry per packaging type, by type name: description, identifier, text, a blank line.
        const QStringList instructions = road.roadInstructions.split(QLatin1Char('\n'));
        // At least three packaging-type entries of four lines each: description, identifier, text
        // and an empty line.
        QVERIFY2(instructions.size() >= 12, qPrintable(road.roadInstructions));
        // Entries follow the type name's order: "Bulk packaging", then "Exceptions", then
        // "Non-bulk packaging".
        QCOMPARE(instructions[0], QStringLiteral("Bulk packaging"));
        QCOMPARE(instructions[1], QStringLiteral("173.242"));
        QCOMPARE(instructions[2], QStringLiteral("49 CFR 173.242"));
        QCOMPARE(instructions[3], QString());
        QCOMPARE(instructions[4], QStringLiteral("Exceptions"));
        QCOMPARE(instructions[8], QStringLiteral("Non-bulk packaging"));
        // A road request leaves the air and ocean panes empty.
        QVERIFY(road.air[0].title.isEmpty() && road.oceanSpecialProvisions.isEmpty());

        const hub::DgDetails ocean = m_lookup->details(TransportMode::Ocean, row.id, QStringLiteral("II"));
        QVERIFY2(ocean.oceanSpecialProvisions.startsWith(QStringLiteral("IB2\n")), qPrintable(ocean.oceanSpecialProvisions));
        // The public data has no IMDG packing instructions: the panes stay empty.
        QCOMPARE(ocean.oceanInstructions, QString());
        QCOMPARE(ocean.oceanPackingProvisions, QString());
    }

    // Adds temporary IMO packing data for acetone. Type 1 rows feed the instructions and type 2
    // rows the packing provisions. The LP01 identifier must be left out, and PP2 is inserted
    // before PP1 to show the provisions come out ordered by identifier.
    void oceanInstructionsLeaveOutLpIdentifiers()
    {
        data::Connection& db = m_reference->db();
        const int id = m_lookup->search(TransportMode::Ocean, QStringLiteral("1090"), {}).rows.at(0).id;
        db.exec(QStringLiteral("INSERT INTO IMO_PackingInstructions (Identifier, Content) VALUES "
                               "('P001', 'Combination packagings'), ('LP01', 'Large packagings'), "
                               "('PP1', 'Provision one'), ('PP2', 'Provision two')"));
        db.exec(QStringLiteral("INSERT INTO IMO_PackingType (DGRegID, PackingGroup, PackingTypeID, PI_Identifier) "
                               "VALUES (?, 'II', 1, 'LP01'), (?, 'II', 1, 'P001'), (?, 'II', 2, 'PP2'), (?, 'II', 2, 'PP1')"),
                {id, id, id, id});
        // The details are read before the cleanup, and the checks run after it. A failing QCOMPARE
        // therefore cannot leave the inserted rows in the shared database for later tests.
        const hub::DgDetails ocean = m_lookup->details(TransportMode::Ocean, id, QStringLiteral("II"));
        db.exec(QStringLiteral("DELETE FROM IMO_PackingType WHERE DGRegID = ?"), {id});
        db.exec(QStringLiteral("DELETE FROM IMO_PackingInstructions"));
        QCOMPARE(ocean.oceanInstructions, QStringLiteral("P001\nCombination packagings"));
        QCOMPARE(ocean.oceanPackingProvisions, QStringLiteral("PP1 - Provision one\nPP2 - Provision two"));
    }

    // UN 1541 is linked to road but not to air: the air search finds nothing, and entry() returns
    // a false value for air but a true one for road with the same ID.
    void forbiddenByAirIsNotOffered()
    {
        const hub::DgSearchResult air = m_lookup->search(TransportMode::Air, QStringLiteral("1541"), {});
        QVERIFY(air.rows.empty());
        QCOMPARE(air.emptyText, QStringLiteral("UN 1541 could not be found for Air."));
        const hub::DgSearchResult road = m_lookup->search(TransportMode::Road, QStringLiteral("1541"), {});
        QCOMPARE(road.rows.size(), size_t(1));
        QVERIFY(!m_lookup->entry(TransportMode::Air, road.rows.front().id));
        QVERIFY(m_lookup->entry(TransportMode::Road, road.rows.front().id));
    }

    void onePerPackingGroup()
    {
        // The name "n.o.s" without its final period still matches because the name condition is a
        // substring match.
        const hub::DgSearchResult result = m_lookup->search(TransportMode::Air, QStringLiteral("1993"), QStringLiteral("Flammable liquids, n.o.s"));
        QStringList groups;
        // Only rows with the exact full name are kept, so other entries under 1993 do not disturb
        // the expected I, II, III order.
        for (const hub::DgRow& row : result.rows)
            if (row.psn == u"Flammable liquids, n.o.s.")
                groups << row.packingGroup.toString();
        QCOMPARE(groups, (QStringList{"I", "II", "III"}));
        const hub::DgSearchResult gasoline = m_lookup->search(TransportMode::Air, QStringLiteral("1203"), {});
        QCOMPARE(gasoline.rows.size(), size_t(1));
        QCOMPARE(gasoline.rows.front().packingGroup.toString(), QStringLiteral("II"));
    }

    void noLimitedQuantityPageAndSmallQuantities()
    {
        // Isopropylamine, PG I: no limited quantity; 0.5 L by passenger aircraft.
        const hub::DgRow row = m_lookup->search(TransportMode::Air, QStringLiteral("1221"), {}).rows.at(0);
        // The row's own packing group is passed, so the test does not depend on which group 1221
        // carries.
        const hub::DgDetails details = m_lookup->details(TransportMode::Air, row.id, row.packingGroup.toString());
        QVERIFY(!details.air[0].visible());
        // With no limited-quantity instruction the title keeps its fixed text and trailing space,
        // and the page stays hidden.
        QCOMPARE(details.air[0].title, QStringLiteral("Packing Instruction "));
        QCOMPARE(details.activeAirPage, 1);
        QCOMPARE(details.air[1].title, QStringLiteral("49 CFR 173.201 (US packaging section, not an air packing instruction); "
                                "Max. Qty. per Package (49 CFR): .50 L"));
        QCOMPARE(details.air[2].title, QStringLiteral("49 CFR 173.201 (US packaging section, not an air packing instruction); "
                                "Max. Qty. per Package (49 CFR): 2.50 L"));

        // Batteries, wet, non-spillable: no limit by either aircraft.
        const hub::DgRow batteries = m_lookup->search(TransportMode::Air, QStringLiteral("2800"), {}).rows.at(0);
        const hub::DgDetails noLimit = m_lookup->details(TransportMode::Air, batteries.id, batteries.packingGroup.toString());
        QCOMPARE(noLimit.air[1].title, QStringLiteral("49 CFR 173.159 (US packaging section, not an air packing instruction); Max. Qty. per Package (49 CFR): No Limit"));
        QCOMPARE(noLimit.air[2].title, QStringLiteral("49 CFR 173.159 (US packaging section, not an air packing instruction); Max. Qty. per Package (49 CFR): No Limit"));
    }

    void quantities_data()
    {
        QTest::addColumn<QVariant>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        // A quantity of -1 reads "No Limit" whatever the unit.
        QTest::newRow("no limit") << QVariant(-1.0) << "" << "No Limit";
        // The unit is trimmed and joined with one space. Values below one lose their leading zero,
        // so 0.5 gives ".50".
        QTest::newRow("half litre") << QVariant(0.5) << " L " << ".50 L";
        QTest::newRow("whole") << QVariant(60.0) << "L" << "60.00 L";
        QTest::newRow("large") << QVariant(400.0) << "kg G" << "400.00 kg G";
        // Two decimals are kept, and 2.345 is expected to show as "2.35".
        QTest::newRow("rounded") << QVariant(2.345) << "kg" << "2.35 kg";
        // A unit made only of digits, like "1", is dropped, so 5.0 with unit "1" gives just
        // "5.00".
        QTest::newRow("numeric unit left out") << QVariant(5.0) << "1" << "5.00";
        QTest::newRow("no unit") << QVariant(5.0) << "" << "5.00";
        QTest::newRow("zero") << QVariant(0.0) << "g" << ".00 g";
        // A null QVariant gives an empty text even though a unit is given.
        QTest::newRow("no figure") << QVariant() << "L" << "";
    }

    void quantities()
    {
        QFETCH(QVariant, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QCOMPARE(DgLookup::formatQuantity(quantity, unit), text);
    }

    void limitWithoutFigureShowsTheLimitAsPrinted()
    {
        data::Connection& db = m_reference->db();
        // Looks for an air packing-group row with an instruction and printed text but no numeric
        // maximum. The three fields are joined with '|' so a single scalar query returns them all.
        const QVariant pgRow = db.scalar(QStringLiteral(
            "SELECT DGRegID || '|' || PackingGroup || '|' || QuantityText FROM IATA_PackingGroup "
            "WHERE MaxQtyPerPackage IS NULL AND QuantityText <> '' AND PI_Identifier IS NOT NULL LIMIT 1"));
        // The test is skipped rather than failed when the reference data holds no such row.
        if (pgRow.isNull())
            QSKIP("the shipped data has no air limit without a figure");
        const QStringList parts = pgRow.toString().split(QLatin1Char('|'));
        const hub::DgDetails details = m_lookup->details(TransportMode::Air, parts[0].toInt(), parts[1]);
        bool shown = false;
        // Passes if any air pane's title ends with the printed text, trimmed, in place of a
        // formatted figure.
        for (const hub::AirTypePane& pane : details.air)
            shown = shown || pane.title.endsWith(QStringLiteral("; Max. Qty. per Package (49 CFR): ") + parts[2].trimmed());
        QVERIFY2(shown, qPrintable(pgRow.toString()));
    }

    void emptyTexts_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("psn");
        QTest::addColumn<QString>("text");
        // A four-digit number with no name names the number and the mode in the message. Every
        // other empty search gets the general message.
        QTest::newRow("four digits") << "0000" << "" << "UN 0000 could not be found for Ocean.";
        QTest::newRow("three digits") << "068" << "" << "No match could be found for this search criteria.";
        QTest::newRow("four digits and a name") << "1090" << "zzz" << "No match could be found for this search criteria.";
        // A name of blanks only counts as no name, so the four-digit message still applies.
        QTest::newRow("four digits, blank name") << "0000" << "   " << "UN 0000 could not be found for Ocean.";
        QTest::newRow("name only") << "" << "zzzz" << "No match could be found for this search criteria.";
        // Typed text is matched as written, with no wildcards.
        QTest::newRow("underscore") << "" << "_" << "No match could be found for this search criteria.";
        // Percent signs in the name are matched as literal characters, so "%%" finds nothing.
        QTest::newRow("percents") << "" << "%%" << "No match could be found for this search criteria.";
    }

    void emptyTexts()
    {
        QFETCH(QString, number);
        QFETCH(QString, psn);
        QFETCH(QString, text);
        const hub::DgSearchResult result = m_lookup->search(TransportMode::Ocean, number, psn);
        QVERIFY(result.rows.empty());
        QCOMPARE(result.emptyText, text);
    }

    void unNumberTakesDigitsOnly()
    {
        // RuleError is expected for a letter, a percent sign, and a fifth digit alike.
        QVERIFY_THROWS_EXCEPTION(RuleError, m_lookup->search(TransportMode::Air, QStringLiteral("10a"), {}));
        QVERIFY_THROWS_EXCEPTION(RuleError, m_lookup->search(TransportMode::Air, QStringLiteral("10%"), {}));
        QVERIFY_THROWS_EXCEPTION(RuleError, m_lookup->search(TransportMode::Air, QStringLiteral("10901"), {}));
    }

    void switchFindsTheSameEntry()
    {
        // The partial number "109" lists several entries, so findRow has to pick acetone with
        // packing group II from among them.
        const hub::DgSearchResult road = m_lookup->search(TransportMode::Road, QStringLiteral("109"), {});
        const hub::DgRow* acetone = findRow(road, QStringLiteral("Acetone"), QStringLiteral("II"));
        QVERIFY(acetone);
        // switchMode repeats the search under the new mode. Given the chosen row, it returns the
        // new result, the index of the matching entry, and an empty message when one is found.
        const hub::DgModeSwitch toAir = m_lookup->switchMode(TransportMode::Air, QStringLiteral("109"), {}, acetone);
        QCOMPARE(toAir.message, QString());
        QVERIFY(toAir.row >= 0);
        QCOMPARE(toAir.result.rows.at(size_t(toAir.row)).psn, QStringLiteral("Acetone"));
        QCOMPARE(toAir.result.rows.at(size_t(toAir.row)).packingGroup.toString(), QStringLiteral("II"));

        // The name is compared ignoring case, the packing group exactly.
        hub::DgRow shouted = *acetone;
        shouted.psn = QStringLiteral("ACETONE");
        // The upper-case name still finds acetone under ocean, so the message stays empty.
        QCOMPARE(m_lookup->switchMode(TransportMode::Ocean, QStringLiteral("109"), {}, &shouted).message, QString());
        hub::DgRow otherGroup = *acetone;
        otherGroup.packingGroup = QStringLiteral("III");
        // The same name with group III finds no matching row, so a message is returned.
        QVERIFY(!m_lookup->switchMode(TransportMode::Ocean, QStringLiteral("109"), {}, &otherGroup).message.isEmpty());

        // Before any row is chosen the mode only changes.
        const hub::DgModeSwitch plain = m_lookup->switchMode(TransportMode::Ocean, QStringLiteral("109"), {}, nullptr);
        QCOMPARE(plain.message, QString());
        // With no row chosen, index 0 is selected and no message is given.
        QCOMPARE(plain.row, 0);
    }

    void switchToAModeWithoutTheEntry()
    {
        const hub::DgSearchResult road = m_lookup->search(TransportMode::Road, QStringLiteral("154"), {});
        const hub::DgRow* cyanohydrin = findRow(road, QStringLiteral("Acetone cyanohydrin, stabilized"), QStringLiteral("I"));
        QVERIFY(cyanohydrin);
        // Under air the name and group have no match, yet the result still has rows. Row 0 is
        // selected and the message explains the mismatch.
        const hub::DgModeSwitch toAir = m_lookup->switchMode(TransportMode::Air, QStringLiteral("154"), {}, cyanohydrin);
        QVERIFY(!toAir.result.rows.empty());
        QCOMPARE(toAir.row, 0);
        // notFoundCaption is a static text, separate from the message body that is checked next.
        QCOMPARE(DgLookup::notFoundCaption(), QStringLiteral("DG Not Found"));
        QCOMPARE(toAir.message,
                 QStringLiteral("Under Air, there is no Dangerous Good corresponding to \n"
                                "Acetone cyanohydrin, stabilized, Packing Group I.\n\n"
                                "Due to subtle differences between regulations governing Air,\n"
                                "Ocean and Road shipments, UN numbers and Proper Shipping Names\n"
                                "do NOT always match between these Modes. While Vantrel does\n"
                                "its best to find the corresponding entries, some variability\n"
                                "should be expected and the user should be watchful to ensure\n"
                                "they are looking at the desired information."));

        // Without a packing group the name stands alone; an empty result selects nothing.
        hub::DgRow noGroup = *cyanohydrin;
        // An empty packing group drops the ", Packing Group" part, so the message ends at the name
        // followed by a period.
        noGroup.packingGroup = QString();
        // UN 1541 has no air entries, so the switched result is empty and the row index is -1
        // rather than 0.
        const hub::DgModeSwitch empty = m_lookup->switchMode(TransportMode::Air, QStringLiteral("1541"), {}, &noGroup);
        QCOMPARE(empty.row, -1);
        QVERIFY(empty.message.contains(QStringLiteral("corresponding to \nAcetone cyanohydrin, stabilized.\n\n")));
    }
};

VANTREL_TEST(TestDgLookup)
#include "tst_dg_lookup.moc"
