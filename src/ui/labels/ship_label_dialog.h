#pragma once
// "Print Shipping and PSN Labels": the label dialog of ocean and road
// declarations. Shows the label items one by one and prints the shown one on
// the label printer; its rules are core/labels/ship_label_selection.h.

#include "core/labels/ship_label_selection.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace vantrel::ui {

class TShipLabelDlg : public QDialog {
    Q_OBJECT

public:
    TShipLabelDlg(declaration::LabelJob job, labels::LabelEnvironment env, Prompter& prompter, QWidget* parent = nullptr);

    const labels::ShipLabelSelection& selection() const { return m_selection; }

private:
    void showItem();
    void takeEdits();

    labels::ShipLabelSelection m_selection;
    labels::LabelEnvironment m_env;
    QPlainTextEdit* m_shipper = nullptr;
    QPlainTextEdit* m_consignee = nullptr;
    QPlainTextEdit* m_psn = nullptr;
    QLabel* m_counter = nullptr;
    QPushButton* m_prior = nullptr;
    QPushButton* m_next = nullptr;
    QSpinBox* m_count = nullptr;
    bool m_showing = false;
};

} // namespace vantrel::ui
