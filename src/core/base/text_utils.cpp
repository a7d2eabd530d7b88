/*
 * Small string and variant conversions that fall back to a given value instead of failing:
 * splitting on a separator, number tests, integer reads and joining two trimmed pieces.
 * VariantToIntOr builds on IsNumeric.
 */
#include "core/base/text_utils.h"

#include <QLocale>

#include <cmath>

namespace vantrel {

void SplitText(const QString& text, const QString& separator, QStringList& list)
{
    // An empty separator would match at every position, so the whole text becomes the one piece.
    if (separator.isEmpty()) {
        list.append(text);
        return;
    }
    qsizetype start = 0;
    // "a,,b" split on "," gives "a", "" and "b"; "a," gives "a" and an empty last piece.
    for (;;) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0)
            break;
        list.append(text.mid(start, at - start));
        start = at + separator.size();
    }
    list.append(text.mid(start));
}

bool IsNumeric(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    // Text that the C locale rejects, such as "1,5", may still be accepted by the user's locale;
    // only that conversion's success is kept.
    if (!ok)
        QLocale().toDouble(trimmed, &ok);
    return ok && !std::isnan(value);
}

QString JoinNonEmpty(const QString& left, const QString& right, const QString& separator)
{
    const QString l = left.trimmed();
    const QString r = right.trimmed();
    if (!l.isEmpty() && !r.isEmpty())
        return l + separator + r;
    return l + r;
}

int StrToIntOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

int VariantToIntOr(const QVariant& value, int fallback)
{
    if (!value.isValid() || value.isNull())
        return fallback;
    const QString text = value.toString().trimmed();
    if (!IsNumeric(text))
        return fallback;
    bool ok = false;
    const int asInt = text.toInt(&ok);
    if (ok)
        return asInt;
    // "3.0" is the integer 3; "3.7" or a number out of range is no integer.
    const double asDouble = QLocale::c().toDouble(text, &ok);
    // "1e3" passes IsNumeric but not toInt, reads here as 1000.0, is whole and in range, and so
    // gives 1000.
    if (!ok || !std::isfinite(asDouble) || asDouble != std::trunc(asDouble)
        || asDouble > 2147483647.0 || asDouble < -2147483648.0)
        return fallback;
    return static_cast<int>(asDouble);
}

QVariant VariantOr(const QVariant& value, const QVariant& fallback)
{
    return (!value.isValid() || value.isNull()) ? fallback : value;
}

} // namespace vantrel
