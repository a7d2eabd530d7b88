#pragma once
// The findings of the check before printing, shown before the output
// options of any declaration window: errors first, with their level and
// line. "Go Back" returns to the declaration. With warnings only, "Print
// Anyway" goes on. With errors, it goes on only for a user who may sign the
// mode's declarations and who types the reason; everyone else is told why
// the declaration cannot be printed.

#include "core/declaration/findings.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vantrel::security {
struct LogonUser;
}

namespace vantrel::declaration {
class Declaration;
struct DeclarationKind;
}

namespace vantrel::printing {
class PrintDialogs;
}

namespace vantrel::ui {

class FindingsDialog : public QDialog {
    Q_OBJECT

public:
    FindingsDialog(const declaration::DeclarationKind& kind, const security::LogonUser& user,
                   const std::vector<declaration::Finding>& findings, QWidget* parent = nullptr);

    QTableWidget* FindingsList() const { return m_list; }
    QPushButton* PrintAnywayButton() const { return m_printAnyway; }
    QPushButton* GoBackButton() const { return m_goBack; }
    // The reason for printing despite errors; null without errors or for a
    // user who may not pass them.
    QLineEdit* ReasonEdit() const { return m_reason; }
    // Why the user may not print despite the errors; null when they may or there are none.
    QLabel* RefusalLabel() const { return m_refusal; }
    QString reason() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTableWidget* m_list = nullptr;
    QPushButton* m_printAnyway = nullptr;
    QPushButton* m_goBack = nullptr;
    QLineEdit* m_reason = nullptr;
    QLabel* m_refusal = nullptr;
};

// Shows the dialog and answers as PrintDialogs::AskPrintDespiteFindings:
// the reason typed, an empty text past warnings, nullopt for "Go Back".
std::optional<QString> askPrintDespiteFindings(const declaration::DeclarationKind& kind, const security::LogonUser& user,
                                               const std::vector<declaration::Finding>& findings, QWidget* parent);

// The check before printing of the open declaration: its findings asked
// about (through the scripted dialogs when there are some, else the dialog)
// when there are any; true when the print goes on (no findings, or "Print
// Anyway", a pass of errors recorded in the declaration's history). A pass
// that is refused or cannot be recorded is shown as a warning and stops the print.
bool checkBeforePrinting(declaration::Declaration& declaration, printing::PrintDialogs* scripted, QWidget* parent);

} // namespace vantrel::ui
