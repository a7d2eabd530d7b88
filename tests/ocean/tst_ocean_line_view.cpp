// The named reads of an ocean goods line where they convert: what a stored
// value (or a null) reads as, and which row a view reads.

#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_line_view.h"
#include "ocean_declaration_fixture.h"
#include "test_registry.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>

using namespace vantrel;
using namespace vantrel::ocean;
using vantrel::test::OceanDeclarationFixture;

namespace {

// Turns an optional read into a QVariant, with an empty optional becoming an invalid QVariant.
// This lets the table below hold reads that return optionals, plain values and bools behind one
// signature, and a read that reports no value is then detected with isValid().
template <typename T>
QVariant oceanOptional(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The reads under test, by name.
const std::map<QString, std::function<QVariant(const OceanLineView&)>>& oceanReads()
{
    // Function-local static, built on the first call and shared by every data row.
    // readsStoredValue looks a read up with std::map::at, so a "read" column naming no entry
    // throws std::out_of_range instead of comparing nothing.
    static const std::map<QString, std::function<QVariant(const OceanLineView&)>> table{
        {QStringLiteral("dgRegID"), [](const OceanLineView& l) { return oceanOptional(l.dgRegID()); }},
        {QStringLiteral("unNumber"), [](const OceanLineView& l) { return QVariant(l.unNumber()); }},
        {QStringLiteral("shippingName"), [](const OceanLineView& l) { return QVariant(l.shippingName()); }},
        {QStringLiteral("isMarinePollutant"), [](const OceanLineView& l) { return oceanOptional(l.isMarinePollutant()); }},
        {QStringLiteral("isLimitedQuantity"), [](const OceanLineView& l) { return QVariant(l.isLimitedQuantity()); }},
        {QStringLiteral("ltdQtyType"), [](const OceanLineView& l) { return oceanOptional(l.ltdQtyType()); }},
        {QStringLiteral("corrosiveType"), [](const OceanLineView& l) { return oceanOptional(l.corrosiveType()); }},
        {QStringLiteral("emsIsBlank"), [](const OceanLineView& l) { return QVariant(l.isBlank(OceanLineColumn::EmS)); }},
    };
    return table;
}

} // namespace

// Checks OceanLineView's named reads against values written straight into the detail table, and
// which row a view reads with or without an index. One declaration with two lines is built once
// and shared by every test function, so each data row rewrites the first line before reading it.
class TestOceanLineView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all test functions. It adds UN1090 then UN1993, so indexes 0 and 1 and
    // SortOrder 1 and 2 exist; readsTheRowItIsGiven relies on the second line being UN1993.
    void initTestCase()
    {
        m_fixture = std::make_unique<OceanDeclarationFixture>();
        OceanDeclaration& d = m_fixture->declaration();
        d.NewDeclaration();
        for (const QString& un : {QStringLiteral("UN1090"), QStringLiteral("UN1993")})
            m_fixture->addLine({{OceanLineColumn::UN_Number, un}, {OceanLineColumn::PSN, QStringLiteral("Test ") + un}});
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // Each row writes "stored" into "column" of the first line and calls the read named "read"; an
    // invalid "expected" means the read must report no value. Nulls split by read:
    // isMarinePollutant, ltdQtyType and corrosiveType keep null as no value, isLimitedQuantity
    // reads it as false, and emsIsBlank as true. A stored 0 in ltdQtyType stays a present 0, and
    // "ACETONE \r\nused as a solvent" reads only up to the line break, trimmed.
    void readsStoredValue_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QVariant>("expected");
        // The same invalid QVariant is both the value written and the expected "no value".
        const QVariant null;
        QTest::newRow("an entry") << OceanLineColumn::DGRegID << QVariant(201) << "dgRegID" << QVariant(201);
        QTest::newRow("a line typed by hand") << OceanLineColumn::DGRegID << null << "dgRegID" << null;
        QTest::newRow("UN number without its padding") << OceanLineColumn::UN_Number << QVariant("UN1090 ")
                                                       << "unNumber" << QVariant("UN1090");
        QTest::newRow("the name without the description below it")
            << OceanLineColumn::PSN << QVariant("ACETONE \r\nused as a solvent") << "shippingName" << QVariant("ACETONE");
        QTest::newRow("marine pollutant never answered") << OceanLineColumn::IsMarPol << null << "isMarinePollutant"
                                                         << null;
        QTest::newRow("not a marine pollutant") << OceanLineColumn::IsMarPol << QVariant(0) << "isMarinePollutant"
                                                << QVariant(false);
        QTest::newRow("a marine pollutant") << OceanLineColumn::IsMarPol << QVariant(1) << "isMarinePollutant"
                                            << QVariant(true);
        QTest::newRow("limited quantity null is not one") << OceanLineColumn::IsLtdQty << null << "isLimitedQuantity"
                                                          << QVariant(false);
        QTest::newRow("a limited quantity") << OceanLineColumn::IsLtdQty << QVariant(1) << "isLimitedQuantity"
                                            << QVariant(true);
        QTest::newRow("no limit kind given") << OceanLineColumn::LtdQtyType << null << "ltdQtyType" << null;
        QTest::newRow("no limited quantity permitted") << OceanLineColumn::LtdQtyType << QVariant(0) << "ltdQtyType"
                                                       << QVariant(0);
        QTest::newRow("corrosive question never asked") << OceanLineColumn::CorrosiveType << null << "corrosiveType"
                                                        << null;
        QTest::newRow("corrosive answered, padded") << OceanLineColumn::CorrosiveType << QVariant("ACID ")
                                                    << "corrosiveType" << QVariant("ACID");
        QTest::newRow("EmS of blanks is blank") << OceanLineColumn::EmS << QVariant("   ") << "emsIsBlank"
                                                << QVariant(true);
        QTest::newRow("EmS null is blank") << OceanLineColumn::EmS << null << "emsIsBlank" << QVariant(true);
        QTest::newRow("EmS given") << OceanLineColumn::EmS << QVariant("F-E, S-D") << "emsIsBlank" << QVariant(false);
    }
    // The column name is spliced into the statement while the value and declaration ID are bound.
    // Only SortOrder 1 is changed, and the lines are reloaded after the direct write so the view
    // sees the new value rather than what initTestCase loaded.
    void readsStoredValue()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, read);
        QFETCH(QVariant, expected);
        OceanDeclaration& d = m_fixture->declaration();
        m_fixture->customer().exec(
            QStringLiteral("UPDATE ShipDecIMO_Detail SET %1 = ? WHERE ShipDecIMO_ID = ? AND SortOrder = 1").arg(column),
            {stored, d.id()});
        d.ReloadLines(1);
        const QVariant value = oceanReads().at(read)(OceanLineView(d.lines()));
        // Validity is compared first; the values themselves are compared only when a value is
        // expected.
        QCOMPARE(value.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(value, expected);
        // The same row read by its index.
        QCOMPARE(oceanReads().at(read)(OceanLineView(d.lines(), 0)), value);
    }

    // Contrasts a view built without an index, which follows the set's current row, with views
    // built with an index, which keep to that row.
    void readsTheRowItIsGiven()
    {
        OceanDeclaration& d = m_fixture->declaration();
        d.ReloadLines(1);
        // Built before the set is moved: the locate below moves the set to SortOrder 2 and this
        // same view then reads UN1993 without being rebuilt.
        const OceanLineView current(d.lines());
        // Index 1 reads the second line added in initTestCase, whatever the set's current row is.
        QCOMPARE(OceanLineView(d.lines(), 1).unNumber(), QStringLiteral("UN1993"));
        // A view of the current row follows the set.
        d.lines().locate(OceanLineColumn::SortOrder, 2);
        QCOMPARE(current.sortOrder(), 2);
        QCOMPARE(current.unNumber(), QStringLiteral("UN1993"));

        // A row the set does not have reads as nothing.
        const OceanLineView beyond(d.lines(), 2);
        QVERIFY(!beyond.exists());
        QVERIFY(!beyond.dgRegID());
        QVERIFY(!beyond.isMarinePollutant());
        QVERIFY(!beyond.corrosiveType());
        // unNumber returns a plain QString, so here "nothing" is a null QString rather than an
        // empty optional.
        QCOMPARE(beyond.unNumber(), QString());
    }

private:
    // Created in initTestCase and destroyed in cleanupTestCase; writes made by one test function
    // remain visible to the next.
    std::unique_ptr<OceanDeclarationFixture> m_fixture;
};

VANTREL_TEST(TestOceanLineView)
#include "tst_ocean_line_view.moc"
