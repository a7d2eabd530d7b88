#pragma once
// "Change Password": every user changes his own logon password (or signing
// password) here. At the first logon with the delivered password, or with one
// an administrator set, it cannot be skipped: cancelling it ends the program.
// It tells what a new password needs.

#include "core/security/user_accounts.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel {
class Prompter;
namespace data {
class Connection;
}
} // namespace vantrel

namespace vantrel::ui {

class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    // firstLogon: the change the password needs before anything else.
    PasswordDialog(data::Connection& customer, Prompter& prompter, security::LogonUser& user,
                  security::PasswordKind mode = security::PasswordKind::Logon, bool firstLogon = false,
                  QWidget* parent = nullptr);

    QLineEdit* CurrentEdit() const { return m_current; }
    QLineEdit* NewEdit() const { return m_new; }
    QLineEdit* ConfirmEdit() const { return m_confirm; }
    QPushButton* OKButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    // OK: changes the password and closes, or shows why not and stays.
    void attemptChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateOkButton();

    data::Connection& m_customer;
    Prompter& m_prompter;
    security::LogonUser& m_user;
    security::PasswordKind m_mode;
    QLineEdit* m_current;
    QLineEdit* m_new;
    QLineEdit* m_confirm;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace vantrel::ui
