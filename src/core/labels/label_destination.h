#pragma once
// Where labels go: the CUPS queue of the label printer, or a folder that
// receives PNG files (for a preview, and for the tests). The installation's
// setting "Label Printer" names either: a text with a "/" is a folder.

#include <QString>

namespace vantrel::labels {

inline const QString kLabelPrinterSetting = QStringLiteral("Label Printer");

struct LabelDestination {
    enum class Kind { None, Queue, PngFolder };
    Kind kind = Kind::None;
    QString target;

    static LabelDestination queue(const QString& name) { return {Kind::Queue, name}; }
    static LabelDestination pngFolder(const QString& folder) { return {Kind::PngFolder, folder}; }
};

// The destination a setting's text names (trimmed; empty: none).
LabelDestination labelDestinationFromSetting(const QString& text);

} // namespace vantrel::labels
