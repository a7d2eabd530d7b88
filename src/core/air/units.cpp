#include "core/air/units.h"

#include <QLocale>

namespace vantrel::air {

bool IsUnitPlaceholder(const QString& unit, const QStringList& applicableUnits)
{
    bool isNumber = false;
    QLocale::c().toDouble(unit.trimmed(), &isNumber);
    return isNumber && !applicableUnits.isEmpty();
}

QString PreselectedUnit(const QStringList& applicableUnits)
{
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
    return unit == QLatin1String("1") ? tabUnit.trimmed() : unit;
}

} // namespace vantrel::air
