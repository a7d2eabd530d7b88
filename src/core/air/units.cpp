/*
 * Classifies, scales and reads the units of an air goods line. IsUnitPlaceholder and FreeFormUnits
 * both treat a unit as a placeholder when its trimmed text reads as a number in the C locale.
 * UnitScaleOf is the single table of known units, and ConvertQuantity builds on it. The other
 * functions stand alone and work on trimmed or simplified text.
 */
#include "core/air/units.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vantrel::air {

bool IsUnitPlaceholder(const QString& unit, const QStringList& applicableUnits)
{
    bool isNumber = false;
    QLocale::c().toDouble(unit.trimmed(), &isNumber);
    // Only the form of the identifier decides this, together with the list: a numeric identifier
    // with an empty list is still a plain unit.
    return isNumber && !applicableUnits.isEmpty();
}

QString PreselectedUnit(const QStringList& applicableUnits)
{
    // The outer loop sets the order of preference, so "kg G" wins over "kg" wherever each stands
    // in the list; the comparison and the result both use the trimmed form.
    for (const char* preferred : {"kg G", "kg"}) {
        for (const QString& unit : applicableUnits)
            if (unit.trimmed() == QLatin1String(preferred))
                return unit.trimmed();
    }
    return applicableUnits.isEmpty() ? QString() : applicableUnits.first().trimmed();
}

QString EffectivePackagingUnit(const QString& packagingUnit, const QString& tabUnit)
{
    const QString unit = packagingUnit.trimmed();
    // A packaging unit " 1 " becomes the tab's trimmed unit, such as "kg"; any other unit, numeric
    // or not, is kept as it is after trimming.
    return unit == QLatin1String("1") ? tabUnit.trimmed() : unit;
}

UnitScale UnitScaleOf(const QString& unit)
{
    // simplified collapses inner blanks and toLower folds the case, so "KG  G" and "kg g" both
    // match the gross kilogram.
    const QString u = unit.simplified().toLower();
    if (u == QLatin1String("kg") || u == QLatin1String("kg g"))
        return {UnitKind::Mass, 1};
    if (u == QLatin1String("g") || u == QLatin1String("g g"))
        return {UnitKind::Mass, 0.001};
    if (u == QLatin1String("l"))
        return {UnitKind::Volume, 1};
    if (u == QLatin1String("ml"))
        return {UnitKind::Volume, 0.001};
    return {};
}

std::optional<double> ConvertQuantity(double value, const QString& from, const QString& to)
{
    const UnitScale a = UnitScaleOf(from);
    const UnitScale b = UnitScaleOf(to);
    // When the kinds are equal and the from unit is known, the to unit is known too, so checking
    // only a's kind is enough.
    if (a.kind == UnitKind::Unknown || a.kind != b.kind)
        return std::nullopt;
    // 500 mL to L: 500 * 0.001 / 1 = 0.5; 2 kg to g: 2 * 1 / 0.001 = 2000.
    return value * a.toBase / b.toBase;
}

std::optional<QuantityWithUnit> ParseQuantityWithUnit(const QString& text)
{
    static const QRegularExpression quantity(QStringLiteral("^\\s*([0-9]+(?:[.,][0-9]+)?|[.,][0-9]+)\\s*(.*)$"));
    const QRegularExpressionMatch match = quantity.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString number = match.captured(1);
    // The C locale reads only a dot as the decimal sign, so "0,5" becomes "0.5" first.
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    // More digits than a double holds: no quantity (an infinite one would pass every limit).
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // The unit keeps its case but its blanks are collapsed, so "30 kg  G" gives 30 and "kg G".
    return QuantityWithUnit{value, match.captured(2).simplified()};
}

QStringList FreeFormUnits(const QString& lineUnit)
{
    QStringList units{QStringLiteral("mL"), QStringLiteral("L"), QStringLiteral("g"), QStringLiteral("kg"),
                      QStringLiteral("kg G")};
    // A placeholder (a number) is no unit to offer.
    const QString own = lineUnit.trimmed();
    bool isNumber = false;
    QLocale::c().toDouble(own, &isNumber);
    // For "kg" the list becomes kg, mL, L, g, kg G: removeAll drops the equal entry first, so it
    // appears once. The comparison is case-sensitive.
    if (!own.isEmpty() && !isNumber) {
        units.removeAll(own);
        units.prepend(own);
    }
    return units;
}

} // namespace vantrel::air
