/*
 * Formats dates for display and reads typed date text into either a QDate or a refusal in words.
 * The text is first cut into words, digit runs and separators; a stray mark or a second word
 * refuses it at once. With one word, that word must name a month and the numbers give the day and
 * the year. With no word, three numbers are read as year-month-day when the first has four digits,
 * and otherwise in the order of the locale's short date. checkedDate makes the final range test,
 * and refusedDate words every refusal with today's date as its example.
 */
#include "core/base/date_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace vantrel {

namespace {

// The parts of a typed date: words and numbers; a mark that is neither a
// separator (blank, comma, dot, slash, hyphen) nor part of either spoils it.
struct TypedDateParts {
    QStringList words;
    QStringList numbers;
    bool foreignMark = false;
};

TypedDateParts typedDateParts(const QString& text)
{
    // Group 1 matches letter runs and group 2 digit runs. Group 3 matches separator runs, which
    // are skipped. Group 4 matches any other single character and spoils the date. \p{L} also
    // takes accented letters, so the locale's month names are read too.
    static const QRegularExpression part(QStringLiteral("(\\p{L}+)|(\\d+)|([\\s,./\\-]+)|(.)"));
    TypedDateParts parts;
    for (auto it = part.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.hasCaptured(1))
            parts.words << match.captured(1);
        else if (match.hasCaptured(2))
            parts.numbers << match.captured(2);
        else if (match.hasCaptured(4))
            parts.foreignMark = true;
    }
    return parts;
}

QString monthNameWithoutDot(QString name)
{
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

// The month (1 to 12) a word names: a month's name, its short name or the
// first three letters or more of its name, in English or the locale's
// language; 0 for none (or more than one).
int typedMonth(const QString& word, const QLocale& locale)
{
    const QString typed = word.toLower();
    int found = 0;
    // Short names match only as a whole word, once a trailing dot is dropped; long names match on
    // a prefix of three letters or more, so "sept" reads as September. Finding the same month in
    // both languages is no clash.
    for (const QLocale& language : {QLocale::c(), locale}) {
        for (int month = 1; month <= 12; ++month) {
            const QStringList names{language.monthName(month, QLocale::LongFormat).toLower(),
                                    language.standaloneMonthName(month, QLocale::LongFormat).toLower()};
            const QStringList shortNames{monthNameWithoutDot(language.monthName(month, QLocale::ShortFormat).toLower()),
                                         monthNameWithoutDot(language.standaloneMonthName(month, QLocale::ShortFormat).toLower())};
            const bool named = shortNames.contains(typed)
                || std::any_of(names.begin(), names.end(),
                               [&](const QString& name) { return typed.size() >= 3 && name.startsWith(typed); });
            if (!named)
                continue;
            // A second, different month makes the word ambiguous, so the search stops with 0.
            if (found != 0 && found != month)
                return 0;
            found = month;
        }
    }
    return found;
}

// Four digits, or two for a year of the 2000s.
std::optional<int> typedYear(const QString& digits)
{
    if (digits.size() == 4)
        return digits.toInt();
    // "26" gives 2026; a run of one, three or five digits is no year.
    if (digits.size() == 2)
        return 2000 + digits.toInt();
    return std::nullopt;
}

// The order of day ('d'), month ('M') and year ('y') in the locale's short date.
std::array<QChar, 3> localeDateOrder(const QLocale& locale)
{
    // Sorting the first positions of d, M and y gives the order: "dd.MM.yy" gives d, M, y. A
    // format that lacks any of the three letters gives month, day, year.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    std::vector<std::pair<qsizetype, QChar>> found;
    for (const QChar part : {QLatin1Char('d'), QLatin1Char('M'), QLatin1Char('y')}) {
        const qsizetype at = format.indexOf(part);
        if (at < 0)
            return {QLatin1Char('M'), QLatin1Char('d'), QLatin1Char('y')};
        found.emplace_back(at, part);
    }
    std::sort(found.begin(), found.end());
    return {found[0].second, found[1].second, found[2].second};
}

// A date in the numbers of the locale's short date, with the year in full ("12/13/2026").
QString localeNumericDate(const QDate& date, const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QChar separator = QLatin1Char('/');
    // The first character that is neither a letter nor a blank is the separator, such as "." in
    // "dd.MM.yy"; "/" is used when there is none.
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace()) {
            separator = c;
            break;
        }
    QStringList parts;
    for (const QChar part : localeDateOrder(locale))
        parts << QString::number(part == QLatin1Char('d') ? date.day() : part == QLatin1Char('M') ? date.month() : date.year());
    return parts.join(separator);
}

TypedDate refusedDate(const QString& text, const QString& reason, const QLocale& locale, const QDate& today)
{
    // The message gives today's date twice as an example: once with the month named and once in
    // the locale's numeric order.
    return {std::nullopt, QStringLiteral("\"%1\" is not a date: %2. Type a date as %3 or %4.")
                              .arg(text.simplified(), reason, displayDate(today, locale), localeNumericDate(today, locale))};
}

TypedDate checkedDate(int year, int month, int day, const QString& text, const QLocale& locale, const QDate& today)
{
    // The month is checked before QDate is built, so the message can name a month such as 13 that
    // QDate cannot hold.
    if (month < 1 || month > 12)
        return refusedDate(text, QStringLiteral("there is no month %1").arg(month), locale, today);
    const QDate date(year, month, day);
    if (!date.isValid()) {
        // The month and year are named in English through the C locale: "February 2026 has no day
        // 30".
        const QString monthYear = QLocale::c().toString(QDate(year, month, 1), QStringLiteral("MMMM yyyy"));
        return refusedDate(text, QStringLiteral("%1 has no day %2").arg(monthYear).arg(day), locale, today);
    }
    return {date, {}};
}

} // namespace

QString displayDateFormat()
{
    return QStringLiteral("MMM d, yyyy");
}

QString displayDate(const QDate& date, const QLocale& locale)
{
    return date.isValid() ? locale.toString(date, displayDateFormat()) : QString();
}

TypedDate readTypedDate(const QString& text, const QLocale& locale, const QDate& today)
{
    // Blank text gives no date and no refusal, so read() is true.
    if (text.trimmed().isEmpty())
        return {};
    const TypedDateParts parts = typedDateParts(text);
    const QString unread = QStringLiteral("it is not read as a month, a day and a year");
    // A stray mark such as "#", or a second word such as "31 Jan Feb", cannot be placed.
    if (parts.foreignMark || parts.words.size() > 1)
        return refusedDate(text, unread, locale, today);

    if (parts.words.size() == 1) {
        const int month = typedMonth(parts.words.front(), locale);
        if (month == 0)
            return refusedDate(text, QStringLiteral("\"%1\" is not the name of a month").arg(parts.words.front()), locale, today);
        // A month with a single number takes that number as the day in today's year ("jan 31"). A
        // number longer than two digits, as in "Jan 2026", is refused as a missing day.
        if (parts.numbers.size() == 1) {
            if (parts.numbers.front().size() > 2)
                return refusedDate(text, QStringLiteral("the day is missing"), locale, today);
            return checkedDate(today.year(), month, parts.numbers.front().toInt(), text, locale, today);
        }
        if (parts.numbers.size() != 2)
            return refusedDate(text, unread, locale, today);
        // The year is the number of four digits, else the second.
        const bool yearFirst = parts.numbers.at(0).size() == 4 && parts.numbers.at(1).size() <= 2;
        const QString& dayText = parts.numbers.at(yearFirst ? 1 : 0);
        const std::optional<int> year = typedYear(parts.numbers.at(yearFirst ? 0 : 1));
        // A day of more than two digits, or a year of neither two nor four digits, is refused:
        // "Jan 31 123".
        if (dayText.size() > 2 || !year)
            return refusedDate(text, unread, locale, today);
        return checkedDate(*year, month, dayText.toInt(), text, locale, today);
    }

    if (parts.numbers.size() != 3)
        return refusedDate(text, unread, locale, today);
    // A four-digit first number always means year-month-day order, whatever the locale.
    if (parts.numbers.at(0).size() == 4) {   // year-month-day
        if (parts.numbers.at(1).size() > 2 || parts.numbers.at(2).size() > 2)
            return refusedDate(text, unread, locale, today);
        return checkedDate(parts.numbers.at(0).toInt(), parts.numbers.at(1).toInt(), parts.numbers.at(2).toInt(), text, locale,
                      today);
    }
    int day = 0;
    int month = 0;
    std::optional<int> year;
    const std::array<QChar, 3> order = localeDateOrder(locale);
    // Each number takes the role of its place in the locale's order, and only the year may be
    // longer than two digits: "31.01.26" in d.M.y order gives day 31, month 1, year 2026.
    for (int i = 0; i < 3; ++i) {
        const QString& number = parts.numbers.at(i);
        if (order[std::size_t(i)] == QLatin1Char('y')) {
            year = typedYear(number);
        } else if (number.size() > 2) {
            return refusedDate(text, unread, locale, today);
        } else if (order[std::size_t(i)] == QLatin1Char('d')) {
            day = number.toInt();
        } else {
            month = number.toInt();
        }
    }
    // The year slot held a number of neither two nor four digits.
    if (!year)
        return refusedDate(text, unread, locale, today);
    return checkedDate(*year, month, day, text, locale, today);
}

} // namespace vantrel
