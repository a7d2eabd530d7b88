#pragma once
// Small text formats of the address and label blocks: bracketed texts and the
// short date.

#include <QDate>
#include <QLocale>
#include <QString>

namespace vantrel {

// Optionally trims the text first. A non-empty text that does not both start
// with open and end with close is enclosed in them; other texts come back as
// they are: EnsureEnclosed("24h", "(", ")", true) gives "(24h)".
QString EnsureEnclosed(const QString& text, const QString& open, const QString& close, bool trimFirst);

// EnsureEnclosed, then the prefix in front; an empty text stays empty.
QString EnsureEnclosedWithPrefix(const QString& text, const QString& open, const QString& close,
                                 bool trimFirst, const QString& prefix);

// The month's abbreviation in the locale, a blank, the day right-aligned in
// two places, a blank and the four-digit year: "Jan  5 2010", "Dec 24 2010".
// An invalid date gives ''.
QString FormatShortDate(const QDate& date, const QLocale& locale = QLocale());

} // namespace vantrel
