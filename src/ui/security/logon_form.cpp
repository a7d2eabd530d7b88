/*
 * Builds the logon dialog, whose OK is enabled only while both boxes hold text. On OK it remembers
 * the typed ID, checks that the data module is open, and calls security::logOn with the customer
 * database, the typed texts and the dialog's clock. A refusal shows its message and selects the
 * box at fault, leaving the dialog open; success keeps the returned user and accepts. The clock
 * supplies the current time and a wait that runs a local event loop, so a delay inside logOn keeps
 * the window painted without taking input.
 */
#include "ui/security/logon_form.h"

#include "core/data/main_dm.h"
#include "core/security/logon.h"
#include "core/security/user_accounts.h"
#include "core/base/app_info.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "ui/shell/window_fit.h"

#include <QEventLoop>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace vantrel::ui {

namespace {

// Waits with the window painted and the wait cursor shown; what the user
// types or clicks meanwhile is not taken.
security::LogonClock windowLogonClock()
{
    // The first function gives the current time, the second the wait. Each wait sets the override
    // cursor once and restores it once, so the cursor stack stays balanced.
    return {[] { return QDateTime::currentDateTime(); },
            [](std::chrono::milliseconds delay) {
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                QEventLoop loop;
                // The loop is the timer's context, so quit reaches exactly this loop after the
                // delay.
                QTimer::singleShot(delay, &loop, &QEventLoop::quit);
                loop.exec(QEventLoop::ExcludeUserInputEvents);
                QGuiApplication::restoreOverrideCursor();
            }};
}

} // namespace

LogonDialog::LogonDialog(data::DataModule& dataModule, Prompter& prompter, QSettings& userSettings,
                       const QString& databaseError, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_dataModule(dataModule), m_prompter(prompter), m_userSettings(userSettings),
      m_databaseError(databaseError), m_clock(windowLogonClock())
{
    setWindowTitle(kApplicationTitle);

    m_logonEdit = new QLineEdit(this);
    m_logonEdit->setObjectName(QStringLiteral("LogonEdit"));
    // Typing is limited to security::logonIDWidth() characters.
    m_logonEdit->setMaxLength(security::logonIDWidth());
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setDefault(true);
    // OK starts disabled and is set by updateOkButton once the logon ID is filled in below.
    m_okButton->setEnabled(false);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Logon ID:"), m_logonEdit);
    fields->addRow(QStringLiteral("Password:"), m_passwordEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(m_logonEdit, &QLineEdit::textChanged, this, &LogonDialog::updateOkButton);
    connect(m_passwordEdit, &QLineEdit::textChanged, this, &LogonDialog::updateOkButton);
    connect(m_okButton, &QPushButton::clicked, this, &LogonDialog::attemptLogon);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // A remembered ID is filled in; with none, the administrator ID is used.
    m_logonEdit->setText(security::rememberedLogonID(m_userSettings));
    // No password is ever filled in: the delivered one must be typed, and
    // is changed at that first logon.
    if (m_logonEdit->text().isEmpty())
        m_logonEdit->setText(security::kAdministratorLogonID);
    // Called directly too, since setText emits textChanged only when the text changes.
    updateOkButton();
    resizeToFit(this, QSize(330, 143));
}

void LogonDialog::updateOkButton()
{
    // Whitespace counts as text here; only empty boxes disable OK.
    m_okButton->setEnabled(!m_logonEdit->text().isEmpty() && !m_passwordEdit->text().isEmpty());
}

void LogonDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the primary screen's available area at every show. With no primary screen the
    // position stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Focus is chosen only on the first show. With an ID already filled in, it goes to the
    // password box.
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (m_logonEdit->text().trimmed().isEmpty())
            m_logonEdit->setFocus();
        else
            m_passwordEdit->setFocus();
    }
}

void LogonDialog::attemptLogon()
{
    // Also guards direct calls, returning while either box is empty.
    if (!m_okButton->isEnabled())
        return;
    // The ID is remembered before the attempt, so even a refused ID is kept for next time.
    security::rememberLogonID(m_userSettings, m_logonEdit->text());
    // Cleared first, so any failed attempt leaves currentUser empty.
    m_user.reset();
    try {
        // A closed data module becomes a DatabaseError carrying the creation error, or a default
        // text. The general Error branch below handles it.
        if (!m_dataModule.isOpen())
            throw DatabaseError(m_databaseError.isEmpty() ? QStringLiteral("The databases are not open.")
                                                          : m_databaseError);
        m_user = security::logOn(m_dataModule.CustDB(), m_logonEdit->text(), m_passwordEdit->text(), m_clock);
    } catch (const AccessError& error) {
        m_prompter.ShowInfo(error.message());
        // Only the kLogonIdNotFound message puts the logon ID box at fault; every other refusal
        // selects the password.
        retypeAfterRefusal(error.message() == security::kLogonIdNotFound ? m_logonEdit : m_passwordEdit);
        return;
    } catch (const Error& error) {
        // Other errors, including the closed-database case, are prefixed with kDatabaseUnreachable
        // and send the user back to the password box.
        m_prompter.ShowInfo(security::kDatabaseUnreachable + QLatin1Char('\n') + error.message());
        retypeAfterRefusal(m_passwordEdit);
        return;
    }
    accept();
}

void LogonDialog::retypeAfterRefusal(QLineEdit* edit)
{
    // What was refused is selected, so that typing replaces it instead of
    // adding to it.
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
}

} // namespace vantrel::ui
