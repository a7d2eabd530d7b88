// The totals of a bill of lading read from the lines' free texts.

#include "core/base/errors.h"
#include "core/road/road_totals.h"
#include "test_registry.h"

#include <QTest>

#include <vector>

using namespace vantrel::road;

// Registers the vector type with Qt's meta-type system so that addColumn and QFETCH in
// totalsTooLarge can carry whole lists of lines as one column.
Q_DECLARE_METATYPE(std::vector<LineQuantities>)

namespace {

// About 1e308, the order of the largest number a double holds.
const QString kHuge = QString(308, QLatin1Char('9'));
// Over 1e400: too large for a double by itself.
const QString kTooLarge = QString(401, QLatin1Char('9'));

} // namespace

// Each slot ending in _data fills a table that QtTest feeds, row by row, to the slot of the same
// name without the suffix.
class TestRoadTotals : public QObject {
    Q_OBJECT

private slots:
    void firstNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");   // -1: no number
        QTest::newRow("count and container") << "4 drums" << 4.0;
        // The hyphen ends the number instead of making the 3 negative, so a range counts its lower
        // bound: "2-3" gives 2.
        QTest::newRow("a range counts its first") << "2-3 drums" << 2.0;
        // The package count before the "x" is read, not the size after it: "2 x 5 L" gives 2, not
        // 5 or 10.
        QTest::newRow("packages of a size") << "2 x 5 L" << 2.0;
        QTest::newRow("words before") << "approx. 120 kg" << 120.0;
        // A comma followed by three digits groups thousands ("1,250" gives 1250), while one
        // followed by a single digit is a decimal comma ("12,5" gives 12.5).
        QTest::newRow("thousands") << "1,250 kg" << 1250.0;
        QTest::newRow("thousands and decimals") << "1,250.5 lb" << 1250.5;
        QTest::newRow("decimal comma") << "12,5 kg" << 12.5;
        QTest::newRow("decimal point first") << ".5 kg" << 0.5;
        // A dot with no digit after it ends a word, not a fraction, so the reading skips it and
        // finds the 4.
        QTest::newRow("a sentence end is no decimal") << "Drums. 4" << 4.0;
        QTest::newRow("no number") << "two drums" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
    }

    void firstNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const std::optional<double> found = FirstNumber(text);
        // A negative expected value stands for "no number", because no row expects a negative
        // reading; value_or(-99) makes a missing result fail the comparison instead of throwing.
        if (expected < 0)
            QVERIFY(!found);
        else
            QCOMPARE(found.value_or(-99), expected);
    }

    void totals()
    {
        // Each pair is a line's units text and weight text; the empty pair adds nothing, and a
        // nonblank text with no number is only reported as unreadable.
        const RoadTotals totals = ComputeTotals({{"4 drums", "480 kg"},
                                                 {"2-3 cartons", "12.5 KG"},
                                                 {"2.5 pallets", "40 lb"},
                                                 {"", ""},
                                                 {"some boxes", "heavy"}});
        // Traced: "4 drums" gives 4, "2-3 cartons" gives 2, and "2.5 pallets" is expected to count
        // as 3, so 4 + 2 + 3 = 9.
        QCOMPARE(totals.packages, 4.0 + 2 + 3);
        QCOMPARE(totals.packageText(), QStringLiteral("Total Package Count = 9"));
        // Weights in different units are not added together.
        QCOMPARE(totals.weightText(), QStringLiteral("Total Gross Weight = 492.5 kg, 40 lb"));
        // The empty pair is not listed; only nonblank texts without a number are unreadable.
        QCOMPARE(totals.unreadable, (QStringList{"some boxes", "heavy"}));
        // With no lines the weight text is a bare 0 with no unit.
        QCOMPARE(ComputeTotals({}).weightText(), QStringLiteral("Total Gross Weight = 0"));
        // A weight without a unit is in the unit the other lines name.
        const RoadTotals mixed = ComputeTotals({{"4 drums", "120 kg"}, {"2.5 pallets", "35.5 kg"}, {"", "10"}});
        // The unitless 10 joins kg: 120 + 35.5 + 10 = 165.5 kg, and the packages again count 2.5
        // pallets as 3, so 4 + 3 = 7.
        QCOMPARE(mixed.packageText(), QStringLiteral("Total Package Count = 7"));
        QCOMPARE(mixed.weightText(), QStringLiteral("Total Gross Weight = 165.5 kg"));
        // When no line names a unit, the total is printed with none: 10 + 12.5 = 22.5.
        QCOMPARE(ComputeTotals({{"1 drum", "10"}, {"1 drum", "12.5"}}).weightText(), QStringLiteral("Total Gross Weight = 22.5"));
        // Thousands grouped as the lines write them.
        const RoadTotals large = ComputeTotals({{"1,200 cartons", "12,480.25 kg"}, {"34 drums", "1,250 kg"}, {"", "2,000 lb"}});
        // Traced: 1,200 + 34 = 1,234 packages; 12,480.25 + 1,250 = 13,730.25 kg; the
        // unitless-unit-bearing 2,000 lb stays its own total.
        QCOMPARE(large.packageText(), QStringLiteral("Total Package Count = 1,234"));
        QCOMPARE(large.weightText(), QStringLiteral("Total Gross Weight = 13,730.25 kg, 2,000 lb"));
        // An ungrouped input is still grouped on output: 1234567.5 becomes 1,234,567.5.
        QCOMPARE(ComputeTotals({{"", "1234567.5 lb"}}).weightText(), QStringLiteral("Total Gross Weight = 1,234,567.5 lb"));
    }

    // A typed amount prints with its thousands grouped and its decimals as typed.
    void groupedAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("printed");
        QTest::newRow("whole") << "12500" << "12,500";
        QTest::newRow("with cents") << "12500.00" << "12,500.00";
        QTest::newRow("millions") << "1234567.891" << "1,234,567.891";
        QTest::newRow("below a thousand") << "950.5" << "950.5";
        QTest::newRow("already grouped") << "1,250" << "1,250";
        // The last comma is followed by two digits, so the commas do not group thousands and the
        // text is left untouched rather than reread.
        QTest::newRow("commas that group no thousands stay") << "12,500,00" << "12,500,00";
        QTest::newRow("blanks trimmed") << " 4500 " << "4,500";
        QTest::newRow("a text stays") << "NVD" << "NVD";
        // A word ahead of the number leaves the whole text as typed rather than grouping the
        // digits inside it.
        QTest::newRow("a currency word stays as typed") << "USD 12500" << "USD 12500";
        QTest::newRow("empty") << "" << "";
    }

    void groupedAmount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, printed);
        QCOMPARE(GroupedAmount(typed), printed);
    }

    // A total too large to hold is refused with the quantity and the lines
    // that make it so, never printed as "inf"; one that holds is totalled.
    void totalsTooLarge_data()
    {
        QTest::addColumn<std::vector<LineQuantities>>("lines");
        QTest::addColumn<QString>("message");   // empty: the totals hold
        QTest::addColumn<QString>("weightText");
        QTest::newRow("packages of two lines") << std::vector<LineQuantities>{{kHuge + " drums", "1 kg", 1}, {"2 drums", "", 2},
                                                                              {kHuge, "", 4}}
                                               << "The package count cannot be totalled: \"No. of Units\" of lines 1, 4 hold"
                                               << "";
        // 401 nines overflow a double on their own, so the refusal names the single line, not a
        // total.
        QTest::newRow("one line's number too large") << std::vector<LineQuantities>{{"3 drums", "", 2}, {kTooLarge, "", 5}}
                                                     << "\"No. of Units\" of line 5 holds a number too large" << "";
        QTest::newRow("weights in one unit") << std::vector<LineQuantities>{{"", kHuge + " kg", 2}, {"", "5 lb", 3},
                                                                            {"", kHuge + " KG", 7}}
                                             << "The gross weight in kg cannot be totalled: \"Weight\" of lines 2, 7 hold"
                                             << "";
        QTest::newRow("a weight without its unit joins the first unit")
            << std::vector<LineQuantities>{{"", kHuge + " kg", 1}, {"", kHuge, 2}} << "gross weight in kg cannot be totalled: \"Weight\" of lines 1, 2"
            << "";
        // These lines carry no line number, and the expected message names them 1 and 3, their
        // positions among the lines.
        QTest::newRow("plain weights") << std::vector<LineQuantities>{{"", kHuge}, {"", "1"}, {"", kHuge}}
                                       << "The gross weight cannot be totalled: \"Weight\" of lines 1, 3 hold" << "";
        QTest::newRow("weight too large by itself") << std::vector<LineQuantities>{{"", kTooLarge + " kg", 9}}
                                                    << "\"Weight\" of line 9 holds" << "";
        // Each unit holds one 1e308 alone, so nothing overflows and the totals print in exponent
        // form.
        QTest::newRow("large in different units") << std::vector<LineQuantities>{{"", kHuge + " kg"}, {"", kHuge + " lb"}}
                                                  << "" << "Total Gross Weight = 1e+308 kg, 1e+308 lb";
    }

    void totalsTooLarge()
    {
        QFETCH(std::vector<LineQuantities>, lines);
        QFETCH(QString, message);
        QFETCH(QString, weightText);
        // An empty message means ComputeTotals must return normally; the weight text is compared
        // and the package text must not show infinity.
        if (message.isEmpty()) {
            const RoadTotals totals = ComputeTotals(lines);
            QCOMPARE(totals.weightText(), weightText);
            QVERIFY(!totals.packageText().contains(QLatin1String("inf")));
            return;
        }
        // If ComputeTotals returns instead of throwing, QFAIL shows the totals it printed so the
        // failure says what was computed.
        try {
            const RoadTotals totals = ComputeTotals(lines);
            QFAIL(qPrintable(QStringLiteral("totalled: %1; %2").arg(totals.packageText(), totals.weightText())));
        } catch (const vantrel::RuleError& error) {
            // Only containment is checked, so each row may give just the distinctive part of the
            // RuleError text.
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
    }

    // Totals the clerk types over the computed ones: a count of packages and
    // weights that can exist, or the reason.
    void typedTotals_data()
    {
        QTest::addColumn<QString>("packages");   // "<none>": not typed
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("refusal");
        const QString none = QStringLiteral("<none>");
        // The labels the dialog prints are accepted, so the clerk can edit the shown text without
        // deleting the label.
        QTest::newRow("as the dialog shows them") << "Total Package Count = 9" << "Total Gross Weight = 560 kg" << "";
        QTest::newRow("two units") << none << "Total Gross Weight = 120 kg, 40 lb" << "";
        QTest::newRow("the number alone") << "9" << "560 kg" << "";
        QTest::newRow("thousands grouped as printed") << "Total Package Count = 1,234" << "Total Gross Weight = 15,730.25 kg, 2,000 lb"
                                                      << "";
        // Words after the count do not make it unreadable; only the leading number is judged.
        QTest::newRow("a count with its packages") << "Total Package Count = 9 drums" << none << "";
        // The refusal quotes only the number part: labels are stripped before the value is named.
        QTest::newRow("negative count") << "-5" << none << "The total package count \"-5\" must be a whole number from 1 up.";
        QTest::newRow("no number") << "abc" << none << "The total package count \"abc\" does not begin with a number.";
        QTest::newRow("infinite count") << "inf" << none << "The total package count \"inf\" is not a finite number.";
        QTest::newRow("nan count") << "Total Package Count = nan" << none << "The total package count \"nan\" is not a finite number.";
        // A fractional count is refused even though it is finite and positive.
        QTest::newRow("half a package") << "Total Package Count = 2.5" << none
                                        << "The total package count \"2.5\" must be a whole number from 1 up.";
        // A label with nothing after it reads as empty, not as "no number".
        QTest::newRow("emptied") << "Total Package Count = " << none << "The total package count is empty: give a number.";
        QTest::newRow("negative weight") << none << "-5 kg" << "The total gross weight \"-5 kg\" must be above zero.";
        // Each comma-separated weight is checked by itself, so the refusal quotes only the failing
        // "NaN lb".
        QTest::newRow("second weight NaN") << none << "Total Gross Weight = 120 kg, NaN lb"
                                           << "The total gross weight \"NaN lb\" is not a finite number.";
    }
    void typedTotals()
    {
        QFETCH(QString, packages);
        QFETCH(QString, weight);
        QFETCH(QString, refusal);
        const auto typed = [](const QString& text) { return text == u"<none>" ? std::nullopt : std::optional<QString>(text); };
        // A nullopt result means no refusal and compares as an empty string with rows that expect
        // none.
        QCOMPARE(TypedTotalsRefusal(typed(packages), typed(weight)).value_or(QString()), refusal);
    }
};

// Registers the class with the test runner; the moc include supplies the Q_OBJECT code for a class
// declared in this .cpp file.
VANTREL_TEST(TestRoadTotals)
#include "tst_road_totals.moc"
