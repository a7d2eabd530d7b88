#include "air/free_form_close.h"

#include "air/qty_and_packing.h"

namespace vantrel::air {

std::optional<Message> CheckFreeFormTotal(std::optional<double> tabMaximum, double total)
{
    if (!tabMaximum || *tabMaximum <= 0 || !ExceedsLimit(total, *tabMaximum))
        return std::nullopt;
    Message message;
    message.kind = MessageKind::Warning;
    message.text = QStringLiteral("You have exceeded the maximum quantity allowed for this DG.");
    message.caption = QStringLiteral("Warning");
    return message;
}

} // namespace vantrel::air
