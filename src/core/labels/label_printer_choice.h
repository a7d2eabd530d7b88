#pragma once
// The label printer as the clerk chooses it in Preferences: the stored choice
// (the installation's setting "Label Printer"), how a destination is named in
// every message, where it is chosen, the test label and what a run printed.

#include "core/labels/label_destination.h"
#include "core/labels/label_runs.h"

#include <QString>

namespace vantrel::data {
class Settings;
}

namespace vantrel::labels {

// Where the label printer is chosen in the windows.
inline const QString kChooseLabelPrinter = QStringLiteral(
    "Choose a label printer in File \u25B8 Preferences \u25B8 Default Settings, page General \u25B8 Label Printer: "
    "a CUPS print queue, or a folder that receives the labels as PNG files.");

// The message of a run without a label printer.
QString noLabelPrinterMessage();

// The setting's text for a destination ("" for none; a folder as its absolute path).
QString labelDestinationSetting(const LabelDestination& destination);
// The stored choice; a database error reads as none.
LabelDestination storedLabelDestination(const data::Settings& settings);
void storeLabelDestination(const data::Settings& settings, const LabelDestination& destination);

// The destination as messages name it: 'the CUPS queue "QL550"', 'the PNG
// folder /home/clerk/labels', 'no label printer'.
QString describeLabelDestination(const LabelDestination& destination);

// One 4" address label that names the destination and the time, on the
// shipped address template.
LabelRunReport PrintTestLabel(const LabelEnvironment& env, const LabelDestination& destination);

// What a completed run printed and where: "Printed 5 labels to the CUPS queue
// "QL550": 2 4" address, 1 4" PSN, 2 4" overpack." Empty for a run that
// printed nothing.
QString LabelRunSummary(const LabelRunReport& report, const LabelDestination& destination);

} // namespace vantrel::labels
