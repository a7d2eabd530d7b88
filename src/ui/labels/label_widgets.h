#pragma once
// The controls the label windows build alike: the address and PSN text boxes,
// the buttons, a captioned frame around a control and the "n of m" counter.

#include "core/labels/label_destination.h"
#include "core/labels/label_runs.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QString;
class QWidget;

namespace vantrel::ui::label_widgets {

// The controls that show one label item at a time: its addresses and PSN
// text, "n of m" between the browse buttons, and how many labels to print.
struct LabelItemControls {
    QPlainTextEdit* shipper = nullptr;
    QPlainTextEdit* consignee = nullptr;
    QPlainTextEdit* psn = nullptr;
    QLabel* counter = nullptr;
    QPushButton* prior = nullptr;
    QPushButton* next = nullptr;
    QSpinBox* count = nullptr;
};

// A text box without wrapping that Tab leaves.
QPlainTextEdit* textBox(const QString& name, QWidget* parent);

// A button that Enter does not press unless it has the focus.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent);

// A group box with the caption around one control.
QGroupBox* framed(const QString& caption, QWidget* inside, QWidget* parent);

// The label between the browse buttons that shows "n of m".
QLabel* counterLabel(QWidget* parent);

// The line under a dialog's buttons that says what the last print printed and where.
QLabel* printOutcomeLabel(QWidget* parent);
// Shows what a completed print printed and where; a print that stopped has said why.
void showPrintOutcome(QLabel* outcome, const labels::LabelRunReport& report,
                      const labels::LabelDestination& destination);

} // namespace vantrel::ui::label_widgets
