#include "ui/air/technical_name_dlg.h"

#include "core/air/dialog_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

TTechnicalNameDlg::TTechnicalNameDlg(QWidget* parent)
    : TTechnicalNameDlg(air::kTechnicalNameCaption, air::kTechnicalNamePrompt, true, parent)
{
}

TTechnicalNameDlg::TTechnicalNameDlg(const QString& caption, const QString& prompt, bool checkLength, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_prompt(new QLabel(QString(prompt).replace(QLatin1Char('\r'), QLatin1Char('\n')), this)),
      m_memo(new QPlainTextEdit(this)),
      m_limit(new QLabel(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_checkLength(checkLength)
{
    setWindowTitle(caption);
    m_prompt->setObjectName(QStringLiteral("PromptLabel"));
    m_prompt->setWordWrap(true);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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
    connect(m_memo, &QPlainTextEdit::textChanged, this, &TTechnicalNameDlg::memoChanged);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_memo, 1);
    layout->addWidget(m_limit);
    layout->addLayout(buttons);
    m_memo->setFocus();
    resize(440, 240);
    memoChanged();
}

void TTechnicalNameDlg::memoChanged()
{
    const QString memo = m_memo->toPlainText();
    const QString note = m_checkLength ? air::TechnicalNameTooLong(air::TechnicalNameExcess(memo)) : QString();
    m_limit->setText(note);
    m_limit->setVisible(!note.isEmpty());
    m_ok->setEnabled(m_checkLength ? air::TechnicalNameOkEnabled(memo) : air::CAAOkEnabled(memo));
}

void TTechnicalNameDlg::SetText(const QString& text)
{
    m_memo->setPlainText(air::MemoTextFor(text));
    m_memo->moveCursor(QTextCursor::End);
}

QString TTechnicalNameDlg::GetText() const
{
    return air::DialogTextOf(m_memo->toPlainText());
}

std::optional<QString> TTechnicalNameDlg::Ask(QWidget* parent, const QString& text)
{
    TTechnicalNameDlg dialog(parent);
    dialog.SetText(text);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetText();
}

TCAAForm::TCAAForm(QWidget* parent) : TTechnicalNameDlg(air::kCAACaption, air::kCAAPrompt, false, parent)
{
    resize(480, 280);
}

std::optional<QString> TCAAForm::Ask(QWidget* parent, const QString& text)
{
    TCAAForm dialog(parent);
    dialog.SetText(text);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetText();
}

} // namespace vantrel::ui
