/*
 * Checks the quantity formatting helpers: RoundingFromSetting turns the decimal-places setting
 * into a number, FormatQuantity rounds and groups a value, ShortestNumber prints it without
 * grouping, DisplayQtyPerInner keeps plainly printed values but rounds tiny ones, and
 * FormatMaximum prints a limit with its unit. Each helper has its own data table and slot, and the
 * tables do not depend on one another.
 */
#include "core/air/quantity_rounding.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel::air;

class TestQuantityRounding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundingFromSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("expected");
        // The setting is trimmed; empty, non-numeric or fractional text falls back to 5, and whole
        // numbers are clamped to the range 1 to 7.
        QTest::newRow("default value") << "5" << 5;
        QTest::newRow("blanks around") << " 2 " << 2;
        QTest::newRow("missing") << "" << 5;
        QTest::newRow("not a number") << "two" << 5;
        QTest::newRow("fraction") << "2.5" << 5;
        QTest::newRow("below the menu") << "0" << 1;
        QTest::newRow("above the menu") << "12" << 7;
        QTest::newRow("largest of the menu") << "7" << 7;
    }
    void roundingFromSetting()
    {
        QFETCH(QString, setting);
        QFETCH(int, expected);
        QCOMPARE(RoundingFromSetting(setting), expected);
    }

    void formatQuantity_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("expected");
        QTest::newRow("third to five") << 1.0 / 3.0 << 5 << "0.33333";
        QTest::newRow("third to two") << 1.0 / 3.0 << 2 << "0.33";
        QTest::newRow("trailing zero dropped") << 2.50 << 5 << "2.5";
        QTest::newRow("decimal point dropped") << 2.0 << 5 << "2";
        // 1.999999 to two decimals is 2.00, and dropping trailing zeros and the point leaves "2".
        QTest::newRow("rounded up to whole") << 1.999999 << 2 << "2";
        QTest::newRow("two thirds rounds up") << 2.0 / 3.0 << 3 << "0.667";
        // The exactly representable .125 becomes .13 at two decimals, and the integer part is
        // grouped by commas.
        QTest::newRow("thousands separators") << 1234567.125 << 2 << "1,234,567.13";
        QTest::newRow("zero") << 0.0 << 5 << "0";
        QTest::newRow("tiny rounds to zero") << 0.000001 << 5 << "0";
        QTest::newRow("seven decimals") << 0.1234567 << 7 << "0.1234567";
        QTest::newRow("negative") << -1.5 << 5 << "-1.5";
        // -0.000001 rounds to zero at two decimals and prints as "0", with no minus sign.
        QTest::newRow("tiny negative is zero") << -0.000001 << 2 << "0";
    }
    void formatQuantity()
    {
        QFETCH(double, value);
        QFETCH(int, rounding);
        QFETCH(QString, expected);
        QCOMPARE(FormatQuantity(value, rounding), expected);
    }

    void shortestNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // No rounding setting is taken and no thousands separators are added, so 2500 stays
        // "2500".
        QTest::newRow("whole") << 100.0 << "100";
        QTest::newRow("fraction") << 0.5 << "0.5";
        QTest::newRow("no separators") << 2500.0 << "2500";
        QTest::newRow("tenth") << 0.1 << "0.1";
    }
    void shortestNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(ShortestNumber(value), expected);
    }

    void displayQtyPerInner_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("expected");
        // Values whose row name calls them plain are returned with all their digits whatever the
        // rounding, so 1/3 keeps sixteen.
        QTest::newRow("plain stays plain") << 0.25 << 2 << "0.25";
        QTest::newRow("plain third keeps its digits") << 1.0 / 3.0 << 2 << "0.3333333333333333";
        QTest::newRow("small but plain") << 0.00001 << 2 << "0.00001";
        // Rows named for exponent form are rounded instead: 0.0000012345 at seven decimals gives
        // 0.0000012, and 0.000001 at five gives 0.
        QTest::newRow("exponent form rounded") << 0.0000012345 << 7 << "0.0000012";
        QTest::newRow("exponent form to zero") << 0.000001 << 5 << "0";
        QTest::newRow("large but plain") << 123456789012345.0 << 2 << "123456789012345";
        // 1e15 is written out in full rather than in exponent form.
        QTest::newRow("huge") << 1e15 << 2 << "1000000000000000";
        QTest::newRow("zero") << 0.0 << 5 << "0";
    }
    void displayQtyPerInner()
    {
        QFETCH(double, value);
        QFETCH(int, rounding);
        QFETCH(QString, expected);
        QCOMPARE(DisplayQtyPerInner(value, rounding), expected);
    }

    void formatMaximum_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        // Any negative maximum reads "No Limit"; otherwise two fixed decimals, thousands
        // separators and the trimmed unit after one space.
        QTest::newRow("no limit") << -1.0 << "L" << "No Limit";
        QTest::newRow("any negative") << -0.5 << "kg" << "No Limit";
        QTest::newRow("two decimals") << 5.0 << " L " << "5.00 L";
        QTest::newRow("below one") << 0.5 << "kg G" << "0.50 kg G";
        QTest::newRow("thousands") << 1000.0 << "kg" << "1,000.00 kg";
        QTest::newRow("zero") << 0.0 << "L" << "0.00 L";
        // An empty unit leaves no trailing space.
        QTest::newRow("no unit") << 5.0 << "" << "5.00";
    }
    void formatMaximum()
    {
        QFETCH(double, value);
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        QCOMPARE(FormatMaximum(value, unit), expected);
    }
};

VANTREL_TEST(TestQuantityRounding)
#include "tst_quantity_rounding.moc"
