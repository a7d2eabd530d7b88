#pragma once
// Units of measure of an air goods line. A packing group row may give, in
// place of a unit, a placeholder: an identifier that reads as a number and for
// which the reference lists the applicable units. The user then picks one.

#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel::air {

// True when the unit is a placeholder: its trimmed identifier reads as a
// number and applicableUnits (the units listed for it) is not empty.
bool IsUnitPlaceholder(const QString& unit, const QStringList& applicableUnits);

// The unit preselected in the choice of a placeholder: "kg G" when listed,
// else "kg" when listed, else the first listed unit; empty for an empty list.
QString PreselectedUnit(const QStringList& applicableUnits);

// The unit of a packaging as the compositions use it: its trimmed unit, where
// the unit "1" stands for the unit chosen on the packing tab.
QString EffectivePackagingUnit(const QString& packagingUnit, const QString& tabUnit);

// The kind and scale of a unit of measure as the lines and limits spell it:
// "kg", "kg G" (gross) and "g" are masses, "L" and "mL" volumes (any case);
// anything else is unknown.
enum class UnitKind { Unknown, Mass, Volume };

struct UnitScale {
    UnitKind kind = UnitKind::Unknown;
    double toBase = 1;     // to kg or L
};

UnitScale UnitScaleOf(const QString& unit);

// The value in another unit of the same kind ("500", "mL" -> "L": 0.5);
// nothing when either unit is unknown or the kinds differ.
std::optional<double> ConvertQuantity(double value, const QString& from, const QString& to);

// A quantity typed with its unit ("1 L", "30 kg G", "0,5 kg"): the number and
// the unit as typed (empty when none); nothing for text that does not begin
// with a number.
struct QuantityWithUnit {
    double value = 0;
    QString unit;
};
std::optional<QuantityWithUnit> ParseQuantityWithUnit(const QString& text);

// The units a free-form line may be typed in: mL, L, g, kg, kg G, and the
// line's own unit first when it is another (a placeholder is left out).
QStringList FreeFormUnits(const QString& lineUnit);

} // namespace vantrel::air
