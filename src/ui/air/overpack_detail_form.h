#pragma once
// "Overpack Details": the number of overpacks, their autonumbering and the
// description of an overpack being closed. "&Apply" composes the
// description (through the overpack's composer) and shows it; "&Commit"
// stores what the last Apply composed and is open only while nothing that
// Apply used has changed since.

#include "core/air/group_dialogs.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantrel {
class Prompter;
}

namespace vantrel::ui {

class OverpackDetailDialog : public QDialog {
    Q_OBJECT

public:
    // Errors the composer raises are shown through the prompter.
    OverpackDetailDialog(const air::OverpackDetailsStart& start, air::OverpackComposer& composer, Prompter& prompter,
                        QWidget* parent = nullptr);

    // "&Apply": true when the composer composed a description (Commit is then open).
    bool Apply();
    // "&Commit": ends the dialog with OK when the composer agrees.
    void Commit();

    // The boxes as "&Apply" hands them to the composer.
    air::OverpackDetailsEntry entry() const;
    // "Use \"Total Net Quanity\"?" as it is when the dialog closes.
    bool useTotalNetQuantity() const;

    QLineEdit* NumberOfOverpacksEdit() const { return m_count; }
    QLineEdit* AutonumberStartEdit() const { return m_start; }
    QCheckBox* MultipleCheck() const { return m_multiple; }
    QCheckBox* TotalNetCheck() const { return m_totalNet; }
    QCheckBox* ManualCheck() const { return m_manual; }
    QPlainTextEdit* PreviewEdit() const { return m_preview; }
    QPushButton* ApplyButton() const { return m_apply; }
    QPushButton* CommitButton() const { return m_commit; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    void invalidate();

    air::OverpackComposer& m_composer;
    Prompter& m_prompter;
    QLineEdit* m_count = nullptr;
    QLineEdit* m_start = nullptr;
    QCheckBox* m_multiple = nullptr;
    QCheckBox* m_totalNet = nullptr;
    QCheckBox* m_manual = nullptr;
    QPlainTextEdit* m_preview = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_commit = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_showingPreview = false;
};

} // namespace vantrel::ui
