#pragma once
// "Print Shipping and PSN Labels": the label dialog of ocean and road
// declarations. Shows the label items one by one and prints the shown one on
// the label printer; its rules are core/labels/ship_label_selection.h.

#include "core/labels/ship_label_selection.h"
#include "ui/labels/label_widgets.h"

#include "core/labels/label_destination.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace vantrel::ui {

class ShipLabelDialog : public QDialog {
    Q_OBJECT

public:
    ShipLabelDialog(declaration::LabelJob job, labels::LabelEnvironment env, Prompter& prompter, QWidget* parent = nullptr);

    const labels::ShipLabelSelection& selection() const { return m_selection; }
    // Where the labels go: the line under the buttons names it after each print.
    void setDestination(const labels::LabelDestination& destination) { m_destination = destination; }
    QString printOutcome() const;

private:
    void showItem();
    void takeEdits();

    labels::ShipLabelSelection m_selection;
    labels::LabelEnvironment m_env;
    labels::LabelDestination m_destination;
    QLabel* m_outcome = nullptr;
    label_widgets::LabelItemControls m_item;
    bool m_showing = false;
};

} // namespace vantrel::ui
