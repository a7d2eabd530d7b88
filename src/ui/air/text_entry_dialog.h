#pragma once
// A small dialog that asks for a text of a few lines (the technical name of
// an N.O.S. entry, additional PSN details): a caption, a memo and OK/Cancel.

#include <QDialog>

#include <optional>

class QPlainTextEdit;

namespace vantrel::ui {

class TextEntryDialog : public QDialog {
    Q_OBJECT

public:
    TextEntryDialog(const QString& title, const QString& label, const QString& text, int maxLength,
                    QWidget* parent = nullptr);

    QString text() const;
    QPlainTextEdit* Memo() const { return m_memo; }

    // Shows the dialog; the memo's text for OK, nullopt for Cancel.
    static std::optional<QString> ask(QWidget* parent, const QString& title, const QString& label,
                                      const QString& text, int maxLength = 0);

private:
    QPlainTextEdit* m_memo;
    int m_maxLength;
};

} // namespace vantrel::ui
