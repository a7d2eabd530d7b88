#pragma once
// The main window's label-maker commands on the active declaration window:
// the automatic runs ("Auto-Print All Labels (Address && PSN Separated)",
// "... Combined", and the tool bar's "Print All 4\" Labels", "Print All 7\"
// Labels") and the manual dialog of the mode ("Manual Print of Shipping
// Labels...", "Customize Label Maker Labels").

namespace vantrel::ui {

class MainWindow;

void connectLabelCommands(MainWindow& form);

} // namespace vantrel::ui
