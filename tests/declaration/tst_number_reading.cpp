// The numbers a clerk types: read in the clerk's locale or in C, refused
// when they cannot exist for their kind, with a message that names the
// field and the text; and the flash point a class 3 or combustible liquid
// can have.

#include "core/base/number_reading.h"
#include "core/declaration/flash_point.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;

// QTest::addColumn and QFETCH need NumberKind registered as a metatype.
Q_DECLARE_METATYPE(vantrel::NumberKind)

namespace {

QLocale localeNamed(const QString& name)
{
    // "C" maps to QLocale::c(). Any other name, such as "de_DE", builds the named locale.
    return name == u"C" ? QLocale::c() : QLocale(name);
}

} // namespace

class TestNumberReading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The whole text as one number of its kind.
    void numbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<NumberKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");       // when read
        QTest::addColumn<QString>("refusal");    // empty when read
        const NumberKind fp = NumberKind::FlashPoint;
        const NumberKind amount = NumberKind::Amount;
        const NumberKind count = NumberKind::Count;
        // Blanks around the number are trimmed before reading.
        QTest::newRow("flash point") << "C" << fp << " -18 " << -18.0 << "";
        QTest::newRow("decimal point in C") << "C" << fp << "-18.5" << -18.5 << "";
        // German reads both a decimal comma and a decimal point. English refuses the comma in
        // "1,5" as not a number.
        QTest::newRow("decimal comma in German") << "de_DE" << fp << "-18,5" << -18.5 << "";
        QTest::newRow("decimal point in German too") << "de_DE" << fp << "1.5" << 1.5 << "";
        QTest::newRow("decimal comma in English") << "en_US" << fp << "1,5" << 0.0
                                                  << "The flash point \"1,5\" is not a number.";
        // "1,500" in English and "1.500" in German both get the thousands-separator message.
        // Neither is read as 1.5 or as 1500.
        QTest::newRow("grouped in English") << "en_US" << amount << "1,500" << 0.0
                                            << "The net quantity \"1,500\" is not a number: type it without thousands separators.";
        QTest::newRow("grouped in German, not read as 1.5") << "de_DE" << amount << "1.500" << 0.0
                                                            << "The net quantity \"1.500\" is not a number: type it without thousands separators.";
        QTest::newRow("words") << "C" << fp << "minus 20" << 0.0 << "The flash point \"minus 20\" is not a number.";
        // Blank text gets its own message, and that message does not quote the text.
        QTest::newRow("blank") << "C" << fp << "  " << 0.0 << "The flash point is empty: give a number.";
        // "nan" and "inf" are refused in any letter case, with or without a sign.
        QTest::newRow("nan") << "C" << fp << "nan" << 0.0 << "The flash point \"nan\" is not a finite number.";
        QTest::newRow("NaN") << "C" << amount << "NaN" << 0.0 << "The net quantity \"NaN\" is not a finite number.";
        QTest::newRow("inf") << "C" << fp << "inf" << 0.0 << "The flash point \"inf\" is not a finite number.";
        QTest::newRow("-inf") << "C" << fp << "-inf" << 0.0 << "The flash point \"-inf\" is not a finite number.";
        // Overflow is refused by range, not as "not finite". Here 1e400 is above 1000 °C, and
        // -1e400 is below absolute zero.
        QTest::newRow("overflow") << "C" << fp << "1e400" << 0.0
                                  << "The flash point \"1e400\" is above 1000 \u00B0C: no flash point is that high.";
        QTest::newRow("1e308") << "C" << fp << "1e308" << 0.0
                               << "The flash point \"1e308\" is above 1000 \u00B0C: no flash point is that high.";
        QTest::newRow("99999") << "C" << fp << "99999" << 0.0
                               << "The flash point \"99999\" is above 1000 \u00B0C: no flash point is that high.";
        // Both flash-point bounds are inclusive: 1000 and -273.15 are read, while -273.16 is
        // refused.
        QTest::newRow("1000 still is one") << "C" << fp << "1000" << 1000.0 << "";
        QTest::newRow("absolute zero is one") << "C" << fp << "-273.15" << -273.15 << "";
        QTest::newRow("below absolute zero") << "C" << fp << "-273.16" << 0.0
                                             << "The flash point \"-273.16\" is below absolute zero (-273.15 \u00B0C): no "
                                                "flash point is that low.";
        QTest::newRow("-5000") << "C" << fp << "-5000" << 0.0
                               << "The flash point \"-5000\" is below absolute zero (-273.15 \u00B0C): no flash point is that low.";
        QTest::newRow("negative overflow") << "C" << fp << "-1e400" << 0.0
                                           << "The flash point \"-1e400\" is below absolute zero (-273.15 \u00B0C): no flash "
                                              "point is that low.";
        QTest::newRow("amount") << "C" << amount << "0.25" << 0.25 << "";
        // An amount must be strictly above zero, so 0 is refused just as -5 is.
        QTest::newRow("zero amount") << "C" << amount << "0" << 0.0 << "The net quantity \"0\" must be above zero.";
        QTest::newRow("negative amount") << "C" << amount << "-5" << 0.0 << "The net quantity \"-5\" must be above zero.";
        // The highest amount allowed does not appear here, but 1e308 lies above it.
        QTest::newRow("amount too large") << "C" << amount << "1e308" << 0.0
                                          << "The net quantity \"1e308\" is larger than any net quantity can be.";
        QTest::newRow("count") << "C" << count << "7" << 7.0 << "";
        // A count goes up to 1,000,000 inclusive. It must be a whole number from 1, so 2.5, 0 and
        // -5 are all refused with the same message.
        QTest::newRow("count of a million") << "C" << count << "1000000" << 1000000.0 << "";
        QTest::newRow("count of half a package") << "C" << count << "2.5" << 0.0
                                                 << "The net quantity \"2.5\" must be a whole number from 1 up.";
        QTest::newRow("count of none") << "C" << count << "0" << 0.0 << "The net quantity \"0\" must be a whole number from 1 up.";
        QTest::newRow("negative count") << "C" << count << "-5" << 0.0 << "The net quantity \"-5\" must be a whole number from 1 up.";
        QTest::newRow("count too large") << "C" << count << "1e9" << 0.0
                                         << "The net quantity \"1e9\" is more than the 1,000,000 packages a count can hold.";
        // Letters in a count get the plain "not a number" message, before any whole-number check.
        QTest::newRow("count of letters") << "C" << count << "abc" << 0.0 << "The net quantity \"abc\" is not a number.";
    }
    void numbers()
    {
        QFETCH(QString, locale);
        QFETCH(NumberKind, kind);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, refusal);
        // Every refusal quotes this field name. Flash points are called "flash point", and both
        // other kinds are called "net quantity".
        const QString field = kind == NumberKind::FlashPoint ? QStringLiteral("flash point") : QStringLiteral("net quantity");
        const NumberReading reading = ReadNumber(field, text, kind, localeNamed(locale));
        QCOMPARE(reading.refusal, refusal);
        // A value is present exactly when there is no refusal, so a reading never carries both.
        QCOMPARE(reading.value.has_value(), refusal.isEmpty());
        if (reading.value)
            QCOMPARE(*reading.value, value);
    }

    // A number with its unit, as the totals and the weights are typed.
    void measures_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("weight") << "C" << " 12 kg " << 12.0 << "kg" << "";
        QTest::newRow("no blank before the unit") << "C" << "12.5kg" << 12.5 << "kg" << "";
        QTest::newRow("German") << "de_DE" << "1,5 L" << 1.5 << "L" << "";
        // With no unit, the unit is empty and the number is still read.
        QTest::newRow("no unit") << "C" << "560" << 560.0 << "" << "";
        QTest::newRow("negative") << "C" << "-5 kg" << 0.0 << "" << "The gross weight \"-5 kg\" must be above zero.";
        QTest::newRow("NaN") << "C" << "NaN L" << 0.0 << "" << "The gross weight \"NaN L\" is not a finite number.";
        QTest::newRow("inf") << "C" << "inf kg" << 0.0 << "" << "The gross weight \"inf kg\" is not a finite number.";
        QTest::newRow("too large") << "C" << "1e308 kg" << 0.0 << ""
                                   << "The gross weight \"1e308 kg\" is larger than any gross weight can be.";
        // Text that does not start with a number gets its own message. When the number part exists
        // but will not read, the message quotes that part as well as the whole text.
        QTest::newRow("words") << "C" << "abc" << 0.0 << "" << "The gross weight \"abc\" does not begin with a number.";
        QTest::newRow("decimal comma in English") << "en_US" << "12,5 kg" << 0.0 << ""
                                                  << "The gross weight \"12,5 kg\": \"12,5\" is not a number.";
    }
    void measures()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, unit);
        QFETCH(QString, refusal);
        // The measure is always read as an Amount, so the same above-zero and upper-bound rules
        // apply as for net quantities.
        const NumberReading reading = ReadMeasure(QStringLiteral("gross weight"), text, NumberKind::Amount, localeNamed(locale));
        QCOMPARE(reading.refusal, refusal);
        QCOMPARE(reading.value.has_value(), refusal.isEmpty());
        if (reading.value) {
            QCOMPARE(*reading.value, value);
            QCOMPARE(reading.unit, unit);
        }
    }

    // The free texts of a line: what number they hold must be one that can
    // exist; a text without a number is the clerk's.
    void measuredTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("weight") << "25 kg" << "";
        // A number may follow words, and a range such as "2-3" passes. Text with no number at all
        // is accepted, because its meaning is left to the clerk.
        QTest::newRow("words before the number") << "approx. 120 kg" << "";
        QTest::newRow("a range") << "2-3 cartons" << "";
        QTest::newRow("no number") << "see packing list" << "";
        QTest::newRow("blank") << "" << "";
        QTest::newRow("negative") << "-5 kg" << "The weight \"-5 kg\" must be above zero.";
        // The minus sign is still seen when the number comes after words.
        QTest::newRow("negative after words") << "approx. -5 kg" << "The weight \"approx. -5 kg\" must be above zero.";
        QTest::newRow("zero") << "0 kg" << "The weight \"0 kg\" must be above zero.";
        QTest::newRow("NaN") << "NaN L" << "The weight \"NaN L\" is not a finite number.";
        QTest::newRow("infinity") << "Infinity kg" << "The weight \"Infinity kg\" is not a finite number.";
        QTest::newRow("overflow") << "1e400 kg" << "The weight \"1e400 kg\" is larger than any weight can be.";
        // "Inf" at the start of "Infant" is not read as infinity, so the 3 kg is what gets
        // checked.
        QTest::newRow("a word that holds the letters") << "Infant formula 3 kg" << "";
    }
    void measuredTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        // No value means the text is accepted. value_or turns that into an empty string to match
        // the empty refusal.
        const std::optional<QString> why = MeasuredTextRefusal(QStringLiteral("weight"), text, NumberKind::Amount, QLocale::c());
        QCOMPARE(why.value_or(QString()), refusal);
    }

    void flashPointForTheClass_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<QString>("dgClass");
        QTest::addColumn<bool>("combustible");
        // Only the start of the problem text is checked, with startsWith.
        QTest::addColumn<QString>("problem");   // start of it; empty: none
        QTest::newRow("class 3") << -18.0 << "3" << false << "";
        // For class 3 the flash point must be from -100 °C up to, but not including, 60 °C. For
        // example, 59.9 passes, while 60 and -101 fail.
        QTest::newRow("class 3 just below 60") << 59.9 << "3" << false << "";
        QTest::newRow("class 3 at 60") << 60.0 << "3" << false << "The flash point 60 \u00B0C is at or above 60 \u00B0C";
        QTest::newRow("class 3 too low") << -101.0 << "3" << false << "The flash point -101 \u00B0C is below -100 \u00B0C";
        // The combustible flag lifts the 60 °C limit, so 75 passes. The limit then moves to 93 °C,
        // and 93 itself fails.
        QTest::newRow("combustible") << 75.0 << "3" << true << "";
        QTest::newRow("combustible at 93") << 93.0 << "Combustible liquid" << true
                                           << "The flash point 93 \u00B0C is at or above 93 \u00B0C";
        // Classes other than 3 and combustible liquids get no flash point check, so 120 °C passes
        // for class 8.
        QTest::newRow("another class is not judged") << 120.0 << "8" << false << "";
    }
    void flashPointForTheClass()
    {
        QFETCH(double, celsius);
        QFETCH(QString, dgClass);
        QFETCH(bool, combustible);
        QFETCH(QString, problem);
        const std::optional<QString> why = declaration::FlashPointProblem(celsius, dgClass, combustible);
        QCOMPARE(why.has_value(), !problem.isEmpty());
        if (why)
            QVERIFY2(why->startsWith(problem), qPrintable(*why));
    }
};

VANTREL_TEST(TestNumberReading)
#include "tst_number_reading.moc"
