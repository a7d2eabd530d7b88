// Dates as the windows show them and as a clerk types them: one text for a
// date in every grid and box of a locale, and typed dates read as meant or
// refused with the reason, never read as another date.

#include "core/base/date_text.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;

namespace {

// Fixed day passed to every read as "today", so results do not depend on the clock: a typed date
// with no year ("Jan 31") is expected in 2026, and the two-digit year in "Mar 4 27" is expected as
// 2027.
const QDate kDateTextToday(2026, 12, 14);

// Builds the locale from a name such as "en_US" or "de_DE".
QLocale dateTextLocale(const QString& name)
{
    return QLocale(name);
}

} // namespace

class TestDateText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The shown text has the form "Dec 13, 2026" in both en_US and en_GB, with the day not
    // zero-padded ("Jan 5, 2026"). An invalid QDate is shown as an empty string.
    void displayDateIsOneTextPerLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("United States") << "en_US" << QDate(2026, 12, 13) << "Dec 13, 2026";
        QTest::newRow("United Kingdom") << "en_GB" << QDate(2026, 12, 13) << "Dec 13, 2026";
        QTest::newRow("single-digit day") << "en_US" << QDate(2026, 1, 5) << "Jan 5, 2026";
        QTest::newRow("no date") << "en_US" << QDate() << "";
    }
    // Each valid row also round-trips: the shown text, read back with the same locale and
    // kDateTextToday, must give the same date. The invalid row skips this step.
    void displayDateIsOneTextPerLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        QCOMPARE(displayDate(date, dateTextLocale(locale)), shown);
        // What is shown is read back as the same date.
        if (date.isValid())
            QCOMPARE(readTypedDate(shown, dateTextLocale(locale), kDateTextToday).date, std::optional<QDate>(date));
    }

    // When both numbers are 12 or less, the locale decides their order: "12/11/2026" is 11 Dec in
    // en_US and 12 Nov in en_GB. A month name fixes the order whatever the locale, so "31 January
    // 2026" in en_US is day first. de_DE also accepts English month names and reads "26" as 2026.
    // An invalid date in the third column means blank input is expected to read as no date.
    void typedDatesAreReadAsMeant_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");   // invalid: no date (blank)
        QTest::newRow("month name first") << "en_US" << "Jan 31, 2026" << QDate(2026, 1, 31);
        QTest::newRow("month in full, lower case") << "en_US" << "january 31 2026" << QDate(2026, 1, 31);
        QTest::newRow("day first") << "en_GB" << "31 Jan 2026" << QDate(2026, 1, 31);
        QTest::newRow("day first, US locale") << "en_US" << "31 January 2026" << QDate(2026, 1, 31);
        QTest::newRow("year first") << "en_US" << "2026 Jan 31" << QDate(2026, 1, 31);
        QTest::newRow("Sept") << "en_US" << "Sept 3, 2026" << QDate(2026, 9, 3);
        QTest::newRow("dotted short name") << "en_US" << "Dec. 13, 2026" << QDate(2026, 12, 13);
        QTest::newRow("two-digit year") << "en_US" << "Mar 4 27" << QDate(2027, 3, 4);
        QTest::newRow("no year: this year") << "en_US" << "Jan 31" << QDate(2026, 1, 31);
        QTest::newRow("extra blanks") << "en_US" << "  Feb   28 ,  2026 " << QDate(2026, 2, 28);
        QTest::newRow("leap day") << "en_US" << "Feb 29, 2028" << QDate(2028, 2, 29);
        QTest::newRow("ISO") << "en_GB" << "2026-01-31" << QDate(2026, 1, 31);
        QTest::newRow("US numbers") << "en_US" << "1/31/2026" << QDate(2026, 1, 31);
        QTest::newRow("US numbers, both small") << "en_US" << "12/11/2026" << QDate(2026, 12, 11);
        QTest::newRow("UK numbers, both small") << "en_GB" << "12/11/2026" << QDate(2026, 11, 12);
        QTest::newRow("German numbers") << "de_DE" << "31.01.26" << QDate(2026, 1, 31);
        QTest::newRow("German month name") << "de_DE" << "31. Dezember 2026" << QDate(2026, 12, 31);
        QTest::newRow("English month in a German locale") << "de_DE" << "Dec 31, 2026" << QDate(2026, 12, 31);
        QTest::newRow("blank: no date") << "en_US" << "   " << QDate();
    }
    // Blank input must be accepted (read() true, date nullopt), not refused. A refusal prints its
    // own text as the failure message, so a wrong refusal shows its reason.
    void typedDatesAreReadAsMeant()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        const TypedDate read = readTypedDate(typed, dateTextLocale(locale), kDateTextToday);
        QVERIFY2(read.read(), qPrintable(read.refusal));
        QCOMPARE(read.date, date.isValid() ? std::optional<QDate>(date) : std::nullopt);
    }

    // Every row is read in en_US. Each reason is only the tail of the refusal text. "Ju" could
    // begin June or July, so it is refused rather than guessed. "13/1/2026" is refused as month
    // 13, not swapped to 1 Jan. "1/31" has no year and is refused, even though a name without a
    // year ("Jan 31") is read.
    void unreadableTextsAreRefusedWithTheReason_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("misspelt month") << "Jna 31, 2026" << "\"Jna\" is not the name of a month";
        QTest::newRow("too short to tell") << "Ju 4, 2026" << "\"Ju\" is not the name of a month";
        QTest::newRow("no such day") << "Feb 30, 2026" << "February 2026 has no day 30";
        QTest::newRow("no such day in numbers") << "4/31/2026" << "April 2026 has no day 31";
        QTest::newRow("no such month") << "13/1/2026" << "there is no month 13";
        QTest::newRow("day zero") << "Jan 0, 2026" << "January 2026 has no day 0";
        QTest::newRow("month and year only") << "Jan 2026" << "the day is missing";
        QTest::newRow("two numbers only") << "1/31" << "it is not read as a month, a day and a year";
        QTest::newRow("three-digit year") << "1/31/202" << "it is not read as a month, a day and a year";
        QTest::newRow("two words") << "Jan Feb 3 2026" << "it is not read as a month, a day and a year";
        QTest::newRow("foreign mark") << "Jan 31; 2026" << "it is not read as a month, a day and a year";
        QTest::newRow("a word only") << "tomorrow" << "\"tomorrow\" is not the name of a month";
    }
    // The refusal quotes the typed text after simplified(), so blanks are collapsed. The hint
    // names 14 Dec 2026, the same day as kDateTextToday, in both its shown form and its US number
    // form. A refused read must also carry no date.
    void unreadableTextsAreRefusedWithTheReason()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        const TypedDate read = readTypedDate(typed, dateTextLocale(QStringLiteral("en_US")), kDateTextToday);
        QVERIFY(!read.read());
        QCOMPARE(read.date, std::nullopt);
        QCOMPARE(read.refusal, QStringLiteral("\"%1\" is not a date: %2. Type a date as Dec 14, 2026 or 12/14/2026.")
                                   .arg(typed.simplified(), reason));
    }
};

VANTREL_TEST(TestDateText)
#include "tst_date_text.moc"
