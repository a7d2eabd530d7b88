#pragma once
// The application's hint state: with hints off, no tool tip and no
// status-line hint is shown anywhere in the program. An application-wide
// event filter swallows the tool-tip and status-tip events while hints are
// off; it is installed and removed as the state changes.

namespace vantrel::data {
class Settings;
}

namespace vantrel::ui {

// Whether tool tips and status-line hints are shown (true until switched off).
bool hintsShown();
// Switches hints on or off for the whole application.
void showHints(bool shown);
// Switches them as the user's stored "Show Hint" says (at start).
void applyStoredHints(const data::Settings& settings);

} // namespace vantrel::ui
