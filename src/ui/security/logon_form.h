#pragma once
// The logon dialog: every run of the program starts here.

#include "core/security/dg_user.h"
#include "core/security/logon.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;
class QSettings;

namespace vantrel {
class Prompter;
namespace data {
class DataModule;
}
} // namespace vantrel

namespace vantrel::ui {

class LogonDialog : public QDialog {
    Q_OBJECT
public:
    // databaseError: why the data module could not be created, if it could not.
    LogonDialog(data::DataModule& dataModule, Prompter& prompter, QSettings& userSettings,
               const QString& databaseError = {}, QWidget* parent = nullptr);

    QLineEdit* LogonEdit() const { return m_logonEdit; }
    QLineEdit* PasswordEdit() const { return m_passwordEdit; }
    QPushButton* OKButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

    // The user who logged on; empty until OK succeeded.
    const std::optional<security::LogonUser>& currentUser() const { return m_user; }

    // The logon routine of OK: closes the dialog with OK when it succeeds,
    // otherwise shows why and stays open. After repeated wrong passwords the
    // answer waits (core/security/logon.h); meanwhile the dialog repaints
    // but takes no input.
    void attemptLogon();

    // The time and the wait of logons (a test's instead of the real ones).
    void setLogonClock(security::LogonClock clock) { m_clock = std::move(clock); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateOkButton();
    // After a refused logon: the box at fault selected and focused.
    void retypeAfterRefusal(QLineEdit* edit);

    data::DataModule& m_dataModule;
    Prompter& m_prompter;
    QSettings& m_userSettings;
    QString m_databaseError;
    QLineEdit* m_logonEdit;
    QLineEdit* m_passwordEdit;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    std::optional<security::LogonUser> m_user;
    bool m_shownOnce = false;
    security::LogonClock m_clock;
};

} // namespace vantrel::ui
