/*
 * Builds the Change Password dialog: three masked boxes, an OK enabled only while all three hold
 * text, and on a first logon an explanation naming the user's logon ID. The minimum length in the
 * rules label is read from the customer database, with the default kept when that read throws. OK
 * passes the three texts and the password kind to security::changePassword and accepts only when
 * it returns without throwing. Rule errors are shown as information and other errors through
 * showErrorText; in both cases the dialog stays open with the texts as typed.
 */
#include "ui/security/password_form.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/security/password_policy.h"
#include "ui/shell/error_guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

PasswordDialog::PasswordDialog(data::Connection& customer, Prompter& prompter, security::LogonUser& user,
                             security::PasswordKind mode, bool firstLogon, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint),
      m_customer(customer), m_prompter(prompter), m_user(user), m_mode(mode)
{
    setObjectName(QStringLiteral("PasswordForm"));
    setWindowTitle(QStringLiteral("Change Password"));
    // Each box made here is a masked child of the dialog wired to updateOkButton, so it takes part
    // in enabling OK.
    const auto masked = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setEchoMode(QLineEdit::Password);
        connect(edit, &QLineEdit::textChanged, this, &PasswordDialog::updateOkButton);
        return edit;
    };
    m_current = masked("CurrentEdit");
    m_new = masked("NewEdit");
    m_confirm = masked("ConfirmEdit");
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));

    auto* layout = new QVBoxLayout(this);
    if (firstLogon) {
        // The user's logon ID fills the placeholder of kPasswordChangeRequired.
        auto* why = new QLabel(security::kPasswordChangeRequired.arg(user.LogonID)
                                   + QStringLiteral("\nType the password you logged on with and a new one of "
                                                    "your own. Cancel ends the program."),
                               this);
        why->setObjectName(QStringLiteral("FirstLogonLabel"));
        why->setWordWrap(true);
        layout->addWidget(why);
    }
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Current Password:"), m_current);
    fields->addRow(QStringLiteral("New Password:"), m_new);
    fields->addRow(QStringLiteral("Confirm Password:"), m_confirm);
    layout->addLayout(fields);
    // This default stays if the database read below throws.
    int minimumLength = security::kDefaultMinimumPasswordLength;
    try {
        minimumLength = security::minimumPasswordLength(customer);
    } catch (const Error&) {
        // The change itself reports the database's error.
    }
    auto* rules = new QLabel(security::passwordPolicyHint(minimumLength), this);
    rules->setObjectName(QStringLiteral("PasswordRulesLabel"));
    rules->setWordWrap(true);
    layout->addWidget(rules);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &PasswordDialog::attemptChange);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK starts disabled, since all three boxes are empty.
    updateOkButton();
    setMinimumWidth(400);
}

void PasswordDialog::updateOkButton()
{
    // Only emptiness is checked here; whether the new and confirm texts match is left to
    // changePassword.
    m_ok->setEnabled(!m_current->text().isEmpty() && !m_new->text().isEmpty() && !m_confirm->text().isEmpty());
}

void PasswordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the parent window; a dialog without a parent keeps its position. Focus returns to
    // the current password at every show.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    m_current->setFocus();
}

void PasswordDialog::attemptChange()
{
    // Also guards direct calls, returning while any box is empty.
    if (!m_ok->isEnabled())
        return;
    try {
        security::changePassword(m_customer, m_user, m_mode, m_current->text(), m_new->text(), m_confirm->text());
    } catch (const RuleError& error) {
        m_prompter.ShowInfo(error.message());
        return;
    } catch (const Error& error) {
        showErrorText(m_prompter, error.message());
        return;
    }
    accept();
}

} // namespace vantrel::ui
