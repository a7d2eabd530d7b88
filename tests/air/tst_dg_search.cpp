// The "Sear&ch DGs" page on the shipped reference data, checked row for row
// against the page's statement on the same database, and on the small air
// data set; the "Part Numbers" page.

#include "core/air/dg_search.h"
#include "core/air/part_dangerous_goods.h"
#include "air_reference_fixture.h"
#include "reference_fixture.h"
#include "core/refdata/reference_functions.h"
#include "core/base/app_info.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace vantrel;
using air::DgSearch;
using air::DgSearchCriteria;
using data::Joiner;
using data::MatchMode;

namespace {

// ID, PSN, class, UN number, packing group, subrisks, description, ERInfo, NOS.
using Key = std::tuple<int, QString, QString, QString, QString, QString, QString, QString, int>;

// Flattens a search row into a Key tuple so that rows from DgSearch and rows read by statementRows
// compare with one QCOMPARE; ERInfo becomes a string because statementRows reads that column with
// toString.
Key keyOf(const air::DgSearchRow& row)
{
    return {row.id, row.psn, row.dgClass, row.unNumber, row.packingGroup, row.subrisks, row.description,
            row.erInfo.toString(), row.nos};
}

// Keeps the rows in their order, so comparing two key lists also checks that both sides order
// their rows the same way.
std::vector<Key> keysOf(const std::vector<air::DgSearchRow>& rows)
{
    std::vector<Key> keys;
    for (const air::DgSearchRow& row : rows)
        keys.push_back(keyOf(row));
    return keys;
}

// The page's statement with the condition bound (subrisks from the same view,
// joined instead of looked up per row), ties in UN number broken by entry and group.
std::vector<Key> statementRows(const data::Connection& reference, const DgSearchCriteria& criteria)
{
    // The condition comes from the same function the page uses, so this statement differs from the
    // page only in how it joins subrisks. An empty condition is replaced by A.ID = -1 so that the
    // parenthesised WHERE clause is never left empty.
    const data::SqlCondition condition = air::DgSearchCondition(criteria);
    // GROUP BY over every selected column collapses repeated join rows, giving one row per entry
    // and packing group. ORDER BY UN_Number, ID, PackingGroup breaks ties, and LIMIT 1000 mirrors
    // the cap that thousandRowsGiveTheMessage checks, so both sides are cut at the same row.
    QSqlQuery query = reference.exec(
        QStringLiteral("SELECT A.ID, A.PSN, A.DGClass, A.UN_Number, B.PackingGroup, S.Subrisks, A.Description, "
                       "A.ERInfo, A.NOS FROM IATADG A LEFT JOIN IATA_PackingGroup B ON A.ID = B.DGRegID "
                       "LEFT JOIN IATA_SubrisksCSV S ON S.DGRegID = A.ID WHERE (")
            + (condition.isEmpty() ? QStringLiteral(" A.ID = -1 ") : condition.sql)
            + QStringLiteral(") GROUP BY A.ID, A.UN_Number, A.PSN, A.Description, A.DGClass, B.PackingGroup, A.ERInfo, "
                             "A.NOS, S.Subrisks ORDER BY A.UN_Number, A.ID, B.PackingGroup LIMIT 1000"),
        condition.values);
    std::vector<Key> rows;
    // Columns are read in Key order. A NULL packing group, as for an entry without air rows, turns
    // into an empty string, which is what the isEmpty checks on packingGroup expect.
    while (query.next())
        rows.emplace_back(query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                          query.value(6).toString(), query.value(7).toString(), query.value(8).toInt());
    return rows;
}

// Fills only the texts of the two criteria rows. Their fields keep the defaults that
// fieldsAndPreselection checks: 0 (UN Number) for the first row and 1 (PSN) for the second.
DgSearchCriteria criteria(const QString& un, const QString& psn, MatchMode match = MatchMode::AnyPart,
                          Joiner joiner = Joiner::And)
{
    DgSearchCriteria c;
    c.rows[0].text = un;
    c.rows[1].text = psn;
    c.match = match;
    c.joiner = joiner;
    return c;
}

} // namespace

// Search on the shipped reference data, compared with the bound statement, and on the small air
// data set for cases the shipped data lacks.
class TestDgSearch : public QObject {
    Q_OBJECT
private:
    // Opened once in initTestCase and shared by every test that reads the shipped data.
    std::unique_ptr<test::ShippedReference> m_shipped;
    // Built from m_shipped's database, so it is created after m_shipped and declared after it.
    std::unique_ptr<DgSearch> m_search;
    // A separate installation whose main database holds the small air data set, read by the
    // apostrophe and no-air-rows tests.
    std::unique_ptr<test::TestInstallation> m_small;

private Q_SLOTS:
    void initTestCase()
    {
        m_shipped = std::make_unique<test::ShippedReference>();
        m_search = std::make_unique<DgSearch>(m_shipped->db());
        m_small = std::make_unique<test::TestInstallation>();
        test::airref::fillAirReference(m_small->module().MainDB());
    }

    // Field indexes follow DgSearchFields: 0 UN Number, 1 PSN, 2 Description, and -1 for a
    // criteria row with no field chosen. Each row's texts, match mode and joiner go through both
    // the page and statementRows.
    void sameRowsAsTheStatement_data()
    {
        QTest::addColumn<int>("field1");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<int>("field2");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<MatchMode>("match");
        QTest::addColumn<Joiner>("joiner");
        QTest::newRow("UN 1203") << 0 << "1203" << 1 << "" << MatchMode::AnyPart << Joiner::And;
        QTest::newRow("PSN acid") << 0 << "" << 1 << "acid" << MatchMode::AnyPart << Joiner::And;
        QTest::newRow("PSN sodium from start") << 0 << "" << 1 << "Sodium" << MatchMode::FromStart << Joiner::And;
        QTest::newRow("PSN entire field") << 0 << "" << 1 << "ACETONE" << MatchMode::EntireField << Joiner::And;
        QTest::newRow("UN 12 and PSN acid") << 0 << "12" << 1 << "acid" << MatchMode::AnyPart << Joiner::And;
        QTest::newRow("UN 1090 or PSN gasoline") << 0 << "1090" << 1 << "gasoline" << MatchMode::AnyPart << Joiner::Or;
        QTest::newRow("UN 19 from start") << 0 << "19" << 1 << "" << MatchMode::FromStart << Joiner::And;
        // "%" and "_" are LIKE wildcards; these rows check that the page and the statement still
        // return the same rows when the typed text contains them.
        QTest::newRow("percent typed") << 0 << "" << 1 << "10%" << MatchMode::AnyPart << Joiner::And;
        QTest::newRow("underscore typed") << 0 << "" << 1 << "n_o" << MatchMode::AnyPart << Joiner::And;
        QTest::newRow("two PSN rows or") << 1 << "chloride" << 1 << "bromide" << MatchMode::AnyPart << Joiner::Or;
        QTest::newRow("description (empty in this data)") << 2 << "acid" << 1 << "" << MatchMode::AnyPart << Joiner::And;
        // A single "1" in any part of the UN number matches more than 1000 rows, so this row
        // compares the two sides at the cut-off.
        QTest::newRow("more than 1000") << 0 << "1" << 1 << "" << MatchMode::AnyPart << Joiner::And;
        QTest::newRow("no row chosen") << -1 << "1203" << -1 << "acid" << MatchMode::AnyPart << Joiner::And;
    }
    // Fields are set after the helper because it leaves them at their defaults. The whole key list
    // is compared, so the test fails on a difference in any column, the row order or the row
    // count.
    void sameRowsAsTheStatement()
    {
        QFETCH(int, field1);
        QFETCH(QString, text1);
        QFETCH(int, field2);
        QFETCH(QString, text2);
        QFETCH(MatchMode, match);
        QFETCH(Joiner, joiner);
        DgSearchCriteria c = criteria(text1, text2, match, joiner);
        c.rows[0].field = field1;
        c.rows[1].field = field2;
        const air::DgSearchResult result = m_search->search(c);
        QCOMPARE(keysOf(result.rows), statementRows(m_shipped->db(), c));
    }

    void un1203IsFoundWithOrWithoutItsPrefix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("digits") << "1203";
        QTest::newRow("UN prefix") << "UN1203";
        QTest::newRow("lower case, blank") << " un 1203 ";
    }
    // With EntireField matching, the UN prefix, surrounding blanks and lower case must not keep
    // UN1203 from matching, and each typed form gives exactly the one Gasoline row in class 3,
    // group II, with no limit message.
    void un1203IsFoundWithOrWithoutItsPrefix()
    {
        QFETCH(QString, typed);
        const air::DgSearchResult result = m_search->search(criteria(typed, {}, MatchMode::EntireField));
        QCOMPARE(result.rows.size(), size_t(1));
        const air::DgSearchRow& row = result.rows.front();
        QCOMPARE(row.unNumber, QStringLiteral("1203"));
        QVERIFY(row.psn.startsWith(QLatin1String("Gasoline")));
        QCOMPARE(row.dgClass, QStringLiteral("3"));
        QCOMPARE(row.packingGroup, QStringLiteral("II"));
        QVERIFY(!result.limitReached);
        QVERIFY(!result.message);
    }

    // "199" in any part of the UN number gives several entries. The sort check compares UN numbers
    // as strings, and UN1993 Flammable liquids, n.o.s. must appear once per group, in the order I,
    // II, III.
    void rowsAreOrderedByUnNumberWithOneRowPerGroup()
    {
        const air::DgSearchResult result = m_search->search(criteria(QStringLiteral("199"), {}));
        QVERIFY(result.rows.size() > 3);
        QVERIFY(std::is_sorted(result.rows.begin(), result.rows.end(),
                               [](const auto& a, const auto& b) { return a.unNumber < b.unNumber; }));
        // UN1993 Flammable liquids, n.o.s. comes once for each of its groups.
        QStringList groups;
        for (const air::DgSearchRow& row : result.rows)
            if (row.unNumber == u"1993" && row.psn.startsWith(QLatin1String("Flammable liquids, n.o.s")))
                groups << row.packingGroup;
        QCOMPARE(groups, (QStringList{"I", "II", "III"}));
    }

    // Each row's subrisks must equal what GetIATA_SubrisksCSV looks up for that ID. Requiring more
    // than 10 non-empty values keeps the test from passing only on entries without subrisks.
    void subrisksAreThoseOfTheReferenceFunction()
    {
        const air::DgSearchResult result = m_search->search(criteria({}, QStringLiteral("corrosive")));
        int withSubrisks = 0;
        for (const air::DgSearchRow& row : result.rows) {
            QCOMPARE(row.subrisks, refdata::GetIATA_SubrisksCSV(m_shipped->db(), row.id));
            withSubrisks += row.subrisks.isEmpty() ? 0 : 1;
        }
        QVERIFY(withSubrisks > 10);
    }

    // The expected count uses instr, which has no wildcards, and groups by ID and packing group
    // the way the page's rows are grouped. Requiring expected > 0 keeps the test from passing when
    // no PSN contains a percent sign.
    void percentIsMatchedLiterally()
    {
        const air::DgSearchResult result = m_search->search(criteria({}, QStringLiteral("%")));
        const int expected = m_shipped->db()
                                 .scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT A.ID, B.PackingGroup FROM IATADG A "
                                                        "LEFT JOIN IATA_PackingGroup B ON A.ID = B.DGRegID "
                                                        "WHERE instr(A.PSN, '%') > 0 GROUP BY A.ID, B.PackingGroup)"))
                                 .toInt();
        QVERIFY(expected > 0);
        QCOMPARE(int(result.rows.size()), expected);
        for (const air::DgSearchRow& row : result.rows)
            QVERIFY(row.psn.contains(QLatin1Char('%')));
    }

    // "1" matches more than kDgSearchRowLimit rows. The rows are cut at that limit, limitReached
    // is set, and a message follows with the application title as caption and an Ok button only.
    void thousandRowsGiveTheMessage()
    {
        const air::DgSearchResult result = m_search->search(criteria(QStringLiteral("1"), {}));
        QCOMPARE(int(result.rows.size()), air::kDgSearchRowLimit);
        QVERIFY(result.limitReached);
        QVERIFY(result.message);
        QCOMPARE(result.message->text,
                 QStringLiteral("The maximum number of rows that can be returned from the database is 1000.\n"
                                "Your search has exceeded that number.  Try adding additional filter\n"
                                "criteria to reduce the number of rows returned."));
        QCOMPARE(effectiveCaption(*result.message), kApplicationTitle);
        QCOMPARE(result.message->buttons, std::vector<MessageButton>{MessageButton::Ok});
    }

    // Text made only of blanks counts as empty, so canSearch is false, the search returns no rows
    // without a limit message, and the condition is empty. A single non-blank character in the
    // second row is enough to allow a search.
    void blankCriteriaGiveNoRows()
    {
        const DgSearchCriteria blank = criteria(QStringLiteral("  "), {});
        QVERIFY(!blank.canSearch());
        QVERIFY(criteria({}, QStringLiteral("x")).canSearch());
        const air::DgSearchResult result = m_search->search(blank);
        QVERIFY(result.rows.empty());
        QVERIFY(!result.limitReached);
        QVERIFY(air::DgSearchCondition(blank).isEmpty());
    }

    // Index 3 lies past the three entries of DgSearchFields, and search refuses it with UsageError
    // rather than building a condition.
    void fieldOutsideTheListIsRefused()
    {
        DgSearchCriteria c = criteria(QStringLiteral("1203"), {});
        c.rows[0].field = 3;
        QVERIFY_THROWS_EXCEPTION(UsageError, m_search->search(c));
    }

    // Fields 0 and 2 have columns that differ from their captions, which is why only those two
    // columns are checked.
    void fieldsAndPreselection()
    {
        const auto& fields = air::DgSearchFields();
        QCOMPARE(fields.size(), size_t(3));
        QCOMPARE(fields[0].caption, QStringLiteral("UN Number"));
        QCOMPARE(fields[0].column, QStringLiteral("UN_Number"));
        QCOMPARE(fields[1].caption, QStringLiteral("PSN"));
        QCOMPARE(fields[2].caption, QStringLiteral("Description"));
        QCOMPARE(fields[2].column, QStringLiteral("DESCRIPTION"));
        const DgSearchCriteria c;
        QCOMPARE(c.rows[0].field, 0);
        QCOMPARE(c.rows[1].field, 1);
        QCOMPARE(c.match, MatchMode::AnyPart);
        QCOMPARE(c.joiner, Joiner::And);
    }

    // The small data set: an entry without air rows, an apostrophe, a new import.
    void entryWithoutAirRowsComesOnceWithoutGroup()
    {
        // A DgSearch over the small data set, built locally because m_search reads the shipped
        // data.
        DgSearch search(m_small->module().MainDB());
        const air::DgSearchResult result = search.search(criteria(QStringLiteral("1541"), {}));
        QCOMPARE(result.rows.size(), size_t(1));
        // UN1541 has no air rows, so the LEFT JOIN gives one row with an empty packing group.
        QCOMPARE(result.rows.front().id, test::airref::kForbiddenID);
        QVERIFY(result.rows.front().packingGroup.isEmpty());
        // The road-only NA1993 is listed too (choosing it is refused as
        // forbidden by air); the N.O.S. entry is flagged.
        const air::DgSearchResult nos = search.search(criteria(QStringLiteral("NA1993"), {}));
        QCOMPARE(nos.rows.size(), size_t(2));
        QCOMPARE(nos.rows.front().id, test::airref::kFlammableLiquidID);
        QCOMPARE(nos.rows.front().nos, 1);
        QCOMPARE(nos.rows.back().id, test::airref::kRoadOnlyID);
        QVERIFY(nos.rows.back().packingGroup.isEmpty());
    }

    void apostropheIsFound()
    {
        // The text mixes case and contains an apostrophe; it is matched in the Description field
        // (index 2). The statement on the same small database must agree with the page.
        DgSearch search(m_small->module().MainDB());
        DgSearchCriteria c = criteria({}, QStringLiteral("shipper's OWN"));
        c.rows[1].field = 2;   // Description
        const air::DgSearchResult result = search.search(c);
        QCOMPARE(result.rows.size(), size_t(2));   // groups I and II
        for (const air::DgSearchRow& row : result.rows) {
            QCOMPARE(row.id, test::airref::kToxicCorrosiveID);
            QCOMPARE(row.subrisks, QStringLiteral("6.1, 8"));
        }
        QCOMPARE(keysOf(result.rows), statementRows(m_small->module().MainDB(), c));
    }

    // A fresh installation keeps these inserts out of m_small.
    void newImportIsReadAgain()
    {
        test::TestInstallation installation;
        data::Connection& reference = installation.module().MainDB();
        test::airref::fillAirReference(reference);
        // The same DgSearch object is used before and after the import. The test needs the new
        // entry to appear once DGRegs, its transport mode and a new ImportedOn value are written,
        // so the search must not keep answering from what it read earlier.
        DgSearch search(reference);
        QCOMPARE(search.search(criteria(QStringLiteral("9999"), {})).rows.size(), size_t(0));
        reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, PSN, DGClass) VALUES (900, '9999', 'New', '9')"));
        reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (900, 1)"));
        reference.exec(QStringLiteral("INSERT INTO ReferenceInfo (KeyName, KeyValue) VALUES ('ImportedOn', 'later')"));
        QCOMPARE(search.search(criteria(QStringLiteral("9999"), {})).rows.size(), size_t(1));
    }
};

// Part number search on the customer database, and the matching of a part's UN number, PSN and
// packing group to reference entries by DGsOfPart.
class TestPartNumbers : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::TestInstallation> m_installation;

    // Builds a part with a fixed part number, since DGsOfPart is only fed the UN number, PSN and
    // packing group here.
    air::PartNumberRow part(const QString& un, const QString& psn, const QString& group)
    {
        air::PartNumberRow row;
        row.partNo = QStringLiteral("P");
        row.unNumber = un;
        row.psn = psn;
        row.packingGroup = group;
        return row;
    }

private Q_SLOTS:
    // The four parts cover mixed case, UN numbers with and without the prefix, "%" and "_" in a
    // part number, and NULL or empty columns.
    void initTestCase()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        test::airref::fillAirReference(m_installation->module().MainDB());
        data::Connection& customer = m_installation->customer();
        const QString insert = QStringLiteral("INSERT INTO PartNumber (PartNo, ManuPartNo, UNNumber, PSN, TechnicalName, "
                                              "Class, PackingGroup) VALUES (?, ?, ?, ?, ?, ?, ?)");
        customer.exec(insert, {"AB-100", "M1", "UN1993", "Flammable liquid, n.o.s.", "(ethanol)", "3", "II"});
        customer.exec(insert, {"ab-200", "M2", "2794", "Batteries, wet, filled with acid", QVariant(), "8", ""});
        customer.exec(insert, {"X_100%", "M3", "", "", QVariant(), QVariant(), QVariant()});
        customer.exec(insert, {"C-300", "M4", "UN1541", "Acetone cyanohydrin, stabilized", QVariant(), "6.1", QVariant()});
    }

    void partsAreFoundByAnyPartOfTheirNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        // The expected order puts "X_100%" before "ab-200", so the order is case-sensitive:
        // upper-case 'X' sorts before lower-case 'a', even though matching ignores case.
        QTest::newRow("blank lists all, ordered") << "  " << QStringList{"AB-100", "C-300", "X_100%", "ab-200"};
        QTest::newRow("ignoring case") << "Ab-" << QStringList{"AB-100", "ab-200"};
        QTest::newRow("any part") << "00" << QStringList{"AB-100", "C-300", "X_100%", "ab-200"};
        // "0%" must match only the literal text in X_100%. As a wildcard it would also match
        // AB-100, ab-200 and C-300.
        QTest::newRow("percent is no wildcard") << "0%" << QStringList{"X_100%"};
        // "B_" finds nothing: AB-100 and ab-200 contain "B-", which a "_" wildcard would have
        // matched.
        QTest::newRow("underscore is no wildcard") << "B_" << QStringList{};
        QTest::newRow("apostrophe") << "o'" << QStringList{};
    }
    // Collects part numbers in the order SearchPartNumbers returns them, so the comparison checks
    // the order as well as the set.
    void partsAreFoundByAnyPartOfTheirNumber()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        QStringList found;
        for (const air::PartNumberRow& row : declaration::SearchPartNumbers(m_installation->customer(), text))
            found << row.partNo;
        QCOMPARE(found, parts);
    }

    // Searching AB-100 returns a single row that carries the manufacturer number, technical name
    // and class, and PartNamesDG is true for that part.
    void partRowCarriesItsColumns()
    {
        const auto parts = declaration::SearchPartNumbers(m_installation->customer(), QStringLiteral("AB-100"));
        QCOMPARE(parts.size(), size_t(1));
        QCOMPARE(parts[0].manuPartNo, QStringLiteral("M1"));
        QCOMPARE(parts[0].technicalName, QStringLiteral("(ethanol)"));
        QCOMPARE(parts[0].dgClass, QStringLiteral("3"));
        QVERIFY(declaration::PartNamesDG(parts[0]));
    }

    // The expected rows are written as "ID/group" joined by ","; an empty string means DGsOfPart
    // returns no row.
    void dangerousGoodsOfAPart_data()
    {
        QTest::addColumn<QString>("un");
        QTest::addColumn<QString>("psn");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("rows");   // "ID/group" joined by ","
        using namespace test::airref;
        QTest::newRow("UN number with prefix and group") << "UN1993" << kFlammableLiquidPsn << "II" << "101/II";
        QTest::newRow("digits only") << "1993" << kFlammableLiquidPsn << " II " << "101/II";
        // DGsOfPart returns a row only when the part's group is listed for air.
        QTest::newRow("group not listed for air") << "UN1993" << kFlammableLiquidPsn << "III" << "";
        QTest::newRow("PSN must be exact") << "UN1993" << "Flammable liquid" << "II" << "";
        // With no group on the part, only rows without a group match, so an entry that has groups
        // only gives nothing.
        QTest::newRow("no group: rows without one") << "UN2794" << kWetBatteryPsn << "" << "103/";
        QTest::newRow("no group: entry without air rows") << "UN1541" << kForbiddenPsn << "" << "107/";
        QTest::newRow("no group: entry with groups only") << "UN3286" << kToxicCorrosivePsn << "" << "";
        QTest::newRow("no UN number") << "" << kFlammableLiquidPsn << "II" << "";
        QTest::newRow("no PSN") << "UN1993" << "" << "II" << "";
    }
    // Builds the same "ID/group" text from the returned rows; an entry without a group ends in
    // "/".
    void dangerousGoodsOfAPart()
    {
        QFETCH(QString, un);
        QFETCH(QString, psn);
        QFETCH(QString, group);
        QFETCH(QString, rows);
        QStringList found;
        for (const air::DgSearchRow& row : air::DGsOfPart(m_installation->module().MainDB(), part(un, psn, group)))
            found << QString::number(row.id) + QLatin1Char('/') + row.packingGroup;
        QCOMPARE(found.join(QLatin1Char(',')), rows);
    }

    // A matched part returns the same columns as a search row, with the UN number reduced to its
    // digits "3286".
    void partDangerousGoodHasTheSearchColumns()
    {
        const auto rows = air::DGsOfPart(m_installation->module().MainDB(),
                                         part(QStringLiteral("UN3286"), QLatin1String(test::airref::kToxicCorrosivePsn),
                                              QStringLiteral("II")));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].unNumber, QStringLiteral("3286"));
        QCOMPARE(rows[0].subrisks, QStringLiteral("6.1, 8"));
        QCOMPARE(rows[0].description, QLatin1String(test::airref::kToxicCorrosiveDescription));
        QCOMPARE(rows[0].erInfo.toInt(), 131);
        QCOMPARE(rows[0].nos, 1);
    }
};

VANTREL_TEST(TestDgSearch)
VANTREL_TEST(TestPartNumbers)
#include "tst_dg_search.moc"
