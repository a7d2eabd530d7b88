// The totals of a bill of lading read from the lines' free texts.

#include "core/road/road_totals.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel::road;

class TestRoadTotals : public QObject {
    Q_OBJECT

private slots:
    void firstNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");   // -1: no number
        QTest::newRow("count and container") << "4 drums" << 4.0;
        QTest::newRow("a range counts its first") << "2-3 drums" << 2.0;
        QTest::newRow("packages of a size") << "2 x 5 L" << 2.0;
        QTest::newRow("words before") << "approx. 120 kg" << 120.0;
        QTest::newRow("thousands") << "1,250 kg" << 1250.0;
        QTest::newRow("thousands and decimals") << "1,250.5 lb" << 1250.5;
        QTest::newRow("decimal comma") << "12,5 kg" << 12.5;
        QTest::newRow("decimal point first") << ".5 kg" << 0.5;
        QTest::newRow("a sentence end is no decimal") << "Drums. 4" << 4.0;
        QTest::newRow("no number") << "two drums" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
    }

    void firstNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const std::optional<double> found = FirstNumber(text);
        if (expected < 0)
            QVERIFY(!found);
        else
            QCOMPARE(found.value_or(-99), expected);
    }

    void totals()
    {
        const RoadTotals totals = ComputeTotals({{"4 drums", "480 kg"},
                                                 {"2-3 cartons", "12.5 KG"},
                                                 {"2.5 pallets", "40 lb"},
                                                 {"", ""},
                                                 {"some boxes", "heavy"}});
        QCOMPARE(totals.packages, 4.0 + 2 + 3);
        QCOMPARE(totals.packageText(), QStringLiteral("Total Package Count = 9"));
        // Weights in different units are not added together.
        QCOMPARE(totals.weightText(), QStringLiteral("Total Gross Weight = 492.5 kg, 40 lb"));
        QCOMPARE(totals.unreadable, (QStringList{"some boxes", "heavy"}));
        QCOMPARE(ComputeTotals({}).weightText(), QStringLiteral("Total Gross Weight = 0"));
        // A weight without a unit is in the unit the other lines name.
        const RoadTotals mixed = ComputeTotals({{"4 drums", "120 kg"}, {"2.5 pallets", "35.5 kg"}, {"", "10"}});
        QCOMPARE(mixed.packageText(), QStringLiteral("Total Package Count = 7"));
        QCOMPARE(mixed.weightText(), QStringLiteral("Total Gross Weight = 165.5 kg"));
        QCOMPARE(ComputeTotals({{"1 drum", "10"}, {"1 drum", "12.5"}}).weightText(), QStringLiteral("Total Gross Weight = 22.5"));
    }
};

VANTREL_TEST(TestRoadTotals)
#include "tst_road_totals.moc"
