/*
 * Builds the multi-line text dialog from its MemoRules: a prompt, the memo, a red note under it,
 * and OK and Cancel. Each change to the memo runs memoChanged, which asks the rules' callbacks for
 * the note and for whether OK may be pressed. Ask loads the text through SetText, runs the dialog
 * modally and returns GetText on OK; both convert through the declaration's memo-text functions.
 * The widgets are exposed by their getters.
 */
#include "ui/declaration/memo_dialog.h"

#include "core/declaration/memo_text.h"
#include "ui/shell/window_fit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

// CustomizeWindowHint with only WindowTitleHint leaves a title bar without close or help buttons,
// so the dialog ends through OK, Cancel or Escape.
MemoDialog::MemoDialog(MemoRules rules, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_rules(std::move(rules)),
      m_prompt(new QLabel(QString(m_rules.prompt).replace(QLatin1Char('\r'), QLatin1Char('\n')), this)),
      m_memo(new QPlainTextEdit(this)),
      m_limit(new QLabel(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(m_rules.caption);
    m_prompt->setObjectName(QStringLiteral("PromptLabel"));
    m_prompt->setWordWrap(true);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus out of the memo instead of typing a tab character.
    m_memo->setTabChangesFocus(true);
    m_limit->setObjectName(QStringLiteral("LimitLabel"));
    m_limit->setWordWrap(true);
    m_limit->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_limit->hide();
    m_ok->setObjectName(QStringLiteral("OkButton"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_memo, &QPlainTextEdit::textChanged, this, &MemoDialog::memoChanged);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    // A second stretch balances the first one and centres the buttons; with only the first, they
    // sit on the right.
    if (m_rules.centredButtons)
        buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_memo, 1);
    layout->addWidget(m_limit);
    layout->addLayout(buttons);
    m_memo->setFocus();
    resizeToFit(this, m_rules.size);
    // Runs once so the note and the OK state fit the empty memo; SetText's setPlainText later
    // fires textChanged again.
    memoChanged();
}

void MemoDialog::memoChanged()
{
    const QString memo = m_memo->toPlainText();
    const QString note = m_rules.limitNote ? m_rules.limitNote(memo) : QString();
    m_limit->setText(note);
    m_limit->setVisible(!note.isEmpty());
    // With no okEnabled rule, OK is always enabled.
    m_ok->setEnabled(!m_rules.okEnabled || m_rules.okEnabled(memo));
}

void MemoDialog::SetText(const QString& text)
{
    m_memo->setPlainText(declaration::MemoTextFor(text));
    // Puts the cursor at the end, so typing continues after the existing text.
    m_memo->moveCursor(QTextCursor::End);
}

QString MemoDialog::GetText() const
{
    return declaration::DialogTextOf(m_memo->toPlainText());
}

std::optional<QString> MemoDialog::Ask(const QString& text)
{
    SetText(text);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return GetText();
}

} // namespace vantrel::ui
