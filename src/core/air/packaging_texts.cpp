/*
 * Builds the display texts of the packing tab and picks its packaging mode. PackagingRowText and
 * PackingInstructionCaption both format a maximum through FormatMaximum. PackagingModeOf chooses
 * the mode whose captions QuantityCaptionsOf returns.
 */
#include "core/air/packaging_texts.h"

#include "core/air/quantity_rounding.h"

namespace vantrel::air {

QString PackagingRowText(const QString& identifier, const QString& packageType, double maximum,
                         const QString& unit)
{
    return identifier + QStringLiteral(" - ") + packageType + QStringLiteral("   (") + FormatMaximum(maximum, unit)
           + QLatin1Char(')');
}

QString PackingInstructionCaption(const QString& packingInstruction, std::optional<double> maximum,
                                  const QString& unit, refdata::ReferenceSource source)
{
    // Without a maximum an empty string is passed, so AirPackingCaption builds the caption from
    // the instruction and source alone.
    return refdata::AirPackingCaption(packingInstruction, source,
                                      maximum ? FormatMaximum(*maximum, unit) : QString());
}

PackagingMode PackagingModeOf(bool listsEmpty, bool innerChosen, bool outerChosen, bool singleChosen,
                              bool innerListAvailable)
{
    if (listsEmpty)
        return PackagingMode::FreeForm;
    // The checks run in a fixed precedence: a chosen single wins over a chosen outer, which wins
    // over a chosen inner. A single and an outer chosen together therefore give Single.
    if (singleChosen)
        return PackagingMode::Single;
    if (outerChosen)
        return innerListAvailable ? PackagingMode::Inner : PackagingMode::OuterOnly;
    if (innerChosen)
        return PackagingMode::Inner;
    return PackagingMode::None;
}

QuantityCaptions QuantityCaptionsOf(PackagingMode mode)
{
    switch (mode) {
    case PackagingMode::FreeForm: return {QStringLiteral("Enter Total Quantity:"), QStringLiteral("No. of Packages"), true};
    case PackagingMode::Inner: return {QStringLiteral("Quantity per Inner:"), QStringLiteral("No. of Outers:"), false};
    case PackagingMode::Single: return {QStringLiteral("Quantity per Single:"), QStringLiteral("No. of Singles:"), false};
    case PackagingMode::OuterOnly: return {QStringLiteral("Quantity per Outer:"), QStringLiteral("No. of Outers:"), false};
    // None has no case of its own and falls through to the default captions after the switch; only
    // free form sets quantityInRed.
    case PackagingMode::None: break;
    }
    return {QStringLiteral("Quantity per Receptacle:"), QStringLiteral("No. of Packages"), false};
}

} // namespace vantrel::air
