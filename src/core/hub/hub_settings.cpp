#include "core/hub/hub_settings.h"

#include "core/base/transport_mode.h"
#include "core/data/settings.h"

#include <QString>

namespace vantrel::hub {

namespace {

const QString kPageKey = QStringLiteral("Last Main Tab Accessed on Startup");
const QString kModeKey = QStringLiteral("Default Dec Mode in Startup");
const QString kUnModeKey = QStringLiteral("Default UN Mode in Startup");

// A stored index outside the list (an older or edited setting) opens the first entry.
int index(const data::Settings& settings, const QString& key, int count)
{
    const int value = settings.GetUserInt(key, 0);
    return value >= 0 && value < count ? value : 0;
}

} // namespace

HubLayout readHubLayout(const data::Settings& settings)
{
    // The declaration list has "All Modes" and every mode, the UN page every mode.
    const int modes = int(transportModes().size());
    return {index(settings, kPageKey, 2), index(settings, kModeKey, modes + 1), index(settings, kUnModeKey, modes)};
}

void writeHubLayout(const data::Settings& settings, const HubLayout& layout)
{
    settings.SetUserInt(kPageKey, layout.page);
    settings.SetUserInt(kModeKey, layout.mode);
    settings.SetUserInt(kUnModeKey, layout.unMode);
}

bool showHubAtStart(const data::Settings& settings)
{
    return settings.GetDomainBool(QStringLiteral("Show Startup Form"), true);
}

} // namespace vantrel::hub
