/*
 * Checks the total typed when an air line's packing is closed in free form against its tab's
 * maximum. Only a positive total passes the first test, and NaN is refused as well. No maximum, or
 * one of 0 or below, allows any positive total; otherwise ExceedsLimit decides. Only the
 * over-maximum warning sets a caption.
 */
#include "core/air/free_form_close.h"

#include "core/air/qty_and_packing.h"

namespace vantrel::air {

std::optional<Message> CheckFreeFormTotal(std::optional<double> tabMaximum, double total)
{
    Message message;
    if (!(total > 0)) {
        // Without a total the maximum could not be checked.
        message.kind = MessageKind::Warning;
        message.text = QStringLiteral("Enter the total quantity of this DG: it must be greater than 0.");
        return message;
    }
    if (!tabMaximum || *tabMaximum <= 0 || !ExceedsLimit(total, *tabMaximum))
        return std::nullopt;
    message.kind = MessageKind::Warning;
    message.text = QStringLiteral("You have exceeded the maximum quantity allowed for this DG.");
    message.caption = QStringLiteral("Warning");
    return message;
}

} // namespace vantrel::air
