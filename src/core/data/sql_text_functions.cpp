/*
 * Implements the SQL text helpers in plain C++ on optional strings, where std::nullopt stands for
 * NULL. The SQLite functions call these same routines, so both give one result for each input.
 */
#include "core/data/sql_text_functions.h"

namespace vantrel::data {

QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Only U+0020 is removed; "  a\t " gives "a\t".
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString ConCat(const OptionalText& value, const OptionalText& separator)
{
    if (!value)
        return {};
    const QString trimmed = trimBlanks(*value);
    // For example (" x ", ", ") gives ", x", and ("  ", ", ") gives "".
    if (!trimmed.isEmpty() && separator)
        return *separator + trimmed;
    return trimmed;
}

QString ConCatWithSeparator(const OptionalText& left, const OptionalText& separator, const OptionalText& right)
{
    const QString l = trimBlanks(left.value_or(QString()));
    const QString r = trimBlanks(right.value_or(QString()));
    // A NULL separator joins without anything between, so ("a", NULL, "b") gives "ab".
    if (!l.isEmpty() && !r.isEmpty())
        return l + separator.value_or(QString()) + r;
    return l + r;
}

OptionalText IfEmpty(std::optional<long long> length, const OptionalText& whenNotEmpty, const OptionalText& whenEmpty)
{
    // A NULL length is not 0, so it yields whenNotEmpty.
    return (length && *length == 0) ? whenEmpty : whenNotEmpty;
}

OptionalText IIF(std::optional<long long> flag, const OptionalText& whenTrue, const OptionalText& whenFalse)
{
    return (flag && *flag != 0) ? whenTrue : whenFalse;
}

QString FormatFlashPoint(const OptionalText& value)
{
    if (!value)
        return {};
    const QString trimmed = trimBlanks(*value);
    if (trimmed.isEmpty())
        return trimmed;
    // For example " 23 " gives "23°C".
    return trimmed + QChar(0x00B0) + QLatin1Char('C');
}

} // namespace vantrel::data
