// The named reads of an air goods line: what a stored value (or a null)
// reads as, and which row a view reads.

#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "air_declaration_fixture.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "test_registry.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>

using namespace vantrel;
using namespace vantrel::air;
using vantrel::test::AirDeclarationFixture;

namespace {

// Converts an optional to a QVariant, with an empty optional becoming an invalid QVariant, so a
// null read can be told apart from zero.
template <typename T>
QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The reads under test, by name.
const std::map<QString, std::function<QVariant(const AirLineView&)>>& reads()
{
    // Maps each read's name to a call on the view, so one data-driven slot can test every read.
    // Optional reads go through optionalValue, while plain reads return their value directly.
    // caoMaxQty uses the generic number read on CAO_MaxQty.
    static const std::map<QString, std::function<QVariant(const AirLineView&)>> table{
        {QStringLiteral("ltdQtyPI"), [](const AirLineView& l) { return QVariant(l.ltdQtyPI()); }},
        {QStringLiteral("paxPI"), [](const AirLineView& l) { return QVariant(l.paxPI()); }},
        {QStringLiteral("caoPI"), [](const AirLineView& l) { return QVariant(l.caoPI()); }},
        {QStringLiteral("noOfInnersPerOuter"), [](const AirLineView& l) { return optionalValue(l.noOfInnersPerOuter()); }},
        {QStringLiteral("qtyPerInner"), [](const AirLineView& l) { return optionalValue(l.qtyPerInner()); }},
        {QStringLiteral("noOfOuters"), [](const AirLineView& l) { return optionalValue(l.noOfOuters()); }},
        {QStringLiteral("transportType"), [](const AirLineView& l) { return optionalValue(l.transportType()); }},
        {QStringLiteral("allPackedInOne"), [](const AirLineView& l) { return QVariant(l.allPackedInOne()); }},
        {QStringLiteral("overpack"), [](const AirLineView& l) { return QVariant(l.overpack()); }},
        {QStringLiteral("caoMaxQty"),
         [](const AirLineView& l) { return optionalValue(l.number(AirLineColumn::CAO_MaxQty)); }},
    };
    return table;
}

} // namespace

// One declaration with two lines is built once in initTestCase: UN1203 first, UN1993 second. It is
// shared by all slots except readsNothingWithoutLines.
class TestAirLineView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_fixture = std::make_unique<AirDeclarationFixture>();
        AirDeclaration& d = m_fixture->declaration();
        d.NewDeclaration();
        for (const QString& un : {QStringLiteral("UN1203"), QStringLiteral("UN1993")})
            m_fixture->addLine({{AirLineColumn::UN_Number, un}, {AirLineColumn::PSN, QStringLiteral("Test ") + un}});
    }

    // Releases the shared fixture after the last slot.
    void cleanupTestCase() { m_fixture.reset(); }

    void readsStoredValue_data()
    {
        // Each row writes a raw value into one column of the first line and names the read that
        // should produce the expected value. An invalid expected value means the read must return
        // an invalid QVariant.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QVariant>("expected");
        const QVariant null;
        // The rows show the reading rules. Text PIs are trimmed, and null group columns read as
        // NoGroup. Zero counts stay 0 rather than null, and a non-numeric maximum reads as null.
        QTest::newRow("PI without its padding") << AirLineColumn::LtdQtyPI << QVariant(" Y341") << "ltdQtyPI"
                                                << QVariant("Y341");
        QTest::newRow("PAX PI without its padding") << AirLineColumn::PAX_PI << QVariant("355  ") << "paxPI"
                                                    << QVariant("355");
        QTest::newRow("no CAO PI") << AirLineColumn::CAO_PI << null << "caoPI" << QVariant(QString());
        QTest::newRow("inners per outer") << AirLineColumn::NoOfInnersPerOuter << QVariant(4) << "noOfInnersPerOuter"
                                          << QVariant(4);
        QTest::newRow("no inners per outer") << AirLineColumn::NoOfInnersPerOuter << null << "noOfInnersPerOuter"
                                             << null;
        QTest::newRow("zero inners is a count") << AirLineColumn::NoOfInnersPerOuter << QVariant(0)
                                                << "noOfInnersPerOuter" << QVariant(0);
        QTest::newRow("quantity per inner") << AirLineColumn::QtyPerInner << QVariant(0.5) << "qtyPerInner"
                                            << QVariant(0.5);
        QTest::newRow("no quantity per inner") << AirLineColumn::QtyPerInner << null << "qtyPerInner" << null;
        QTest::newRow("outers") << AirLineColumn::NoOfOuters << QVariant(2) << "noOfOuters" << QVariant(2);
        QTest::newRow("no outers") << AirLineColumn::NoOfOuters << null << "noOfOuters" << null;
        QTest::newRow("cargo aircraft only") << AirLineColumn::IATA_TransportTypeID << QVariant(3) << "transportType"
                                             << QVariant(3);
        QTest::newRow("no transport type") << AirLineColumn::IATA_TransportTypeID << null << "transportType" << null;
        QTest::newRow("in a package") << AirLineColumn::AllPackedInOne << QVariant(2) << "allPackedInOne"
                                      << QVariant(2);
        QTest::newRow("null package is no group") << AirLineColumn::AllPackedInOne << null << "allPackedInOne"
                                                  << QVariant(NoGroup);
        QTest::newRow("in an overpack") << AirLineColumn::Overpack << QVariant(1) << "overpack" << QVariant(1);
        QTest::newRow("null overpack is no group") << AirLineColumn::Overpack << null << "overpack"
                                                   << QVariant(NoGroup);
        QTest::newRow("a maximum") << AirLineColumn::CAO_MaxQty << QVariant(60) << "caoMaxQty" << QVariant(60.0);
        QTest::newRow("no maximum") << AirLineColumn::CAO_MaxQty << null << "caoMaxQty" << null;
        QTest::newRow("a maximum that is no number") << AirLineColumn::CAO_MaxQty << QVariant("many") << "caoMaxQty"
                                                     << null;
    }
    void readsStoredValue()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, read);
        QFETCH(QVariant, expected);
        AirDeclaration& d = m_fixture->declaration();
        // The value is written with SQL, behind the record set, and ReloadLines then rereads the
        // lines, so the view sees the stored form.
        m_fixture->customer().exec(
            QStringLiteral("UPDATE ShipDecIATA_Detail SET %1 = ? WHERE ShipDecIATA_ID = ? AND SortOrder = 1").arg(column),
            {stored, d.id()});
        d.ReloadLines(1);
        const QVariant value = reads().at(read)(AirLineView(d.lines()));
        // Validity is compared on its own, so a null read cannot pass against a non-null
        // expectation. Values are compared only when one is expected.
        QCOMPARE(value.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(value, expected);
        // The same row read by its index.
        QCOMPARE(reads().at(read)(AirLineView(d.lines(), 0)), value);
    }

    // A view made without an index follows the set's current row, while a view given an index
    // reads that row: index 1 is the second line.
    void readsTheRowItIsGiven()
    {
        AirDeclaration& d = m_fixture->declaration();
        d.ReloadLines(1);
        const AirLineView current(d.lines());
        QCOMPARE(current.unNumber(), QStringLiteral("UN1203"));
        QCOMPARE(AirLineView(d.lines(), 1).unNumber(), QStringLiteral("UN1993"));
        // A view of the current row follows the set.
        d.lines().locate(AirLineColumn::SortOrder, 2);
        QCOMPARE(current.sortOrder(), 2);
        QCOMPARE(current.unNumber(), QStringLiteral("UN1993"));

        // A row the set does not have reads as nothing.
        const AirLineView beyond(d.lines(), 2);
        // Index 2 lies past the two lines, so exists() is false and each read gives its empty
        // value.
        QVERIFY(!beyond.exists());
        QCOMPARE(beyond.unNumber(), QString());
        QCOMPARE(beyond.allPackedInOne(), NoGroup);
        QVERIFY(!beyond.noOfOuters());
        QVERIFY(!beyond.qtyPerInner());
    }

    // A new declaration with no lines gives a view over an empty set. It reads the same empty
    // values as a row out of range.
    void readsNothingWithoutLines()
    {
        AirDeclarationFixture f;
        f.declaration().NewDeclaration();
        const AirLineView line(f.declaration().lines());
        QVERIFY(!line.exists());
        QCOMPARE(line.ltdQtyPI(), QString());
        QCOMPARE(line.overpack(), NoGroup);
        QVERIFY(!line.transportType());
        QVERIFY(!line.noOfInnersPerOuter());
    }

private:
    // Created in initTestCase and reset in cleanupTestCase, so the slots between them share one
    // declaration.
    std::unique_ptr<AirDeclarationFixture> m_fixture;
};

VANTREL_TEST(TestAirLineView)
#include "tst_air_line_view.moc"
