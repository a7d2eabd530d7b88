#pragma once
// Closing the packing of an air goods line in free form, where no packagings
// are listed for its type and the user types the whole text and a total.

#include "core/base/prompter.h"

#include <optional>

namespace vantrel::air {

// The warning when the total exceeds the tab's maximum ("You have exceeded the
// maximum quantity allowed for this DG.", caption "Warning"); nothing when the
// total is allowed. A maximum of 0 or below (or none) allows any total; a
// total of 0 or below is refused with its own warning.
std::optional<Message> CheckFreeFormTotal(std::optional<double> tabMaximum, double total);

} // namespace vantrel::air
