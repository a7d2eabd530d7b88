#pragma once
// The texts of the packing tab: the rows of the packaging lists, the caption
// of the packing-instruction panel and the quantity captions of each mode.

#include "core/refdata/reference_source.h"

#include <QString>

#include <optional>

namespace vantrel::air {

// A row of an inner, outer or single list: identifier, " - ", the package
// type (inners: PackageType; outers and singles: FullPackageDescription),
// "   (", the maximum ("No Limit" when negative, else "5.00 L") and ")".
QString PackagingRowText(const QString& identifier, const QString& packageType, double maximum,
                         const QString& unit);

// The panel caption: "Packing Instruction " + the trimmed PI, and when the PI
// is not empty and the tab has a maximum, "; Max. Qty. per Package: " + the
// maximum as in the list rows. A PI of the public data is a 49 CFR section
// and says so.
QString PackingInstructionCaption(const QString& packingInstruction, std::optional<double> maximum,
                                  const QString& unit,
                                  refdata::ReferenceSource source = refdata::ReferenceSource::Licensed);

enum class PackagingMode { None, FreeForm, Inner, Single, OuterOnly };

// The mode of the current line and tab: free form when all three lists are
// empty; single when a single is chosen; with an outer chosen, outer only when
// the tab has no inner list, else inner; inner when an inner is chosen; else none.
PackagingMode PackagingModeOf(bool listsEmpty, bool innerChosen, bool outerChosen, bool singleChosen,
                              bool innerListAvailable);

struct QuantityCaptions {
    QString quantity;
    QString packages;
    bool quantityInRed = false;
};

// "Quantity per Inner:"/"No. of Outers:", "Quantity per Single:"/"No. of
// Singles:", "Quantity per Outer:"/"No. of Outers:"; free form "Enter Total
// Quantity:" in red; before a packaging is chosen "Quantity per Receptacle:"
// and "No. of Packages".
QuantityCaptions QuantityCaptionsOf(PackagingMode mode);

} // namespace vantrel::air
