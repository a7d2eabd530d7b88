/*
 * Turns the setting's text into a destination: blank is none, any text with a slash a PNG folder,
 * anything else a queue name.
 */
#include "core/labels/label_destination.h"

namespace vantrel::labels {

LabelDestination labelDestinationFromSetting(const QString& text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return {};
    if (value.contains(QLatin1Char('/')))
        return LabelDestination::pngFolder(value);
    return LabelDestination::queue(value);
}

} // namespace vantrel::labels
