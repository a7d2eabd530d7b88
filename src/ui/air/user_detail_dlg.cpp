/*
 * Builds the "Additional PSN Details" dialog: a prompt, a memo, a hidden limit label and OK and
 * Cancel centred between stretches. Each change of the memo runs memoChanged, which recomputes the
 * over-limit note and OK's enabled state from the dialog-text helpers. SetText and GetText convert
 * between the passed text and the memo's form. Ask applies SetText before the modal run.
 */
#include "ui/air/user_detail_dlg.h"

#include "core/air/dialog_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

TUserDetailDlg::TUserDetailDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_prompt(new QLabel(QString(air::kUserDetailPrompt).replace(QLatin1Char('\r'), QLatin1Char('\n')), this)),
      m_memo(new QPlainTextEdit(this)),
      m_limit(new QLabel(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(air::kUserDetailCaption);
    m_prompt->setObjectName(QStringLiteral("PromptLabel"));
    m_prompt->setWordWrap(true);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of being typed into the memo.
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
    connect(m_memo, &QPlainTextEdit::textChanged, this, &TUserDetailDlg::memoChanged);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_memo, 1);
    layout->addWidget(m_limit);
    layout->addLayout(buttons);
    m_memo->setFocus();
    resize(440, 220);
}

void TUserDetailDlg::memoChanged()
{
    const QString memo = m_memo->toPlainText();
    // The note is computed from the memo's excess over the limit. An empty note hides the label,
    // and any other note shows it under the memo.
    const QString note = air::UserDetailTooLong(air::UserDetailExcess(memo));
    m_limit->setText(note);
    m_limit->setVisible(!note.isEmpty());
    m_ok->setEnabled(air::UserDetailOkEnabled(memo));
}

void TUserDetailDlg::SetText(const QString& text)
{
    m_memo->setPlainText(air::MemoTextFor(text));
    // The cursor goes to the end, so typing continues after the given text.
    m_memo->moveCursor(QTextCursor::End);
}

QString TUserDetailDlg::GetText() const
{
    return air::DialogTextOf(m_memo->toPlainText());
}

std::optional<QString> TUserDetailDlg::Ask(QWidget* parent, const QString& text)
{
    TUserDetailDlg dialog(parent);
    dialog.SetText(text);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetText();
}

} // namespace vantrel::ui
