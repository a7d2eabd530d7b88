// Segregation at sea: the pairs of goods lines listed as issues, on the
// vessel tables as shipped (the general class table and the explosives
// table) plus a few rows standing in for licensed data (an entry's own
// class table, the acids group); the corrosive question; the rebuild from a
// stored declaration, which stores the answers once.

#include "core/base/errors.h"
#include "core/data/record_set.h"
#include "core/ocean/imo_segregation.h"
#include "core/ocean/vessel_stowage_codes.h"
#include "core/refdata/import_steps.h"
#include "ocean_declaration_fixture.h"
#include "postgres_fixture.h"
#include "test_registry.h"
#include "test_paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace vantrel;
using namespace vantrel::ocean;
using vantrel::test::OceanDeclarationFixture;

using Lines = std::vector<SegregationLine>;
// Registers the vector of lines as a Qt metatype, which QTest::addColumn<Lines> needs so the
// data-driven tests below can carry whole declarations in one column.
Q_DECLARE_METATYPE(Lines)

namespace {

// An entry's own class table and the acids group: entry 501 (a base) is
// segregated from group 1, of which UN1789 is a member.
constexpr int kOwnTable = 77;
// Entry id with no DGRegs row; it is tied to the acids group only through the link row below.
// Lines built with entry(kBase), or stored with this DGRegID, are the ones the group check applies
// to.
constexpr int kBase = 501;

// Fills the reference database in order: the two shipped CSV tables go through the import steps
// first, then a few rows are inserted by hand on top. Both initTestCase and the rebuild scenario
// call it before any list loads its tables.
void fillSegregationTables(data::Connection& reference)
{
    // The folder ends in a slash, so the file names below are appended to it directly.
    const QString folder = test::sourcePath(QStringLiteral("data/reference/"));
    // One context on the reference connection, shared by both import steps that follow.
    refdata::ImportContext context(reference, {}, 0);
    // The general class table; the rows below rely on it, e.g. class 3 with 8 needing nothing and
    // class 3 with 5.1 being listed.
    refdata::importVesselSegregation(context, refdata::readCsvFile(folder + QStringLiteral("segregation-vessel.csv")));
    // The explosives table and its numbered notes; explosivesNotes later quotes the note texts
    // from the loaded tables by number.
    refdata::importExplosivesSegregation(context, refdata::readCsvFile(folder + QStringLiteral("explosives-vessel.csv")),
                                         refdata::readCsvFile(folder + QStringLiteral("explosives-vessel-notes.csv")));
    // Own table kOwnTable pairs class 3 with 8 at segregation number 1, where the general table
    // needs nothing; that difference is what the own-table rows of issuesOfTheLines observe.
    // kOwnTable + 1 gets no rows at all.
    reference.exec(QStringLiteral("INSERT INTO IMO_Segregation (ID, Class1, Class2, SegregationNo) VALUES (?, '3', '8', 1)"),
                   {kOwnTable});
    // Group 1, the acids group, with a single member, UN1789, matched by its UN number.
    reference.exec(QStringLiteral("INSERT INTO IMO_SegregationGroups (ID, GroupName) VALUES (1, 'Acids')"));
    reference.exec(QStringLiteral("INSERT INTO IMO_SegregationGroupItems (SegregationGroupsID, UN_Number) VALUES (1, 'UN1789')"));
    // Links entry kBase to group 1, so a kBase line is listed against UN1789 and against any line
    // answered ACID.
    reference.exec(QStringLiteral("INSERT INTO DGRegsIMO_SegregationGroups (SegregationGroupID, DGRegID) VALUES (1, ?)"),
                   {kBase});
}

// A line as the calculator reads it.
struct L {
    // The plain line handed to the calculator; the chained setters below change it in place and
    // return *this.
    SegregationLine line;
    // The entry id is derived from the sort order (sort order 2 gives entry 20), so lines built
    // without entry() are always different entries; lines of one entry are never paired. The PSN
    // defaults to "Goods".
    L(int sortOrder, const char* un, const char* group, const char* dgClass, const char* subrisk = "")
    {
        line.sortOrder = sortOrder;
        line.dgRegID = sortOrder * 10;
        line.unNumber = QLatin1String(un);
        line.packingGroup = QLatin1String(group);
        line.dgClass = QLatin1String(dgClass);
        line.subrisk = QLatin1String(subrisk);
        line.psn = QStringLiteral("Goods");
    }
    // Kind and tick of the limited quantity. Per the rows below: kind 0 or 1 ticked leaves the
    // line out of the class pairs, kind 1 unticked takes part, and kind 2 never takes part.
    L& ltd(int kind, bool ticked)
    {
        line.ltdQtyType = kind;
        line.isLtdQty = ticked;
        return *this;
    }
    // Names the entry's own class table; the rows show it decides only when its line comes first
    // in the pair, and an id without rows falls back to the general table.
    L& ownTable(int id)
    {
        line.imoSegregationID = id;
        return *this;
    }
    // Stored segregation classes, comma separated; they replace the line's class. A blank after a
    // comma is kept, so "9, 3" does not match class 3.
    L& classes(const char* value)
    {
        line.segregationClasses = QLatin1String(value);
        return *this;
    }
    // Compatibility group letter read by the explosives table; e.g. "D" against "F" is listed, "D"
    // against "C" goes to a note.
    L& suffix(const char* value)
    {
        line.explosivesSuffix = QLatin1String(value);
        return *this;
    }
    // Overrides the derived entry id; two lines with the same id count as one material and are
    // never paired.
    L& entry(int id)
    {
        line.dgRegID = id;
        return *this;
    }
    // Sets the proper shipping name; the cyanide and acid rows of 176.83(a)(3) differ only in
    // these names, e.g. a ferrocyanide is not taken as a cyanide.
    L& name(const char* psn)
    {
        line.psn = QLatin1String(psn);
        return *this;
    }
    // The raw column 10B text; the rebuild turns each code in it into one warning under the line
    // instead of evaluating it.
    L& codes(const char* column10B)
    {
        line.stowageCodes = QLatin1String(column10B);
        return *this;
    }
    // The stored corrosive answer; a line that carries one is not asked again, which is why
    // issuesOfTheLines can require that no question was shown.
    L& corrosive(const char* answer)
    {
        line.corrosiveType = QLatin1String(answer);
        return *this;
    }
    // Lets an L stand directly inside a Lines{...} list; the line is copied out.
    operator SegregationLine() const { return line; }
};

// The issue lines of a pair found under both lines.
QStringList pair(const QString& first, const QString& second)
{
    // Issues are listed line by line, each line's texts followed by an empty string. For two lines
    // A and B this yields "A and B", "", "B and A", "".
    return {first + QStringLiteral(" and ") + second, QString(), second + QStringLiteral(" and ") + first, QString()};
}

// Line labels are the UN number, then ", PG " and the group; a line without a packing group shows
// the UN number alone, e.g. "UN1954".
const QString kAcetone = QStringLiteral("UN1090, PG II");
const QString kNitrate = QStringLiteral("UN1479, PG II");

// Tables wider than one 64-bit word of classes and of groups, as a licensed
// import gives them: 80 classes that only pair as A<k> with B<k>, the
// explosives groups numbered after them, 70 groups with one member each
// (group 71: UN2071), the acids group without members, and an entry's own
// table whose only row needs nothing.
constexpr int kWideGroupEntry = 900;
// Entry linked to the acids group, which has no members in these tables, so only a line answered
// ACID can meet it.
constexpr int kAcidsEntry = 901;
// Own table whose only row, 3 against 5.1, has segregation number 0 and so overrides the general
// row that lists that pair.
constexpr int kNothingTable = 78;

// Built in memory, not read from a database. A class pair holds a table id (0 for the general
// table), the two classes and the segregation number. The 40 A/B pairs bring the classes to 82
// with 3 and 5.1, and the 70 groups plus Acids give 71 groups, both beyond 64.
SegregationTables wideTables()
{
    SegregationTables tables;
    // General row that keeps acetone against nitrate listed, the baseline for the kNothingTable
    // rows.
    tables.classPairs.push_back({0, QStringLiteral("3"), QStringLiteral("5.1"), 1});
    // Each pair reads class 1 to class 2 only: A39 against B39 is listed, B39 first against A39 is
    // not.
    for (int k = 0; k < 40; ++k)
        tables.classPairs.push_back({0, QStringLiteral("A%1").arg(k), QStringLiteral("B%1").arg(k), 1});
    // The own table's row: the same classes as the general row above, but needing nothing.
    tables.classPairs.push_back({kNothingTable, QStringLiteral("3"), QStringLiteral("5.1"), 0});
    // D with F needs segregation, so the explosives pair is still found when the groups are
    // numbered after the 82 classes.
    tables.explosivesPairs.push_back({QStringLiteral("D"), QStringLiteral("F"), 1, 0});
    // Groups 2 to 71 each get one member, UN2000 plus the group number; group 71 holds UN2071,
    // group 70 holds UN2070.
    for (int group = 2; group <= 71; ++group) {
        tables.groups.emplace(group, QStringLiteral("Group %1").arg(group));
        tables.groupItems.push_back({group, QStringLiteral("UN%1").arg(2000 + group), QString()});
    }
    // Acids added by name with no items, so no UN number can match it.
    tables.groups.emplace(1, QStringLiteral("Acids"));
    // Entry 900 belongs to group 71 and is listed only against UN2071, not against UN2070 of group
    // 70.
    tables.entryGroups.emplace(kWideGroupEntry, 71);
    tables.entryGroups.emplace(kAcidsEntry, 1);
    return tables;
}

// A declaration line as the fixture stores it, keyed by column name, with DGRegID 0 and a PSN
// built from the UN number. Without a corrosive value the CorrosiveType column is left NULL, as
// the reader test counts later.
QVariantMap storedLine(const QString& un, const QString& group, const QString& dgClass, const QVariant& corrosive = {})
{
    return {{QStringLiteral("UN_Number"), un},          {QStringLiteral("PackingGroup"), group},
            {QStringLiteral("DGClass"), dgClass},       {QStringLiteral("PSN"), QStringLiteral("Goods of ") + un},
            {QStringLiteral("CorrosiveType"), corrosive}, {QStringLiteral("DGRegID"), 0}};
}

} // namespace

// Loads the tables once in initTestCase and keeps them by value in m_tables, which the data-driven
// tests share; each test builds its own ImoSegregationList, so no state passes between rows.
class TestImoSegregation : public QObject {
    Q_OBJECT

    SegregationTables m_tables;

    // The answers of a declaration's corrosive lines stored once, the lines
    // reloaded; a deleted line and another declaration leave no stale issues.
    void rebuildStoresTheAnswersOnceOn(OceanDeclarationFixture& f)
    {
        // The list built further down loads its tables from this reference, so they must be filled
        // first.
        fillSegregationTables(f.reference());
        OceanDeclaration& d = f.declaration();
        // Starts an empty declaration that the three lines below go into.
        d.NewDeclaration();
        // Three lines: UN1760 (class 8) has no answer and is asked, UN1090 is not a corrosive
        // entry, and UN1824 already carries BASE.
        f.addLine(storedLine(QStringLiteral("UN1760"), QStringLiteral("II"), QStringLiteral("8")));
        f.addLine(storedLine(QStringLiteral("UN1090"), QStringLiteral("II"), QStringLiteral("3")));
        f.addLine(storedLine(QStringLiteral("UN1824"), QStringLiteral("II"), QStringLiteral("8"), QStringLiteral("BASE")));
        // storedLine always gives DGRegID 0, so the third line is moved into the acids group entry
        // by SQL, and ReloadLines makes the declaration read the change.
        d.customer().exec(QStringLiteral("UPDATE ShipDecIMO_Detail SET DGRegID = ? WHERE SortOrder = 3"), {kBase});
        d.ReloadLines();

        // Built on the reference connection, this list reads the tables when it is constructed.
        ImoSegregationList list(f.reference(), f.prompter());
        // Clears earlier messages so that the count below covers only this rebuild.
        f.prompter().clear();
        // No answers acid, as corrosiveQuestion shows (Yes base, No acid).
        f.prompter().answer(MessageButton::No);   // UN1760 is an acid
        // Only UN1760 has no answer, so exactly one question is expected.
        const SegregationRebuild first = RebuildSegregation(list, d);
        QCOMPARE(f.prompter().messages().size(), size_t(1));
        // The question names the line as "UN, PG group," followed by two blanks and the PSN.
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("Is UN1760, PG II,  Goods of UN1760")));
        // The answer was written to the declaration's lines, so the rebuild reports them as
        // changed.
        QVERIFY(first.linesChanged);
        // The acid answer puts UN1760 against the base of the acids group entry.
        QCOMPARE(first.issues, pair(QStringLiteral("UN1760, PG II"), QStringLiteral("UN1824, PG II")));
        // Reads back each line's stored answer and remark in sort order to compare with the
        // expected rows.
        QSqlQuery stored = d.customer().exec(QStringLiteral("SELECT SortOrder, CorrosiveType, AcidSegText FROM "
                                                            "ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? ORDER BY SortOrder"),
                                             {d.id()});
        // The acid answer gives the remark the description prints.
        const QStringList expected{QStringLiteral("1 ACID IMDG Code segregation group 1 - Acids"), QStringLiteral("2 N/A "),
                                   QStringLiteral("3 BASE ")};
        // Each expected row is sort order, answer and remark joined by single blanks; a line with
        // no remark ends in a blank.
        for (const QString& row : expected) {
            QVERIFY(stored.next());
            QCOMPARE(stored.value(0).toString() + QLatin1Char(' ') + stored.value(1).toString() + QLatin1Char(' ')
                         + stored.value(2).toString(),
                     row);
        }
        // The lines were read again: the next rebuild asks nothing and stores nothing.
        QCOMPARE(d.lines().value(QStringLiteral("CorrosiveType")).toString().isEmpty(), false);
        // Clears again so that any question from the second rebuild would show.
        f.prompter().clear();
        const SegregationRebuild second = RebuildSegregation(list, d);
        QVERIFY(f.prompter().messages().empty());
        // Nothing new was answered, so nothing is stored and the issues stay those of the first
        // rebuild.
        QVERIFY(!second.linesChanged);
        QCOMPARE(second.issues, first.issues);

        // A deleted line takes its issues with it; another declaration starts afresh.
        f.prompter().answer(MessageButton::Yes);
        // Removing the base (sort order 3) leaves class 8 with 3, which the general table does not
        // list.
        QVERIFY(d.DeleteLines({3}));
        QVERIFY(RebuildSegregation(list, d).issues.isEmpty());
        // A new declaration with two lines answered N/A must list only its own acetone and nitrate
        // pair, with nothing left from the previous one.
        d.NewDeclaration();
        f.addLine(storedLine(QStringLiteral("UN1090"), QStringLiteral("II"), QStringLiteral("3"), QStringLiteral("N/A")));
        f.addLine(storedLine(QStringLiteral("UN1479"), QStringLiteral("II"), QStringLiteral("5.1"), QStringLiteral("N/A")));
        QCOMPARE(RebuildSegregation(list, d).issues, pair(kAcetone, kNitrate));
    }

private Q_SLOTS:
    // The fixture lives only for this function; the tables are kept by value in m_tables after it
    // is gone.
    void initTestCase()
    {
        OceanDeclarationFixture f;
        fillSegregationTables(f.reference());
        m_tables = SegregationTables::Load(f.reference());
        // Guards against an empty import, which would make every row expecting no issues pass
        // trivially.
        QVERIFY(!m_tables.classPairs.empty());
    }

    // Each row is a list of lines and the full expected issue list in the layout built by pair().
    void issuesOfTheLines_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QStringList>("issues");
        // Sort orders 1 and 2 give entries 10 and 20, so these two are always different materials.
        const L acetone(1, "UN1090", "II", "3");
        const L nitrate(2, "UN1479", "II", "5.1");
        QTest::newRow("one line") << Lines{acetone} << QStringList();
        // The general table (49 CFR 176.83(b)) has X for 3 and 8: no segregation.
        QTest::newRow("class 3 and class 8") << Lines{acetone, L(2, "UN1791", "III", "8")} << QStringList();
        // With no stored classes, both lines are checked under classes derived from their own
        // class and subsidiary risks.
        QTest::newRow("class 3 and 5.1, classes from the lines' own")
            << Lines{acetone, nitrate} << pair(kAcetone, kNitrate);
        // 6.1 and 2.1 need nothing; the subsidiary risk 3 and 2.1 do.
        QTest::newRow("a subsidiary risk decides, no packing group")
            << Lines{L(1, "UN1092", "I", "6.1", "3"), L(2, "UN1954", "", "2.1")}
            << pair(QStringLiteral("UN1092, PG I"), QStringLiteral("UN1954"));
        // Kind 1 ticked: acetone leaves the pairs, so the nitrate has no partner.
        QTest::newRow("limited quantity kind 1, shipped as limited quantity")
            << Lines{L(acetone).ltd(1, true), nitrate} << QStringList();
        // Kind 1 unticked: the line takes part as usual.
        QTest::newRow("limited quantity kind 1, not shipped as one")
            << Lines{L(acetone).ltd(1, false), nitrate} << pair(kAcetone, kNitrate);
        // Kind 2 stays out even though it is not ticked.
        QTest::newRow("limited quantity kind 2 never takes part")
            << Lines{acetone, L(nitrate).ltd(2, false)} << QStringList();
        // 49 CFR 176.80(b): limited quantities are excepted from segregation
        // on a vessel; the public data gives every entry the kind 0.
        QTest::newRow("176.80(b): limited quantity of an entry of kind 0")
            << Lines{L(acetone).ltd(0, true), nitrate} << QStringList();
        // The exception holds whichever line of the pair is the limited quantity.
        QTest::newRow("176.80(b): limited quantity, the second line")
            << Lines{acetone, L(nitrate).ltd(0, true)} << QStringList();
        // The exception also covers the group check, not only the class table.
        QTest::newRow("176.80(b): limited quantity, one entry against an acids group member")
            << Lines{L(1, "UN1824", "II", "8").entry(kBase), L(2, "UN1789", "II", "8").ltd(0, true)} << QStringList();
        // For explosives the exception does not stop compatibility group S from being listed
        // against group L or A.
        QTest::newRow("176.80(b): limited quantity of 1.4S still not with group L")
            << Lines{L(1, "UN0012", "", "1.4S").suffix("S").ltd(0, true), L(2, "UN0357", "", "1.1L").suffix("L")}
            << pair(QStringLiteral("UN0012"), QStringLiteral("UN0357"));
        QTest::newRow("176.80(b): limited quantity of 1.4S still not with group A")
            << Lines{L(1, "UN0473", "", "1.1A").suffix("A"), L(2, "UN0012", "", "1.4S").suffix("S").ltd(0, true)}
            << pair(QStringLiteral("UN0473"), QStringLiteral("UN0012"));
        // S against D is not listed when the S line is a limited quantity.
        QTest::newRow("176.80(b): limited quantity of 1.4S with group D")
            << Lines{L(1, "UN0012", "", "1.4S").suffix("S").ltd(0, true), L(2, "UN0081", "", "1.1D").suffix("D")}
            << QStringList();
        // The stored "9" replaces class 3, so acetone is not checked as a flammable liquid at all.
        QTest::newRow("stored classes win over the line's class")
            << Lines{L(acetone).classes("9"), nitrate} << QStringList();
        QTest::newRow("stored classes") << Lines{L(acetone).classes("9,3"), nitrate} << pair(kAcetone, kNitrate);
        // The class after the comma is read as " 3" and matches no table class.
        QTest::newRow("a blank after the comma matches nothing")
            << Lines{L(acetone).classes("9, 3"), nitrate} << QStringList();
        // Class 3 against 8 is listed because the own table of the first line needs segregation
        // there.
        QTest::newRow("the entry's own table decides when its line comes first")
            << Lines{L(acetone).ownTable(kOwnTable), L(2, "UN1791", "III", "8")}
            << pair(kAcetone, QStringLiteral("UN1791, PG III"));
        // With the own table on the second line, the general table decides, and it needs nothing
        // for 3 and 8.
        QTest::newRow("the general table when the line with its own comes second")
            << Lines{L(1, "UN1791", "III", "8"), L(2, "UN1090", "II", "3").ownTable(kOwnTable)} << QStringList();
        // Table kOwnTable + 1 has no rows in the reference, so the general table lists 3 against
        // 5.1.
        QTest::newRow("an own table without rows falls back to the general one")
            << Lines{L(acetone).ownTable(kOwnTable + 1), nitrate} << pair(kAcetone, kNitrate);
        QTest::newRow("explosives of groups D and F")
            << Lines{L(1, "UN0081", "", "1.1D").suffix("D"), L(2, "UN0473", "", "1.1F").suffix("F")}
            << pair(QStringLiteral("UN0081"), QStringLiteral("UN0473"));
        // D with C carries a numbered note, which lists no pair here; explosivesNotes shows the
        // warning it gives.
        QTest::newRow("explosives of groups D and C (a note: allowed)")
            << Lines{L(1, "UN0081", "", "1.1D").suffix("D"), L(2, "UN0160", "", "1.3C").suffix("C")} << QStringList();
        // The kBase entry's group holds UN1789, so the pair is listed although both lines are
        // class 8.
        QTest::newRow("a member of the entry's group")
            << Lines{L(1, "UN1824", "II", "8").entry(kBase), L(2, "UN1789", "II", "8")}
            << pair(QStringLiteral("UN1824, PG II"), QStringLiteral("UN1789, PG II"));
        QTest::newRow("a line answered Acid against the acids group")
            << Lines{L(1, "UN1824", "II", "8").entry(kBase), L(2, "UN1760", "II", "8").corrosive("ACID")}
            << pair(QStringLiteral("UN1824, PG II"), QStringLiteral("UN1760, PG II"));
        // The group check finds the pair whichever line comes first.
        QTest::newRow("the Acid line first")
            << Lines{L(1, "UN1760", "II", "8").corrosive("ACID"), L(2, "UN1824", "II", "8").entry(kBase)}
            << pair(QStringLiteral("UN1760, PG II"), QStringLiteral("UN1824, PG II"));
        // Only an ACID answer matches the acids group; BASE does not.
        QTest::newRow("a line answered Base")
            << Lines{L(1, "UN1824", "II", "8").entry(kBase), L(2, "UN1760", "II", "8").corrosive("BASE")}
            << QStringList();
        // The group and the stored class 5.1 against 8 would both list this pair; it appears once
        // per line.
        QTest::newRow("a pair found by two checks is listed once")
            << Lines{L(1, "UN1824", "II", "8").entry(kBase).classes("8,5.1"), L(2, "UN1789", "II", "8")}
            << pair(QStringLiteral("UN1824, PG II"), QStringLiteral("UN1789, PG II"));
        // A line with no UN number, group or class takes part in nothing.
        QTest::newRow("an empty row") << Lines{L(1, "", "", ""), nitrate} << QStringList();
        // 49 CFR 176.83(a)(3): cyanides never with acids, whatever the class
        // table says (6.1 with 8 or 3: no general requirement).
        const L cyanide = L(1, "UN1689", "I", "6.1").name("Sodium cyanide, solid");
        // Class 6.1 and 8 need nothing in the class table; the cyanide rule lists the pair anyway.
        QTest::newRow("176.83(a)(3): sodium cyanide and hydrochloric acid")
            << Lines{cyanide, L(2, "UN1789", "II", "8").name("Hydrochloric acid")}
            << pair(QStringLiteral("UN1689, PG I"), QStringLiteral("UN1789, PG II"));
        // Class 3 with subsidiary 8 counts as a corrosive for the cyanide rule, even when it is
        // the first line.
        QTest::newRow("176.83(a)(3): the acid first, its subsidiary 8 makes it a corrosive")
            << Lines{L(1, "UN2789", "II", "3", "8").name("Acetic acid, glacial"),
                     L(2, "UN1935", "I", "6.1").name("Cyanide solutions, n.o.s.")}
            << pair(QStringLiteral("UN2789, PG II"), QStringLiteral("UN1935, PG I"));
        // An acidic corrosive named as such counts as an acid.
        QTest::newRow("176.83(a)(3): an acidic corrosive")
            << Lines{cyanide, L(2, "UN3264", "II", "8").name("Corrosive liquid, acidic, inorganic, n.o.s.")}
            << pair(QStringLiteral("UN1689, PG I"), QStringLiteral("UN3264, PG II"));
        // A generic corrosive counts as an acid only when answered ACID; BASE, in the next row,
        // does not.
        QTest::newRow("176.83(a)(3): a generic corrosive answered Acid")
            << Lines{cyanide, L(2, "UN1760", "II", "8").name("Corrosive liquid, n.o.s.").corrosive("ACID")}
            << pair(QStringLiteral("UN1689, PG I"), QStringLiteral("UN1760, PG II"));
        QTest::newRow("176.83(a)(3): a generic corrosive answered Base")
            << Lines{cyanide, L(2, "UN1760", "II", "8").name("Corrosive liquid, n.o.s.").corrosive("BASE")}
            << QStringList();
        // The subsidiary risk "8 " with a trailing blank still counts as class 8.
        QTest::newRow("176.83(a)(3): an acid whose subsidiary class is 8")
            << Lines{cyanide, L(2, "UN2076", "II", "6.1", "8 ").name("Cresylic acid").entry(77)}
            << pair(QStringLiteral("UN1689, PG I"), QStringLiteral("UN2076, PG II"));
        // A name with ferrocyanide does not trigger the cyanide rule.
        QTest::newRow("176.83(a)(3): a ferrocyanide is no cyanide")
            << Lines{L(1, "UN3077", "III", "9").name("Environmentally hazardous substance, solid, n.o.s. (potassium ferrocyanide)"),
                     L(2, "UN1789", "II", "8").name("Hydrochloric acid")}
            << QStringList();
        // A limited quantity cyanide is left out of the rule too.
        QTest::newRow("176.80(b): a cyanide in limited quantity")
            << Lines{L(cyanide).ltd(0, true), L(2, "UN1789", "II", "8").name("Hydrochloric acid")} << QStringList();
        // 49 CFR 176.83: segregation keeps different materials apart; two
        // lines of one entry (5.1 with subsidiary 8 against itself would be
        // "separated from") are one material.
        QTest::newRow("176.83: two lines of one entry are no pair")
            << Lines{L(1, "UN2014", "II", "5.1", "8").entry(700), L(2, "UN2014", "II", "5.1", "8").entry(700)}
            << QStringList();
        // Different entries with the same UN number and class are still one material, so no pair
        // is listed.
        QTest::newRow("176.83: two entries of one UN number and class are no pair")
            << Lines{L(1, "UN2014", "II", "5.1", "8").entry(700), L(2, "UN2014", "III", "5.1", "8").entry(701)}
            << QStringList();
        // Each UN2014 line is listed against acetone, but acetone gets a single text, since both
        // partners give the same label.
        QTest::newRow("176.83: one entry twice, each line still paired with another material")
            << Lines{L(1, "UN2014", "II", "5.1", "8").entry(700), L(2, "UN1090", "II", "3"),
                     L(3, "UN2014", "II", "5.1", "8").entry(700)}
            << QStringList{QStringLiteral("UN2014, PG II and ") + kAcetone, QString(),
                           kAcetone + QStringLiteral(" and UN2014, PG II"), QString(),
                           QStringLiteral("UN2014, PG II and ") + kAcetone, QString()};
        QTest::newRow("each line's issues in sorted order")
            << Lines{L(1, "UN1479", "II", "5.1"), L(2, "UN1203", "II", "3"), L(3, "UN1090", "II", "3")}
            << QStringList{kNitrate + QStringLiteral(" and ") + kAcetone,
                           kNitrate + QStringLiteral(" and UN1203, PG II"),
                           QString(),
                           QStringLiteral("UN1203, PG II and ") + kNitrate,
                           QString(),
                           kAcetone + QStringLiteral(" and ") + kNitrate,
                           QString()};
    }

    // Runs each row on a fresh list and checks that the rebuild result and the list's own
    // IssueLines agree.
    void issuesOfTheLines()
    {
        QFETCH(Lines, lines);
        QFETCH(QStringList, issues);
        ImoSegregationList list(m_tables);
        test::ScriptedPrompter prompter;
        // No row leads to a corrosive question, so the prompter must stay silent.
        const SegregationRebuild rebuild = RebuildSegregation(list, lines, prompter);
        QCOMPARE(rebuild.issues, issues);
        QCOMPARE(list.IssueLines(), issues);
        QVERIFY(prompter.messages().empty());
    }

    // Pairs looked up past the first 64 bits of classes and groups, an own
    // table that needs nothing, and the acids group with no members read.
    void widerTables_data()
    {
        // Rows checked against wideTables() instead of the loaded tables.
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QStringList>("issues");
        // Builds lines UN0001, UN0002 and so on with no group and class 9, whose stored classes
        // are the only ones that count.
        const auto coded = [](int sortOrder, const char* classes) {
            return L(sortOrder, QByteArray("UN000" + QByteArray::number(sortOrder)).constData(), "", "9").classes(classes);
        };
        // A39 and B39 are paired by the general table, beyond the first 64 classes.
        QTest::newRow("classes past the first word") << Lines{coded(1, "A39"), coded(2, "B39")}
                                                     << pair(QStringLiteral("UN0001"), QStringLiteral("UN0002"));
        // A39 pairs only with B39, never with a neighbouring B38.
        QTest::newRow("only the classes the table pairs") << Lines{coded(1, "A39"), coded(2, "B38")} << QStringList();
        // One listed class pair among several is enough: A39 against B39 lists the lines.
        QTest::newRow("one of several classes decides")
            << Lines{coded(1, "B0,A39"), coded(2, "A1,B39")} << pair(QStringLiteral("UN0001"), QStringLiteral("UN0002"));
        // B39 first against A39 matches no row, since the table pairs A with B in that direction.
        QTest::newRow("the table reads class 1 to class 2 only")
            << Lines{coded(1, "B39"), coded(2, "A39")} << QStringList();
        // The kNothingTable row needs nothing, so acetone against nitrate is not listed.
        QTest::newRow("an own table whose rows need nothing")
            << Lines{L(1, "UN1090", "II", "3").ownTable(kNothingTable), L(2, "UN1479", "II", "5.1")} << QStringList();
        QTest::newRow("the general table without it")
            << Lines{L(1, "UN1090", "II", "3"), L(2, "UN1479", "II", "5.1")} << pair(kAcetone, kNitrate);
        QTest::newRow("explosives groups numbered after the classes")
            << Lines{L(1, "UN0081", "", "1.1D").suffix("D"), L(2, "UN0473", "", "1.1F").suffix("F")}
            << pair(QStringLiteral("UN0081"), QStringLiteral("UN0473"));
        // Entry 900 is in group 71, whose one member UN2071 is the second line.
        QTest::newRow("a group past the first word")
            << Lines{L(1, "UN1001", "", "2.1").entry(kWideGroupEntry), L(2, "UN2071", "", "9")}
            << pair(QStringLiteral("UN1001"), QStringLiteral("UN2071"));
        // UN2070 belongs to group 70, not to the entry's group.
        QTest::newRow("the member of another group")
            << Lines{L(1, "UN1001", "", "2.1").entry(kWideGroupEntry), L(2, "UN2070", "", "9")} << QStringList();
        // A group with no members still matches a line answered ACID when the group is Acids.
        QTest::newRow("the acids group without members, a line answered Acid")
            << Lines{L(1, "UN2672", "III", "8").entry(kAcidsEntry), L(2, "UN1760", "II", "8").corrosive("ACID")}
            << pair(QStringLiteral("UN2672, PG III"), QStringLiteral("UN1760, PG II"));
        QTest::newRow("the acids group without members, a line answered Base")
            << Lines{L(1, "UN2672", "III", "8").entry(kAcidsEntry), L(2, "UN1760", "II", "8").corrosive("BASE")}
            << QStringList();
    }

    // Uses only in-memory tables, so this test needs no database.
    void widerTables()
    {
        QFETCH(Lines, lines);
        QFETCH(QStringList, issues);
        ImoSegregationList list(wideTables());
        test::ScriptedPrompter prompter;
        QCOMPARE(RebuildSegregation(list, lines, prompter).issues, issues);
    }

    // Two lines of one UN number and packing group under different entries
    // give one text under a third line; it names the line found first, as
    // the check before printing tells the clerk.
    void oneTextOfTwoPartnersNamesTheFirst()
    {
        ImoSegregationList list(m_tables);
        test::ScriptedPrompter prompter;
        RebuildSegregation(list,
                           Lines{L(1, "UN1479", "II", "5.1"), L(2, "UN1090", "II", "3"), L(3, "UN1479", "II", "5.1")},
                           prompter);
        // Acetone gets one text for both nitrate partners, while each nitrate line has its own
        // text against acetone.
        QCOMPARE(list.IssueLines(), (QStringList{kNitrate + QStringLiteral(" and ") + kAcetone, QString(),
                                                 kAcetone + QStringLiteral(" and ") + kNitrate, QString(),
                                                 kNitrate + QStringLiteral(" and ") + kAcetone, QString()}));
        // The acetone conflict names item 0, the nitrate found first, not item 2.
        QCOMPARE(list.ItemAt(1)->Conflicts().front().partner, list.ItemAt(0));
        // The second nitrate line's conflict names acetone as its partner.
        QCOMPARE(list.ItemAt(2)->Conflicts().front().partner, list.ItemAt(1));
    }

    // 49 CFR 176.83: twenty lines of chlorine (2.3, subsidiary 5.1 and 8) on
    // a declaration of 100 lines are never listed against each other.
    void oneEntryOnManyLinesIsNeverPairedWithItself()
    {
        // Every fifth line is chlorine (entry 900), so 20 lines of chlorine against 80 of acetone
        // (entry 901).
        Lines lines;
        for (int i = 1; i <= 100; ++i)
            lines.push_back(i % 5 == 0 ? L(i, "UN1017", "", "2.3", "5.1, 8").entry(900)
                                       : L(i, "UN1090", "II", "3").entry(901));
        ImoSegregationList list(m_tables);
        test::ScriptedPrompter prompter;
        const QStringList issues = RebuildSegregation(list, lines, prompter).issues;
        // Chlorine has no packing group, so its label is "UN1017".
        QVERIFY(!issues.filter(QStringLiteral("UN1017 and UN1090")).isEmpty());   // 2.3 with 3: "separated from"
        QVERIFY(issues.filter(QStringLiteral("UN1017 and UN1017")).isEmpty());
        QVERIFY(issues.filter(QStringLiteral("UN1090, PG II and UN1090")).isEmpty());
        // Checks every conflict of every line: none has a partner of the same entry.
        for (int i = 0; i < list.Count(); ++i)
            for (const SegregationConflict& c : list.ItemAt(i)->Conflicts())
                QVERIFY(!c.partner->SameEntryAs(*list.ItemAt(i)));
    }

    // The expected codes keep the order of first appearance and drop duplicates, trailing dots and
    // commas, "and" and asterisks, while keeping letter suffixes such as "14E".
    void vesselStowageCodes_data()
    {
        QTest::addColumn<QString>("column10B");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("none") << "" << QStringList();
        QTest::newRow("two") << "25, 40" << QStringList{"25", "40"};
        QTest::newRow("a trailing dot") << "52." << QStringList{"52"};
        QTest::newRow("a trailing comma") << "40, 53," << QStringList{"40", "53"};
        QTest::newRow("no blank after a comma") << "53, 58,100" << QStringList{"53", "58", "100"};
        QTest::newRow("and") << "21, 40, 49, 52 and 100" << QStringList{"21", "40", "49", "52", "100"};
        QTest::newRow("explosives codes") << "25, 14E, 15E" << QStringList{"25", "14E", "15E"};
        QTest::newRow("an asterisk") << "117, 124*" << QStringList{"117", "124"};
        QTest::newRow("out of order, once each") << "56, 58, 13, 58" << QStringList{"56", "58", "13"};
    }

    // Compares the parsed list exactly, order included.
    void vesselStowageCodes()
    {
        QFETCH(QString, column10B);
        QFETCH(QStringList, codes);
        QCOMPARE(VesselStowageCodes(column10B), codes);
    }

    // 49 CFR 176.84: every code of column 10B in the shipped data either is
    // evaluated or is named in a warning; none is evaluated here, so every
    // one must be named, under its own line, even a line alone.
    void everyShippedStowageCodeIsNamed()
    {
        // Each line of the shipped file is one JSON object; the stowage text is its
        // vesselStowage.other value.
        QFile file(test::sourcePath(QStringLiteral("data/reference/hmt.jsonl")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A set, so each distinct text is run once.
        QSet<QString> texts;
        while (!file.atEnd()) {
            const QJsonObject row = QJsonDocument::fromJson(file.readLine()).object();
            const QString other = row.value(u"vesselStowage").toObject().value(u"other").toString();
            if (!other.isEmpty())
                texts.insert(other);
        }
        // More than 200 distinct texts shows the file was found and read.
        QVERIFY(texts.size() > 200);
        // A code is digits with at most one capital letter after them, e.g. "14E"; "124*" yields
        // "124".
        static const QRegularExpression token(QStringLiteral("[0-9]+[A-Z]?"));
        QSet<QString> named;
        test::ScriptedPrompter prompter;
        // Each text runs on its own fresh list as a single line with sort order 3, so no pair can
        // add advice.
        for (const QString& text : texts) {
            ImoSegregationList list(m_tables);
            const SegregationRebuild rebuild =
                RebuildSegregation(list, Lines{L(3, "UN9999", "II", "9").codes(text.toLatin1().constData())}, prompter);
            // One line, so exactly one warning, filed under that line's sort order.
            QCOMPARE(list.Advice().size(), size_t(1));
            QCOMPARE(list.Advice().front().sortOrder, 3);
            const QString warning = list.Advice().front().text;
            // The warning also appears as the rebuild's only note.
            QCOMPARE(rebuild.notes, QStringList{warning});
            QVERIFY2(warning.startsWith(QStringLiteral("UN9999, PG II: column 10B of 49 CFR 172.101 gives the vessel "
                                                       "stowage code")),
                     qPrintable(warning));
            // One code gives "look it up", several give "look each up".
            QVERIFY(warning.endsWith(QStringLiteral("look it up in 49 CFR 176.84 and apply it."))
                    || warning.endsWith(QStringLiteral("look each up in 49 CFR 176.84 and apply it.")));
            // Cuts the code list out of the warning: for "codes 53, 58, which" this leaves "s 53,
            // 58"; the next step drops "s " or the single blank to get "53, 58".
            const QString codes = warning.section(QStringLiteral("stowage code"), 1).section(QStringLiteral(", which"), 0, 0);
            for (auto it = token.globalMatch(text); it.hasNext();) {
                const QString code = it.next().captured(0);
                // Each code must appear whole, bounded by start, blank or comma before and by
                // comma or end after, so "5" does not match inside "58".
                QVERIFY2(QRegularExpression(QStringLiteral("(^|[ ,])%1(,|$)").arg(code))
                             .match(codes.startsWith(u's') ? codes.mid(2) : codes.mid(1))
                             .hasMatch(),
                         qPrintable(text + QStringLiteral(" -> ") + warning));
                // Records every code seen so the checks below can confirm specific codes occurred
                // in the file.
                named.insert(code);
            }
        }
        // Confirms both a plain code and a lettered explosives code were among those named.
        QVERIFY(named.contains(QStringLiteral("52")));
        QVERIFY(named.contains(QStringLiteral("14E")));
    }

    void stowageCodesOfEveryLineBesideThePairs()
    {
        // Three lines whose only pair, cyanide against acid, is cancelled by the acid's limited
        // quantity.
        ImoSegregationList list(m_tables);
        test::ScriptedPrompter prompter;
        const SegregationRebuild rebuild = RebuildSegregation(
            list,
            Lines{L(1, "UN1689", "I", "6.1").name("Sodium cyanide, solid").codes("52"),
                  L(2, "UN1090", "II", "3"),
                  L(3, "UN1789", "II", "8").name("Hydrochloric acid").codes("53, 58").ltd(0, true)},
            prompter);
        QVERIFY(rebuild.issues.isEmpty());   // the acid ships as a limited quantity
        QCOMPARE(rebuild.notes,
                 (QStringList{QStringLiteral("UN1689, PG I: column 10B of 49 CFR 172.101 gives the vessel stowage code 52, "
                                             "which this program does not evaluate: look it up in 49 CFR 176.84 and apply it."),
                              QStringLiteral("UN1789, PG II: column 10B of 49 CFR 172.101 gives the vessel stowage codes "
                                             "53, 58, which this program does not evaluate: look each up in 49 CFR 176.84 "
                                             "and apply it."),
                              QStringLiteral("UN1689, PG I was checked under class 6.1, taken from its class and subsidiary "
                                             "risks: the reference data holds no IMDG segregation classes for it."),
                              QStringLiteral("UN1090, PG II was checked under class 3, taken from its class and subsidiary "
                                             "risks: the reference data holds no IMDG segregation classes for it.")}));
    }

    // 49 CFR 176.144(a): a numbered note of the explosives table is never
    // read as "no restriction": it lists the pair where the lines decide it,
    // else it is quoted in a warning under the earlier line.
    void explosivesNotes_data()
    {
        // Each row gives the lines, the expected issues and the note number of the one warning.
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QStringList>("issues");
        QTest::addColumn<int>("note");   // quoted in the one warning; 0: no warning
        // Compatibility group D, used against G, C and C as a limited quantity below.
        const L blackPowder = L(1, "UN0027", "", "1.1D").suffix("D").name("Black powder, granular");
        // Note 1 with fireworks lists the pair and gives no warning.
        QTest::newRow("176.144(a) note 1: fireworks (G) with 1.1D")
            << Lines{blackPowder, L(2, "UN0336", "", "1.4G").suffix("G").name("Fireworks")}
            << pair(QStringLiteral("UN0027"), QStringLiteral("UN0336")) << 0;
        QTest::newRow("176.144(a) note 1: fireworks first")
            << Lines{L(1, "UN0333", "", "1.1G").suffix("G").name("Fireworks"), L(2, "UN0160", "", "1.3C").suffix("C")}
            << pair(QStringLiteral("UN0333"), QStringLiteral("UN0160")) << 0;
        // Group G that is not fireworks is left to the clerk: nothing listed, a warning quoting
        // note 1.
        QTest::newRow("176.144(a) note 1: G other than fireworks needs the clerk")
            << Lines{blackPowder, L(2, "UN0312", "", "1.4G").suffix("G").name("Cartridges, signal")} << QStringList()
            << 1;
        // Different group L explosives are listed; the same entry on two lines, in the next row,
        // is not.
        QTest::newRow("176.144(a) note 2: two different explosives of group L")
            << Lines{L(1, "UN0357", "", "1.1L").suffix("L"), L(2, "UN0358", "", "1.2L").suffix("L")}
            << pair(QStringLiteral("UN0357"), QStringLiteral("UN0358")) << 0;
        QTest::newRow("176.144(a) note 2: one explosive of group L on two lines")
            << Lines{L(1, "UN0357", "", "1.1L").suffix("L").entry(60), L(2, "UN0357", "", "1.1L").suffix("L").entry(60)}
            << QStringList() << 0;
        // Notes 3 to 6 cannot be decided from the lines: nothing is listed and the note is quoted.
        QTest::newRow("176.144(a) note 3: two articles of group N")
            << Lines{L(1, "UN0486", "", "1.6N").suffix("N"), L(2, "UN0487", "", "1.6N").suffix("N")} << QStringList()
            << 3;
        QTest::newRow("176.144(a) note 4: N with D")
            << Lines{L(1, "UN0486", "", "1.6N").suffix("N"), L(2, "UN0027", "", "1.1D").suffix("D")} << QStringList() << 4;
        QTest::newRow("176.144(a) note 5: N with S")
            << Lines{L(1, "UN0486", "", "1.6N").suffix("N"), L(2, "UN0012", "", "1.4S").suffix("S")} << QStringList()
            << 5;
        QTest::newRow("176.144(a) note 6: D with C")
            << Lines{blackPowder, L(2, "UN0160", "", "1.3C").suffix("C")} << QStringList() << 6;
        // Against a limited quantity the note gives neither an issue nor a warning.
        QTest::newRow("176.80(b): a note against a limited quantity")
            << Lines{blackPowder, L(2, "UN0160", "", "1.3C").suffix("C").ltd(0, true)} << QStringList() << 0;
    }

    void explosivesNotes()
    {
        QFETCH(Lines, lines);
        QFETCH(QStringList, issues);
        QFETCH(int, note);
        ImoSegregationList list(m_tables);
        test::ScriptedPrompter prompter;
        QCOMPARE(RebuildSegregation(list, lines, prompter).issues, issues);
        if (note == 0) {
            QVERIFY(list.Advice().empty());
            return;
        }
        QCOMPARE(list.Advice().size(), size_t(1));
        const SegregationAdvice& advice = list.Advice().front();
        QCOMPARE(advice.sortOrder, 1);
        // The chained arg calls fill %1 and %2 with the UN numbers, %3 with the note number, then
        // %4 to %6 with both groups and the note text taken from the loaded tables.
        const QString expected = QStringLiteral("%1 and %2: note %3 of 49 CFR 176.144(a) applies to compatibility groups %4 and %5: \"%6\"")
                                     .arg(lines[0].unNumber, lines[1].unNumber)
                                     .arg(note)
                                     .arg(lines[0].explosivesSuffix, lines[1].explosivesSuffix, m_tables.explosivesNotes.at(note));
        QVERIFY2(advice.text.startsWith(expected), qPrintable(advice.text));
    }

    // A subsidiary class 1 is read as an explosive for the tables: two
    // organic peroxides (5.2 with 5.2: no general requirement) are listed
    // when one is explosive; with an explosive, no compatibility group
    // decides and a warning says so.
    void explosiveSubsidiary()
    {
        // Organic peroxide with subsidiary class 1, read as an explosive for the tables.
        const L typeB = L(1, "UN3101", "", "5.2", "1").name("Organic peroxide type B, liquid");
        test::ScriptedPrompter prompter;
        // A fresh list on each call, so no result carries over between checks.
        const auto issuesOf = [&](const Lines& lines) {
            ImoSegregationList fresh(m_tables);
            return RebuildSegregation(fresh, lines, prompter).issues;
        };
        // 5.2 against 5.2 needs nothing by class alone; the subsidiary 1 makes the pair listed.
        QCOMPARE(issuesOf(Lines{typeB, L(2, "UN3103", "", "5.2").name("Organic peroxide type C, liquid")}),
                 pair(QStringLiteral("UN3101"), QStringLiteral("UN3103")));
        QCOMPARE(issuesOf(Lines{typeB, L(2, "UN1090", "II", "3").name("Acetone")}), pair(QStringLiteral("UN3101"), kAcetone));
        // Kept in a named variable so its advice can be read after the rebuild.
        ImoSegregationList list(m_tables);
        // 5.2 against 1.1 is listed by the general table; the explosives table has no say.
        QCOMPARE(RebuildSegregation(list, Lines{typeB, L(2, "UN0027", "", "1.1D").suffix("D")}, prompter).issues,
                 pair(QStringLiteral("UN3101"), QStringLiteral("UN0027")));
        // The explosive line has no compatibility group, so the explosives table cannot decide and
        // one warning says so.
        QCOMPARE(list.Advice().size(), size_t(1));
        QCOMPARE(list.Advice().front().text,
                 QStringLiteral("UN3101 and UN0027: UN3101 has the subsidiary class 1 and no compatibility group, so the "
                                "table of 49 CFR 176.144(a) cannot decide whether they may be stowed together: decide it "
                                "by 176.144."));
        // Without the subsidiary class 1 the two peroxides need nothing.
        QVERIFY(issuesOf(Lines{L(1, "UN3103", "", "5.2"), L(2, "UN3105", "", "5.2")}).isEmpty());
    }

    // Each item of a pair names the other as its partner, one conflict each.
    void conflictsNameTheirPartner()
    {
        ImoSegregationList list(m_tables);
        test::ScriptedPrompter prompter;
        RebuildSegregation(list, Lines{L(1, "UN1090", "II", "3"), L(2, "UN1479", "II", "5.1")}, prompter);
        QCOMPARE(list.ItemAt(0)->Conflicts().size(), size_t(1));
        QCOMPARE(list.ItemAt(0)->Conflicts().front().partner, list.ItemAt(1));
        QCOMPARE(list.ItemAt(1)->Conflicts().front().partner, list.ItemAt(0));
        // Looks up by the sort order as text; a sort order not in the list gives -1.
        QCOMPARE(list.IndexOfSortOrder(QStringLiteral("2")), 1);
        QCOMPARE(list.IndexOfSortOrder(QStringLiteral("3")), -1);
        // An index past the last item gives a null pointer.
        QVERIFY(!list.ItemAt(2));
    }

    void untickingLimitedQuantityRecalculates()
    {
        ImoSegregationList list(m_tables);
        test::ScriptedPrompter prompter;
        // Kind 1 ticked keeps acetone out, so there is nothing to list.
        RebuildSegregation(list, Lines{L(1, "UN1090", "II", "3").ltd(1, true), L(2, "UN1479", "II", "5.1")}, prompter);
        QVERIFY(list.IssueLines().isEmpty());
        // Unticking on the item recalculates the list's issues without another rebuild.
        list.ItemAt(0)->ApplyLtdQty(false);
        QCOMPARE(list.IssueLines(), pair(kAcetone, kNitrate));
        // A kind outside 0..2 keeps the last one.
        list.ItemAt(0)->SetLtdQtyType(7);
        // Kind 7 is outside 0 to 2, so the kind stays 1.
        QCOMPARE(list.ItemAt(0)->LtdQtyType(), 1);
        // Ticked again, acetone leaves the pairs and the issues clear.
        list.ItemAt(0)->ApplyLtdQty(true);
        QVERIFY(list.IssueLines().isEmpty());
        list.ItemAt(0)->ApplyLtdQty(false);
        // After deleting the nitrate only acetone remains, so no pair is left.
        list.Delete(1);
        QVERIFY(list.IssueLines().isEmpty());
        QCOMPARE(list.Count(), 1);
    }

    // A line of entry 0 takes its class from what is typed, checked again on each rebuild of the
    // same list.
    void anEmptyRowFollowsWhatIsTyped()
    {
        ImoSegregationList list(m_tables);
        test::ScriptedPrompter prompter;
        L typed(1, "", "", "");
        typed.entry(0);
        const L nitrate(2, "UN1479", "II", "5.1");
        // Empty fields: the typed line takes part in nothing.
        QVERIFY(RebuildSegregation(list, Lines{typed, nitrate}, prompter).issues.isEmpty());
        typed.line.unNumber = QStringLiteral("UN1993");
        typed.line.packingGroup = QStringLiteral("II");
        typed.line.dgClass = QStringLiteral("3");
        // The same list, rebuilt after the fields are typed, now lists the new line against the
        // nitrate.
        QCOMPARE(RebuildSegregation(list, Lines{typed, nitrate}, prompter).issues,
                 pair(QStringLiteral("UN1993, PG II"), kNitrate));
        // A line from the list keeps its entry's class.
        L fromList(1, "UN1090", "II", "3");
        ImoSegregationList other(m_tables);
        RebuildSegregation(other, Lines{fromList, nitrate}, prompter);
        // The line has entry 10, so a second rebuild of the same list keeps class 3 and the pair
        // stays.
        fromList.line.dgClass = QStringLiteral("9");
        QCOMPARE(RebuildSegregation(other, Lines{fromList, nitrate}, prompter).issues, pair(kAcetone, kNitrate));
    }

    // Rows give the line's class, its subsidiary risks and the class list the derivation should
    // return.
    void derivedClasses_data()
    {
        QTest::addColumn<QString>("dgClass");
        QTest::addColumn<QString>("subrisk");
        QTest::addColumn<QString>("classes");
        // Results are comma-joined without blanks; parentheses are dropped and a class is named
        // once.
        QTest::newRow("class alone") << "3" << "" << "3";
        QTest::newRow("subsidiary risks") << "6.1" << "3, 8" << "6.1,3,8";
        QTest::newRow("in parentheses") << "8" << "(6.1)" << "8,6.1";
        // An explosive keeps only its division: "1.4S" gives "1.4".
        QTest::newRow("explosive division without its group") << "1.4S" << "" << "1.4";
        QTest::newRow("a class named twice") << "5.1" << "5.1" << "5.1";
        // With no class the result is empty, even when subsidiary risks are given.
        QTest::newRow("no class") << "" << "3" << "";
        // A subsidiary class 1 expands to 1.1, 1.3 and 1.4, each a row of the class table.
        QTest::newRow("a subsidiary class 1 under every explosive row") << "5.2" << "1" << "5.2,1.1,1.3,1.4";
    }

    void derivedClasses()
    {
        QFETCH(QString, dgClass);
        QFETCH(QString, subrisk);
        QFETCH(QString, classes);
        QCOMPARE(DerivedSegregationClasses(dgClass, subrisk), classes);
    }

    // Only the line without stored classes gets a note and is flagged as derived.
    void derivedClassesAreNoted()
    {
        ImoSegregationList list(m_tables);
        test::ScriptedPrompter prompter;
        const SegregationRebuild rebuild = RebuildSegregation(
            list, Lines{L(1, "UN1090", "II", "3"), L(2, "UN1479", "II", "5.1").classes("5.1")}, prompter);
        QCOMPARE(rebuild.notes.size(), 1);
        QVERIFY(rebuild.notes.front().startsWith(kAcetone + QStringLiteral(" was checked under class 3")));
        QVERIFY(list.ItemAt(0)->ClassesDerived());
        QVERIFY(!list.ItemAt(1)->ClassesDerived());
    }

    // Rows give a text, its code and the text the code maps back to.
    void corrosiveCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("back");
        QTest::newRow("base") << "BASE" << 1 << "BASE";
        QTest::newRow("acid") << "ACID" << 2 << "ACID";
        QTest::newRow("uda") << "UDA" << 3 << "UDA";
        QTest::newRow("none") << "N/A" << 0 << "N/A";
        // The match is case-sensitive: lower case "acid" is code 0, which maps back to "N/A".
        QTest::newRow("any other text, lower case too") << "acid" << 0 << "N/A";
    }

    void corrosiveCodes()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(QString, back);
        QCOMPARE(CorrosiveTypeCode(text), code);
        QCOMPARE(CorrosiveTypeText(code), back);
    }

    // Rows give the UN number, the scripted answer, whether a question is expected and the code
    // returned.
    void corrosiveQuestion_data()
    {
        QTest::addColumn<QString>("un");
        QTest::addColumn<int>("answer");   // MessageButton
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("code");
        QTest::newRow("not a corrosive entry") << "UN1090" << int(MessageButton::Yes) << false << 0;
        // The UN number is trimmed before it is checked and shown: " UN1760 " is asked and Yes
        // gives base.
        QTest::newRow("base") << " UN1760 " << int(MessageButton::Yes) << true << 1;
        QTest::newRow("acid") << "UN1760" << int(MessageButton::No) << true << 2;
        // Closing the question counts as acid.
        QTest::newRow("closed counts as acid") << "UN3301" << int(MessageButton::Cancel) << true << 2;
        // An empty UN number asks nothing and returns 0.
        QTest::newRow("no UN number") << "" << int(MessageButton::Yes) << false << 0;
    }

    void corrosiveQuestion()
    {
        QFETCH(QString, un);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(int, code);
        test::ScriptedPrompter prompter;
        prompter.answer(MessageButton(answer));
        // The packing group " II " is trimmed into "PG II" in the question.
        QCOMPARE(AskCorrosiveType(prompter, un, QStringLiteral(" II "), QStringLiteral("Corrosive liquid, n.o.s.")), code);
        QCOMPARE(prompter.messages().size(), size_t(asked ? 1 : 0));
        if (!asked)
            return;
        const Message& m = prompter.last();
        QCOMPARE(m.caption, QStringLiteral("Corrosive DG Found!"));
        // The question uses CR LF line breaks and two blanks before the PSN.
        QCOMPARE(m.text, QStringLiteral("Is %1, PG II,  Corrosive liquid, n.o.s.\r\na base (PH greater than 7)\r\n"
                                        "or an acid (PH less than 7)?")
                             .arg(un.trimmed()));
        QCOMPARE(m.option, QStringLiteral("corrosive"));
    }

    // Runs the stored-answer scenario on the fixture's default database.
    void rebuildStoresTheAnswersOnce()
    {
        OceanDeclarationFixture f;
        rebuildStoresTheAnswersOnceOn(f);
    }

    void rebuildStoresTheAnswersOnceOnPostgres()
    {
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        // The same scenario, with the fixture built on the PostgreSQL server.
        OceanDeclarationFixture f(server);
        rebuildStoresTheAnswersOnceOn(f);
    }

    // A read-only user is asked once, the answer is kept in the list, and the declaration's line
    // stays unanswered.
    void aReaderIsAskedOnceAndNothingIsStored()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        f.addLine(storedLine(QStringLiteral("UN1760"), QStringLiteral("II"), QStringLiteral("8")));
        const int id = d.id();
        // Read-only permission is set before the declaration is loaded again.
        f.user().Permissions = {security::upReadOnly};
        d.LoadDeclaration(id, false);
        ImoSegregationList list(f.reference(), f.prompter());
        f.prompter().clear();
        f.prompter().answer(MessageButton::Yes);
        // The answer is returned in the rebuild result, but no line is marked as changed.
        const SegregationRebuild first = RebuildSegregation(list, d);
        QCOMPARE(first.answers.size(), size_t(1));
        QVERIFY(!first.linesChanged);
        QCOMPARE(list.ItemAt(0)->CorrosiveType(), kCorrosiveBase);
        // A second rebuild on the same list does not ask again; the message count stays at one.
        RebuildSegregation(list, d);
        QCOMPARE(f.prompter().messages().size(), size_t(1));
        // The stored line still has a NULL CorrosiveType.
        QVERIFY(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail WHERE CorrosiveType IS NULL")) == 1);
    }

    // With one reference table dropped, construction reports an error and pairs are not cleared as
    // safe.
    void unreadableTablesSayNothingWasChecked()
    {
        OceanDeclarationFixture f;
        f.reference().exec(QStringLiteral("DROP TABLE IMO_ExplosivesSegregation"));
        ImoSegregationList list(f.reference(), f.prompter());
        // The list records that its tables could not be read.
        QVERIFY(list.TablesMissing());
        // The error is shown through the prompter when the list is constructed.
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("Failed to initialize the TIMO_SegregationList class.\n")));
        QCOMPARE(f.prompter().last().kind, MessageKind::Error);
        test::ScriptedPrompter prompter;
        RebuildSegregation(list, Lines{L(1, "UN1090", "II", "3")}, prompter);
        // A single line has no pairs, so no issue is listed.
        QVERIFY(list.IssueLines().isEmpty());   // one line: nothing to check
        const SegregationRebuild rebuild =
            RebuildSegregation(list, Lines{L(1, "UN1090", "II", "3"), L(2, "UN1479", "II", "5.1")}, prompter);
        // With two lines, the issues tell the user to verify manually instead of staying empty.
        QVERIFY(!rebuild.issues.isEmpty());
        QVERIFY(rebuild.issues.join(QLatin1Char(' ')).contains(QStringLiteral("manually verify")));
    }
};

VANTREL_TEST(TestImoSegregation)
#include "tst_imo_segregation.moc"
