#pragma once
// The emergency contact information about to be printed, which the user may
// replace for this print only.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vantrel::ui {

class ContactInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit ContactInfoDialog(const QString& contactInfo, QWidget* parent = nullptr);

    // The text to print: the field's text after "Continue".
    QString contactInfo() const;
    QLineEdit* InfoEdit() const { return m_edit; }
    QPushButton* ContinueButton() const { return m_continue; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    QLineEdit* m_edit;
    QPushButton* m_continue;
    QPushButton* m_cancel;
};

// What the print uses: the stored text, unless the dialog ended with "Continue".
QString contactInfoToPrint(const QString& stored, int dialogResult, const QString& typed);

} // namespace vantrel::ui
