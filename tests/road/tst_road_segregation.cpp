// Which lines of a bill of lading may not ride together: the highway
// segregation table and the compatibility table of explosives as the shipped
// reference data gives them, imported into a reference database.

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/road/road_segregation.h"
#include "reference_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::road;

namespace {

// Builds a line for the placard check with a fixed weight of 100 kg. The description defaults to
// the UN number, so only lines given a description carry words such as "solid", "solution",
// "cyanide" or "Fireworks" that the rows below rely on.
PlacardLine lineAt(int no, const QString& id, const QString& dgClass, const QString& subsidiary = {},
                   const QString& pg = {}, const QStringList& provisions = {}, const QString& description = {})
{
    PlacardLine result;
    result.lineNo = no;
    result.idNumber = id;
    result.dgClass = dgClass;
    result.subsidiaryHazards = subsidiary;
    result.packingGroup = pg;
    result.specialProvisions = provisions;
    result.description = description.isEmpty() ? id : description;
    result.weight = QStringLiteral("100 kg");
    return result;
}

// "X 1-2" per issue: level (X, O, or N for a note) and the two lines.
QStringList summary(const std::vector<SegregationIssue>& issues)
{
    QStringList texts;
    // Forbidden gives X and Separate gives O; any other level, a note, gives N.
    for (const SegregationIssue& issue : issues)
        texts << QStringLiteral("%1 %2-%3")
                     .arg(issue.level == SegregationLevel::Forbidden  ? QStringLiteral("X")
                          : issue.level == SegregationLevel::Separate ? QStringLiteral("O")
                                                                      : QStringLiteral("N"))
                     .arg(issue.firstLine)
                     .arg(issue.secondLine);
    return texts;
}

} // namespace

class TestRoadSegregation : public QObject {
    Q_OBJECT

private:
    // Imported once in initTestCase and shared by every test; no test writes to it.
    std::unique_ptr<test::ShippedReference> m_reference;
    // Read once from the imported reference, then queried unchanged by every test.
    RoadSegregationTable m_table;

private slots:
    void initTestCase()
    {
        m_reference = std::make_unique<test::ShippedReference>();
        m_table = RoadSegregationTable::read(m_reference->db());
    }

    void theShippedTableIsRead()
    {
        // code() gives the cell for a row class and a column: "X" for not together, "O" for
        // separated, empty for no rule. The columns carry a zone or a state, as in 2.3A and 8L.
        QCOMPARE(m_table.code(QStringLiteral("3"), QStringLiteral("2.3A")), QStringLiteral("X"));
        QCOMPARE(m_table.code(QStringLiteral("3"), QStringLiteral("5.1")), QStringLiteral("O"));
        QCOMPARE(m_table.code(QStringLiteral("3"), QStringLiteral("8L")), QString());
        // Two explosives meet in a "*" cell, which sends the pair to the compatibility table.
        QCOMPARE(m_table.code(QStringLiteral("1.4"), QStringLiteral("1.1-1.2")), QStringLiteral("*"));
        // A compatibility cell can hold a level with a note number, such as X(4), or a note number
        // alone, such as 2.
        QCOMPARE(m_table.compatibility(u'B', u'D'), QStringLiteral("X(4)"));
        QCOMPARE(m_table.compatibility(u'C', u'D'), QStringLiteral("2"));
        // ruleText() gives a note's text by its number, and hasNoteA tells which classes carry
        // note A.
        QVERIFY(m_table.ruleText(5).contains(QLatin1String("fireworks")));
        QVERIFY(m_table.hasNoteA(QStringLiteral("5.1")));
    }

    void issues_data()
    {
        QTest::addColumn<std::vector<PlacardLine>>("lines");
        QTest::addColumn<QStringList>("expected");

        const PlacardLine acetone = lineAt(1, "UN1090", "3", {}, "II");
        QTest::newRow("flammable liquid and corrosive liquid ride together")
            << std::vector{acetone, lineAt(2, "UN1789", "8", {}, "II")} << QStringList{};
        // Special provision "2" places chlorine in zone B, so the O cell of 3 against 2.3B
        // applies.
        QTest::newRow("chlorine (2.3 zone B) and a flammable liquid: separated")
            << std::vector{acetone, lineAt(2, "UN1017", "2.3", "5.1, 8", {}, {"2", "B9", "B14"})} << QStringList{"O 1-2"};
        // Special provision "1" gives zone A and the X cell.
        QTest::newRow("a zone A poison gas and a flammable liquid: not together")
            << std::vector{acetone, lineAt(2, "UN1076", "2.3", "8", {}, {"1"})} << QStringList{"X 1-2"};
        // With no zone provision the gas is read as zone A and gets the same X.
        QTest::newRow("a poison gas of no stated zone is read as zone A")
            << std::vector{acetone, lineAt(2, "UN9999", "2.3")} << QStringList{"X 1-2"};
        QTest::newRow("flammable liquid and oxidizer: separated")
            << std::vector{acetone, lineAt(2, "UN1942", "5.1", {}, "III")} << QStringList{"O 1-2"};
        QTest::newRow("a subsidiary hazard that is stricter counts")
            << std::vector{lineAt(1, "UN1295", "4.3", "3, 8", "I"), lineAt(2, "UN2014", "5.1", "8", "II")}
            << QStringList{"O 1-2"};
        // "solid" in the description keeps the corrosive out of the liquids' row, so nothing is
        // reported.
        QTest::newRow("a corrosive solid is not in the table")
            << std::vector{lineAt(1, "UN1759", "8", {}, "II", {}, "UN1759 Corrosive solid, n.o.s.  Class 8  PG II"),
                           lineAt(2, "UN1381", "4.2", {}, "I")}
            << QStringList{};
        // The description is only the UN number and names no state, so the corrosive is read as a
        // liquid and meets the X cell.
        QTest::newRow("a corrosive liquid and a spontaneously combustible: not together")
            << std::vector{lineAt(1, "UN1789", "8", {}, "II"), lineAt(2, "UN1381", "4.2", {}, "I")} << QStringList{"X 1-2"};
        QTest::newRow("a 6.1 PG I zone A liquid and a flammable liquid: not together")
            << std::vector{acetone, lineAt(2, "UN1051", "6.1", "3", "I", {"1", "B35"})} << QStringList{"X 1-2"};
        QTest::newRow("a 6.1 liquid without an inhalation hazard is not in the table")
            << std::vector{acetone, lineAt(2, "UN1593", "6.1", {}, "III")} << QStringList{};
        // UN1942 is covered by note A, which lets it ride with 1.1 explosives.
        QTest::newRow("ammonium nitrate may ride with 1.1 explosives (note A)")
            << std::vector{lineAt(1, "UN0081", "1.1D"), lineAt(2, "UN1942", "5.1", {}, "III")} << QStringList{};
        // Note A reaches no further than 1.1: with 1.2G the cell's X stands.
        QTest::newRow("but not with 1.2 explosives")
            << std::vector{lineAt(1, "UN0015", "1.2G"), lineAt(2, "UN1942", "5.1", {}, "III")} << QStringList{"X 1-2"};
        // Another 5.1 entry gets no relief from note A against the same 1.1D line.
        QTest::newRow("another oxidizer may not ride with 1.1 explosives")
            << std::vector{lineAt(1, "UN0081", "1.1D"), lineAt(2, "UN1479", "5.1", {}, "II")} << QStringList{"X 1-2"};
        // 177.848(g)(3) note 2: C and D ride together, as group E; listed as a note.
        QTest::newRow("explosives of groups C and D ride together as group E (177.848(g)(3) note 2)")
            << std::vector{lineAt(1, "UN0160", "1.1C"), lineAt(2, "UN0081", "1.1D")} << QStringList{"N 1-2"};
        // The B/D cell holds X(4), and it is reported as X.
        QTest::newRow("explosives of groups B and D do not")
            << std::vector{lineAt(1, "UN0029", "1.1B"), lineAt(2, "UN0081", "1.1D")} << QStringList{"X 1-2"};
        // The word Fireworks in the description singles out 1.4S fireworks.
        QTest::newRow("1.4S fireworks do not ride with 1.1 explosives")
            << std::vector{lineAt(1, "UN0337", "1.4S", {}, {}, {}, "UN0337 Fireworks  Class 1.4S"), lineAt(2, "UN0081", "1.1D")}
            << QStringList{"X 1-2"};
        // Without that word, a 1.4S article rides with 1.1D.
        QTest::newRow("other 1.4S articles do")
            << std::vector{lineAt(1, "UN0323", "1.4S"), lineAt(2, "UN0081", "1.1D")} << QStringList{};
        QTest::newRow("group L rides only with the same explosive")
            << std::vector{lineAt(1, "UN0357", "1.1L"), lineAt(2, "UN0358", "1.2L"), lineAt(3, "UN0357", "1.1L")}
            << QStringList{"X 1-2", "X 2-3"};
        // Without a group letter the compatibility is left as a note for the clerk.
        QTest::newRow("an explosive without its group is left to check")
            << std::vector{lineAt(1, "UN0081", "1.1"), lineAt(2, "UN0160", "1.1C")} << QStringList{"N 1-2"};
        // The numbered notes of the compatibility table (177.848(g)(3)).
        QTest::newRow("177.848(g)(3) note 6: 1.1D black powder with 1.4G fireworks: not together")
            << std::vector{lineAt(1, "UN0027", "1.1D", {}, {}, {}, "UN0027 Black powder  Class 1.1D"),
                           lineAt(2, "UN0336", "1.4G", {}, {}, {}, "UN0336 Fireworks  Class 1.4G")}
            << QStringList{"X 1-2"};
        // A group G article other than fireworks, set beside group D, gets the note, N.
        QTest::newRow("177.848(g)(3) note 6: other group G articles with group D: the note to check")
            << std::vector{lineAt(1, "UN0081", "1.1D"), lineAt(2, "UN0191", "1.4G", {}, {}, {}, "UN0191 Signal devices, "
                                                                                                    "hand  Class 1.4G")}
            << QStringList{"N 1-2"};
        // Group N against group D is reported as a note.
        QTest::newRow("177.848(g)(3) note 3: group N with group D: as group D")
            << std::vector{lineAt(1, "UN0081", "1.1D"), lineAt(2, "UN0486", "1.6N")} << QStringList{"N 1-2"};
        // The word "Detonators" in the description makes 1.4S with group D a note to check.
        QTest::newRow("177.848(g)(3) note 4: 1.4S detonators with group D: the note to check")
            << std::vector{lineAt(1, "UN0081", "1.1D"),
                           lineAt(2, "UN0455", "1.4S", {}, {}, {}, "UN0455 Detonators, non-electric  Class 1.4S")}
            << QStringList{"N 1-2"};
        // With no detonator in either description, the pair rides together.
        QTest::newRow("177.848(g)(3) note 4: no detonator: 1.4S articles with group D ride together")
            << std::vector{lineAt(1, "UN0442", "1.1D", {}, {}, {}, "UN0442 Charges, explosive, commercial without "
                                                                    "detonator  Class 1.1D"),
                           lineAt(2, "UN0323", "1.4S")}
            << QStringList{};
        // 177.848(e)(6): the segregation of a subsidiary hazard applies; an explosive subsidiary is an explosive.
        QTest::newRow("177.848(e)(6) organic peroxide with explosive subsidiary and acetone: not together")
            << std::vector{lineAt(1, "UN3101", "5.2", "1", {}, {}, "UN3101 Organic peroxide type B, liquid  5.2 (1)"),
                           lineAt(2, "UN1090", "3", {}, "II")}
            << QStringList{"X 1-2"};
        // The peroxide's explosive subsidiary meets a 1.4 explosive, and the compatibility becomes
        // a note.
        QTest::newRow("177.848(e)(6) explosive subsidiary with a 1.4 explosive: compatibility left to check")
            << std::vector{lineAt(1, "UN3101", "5.2", "1"), lineAt(2, "UN0323", "1.4S")} << QStringList{"N 1-2"};
        // Here the 5.2 class itself, set against 1.1D, gives X.
        QTest::newRow("177.848(d) organic peroxide with a 1.1 explosive: not together by its own class")
            << std::vector{lineAt(1, "UN3101", "5.2", "1"), lineAt(2, "UN0081", "1.1D")} << QStringList{"X 1-2"};
        // An explosive against a flammable liquid is X straight from the segregation table.
        QTest::newRow("an explosive and a flammable liquid: not together")
            << std::vector{lineAt(1, "UN0081", "1.1D"), lineAt(2, "UN1090", "3", {}, "II")} << QStringList{"X 1-2"};
        // Built in a lambda so that the line can stay const with its limited quantity flag set.
        const PlacardLine limited = [&] {
            PlacardLine l = lineAt(2, "UN1076", "2.3", "8", {}, {"1"});
            l.limitedQuantity = true;
            return l;
        }();
        // The zone A gas that gave X 1-2 above drops out once it is marked as a limited quantity.
        QTest::newRow("a limited quantity needs no labels and is left out") << std::vector{acetone, limited} << QStringList{};
        // 177.848(c), beside the table: cyanides never with acids.
        const PlacardLine cyanide = lineAt(1, "UN1689", "6.1", {}, "I", {}, "UN1689 Sodium cyanide, solid  6.1  PG I");
        QTest::newRow("a cyanide and an acid: not together (177.848(c))")
            << std::vector{cyanide, lineAt(2, "UN1789", "8", {}, "II", {}, "UN1789 Hydrochloric acid  8  PG II")}
            << QStringList{"X 1-2"};
        // Sodium hydroxide is a corrosive but no acid, so no issue is raised.
        QTest::newRow("a cyanide and a corrosive that is no acid (177.848(c))")
            << std::vector{cyanide, lineAt(2, "UN1824", "8", {}, "II", {}, "UN1824 Sodium hydroxide solution  8  PG II")}
            << QStringList{};
        // "ferrocyanide" contains "cyanide", yet it is not read as one.
        QTest::newRow("a ferrocyanide is no cyanide (177.848(c))")
            << std::vector{lineAt(1, "UN3288", "6.1", {}, "III", {}, "UN3288 Toxic solid, inorganic, n.o.s. (potassium "
                                                                      "ferrocyanide)  6.1  PG III"),
                           lineAt(2, "UN1789", "8", {}, "II", {}, "UN1789 Hydrochloric acid  8  PG II")}
            << QStringList{};
        // Two lines with one UN number are not compared with each other.
        QTest::newRow("two lines of one entry are no pair")
            << std::vector{lineAt(1, "UN0081", "1.1"), lineAt(2, "UN0081", "1.1")} << QStringList{};
        // Pairs 1-3 and 2-3 are X, and pair 1-2 is O. The X pairs are listed first, and each level
        // is in line order.
        QTest::newRow("forbidden pairs come first")
            << std::vector{acetone, lineAt(2, "UN1942", "5.1", {}, "III"), lineAt(3, "UN1076", "2.3", "8", {}, {"1"})}
            << QStringList{"X 1-3", "X 2-3", "O 1-2"};
    }

    void issues()
    {
        QFETCH(std::vector<PlacardLine>, lines);
        QFETCH(QStringList, expected);
        const std::vector<SegregationIssue> found = SegregationIssues(m_table, lines);
        QStringList messages;
        for (const SegregationIssue& issue : found)
            messages << issue.message;
        // On a mismatch the messages of the issues found are printed.
        QVERIFY2(summary(found) == expected, qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // 177.848(d): the table names Class 8 liquids only. The state comes from the entry
    // (its packaging sections) or the name; where neither says and it decides the pair,
    // the line is read as a liquid and the clerk is asked.
    void physicalState_data()
    {
        QTest::addColumn<std::vector<PlacardLine>>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<std::vector<int>>("asked");

        const PlacardLine phosphorus = lineAt(2, "UN1381", "4.2", "6.1", "I");
        // Soda lime's description names neither solid nor liquid, so only the state set here
        // decides.
        const auto sodaLime = [](PhysicalState state) {
            PlacardLine l = lineAt(1, "UN1907", "8", {}, "III", {}, "UN1907 Soda lime with more than 4 percent sodium "
                                                                     "hydroxide  8  PG III");
            l.state = state;
            return l;
        };
        QTest::newRow("177.848(d) soda lime, a solid by its entry, with a 4.2: no X")
            << std::vector{sodaLime(PhysicalState::Solid), phosphorus} << QStringList{} << std::vector<int>{};
        QTest::newRow("177.848(d) soda lime of unknown state with a 4.2: X if a liquid, asked")
            << std::vector{sodaLime(PhysicalState::Unknown), phosphorus} << QStringList{"X 1-2"} << std::vector<int>{1};
        // A state that has been answered is not asked again.
        QTest::newRow("177.848(d) answered liquid: X, not asked again")
            << std::vector{sodaLime(PhysicalState::Liquid), phosphorus} << QStringList{"X 1-2"} << std::vector<int>{};
        // "solution" in the name makes the corrosive a liquid without a question.
        QTest::newRow("177.848(d) a name that says solution is a liquid")
            << std::vector{lineAt(1, "UN1824", "8", {}, "II", {}, "UN1824 Sodium hydroxide solution  8  PG II"), phosphorus}
            << QStringList{"X 1-2"} << std::vector<int>{};
        // Beside a flammable liquid the corrosive's state changes nothing, so nobody is asked.
        QTest::newRow("177.848(d) the state decides nothing beside a flammable liquid: not asked")
            << std::vector{sodaLime(PhysicalState::Unknown), lineAt(2, "UN1090", "3", {}, "II")} << QStringList{}
            << std::vector<int>{};
    }

    void physicalState()
    {
        QFETCH(std::vector<PlacardLine>, lines);
        QFETCH(QStringList, expected);
        QFETCH(std::vector<int>, asked);
        const std::vector<SegregationIssue> found = SegregationIssues(m_table, lines);
        QStringList messages;
        for (const SegregationIssue& issue : found)
            messages << issue.message;
        QVERIFY2(summary(found) == expected, qPrintable(messages.join(QLatin1Char('\n'))));
        // LinesToAskForState lists the numbers of the lines whose unknown state decided an issue.
        QCOMPARE(LinesToAskForState(found), asked);
        if (!asked.empty())
            QVERIFY2(messages.join(' ').contains("if line 1 is a liquid"), qPrintable(messages.join(' ')));
    }

    void stateOfName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("state");
        QTest::newRow("solid") << "UN1759 Corrosive solid, n.o.s.  8  PG II" << int(PhysicalState::Solid);
        QTest::newRow("liquid") << "UN1760 Corrosive liquid, n.o.s.  8  PG II" << int(PhysicalState::Liquid);
        QTest::newRow("solution") << "UN1824 Sodium hydroxide solution" << int(PhysicalState::Liquid);
        QTest::newRow("neither") << "UN1907 Soda lime" << int(PhysicalState::Unknown);
        // A name with both words leaves the state unknown.
        QTest::newRow("both") << "UN3244 Solids containing corrosive liquid, n.o.s." << int(PhysicalState::Unknown);
        // Only the whole word counts: "solidified" is no "solid".
        QTest::newRow("solidified is no solid") << "solidified" << int(PhysicalState::Unknown);
    }

    void stateOfName()
    {
        QFETCH(QString, name);
        QFETCH(int, state);
        QCOMPARE(int(PhysicalStateOfName(name)), state);
    }

    // A note of the compatibility table is quoted from the reference data with its paragraph.
    void aNoteIsQuoted()
    {
        // Signal devices (1.4G) with 1.1D fall under note 6 of the compatibility table.
        const std::vector<SegregationIssue> found =
            SegregationIssues(m_table, {lineAt(1, "UN0081", "1.1D"), lineAt(2, "UN0191", "1.4G")});
        QCOMPARE(found.size(), std::size_t(1));
        // The message quotes the note's text from the table, together with its paragraph.
        QVERIFY2(found[0].message.contains(QStringLiteral("note 6 of the compatibility table of explosives (177.848(g)(3)): \"")
                                           + m_table.ruleText(6) + QLatin1Char('"')),
                 qPrintable(found[0].message));
        // Checked as non-empty so that the contains() above cannot pass on an empty quote.
        QVERIFY(!m_table.ruleText(6).isEmpty());
    }

    void aMessageNamesBothLinesAndTheCell()
    {
        const std::vector<SegregationIssue> found = SegregationIssues(
            m_table, {lineAt(1, "UN1090", "3", {}, "II"), lineAt(2, "UN1076", "2.3", "8", {}, {"1"})});
        QCOMPARE(found.size(), std::size_t(1));
        // The message gives each line's number, UN number and class, then the rule, then the row,
        // the column used and its code; 2.3A shows that the zone A column was used.
        QCOMPARE(found[0].message, QStringLiteral("line 1 (UN1090, 3) and line 2 (UN1076, 2.3): may not be loaded, "
                                                  "transported or stored together on one vehicle (3 / 2.3A: X)."));
    }

    void referenceDataWithoutTheTableIsAClearError()
    {
        // A test installation's reference database holds no imported data.
        test::TestInstallation installation;
        try {
            // A reference database without the imported tables makes read() throw a RuleError that
            // tells the user to import the data again.
            RoadSegregationTable::read(installation.module().MainDB());
            QFAIL("read a table that is not there");
        } catch (const RuleError& error) {
            QVERIFY(error.message().contains(QLatin1String("import the reference data again")));
        }
    }
};

VANTREL_TEST(TestRoadSegregation)
#include "tst_road_segregation.moc"
