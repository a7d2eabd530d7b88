/*
 * Turns quantities into text with a fixed US English locale and a number of decimals. Trailing
 * zeros are dropped everywhere except in maximums, which keep exactly two decimals.
 */
#include "core/air/quantity_rounding.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace vantrel::air {

namespace {

// Quantities are written with "," between thousands and "." before decimals,
// whatever the workstation's language.
const QLocale& quantityLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString dropTrailingZeros(QString text)
{
    // Without a decimal point nothing is dropped, so "1,000" keeps its zeros; "-0.000" ends as
    // "0".
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

int clampRounding(int rounding)
{
    // Wider than the menu's 1 to 7, so a direct caller may get 0 to 15 decimals.
    return std::clamp(rounding, 0, 15);
}

} // namespace

int RoundingFromSetting(const QString& setting)
{
    bool ok = false;
    const int value = setting.trimmed().toInt(&ok);
    if (!ok)
        return DefaultRoundingNumber;
    // "9" gives 7, "0" gives 1, and "abc" gives 5.
    return std::clamp(value, MinRoundingNumber, MaxRoundingNumber);
}

QString FormatQuantity(double value, int rounding)
{
    return dropTrailingZeros(quantityLocale().toString(value, 'f', clampRounding(rounding)));
}

QString ShortestNumber(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString DisplayQtyPerInner(double value, int rounding)
{
    const double magnitude = std::fabs(value);
    // For example, 0.000001 with rounding 5 prints "0.00000", which drops to "0".
    const bool exponentForm = value != 0.0 && (magnitude < 0.00001 || magnitude >= 1e15);
    if (!exponentForm)
        return QString::number(value, 'f', QLocale::FloatingPointShortest);
    return dropTrailingZeros(QString::number(value, 'f', clampRounding(rounding)));
}

QString FormatMaximum(double maximum, const QString& unit)
{
    // -1 gives "No Limit"; 1000 with unit "kg G" gives "1,000.00 kg G", and a blank unit adds no
    // trailing blank.
    if (maximum < 0)
        return QStringLiteral("No Limit");
    QString text = quantityLocale().toString(maximum, 'f', 2);
    const QString trimmedUnit = unit.trimmed();
    if (!trimmedUnit.isEmpty())
        text += QLatin1Char(' ') + trimmedUnit;
    return text;
}

} // namespace vantrel::air
