/*
 * A dialog with a title, a label, a memo, and OK and Cancel. The static ask builds one, runs it
 * modally and returns the memo's text on OK or nullopt otherwise. A maxLength above zero cuts the
 * memo to that many characters as it is edited. Zero or less leaves it unlimited.
 */
#include "air/text_entry_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vantrel::ui {

TextEntryDialog::TextEntryDialog(const QString& title, const QString& label, const QString& text, int maxLength,
                                 QWidget* parent)
    : QDialog(parent), m_memo(new QPlainTextEdit(this)), m_maxLength(maxLength)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(label, this);
    // The label's buddy is the memo, so the label's mnemonic puts the focus in the memo.
    caption->setBuddy(m_memo);
    layout->addWidget(caption);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setPlainText(text);
    // At least 360 pixels wide, and four text lines plus 12 pixels high.
    m_memo->setMinimumSize(360, 4 * m_memo->fontMetrics().lineSpacing() + 12);
    layout->addWidget(m_memo, 1);
    if (m_maxLength > 0) {
        // The column holds no more: longer text is cut where it is typed.
        connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
            const QString current = m_memo->toPlainText();
            if (current.size() > m_maxLength) {
                // Setting the cut text fires textChanged again, but then the size is within the
                // limit and the handler changes nothing. Example: with a limit of 5, a paste that
                // makes "abcdefg" leaves "abcde". The cursor is then put at the end, since
                // setPlainText resets it.
                m_memo->setPlainText(current.left(m_maxLength));
                m_memo->moveCursor(QTextCursor::End);
            }
        });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString TextEntryDialog::text() const
{
    return m_memo->toPlainText();
}

std::optional<QString> TextEntryDialog::ask(QWidget* parent, const QString& title, const QString& label,
                                            const QString& text, int maxLength)
{
    TextEntryDialog dialog(title, label, text, maxLength, parent);
    // Cancel, Escape or closing the window all give a result other than Accepted.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

} // namespace vantrel::ui
