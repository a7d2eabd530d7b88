#pragma once
// Dates as the windows show them and as a clerk types them. Every grid and
// every date box shows a date through displayDate, so that one date reads
// the same everywhere; every date box reads what is typed through
// readTypedDate, which either reads the date the clerk meant or says why it
// cannot, and never turns the text into some other date.

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace vantrel {

// The format of displayDate: the month's short name, the day and the year
// ("Dec 13, 2026"), with the month named in the locale's language. A month
// name cannot be mistaken for a day, as 12/11 can.
QString displayDateFormat();

// The date as the windows and grids show it; empty for an invalid date.
QString displayDate(const QDate& date, const QLocale& locale = QLocale());

// What a typed date was read as.
struct TypedDate {
    std::optional<QDate> date;   // the date; none for an empty text (or a refusal)
    QString refusal;             // why the text is not a date; empty when it was read
    bool read() const { return refusal.isEmpty(); }
};

// Reads a date as typed. Blank: no date. Otherwise a month and a day, and a
// year unless it is today's, in one of these ways (case, commas, dots and
// extra blanks do not matter):
//  - the month by its name, in full or its first three letters or more
//    (English, or the locale's language), with the day before or after it
//    and the year last or first: "Jan 31, 2026", "31 January 2026",
//    "2026 Jan 31", "jan 31" (this year);
//  - in numbers: year-month-day ("2026-01-31"), or day, month and year in the
//    order of the locale's short date ("1/31/2026" in the United States,
//    "31/01/2026" in the United Kingdom, "31.01.26" in Germany).
// A two-digit year is in the 2000s. Anything else (a day the month does not
// have, a month 13, a word that is no month, a missing part) is refused with
// the reason and an example of what is read.
TypedDate readTypedDate(const QString& text, const QLocale& locale = QLocale(),
                        const QDate& today = QDate::currentDate());

} // namespace vantrel
