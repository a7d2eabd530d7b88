#pragma once
// The label dialog of ocean and road declarations without its window: the
// addresses, the items shown one by one with their PSN text as the label
// shows it, the 8-line warning, and what each print button prints.

#include "core/labels/label_runs.h"

#include <QString>

namespace vantrel {
class Prompter;
}

namespace vantrel::labels {

inline const QString kNoPsnInformation = QStringLiteral("No PSN Information to display");
inline const QString kEightLinesWarning = QStringLiteral(
    "Only 8 lines of text can be displayed on the printed label.\r\nAdditional lines will not be printed.");
inline const QString kEightLinesCaption = QStringLiteral("Warning: Potential Data loss");
inline constexpr int kLabelMaxLines = 8;

class ShipLabelSelection {
public:
    ShipLabelSelection(declaration::LabelJob job, Prompter& prompter);

    QString shipper;
    QString consignee;
    int labelCount = 1;   // "No. of Labels:"

    bool hasItems() const { return !m_job.items.empty(); }
    int itemCount() const;            // 1 for the empty list (its one placeholder)
    int current() const { return m_index; }
    QString counterText() const;      // "2 of 5"
    // The PSN text shown: "#13#10" and "|" as line breaks (LF).
    const QString& psnText() const { return m_text; }
    // An edit of the PSN text; warns once per item shown when it grows beyond 8 lines.
    void setPsnText(const QString& text);
    void next();
    void prior();

    LabelRunReport printCombined(const LabelEnvironment& env) const;
    LabelRunReport printSeparate(const LabelEnvironment& env) const;
    LabelRunReport printAddressOnly(const LabelEnvironment& env) const;
    LabelRunReport printPsnOnly(const LabelEnvironment& env) const;

private:
    void show(int index);
    // The current item with the shown text; none for the empty list.
    std::vector<LabelItem> printedItems() const;

    declaration::LabelJob m_job;
    Prompter& m_prompter;
    int m_index = 0;
    QString m_text;
    bool m_warned = false;
};

} // namespace vantrel::labels
