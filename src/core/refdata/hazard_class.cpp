/*
 * Converts the combustible-liquid class between its table, stored and printed forms; every other
 * class passes through trimmed. Each conversion rests on IsCombustibleLiquidClass, which accepts
 * all three forms in any case.
 */
#include "core/refdata/hazard_class.h"

namespace vantrel::refdata {

namespace {

const QString kPrintedCombustibleLiquid = QStringLiteral("Combustible liquid");

} // namespace

bool IsCombustibleLiquidClass(const QString& dgClass)
{
    // Simplified first, so "Comb  liq" with doubled or surrounding blanks still matches.
    const QString text = dgClass.simplified();
    return text.compare(kCombustibleLiquidClass, Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("Comb liq"), Qt::CaseInsensitive) == 0
        || text.compare(kPrintedCombustibleLiquid, Qt::CaseInsensitive) == 0;
}

QString StoredHazardClass(const QString& tableClass)
{
    return IsCombustibleLiquidClass(tableClass) ? kCombustibleLiquidClass : tableClass.trimmed();
}

QString PrintedHazardClass(const QString& dgClass)
{
    return IsCombustibleLiquidClass(dgClass) ? kPrintedCombustibleLiquid : dgClass.trimmed();
}

QString HazardClassPhrase(const QString& dgClass)
{
    const QString printed = PrintedHazardClass(dgClass);
    // An empty class and "Combustible liquid" are returned without "Class "; "5.1" becomes "Class
    // 5.1".
    if (printed.isEmpty() || IsCombustibleLiquidClass(dgClass))
        return printed;
    return QStringLiteral("Class ") + printed;
}

} // namespace vantrel::refdata
