// The named reads of a road line where they convert: the hazardous materials
// mark, the clerk's answers (state, marine pollutant), bulk packaging, and
// what a null, another program's value or a missing row reads as.

#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/road/road_declaration.h"
#include "core/road/road_entry.h"
#include "core/printing/report_engine.h"
#include "core/road/road_line_view.h"
#include "road_reference_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>

using namespace vantrel;
using namespace vantrel::road;
using namespace vantrel::test::roadref;

namespace {

// Turns an optional into a QVariant so that "no value" can be told apart from false or zero:
// std::optional<bool>(false) gives QVariant(false), whose isValid() is true, while std::nullopt
// gives QVariant(), whose isValid() is false.
template <typename T>
QVariant roadOptional(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The reads under test, by name.
const std::map<QString, std::function<QVariant(const RoadLineView&)>>& roadReads()
{
    // Built once, on the first call, as a function-local static. Each key is a read's name as it
    // appears in the "read" column of readsStoredValue_data, mapped to a lambda that calls that
    // accessor. at() throws std::out_of_range for a name not listed, so every read named in a data
    // row must have an entry here. Plain bool reads always give a valid QVariant; optional reads
    // give an invalid one when empty.
    static const std::map<QString, std::function<QVariant(const RoadLineView&)>> table{
        {QStringLiteral("isDangerousGood"), [](const RoadLineView& l) { return QVariant(l.isDangerousGood()); }},
        {QStringLiteral("dgRegID"), [](const RoadLineView& l) { return roadOptional(l.dgRegID()); }},
        {QStringLiteral("physicalState"),
         [](const RoadLineView& l) {
             // The state is wrapped as an int so it compares equal to the expected values, which
             // the data rows build as QVariant(int(PhysicalState::...)).
             const std::optional<PhysicalState> state = l.physicalState();
             return state ? QVariant(int(*state)) : QVariant();
         }},
        {QStringLiteral("isMarinePollutant"), [](const RoadLineView& l) { return roadOptional(l.isMarinePollutant()); }},
        {QStringLiteral("inBulk"), [](const RoadLineView& l) { return QVariant(l.inBulk()); }},
        {QStringLiteral("isLimitedQuantity"), [](const RoadLineView& l) { return QVariant(l.isLimitedQuantity()); }},
        {QStringLiteral("ltdQtyPermitted"), [](const RoadLineView& l) { return QVariant(l.ltdQtyPermitted()); }},
    };
    return table;
}

} // namespace

// Every test function shares one installation and one declaration holding a single line, both
// built in initTestCase. readsStoredValue overwrites one column of that line for each data row,
// and the value stays in the database for the rows that follow.
class TestRoadLineView : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestInstallation> m_installation;
    // The user handed to RoadDeclaration. Its ID, logon and full-access permission are set in
    // initTestCase before the declaration is built.
    security::LogonUser m_user;
    std::unique_ptr<RoadDeclaration> m_declaration;

private Q_SLOTS:
    // The order is needed: the reference data goes into the main database before ReadRoadEntry
    // reads from it, and NewDeclaration comes before AddLineFromDG. The declaration then has
    // exactly one line, which readsStoredValue addresses as SortOrder = 1 and the view tests as
    // index 0.
    void initTestCase()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        fillRoadReference(m_installation->module().MainDB());
        m_user.ID = 1;
        m_user.LogonID = QStringLiteral("ADMIN");
        m_user.Permissions = {security::upFullAccess};
        m_declaration = std::make_unique<RoadDeclaration>(m_installation->customer(), m_installation->module().MainDB(),
                                                          m_user, m_installation->prompter(),
                                                          declaration::DeclarationSettings{});
        m_declaration->NewDeclaration();
        // The result of ReadRoadEntry is dereferenced without a check, so the fill above must
        // provide an entry for kAcetone with "II".
        m_declaration->AddLineFromDG(*ReadRoadEntry(m_installation->module().MainDB(), kAcetone, QStringLiteral("II")),
                                     std::nullopt);
    }

    // The declaration is released before the installation, because it was built from the
    // installation's customer, database and prompter.
    void cleanupTestCase()
    {
        m_declaration.reset();
        m_installation.reset();
    }

    // Each row gives a detail column, the value written into it, the read to call, and what that
    // read must return. An invalid expected QVariant means the read must report no value at all,
    // not false.
    void readsStoredValue_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QVariant>("expected");
        // A default QVariant is invalid. As an expected value it demands an empty optional; as a
        // stored value it is the null the row titles speak of.
        const QVariant null;
        QTest::newRow("marked hazardous") << RoadLineColumn::IsDG << QVariant("X") << "isDangerousGood" << QVariant(true);
        QTest::newRow("the column's default is not hazardous") << RoadLineColumn::IsDG << QVariant("0")
                                                               << "isDangerousGood" << QVariant(false);
        QTest::newRow("blank is not hazardous") << RoadLineColumn::IsDG << QVariant("") << "isDangerousGood"
                                                << QVariant(false);
        QTest::newRow("null is not hazardous") << RoadLineColumn::IsDG << null << "isDangerousGood" << QVariant(false);
        // This column comes from declaration::LineColumn, not RoadLineColumn, so this read shares
        // a column with the general declaration line. A null here reads as no value.
        QTest::newRow("a line typed by hand") << declaration::LineColumn::DGRegID << null << "dgRegID" << null;
        QTest::newRow("liquid") << RoadLineColumn::PhysicalState << QVariant(kLiquidState) << "physicalState"
                                << QVariant(int(PhysicalState::Liquid));
        QTest::newRow("solid") << RoadLineColumn::PhysicalState << QVariant(kSolidState) << "physicalState"
                               << QVariant(int(PhysicalState::Solid));
        // 7 is none of the states the clerk's answers give, so it reads as PhysicalState::Unknown,
        // which is a valid value. A null, in the next row, reads as no value instead.
        QTest::newRow("a state no answer gives") << RoadLineColumn::PhysicalState << QVariant(7) << "physicalState"
                                                 << QVariant(int(PhysicalState::Unknown));
        QTest::newRow("state never asked") << RoadLineColumn::PhysicalState << null << "physicalState" << null;
        QTest::newRow("marine pollutant never answered") << RoadLineColumn::IsMarPol << null << "isMarinePollutant"
                                                         << null;
        QTest::newRow("not a marine pollutant") << RoadLineColumn::IsMarPol << QVariant(0) << "isMarinePollutant"
                                                << QVariant(false);
        QTest::newRow("a marine pollutant") << RoadLineColumn::IsMarPol << QVariant(1) << "isMarinePollutant"
                                            << QVariant(true);
        QTest::newRow("in bulk") << RoadLineColumn::PackingTypeID << QVariant(kBulkPackingType) << "inBulk"
                                 << QVariant(true);
        // Any packing type other than kBulkPackingType, here 2, reads as not in bulk. inBulk
        // returns a plain bool, so a null also reads as false.
        QTest::newRow("non-bulk") << RoadLineColumn::PackingTypeID << QVariant(2) << "inBulk" << QVariant(false);
        QTest::newRow("packing type never given") << RoadLineColumn::PackingTypeID << null << "inBulk" << QVariant(false);
        QTest::newRow("a limited quantity") << RoadLineColumn::IsLtdQty << QVariant(1) << "isLimitedQuantity"
                                            << QVariant(true);
        QTest::newRow("limited quantity null") << RoadLineColumn::IsLtdQty << null << "isLimitedQuantity"
                                               << QVariant(false);
        QTest::newRow("allowance never read") << RoadLineColumn::LtdQtyPermitted << null << "ltdQtyPermitted"
                                              << QVariant(false);
    }
    // Writes the stored value straight into the first detail row, reloads the declaration, and
    // then calls the named read. Validity is compared first, and the values only when one is
    // expected, because an invalid QVariant holds nothing to compare. The last check builds the
    // view with an explicit index 0 and requires the same result as the view built from the lines
    // alone.
    void readsStoredValue()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, read);
        QFETCH(QVariant, expected);
        RoadDeclaration& d = *m_declaration;
        // The column name is spliced into the SQL with arg, because a column name cannot be a
        // bound parameter. The stored value and the declaration id bind in order to the two
        // placeholders.
        m_installation->customer().exec(
            QStringLiteral("UPDATE ShipDecCFR_Detail SET %1 = ? WHERE ShipDecCFR_ID = ? AND SortOrder = 1").arg(column),
            {stored, d.id()});
        // The UPDATE bypasses the declaration object. Without this reload, lines() would still
        // hold the value left by the previous row.
        d.LoadDeclaration(d.id(), false);
        const QVariant value = roadReads().at(read)(RoadLineView(d.lines()));
        QCOMPARE(value.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(value, expected);
        QCOMPARE(roadReads().at(read)(RoadLineView(d.lines(), 0)), value);
    }

    // The printed bill's rows, their column names in lower case as PostgreSQL gives them.
    void readsARowOfTheReportData()
    {
        // A second source for RoadLineView: rows read by column name from a ReportData. Row 0 has
        // every column set. Row 1 has a blank isdg, a null ismarpol and the non-bulk packing type
        // 2.
        printing::ReportData data;
        data.columns = {QStringLiteral("sortorder"), QStringLiteral("isdg"), QStringLiteral("ismarpol"),
                        QStringLiteral("packingtypeid"), QStringLiteral("psn")};
        data.rows = {{2, QStringLiteral("X"), 1, kBulkPackingType, QStringLiteral("UN1090, Acetone, 3, II")},
                     {3, QStringLiteral(""), QVariant(), 2, QStringLiteral("Paper")}};
        const RoadLineView first(data, 0);
        QCOMPARE(first.sortOrder(), 2);
        QVERIFY(first.isDangerousGood());
        QCOMPARE(first.isMarinePollutant(), std::optional<bool>(true));
        QVERIFY(first.inBulk());
        QCOMPARE(first.description(), QStringLiteral("UN1090, Acetone, 3, II"));
        const RoadLineView second(data, 1);
        QVERIFY(!second.isDangerousGood());
        QVERIFY(!second.isMarinePollutant().has_value());
        QVERIFY(!second.inBulk());
        // A column the data set lacks, and a row it does not have, read as null.
        QVERIFY(second.isNull(RoadLineColumn::Weight));
        // Index 2 is one past the last of the two rows, and -1 is before the first, so neither
        // exists. A missing row reads its sortOrder as 0.
        const RoadLineView beyond(data, 2);
        QVERIFY(!beyond.exists());
        QCOMPARE(beyond.sortOrder(), 0);
        QVERIFY(!RoadLineView(data, -1).exists());
    }

    // The same fallbacks on the declaration's own lines. Its single line makes index 1 missing,
    // and every read then gives its empty form: false, an empty optional, or an empty QString.
    void aRowOrColumnTheSetLacksReadsAsNull()
    {
        const RoadLineView beyond(m_declaration->lines(), 1);
        QVERIFY(!beyond.exists());
        QVERIFY(!beyond.isDangerousGood());
        QVERIFY(!beyond.physicalState());
        QCOMPARE(beyond.unNumber(), QString());
        const RoadLineView line(m_declaration->lines(), 0);
        QVERIFY(line.exists());
        QVERIFY(line.isNull(QStringLiteral("NoSuchColumn")));
    }
};

VANTREL_TEST(TestRoadLineView)
#include "tst_road_line_view.moc"
