#pragma once
// "Acceptance Check": the findings of the acceptance check shown before the
// air declaration is printed, errors first, with their level and line;
// "Print Anyway" goes on to the print, "Go Back" returns to the declaration.

#include "core/air/acceptance_check.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTreeWidget;

namespace vantrel::ui {

class AcceptanceDialog : public QDialog {
    Q_OBJECT

public:
    explicit AcceptanceDialog(const std::vector<air::Finding>& findings, QWidget* parent = nullptr);

    QTreeWidget* FindingsList() const { return m_list; }
    QPushButton* PrintAnywayButton() const { return m_printAnyway; }
    QPushButton* GoBackButton() const { return m_goBack; }

private:
    QTreeWidget* m_list = nullptr;
    QPushButton* m_printAnyway = nullptr;
    QPushButton* m_goBack = nullptr;
};

// Shows the findings when there are any; true when the print goes on (no
// findings, or "Print Anyway").
bool acceptFindings(const std::vector<air::Finding>& findings, QWidget* parent);

} // namespace vantrel::ui
