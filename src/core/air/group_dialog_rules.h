#pragma once
// What the three dialogs of the grouping commands accept: the outer
// packaging of an all-packed-in-one, the number boxes of the overpack
// details and the overpack's net quantity. The dialogs enable their OK
// buttons from these rules and hand over what they return.

#include "core/air/group_dialogs.h"

#include <QString>

#include <optional>

namespace vantrel::air {

// "Number of Overpacks:" and "How Many?" take up to six digits.
inline constexpr int kGroupCountDigits = 6;

// A number of packages: a whole number of at least 1 (nothing else can be
// stored as a count of packages).
std::optional<int> PackageCountOf(const QString& text);

// "All-Packed-In-One Outer Packaging": an outer packaging is given and, with
// "Multiple Packages" ticked, "How Many?" holds a count. Nothing otherwise.
std::optional<OuterPackagingChoice> OuterPackagingChoiceOf(const QString& outerPackaging, bool multiplePackages,
                                                           const QString& howMany);

// "Overpack Net Quantity": the quantity is a number above 0 and a unit is
// chosen. Nothing otherwise.
std::optional<NetQuantity> NetQuantityOf(const QString& quantity, const QString& unit);

} // namespace vantrel::air
