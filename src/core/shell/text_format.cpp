/*
 * Pure string helpers for bracketed texts and the short date; EnsureEnclosedWithPrefix builds on
 * EnsureEnclosed.
 */
#include "core/shell/text_format.h"

namespace vantrel {

QString EnsureEnclosed(const QString& text, const QString& open, const QString& close, bool trimFirst)
{
    const QString result = trimFirst ? text.trimmed() : text;
    // An empty text gets no brackets, and a text already bracketed, such as "(24h)", comes back
    // unchanged.
    if (result.isEmpty() || (result.startsWith(open) && result.endsWith(close)))
        return result;
    return open + result + close;
}

QString EnsureEnclosedWithPrefix(const QString& text, const QString& open, const QString& close,
                                 bool trimFirst, const QString& prefix)
{
    const QString enclosed = EnsureEnclosed(text, open, close, trimFirst);
    return enclosed.isEmpty() ? enclosed : prefix + enclosed;
}

QString FormatShortDate(const QDate& date, const QLocale& locale)
{
    if (!date.isValid())
        return {};
    // The day is padded with a blank to two places and the year with zeros to four, so year 999
    // prints as "0999".
    return locale.monthName(date.month(), QLocale::ShortFormat) + QLatin1Char(' ')
           + QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char(' ')) + QLatin1Char(' ')
           + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

} // namespace vantrel
