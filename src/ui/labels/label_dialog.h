#pragma once
// "Print Address, PSN, and Overpack Labels on Brother Label Maker": the label
// dialog of air declarations. Its rules are core/labels/air_label_selection.h.

#include "core/labels/air_label_selection.h"

#include "core/labels/label_destination.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantrel::ui {

class LabelPrintDialog : public QDialog {
    Q_OBJECT

public:
    LabelPrintDialog(declaration::LabelJob job, labels::LabelEnvironment env, Prompter& prompter, QWidget* parent = nullptr);

    const labels::AirLabelSelection& selection() const { return m_selection; }
    // Where the labels go: the line under the buttons names it after each print.
    void setDestination(const labels::LabelDestination& destination) { m_destination = destination; }
    QString printOutcome() const;

private:
    void showItem();
    void showOverpack();
    void showButtons();

    labels::AirLabelSelection m_selection;
    labels::LabelEnvironment m_env;
    labels::LabelDestination m_destination;
    QLabel* m_outcome = nullptr;
    QPlainTextEdit* m_psn = nullptr;
    QPlainTextEdit* m_overpack = nullptr;
    QLabel* m_itemCounter = nullptr;
    QLabel* m_overpackCounter = nullptr;
    QPushButton* m_priorItem = nullptr;
    QPushButton* m_nextItem = nullptr;
    QPushButton* m_priorOverpack = nullptr;
    QPushButton* m_nextOverpack = nullptr;
    QLineEdit* m_apios = nullptr;
    QLineEdit* m_overpacks = nullptr;
    QLineEdit* m_fourInch = nullptr;
    QLineEdit* m_sevenInch = nullptr;
    QPushButton* m_buttons[labels::AirLabelSelection::ButtonCount] = {};
    bool m_showing = false;
};

} // namespace vantrel::ui
