#pragma once
// Units of measure of an air goods line. A packing group row may give, in
// place of a unit, a placeholder: an identifier that reads as a number and for
// which the reference lists the applicable units. The user then picks one.

#include <QString>
#include <QStringList>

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

} // namespace vantrel::air
