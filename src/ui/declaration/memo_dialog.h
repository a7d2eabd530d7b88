#pragma once
// A small dialog asking for a text of several lines: a prompt, a memo, OK
// and Cancel, and a note under the memo when the text is too long for its
// column. What the text must be is the dialog's rules; the technical name,
// the competent authority's approval and the PSN details are such dialogs.

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vantrel::ui {

struct MemoRules {
    QString caption;
    QString prompt;                                         // CR breaks a line
    std::function<bool(const QString& memo)> okEnabled;     // OK may be pressed
    std::function<QString(const QString& memo)> limitNote;  // the note under the memo; empty: none
    bool centredButtons = false;                            // OK and Cancel in the middle, else on the right
    QSize size{440, 240};
};

class MemoDialog : public QDialog {
    Q_OBJECT

public:
    MemoDialog(MemoRules rules, QWidget* parent = nullptr);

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
    std::optional<QString> Ask(const QString& text);

private:
    void memoChanged();

    MemoRules m_rules;
    QLabel* m_prompt;
    QPlainTextEdit* m_memo;
    QLabel* m_limit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace vantrel::ui
