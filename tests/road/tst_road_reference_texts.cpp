// What the road window reads from the road list: the special provisions and
// packing instructions of an entry in one packing group, the search of the
// list by UN number, name or description, the entries of a part number, and
// the carriers of the stored declarations.

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/road/road_carriers.h"
#include "core/road/road_dg_search.h"
#include "core/road/road_reference_texts.h"
#include "road_reference_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::road;
using namespace vantrel::test::roadref;

class TestRoadReferenceTexts : public QObject {
    Q_OBJECT

private:
    // init() rebuilds this before each test, so the texts that addTexts inserts and the stored
    // declarations never carry over into the next test.
    std::unique_ptr<test::TestInstallation> m_installation;
    // The road list and all the texts below live in the module's main database.
    data::Connection& reference() { return m_installation->module().MainDB(); }

    void addTexts()
    {
        // Provisions come back ordered by identifier: T4 is inserted before IB2, yet it follows
        // IB2 in the result.
        data::Connection& r = reference();
        // Acetone II: two provisions, one without a road text, and instructions for two kinds of packaging.
        r.exec(QStringLiteral("INSERT INTO CFR_SpecialProvisions (DGRegID, PackingGroup, SpecialProvision) VALUES (?, 'II', 'T4'), (?, 'II', 'IB2')"),
               {kAcetone, kAcetone});
        // IB2's text is stored under transport mode 3 and T4's only under mode 1. The expected
        // result shows T4 followed by an empty text line.
        r.exec(QStringLiteral("INSERT INTO SpecialProvisions (TransportModeID, Identifier, Provision) VALUES "
                              "(3, 'IB2', 'Authorized IBCs: Metal (31A, 31B and 31N).'), (1, 'T4', 'an air text')"));
        r.exec(QStringLiteral("INSERT INTO CFR_PackingTypes (ID, Description) VALUES (90001, 'Non-bulk'), (90002, 'Bulk')"));
        r.exec(QStringLiteral("INSERT INTO CFR_PackingInstructions (Identifier, Content) VALUES "
                              "('173.202', 'Non-bulk packagings for liquid hazardous materials in Packing Group II.'), "
                              "('173.242', 'Bulk packagings for certain medium hazard liquids and solids.')"));
        // The bulk row is inserted first and is also listed first. Each packing type is shown with
        // its description and the content of its instruction.
        r.exec(QStringLiteral("INSERT INTO CFR_PackingType (DGRegID, PackingGroup, PackingTypeID, PI_Identifier) VALUES "
                              "(?, 'II', 90002, '173.242'), (?, 'II', 90001, '173.202')"),
               {kAcetone, kAcetone});
        // Another group of another entry stays out.
        r.exec(QStringLiteral("INSERT INTO CFR_SpecialProvisions (DGRegID, PackingGroup, SpecialProvision) VALUES (?, 'I', 'A7')"),
               {kCorrosiveNos});
    }

private Q_SLOTS:
    void init()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        fillRoadReference(reference());
    }

    void provisionsAndInstructionsOfTheEntryAndGroup()
    {
        addTexts();
        // The group is padded with spaces and still matches group II.
        const RoadReferenceTexts texts = RoadReferenceTextsOf(reference(), kAcetone, QStringLiteral(" II "));
        // Each provision gives its identifier on one line and its text on the next, each line
        // ended by a newline, even when the text is empty.
        QCOMPARE(texts.specialProvisions,
                 QStringLiteral("IB2\nAuthorized IBCs: Metal (31A, 31B and 31N).\nT4\n\n"));
        // Each packing type gives three lines: its description, the instruction identifier and the
        // instruction's content.
        QCOMPARE(texts.packingInstructions,
                 QStringLiteral("Bulk\n173.242\nBulk packagings for certain medium hazard liquids and solids.\n"
                                "Non-bulk\n173.202\nNon-bulk packagings for liquid hazardous materials in Packing Group II.\n"));
        // The corrosive has a provision only in group I, so group II yields both texts empty.
        const RoadReferenceTexts other = RoadReferenceTextsOf(reference(), kCorrosiveNos, QStringLiteral("II"));
        QVERIFY(other.specialProvisions.isEmpty());
        QVERIFY(other.packingInstructions.isEmpty());
    }

    void search_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");   // "id/group" per row, in order
        // The UN prefix may be typed; the search finds only acetone's group II row.
        QTest::newRow("UN number with its prefix") << 0 << "UN1090" << QStringList{QStringLiteral("900001/II")};
        QTest::newRow("digits only, any part") << 0 << "29" << QStringList{QStringLiteral("900002/I"), QStringLiteral("900002/II")};
        QTest::newRow("name, ignoring case") << 1 << "ACETONE" << QStringList{QStringLiteral("900001/II")};
        // The apostrophe is searched for as part of the name and simply finds nothing.
        QTest::newRow("an apostrophe is text") << 1 << "o'clock" << QStringList{};
        // A criterion made only of spaces matches no row.
        QTest::newRow("blank finds nothing") << 1 << "  " << QStringList{};
    }

    void search()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        // The second criterion is empty, and the two are joined with And.
        const RoadDgSearchResult result =
            SearchRoadDGs(reference(), {RoadDgCriterion{field, text}, RoadDgCriterion{}}, data::Joiner::And,
                          data::MatchMode::AnyPart);
        QStringList rows;
        for (const RoadDgRow& row : result.rows)
            if (row.entry.id >= 900000)   // the installation's own reference may hold more
                rows << QStringLiteral("%1/%2").arg(row.entry.id).arg(row.entry.packingGroup);
        QCOMPARE(rows, found);
        // None of these searches reaches the result limit.
        QVERIFY(!result.limitReached);
    }

    void searchRowCarriesWhatALineNeeds()
    {
        const RoadDgSearchResult result = SearchRoadDGs(reference(), {RoadDgCriterion{0, QStringLiteral("2920")}, RoadDgCriterion{}},
                                                        data::Joiner::And, data::MatchMode::EntireField);
        QCOMPARE(int(result.rows.size()), 2);
        const RoadDgRow& second = result.rows.at(1);
        QCOMPARE(second.entry.idNumber, QStringLiteral("UN2920"));
        QCOMPARE(second.entry.packingGroup, QStringLiteral("II"));
        // The row carries the subsidiary risk, the limited quantity section and the n.o.s. flag,
        // which a new line takes from it.
        QCOMPARE(second.entry.subrisks, QStringLiteral("3"));
        QCOMPARE(second.entry.ltdQty, QStringLiteral("173.154"));
        QVERIFY(second.entry.nos);
        // Field 7 is no search field, so SearchRoadDGs throws a UsageError.
        QVERIFY_THROWS_EXCEPTION(UsageError, SearchRoadDGs(reference(), {RoadDgCriterion{7, QStringLiteral("x")}, RoadDgCriterion{}},
                                                           data::Joiner::And, data::MatchMode::AnyPart));
    }

    void entriesOfAPart()
    {
        const std::vector<RoadDgRow> rows =
            RoadDGsOfPart(reference(), QStringLiteral("UN2920"), QStringLiteral("Corrosive liquid, flammable, n.o.s."),
                          QStringLiteral("I"));
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows.front().entry.packingGroup, QStringLiteral("I"));
        // This number, this name and an empty group find nothing.
        QVERIFY(RoadDGsOfPart(reference(), QStringLiteral("1090"), QStringLiteral("Acetone"), QString()).empty());
    }

    void carriersOfTheStoredDeclarations()
    {
        data::Connection& db = m_installation->customer();
        // The IDs run from 7001 to 7005 because of the pre-increment.
        int id = 7000;
        for (const QVariant& carrier : {QVariant(QStringLiteral(" Prairie Freight ")), QVariant(QStringLiteral("Atlas Haulage")),
                                        QVariant(QStringLiteral("Prairie Freight")), QVariant(QStringLiteral("  ")), QVariant()})
            db.exec(QStringLiteral("INSERT INTO ShipDecCFR (ID, Carrier) VALUES (?, ?)"), {++id, carrier});
        // Carriers come back trimmed, sorted and once each. The padded and the plain spelling
        // merge, and the blank and null carriers are dropped.
        QCOMPARE(StoredCarriers(db), (QStringList{QStringLiteral("Atlas Haulage"), QStringLiteral("Prairie Freight")}));
    }
};

VANTREL_TEST(TestRoadReferenceTexts)
#include "tst_road_reference_texts.moc"
