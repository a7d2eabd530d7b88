#pragma once
// What the search hub remembers per user (read when it is first shown,
// written when it closes) and the installation's setting that opens it at
// start.

namespace vantrel::data {
class Settings;
}

namespace vantrel::hub {

struct HubLayout {
    int page = 0;      // "Last Main Tab Accessed on Startup": 0 declarations, 1 UN numbers
    int mode = 0;      // "Default Dec Mode in Startup": the index of the mode list (0 All Modes .. 3 Road)
    int unMode = 0;    // "Default UN Mode in Startup": the UN page's mode (0 Air, 1 Ocean, 2 Road)
};

// The user's remembered layout (0 for what is missing or out of range).
HubLayout readHubLayout(const data::Settings& settings);
void writeHubLayout(const data::Settings& settings, const HubLayout& layout);

// "Show Startup Form" (true when missing): the main window opens the hub at start.
bool showHubAtStart(const data::Settings& settings);

} // namespace vantrel::hub
