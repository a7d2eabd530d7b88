/*
 * Maps a declaration line's packing group, unit and waybill text to the terms of the ONE Record
 * model, and maps them back. QuantityPropertyOf and UnitOf form a round trip: the property chosen
 * for a unit lets UnitOf tell "kg G" from "kg", even though both carry KGM. SplitWaybill and
 * JoinWaybill round-trip a waybill the same way.
 */
#include "core/air/one_record_terms.h"

#include <QRegularExpression>

namespace vantrel::air::one_record {

namespace {

// The three property names a quantity can land in; UnitOf compares against kGross, so it must
// match what QuantityPropertyOf returns.
const QString kNet = QStringLiteral("netWeightMeasure");
const QString kGross = QStringLiteral("weight");
const QString kQuantity = QStringLiteral("itemQuantity");

} // namespace

QString PackingGroupCode(const QString& packingGroup)
{
    // Example: " ii " trims and upper-cases to "II" and is kept; "IV" or "" gives empty.
    const QString group = packingGroup.trimmed().toUpper();
    if (group == QLatin1String("I") || group == QLatin1String("II") || group == QLatin1String("III"))
        return group;
    return {};
}

QuantityProperty QuantityPropertyOf(const QString& unit)
{
    const QString u = unit.trimmed();
    // Each comparison covers the whole trimmed text without case, so "KG G" counts as gross and
    // "kg" as net.
    if (u.compare(QLatin1String("kg G"), Qt::CaseInsensitive) == 0)
        return {kGross, QStringLiteral("KGM")};
    if (u.compare(QLatin1String("kg"), Qt::CaseInsensitive) == 0)
        return {kNet, QStringLiteral("KGM")};
    if (u.compare(QLatin1String("g"), Qt::CaseInsensitive) == 0)
        return {kNet, QStringLiteral("GRM")};
    if (u.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0)
        return {kQuantity, QStringLiteral("LTR")};
    if (u.compare(QLatin1String("mL"), Qt::CaseInsensitive) == 0)
        return {kQuantity, QStringLiteral("MLT")};
    // Unknown units still go to itemQuantity, but with an empty code.
    return {kQuantity, {}};
}

QString UnitOf(const QString& property, const QString& unitCode)
{
    // KGM alone cannot tell gross from net; the property decides.
    if (unitCode == QLatin1String("KGM"))
        return property == kGross ? QStringLiteral("kg G") : QStringLiteral("kg");
    if (unitCode == QLatin1String("GRM"))
        return QStringLiteral("g");
    if (unitCode == QLatin1String("LTR"))
        return QStringLiteral("L");
    if (unitCode == QLatin1String("MLT"))
        return QStringLiteral("mL");
    return {};
}

WaybillParts SplitWaybill(const QString& waybill)
{
    // Example: "123-45678901" gives prefix "123" and number "45678901". "12345678901" has no dash,
    // so it matches the second pattern and becomes the number alone.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{3})-(\\d{8})$"));
    const QRegularExpressionMatch match = pattern.match(waybill);
    if (match.hasMatch())
        return {match.captured(1), match.captured(2), {}};
    // The model's waybill number is capitals and digits only; any other text
    // is kept whole as an identifier of the waybill.
    static const QRegularExpression number(QStringLiteral("^[A-Z0-9]+$"));
    if (number.match(waybill).hasMatch())
        return {{}, waybill, {}};
    return {{}, {}, waybill};
}

QString JoinWaybill(const WaybillParts& parts)
{
    if (!parts.other.isEmpty())
        return parts.other;
    // The prefix and dash are added only when a prefix exists, so a number-only split joins back
    // unchanged.
    return parts.prefix.isEmpty() ? parts.number : parts.prefix + QLatin1Char('-') + parts.number;
}

} // namespace vantrel::air::one_record
