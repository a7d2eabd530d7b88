#pragma once
// "Additional PSN Details": the text appended to the shipping name of a goods
// line. A prompt, a memo and OK and Cancel side by side in the middle. The
// stored details hold 100 characters, counting the line break put in front of
// them: a longer text keeps OK disabled and says by how much it is over.

#include <QDialog>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vantrel::ui {

class TUserDetailDlg : public QDialog {
    Q_OBJECT

public:
    explicit TUserDetailDlg(QWidget* parent = nullptr);

    // The memo receives the text without one leading CR and one leading LF.
    void SetText(const QString& text);
    // The memo's text, preceded by CR LF when it is not empty and does not begin with CR.
    QString GetText() const;

    QLabel* PromptLabel() const { return m_prompt; }
    QPlainTextEdit* Memo() const { return m_memo; }
    QLabel* LimitLabel() const { return m_limit; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    // Shows the dialog with the text; GetText() for OK, nullopt for Cancel.
    static std::optional<QString> Ask(QWidget* parent, const QString& text);

private:
    void memoChanged();

    QLabel* m_prompt;
    QPlainTextEdit* m_memo;
    QLabel* m_limit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace vantrel::ui
