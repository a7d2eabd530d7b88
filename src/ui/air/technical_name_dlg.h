#pragma once
// The technical name of an N.O.S. entry (TTechnicalNameDlg, "Technical Name"),
// and the same dialog asking for the competent authority's approval
// (TCAAForm, "Enter CAA Information"): a prompt, a memo, OK and Cancel. OK is
// enabled only while the memo holds text; a technical name too long for its
// column also keeps OK disabled and says so under the memo.

#include <QDialog>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vantrel::ui {

class TTechnicalNameDlg : public QDialog {
    Q_OBJECT

public:
    explicit TTechnicalNameDlg(QWidget* parent = nullptr);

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

protected:
    // A dialog of the same build with another caption and prompt; checkLength:
    // the memo's text is a technical name, kept within its column.
    TTechnicalNameDlg(const QString& caption, const QString& prompt, bool checkLength, QWidget* parent);

private:
    void memoChanged();

    QLabel* m_prompt;
    QPlainTextEdit* m_memo;
    QLabel* m_limit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_checkLength;
};

class TCAAForm : public TTechnicalNameDlg {
    Q_OBJECT

public:
    explicit TCAAForm(QWidget* parent = nullptr);

    static std::optional<QString> Ask(QWidget* parent, const QString& text = {});
};

} // namespace vantrel::ui
