#pragma once
// What a command works with: the installation, the output streams, the
// prompter, the data module and the logged-on user.

#include "cli/support/cli_args.h"
#include "cli/support/cli_prompter.h"
#include "core/data/installation.h"
#include "core/data/main_dm.h"
#include "core/security/access.h"
#include "core/security/dg_user.h"

#include <QJsonObject>
#include <QTextStream>

#include <memory>
#include <optional>

namespace vantrel::cli {

class CliContext {
public:
    // With a session (the context of a batch, logged on already), the
    // command works in the session's installation and data module as its
    // user, without a logon of its own.
    CliContext(const CliArgs& args, QTextStream& out, QTextStream& err, QTextStream& in,
               CliContext* session = nullptr);

    const CliArgs& args() const { return m_args; }
    QTextStream& out() { return m_out; }
    QTextStream& err() { return m_err; }
    CliPrompter& prompter() { return m_prompter; }
    const data::Installation& installation() const { return m_installation; }

    // The data module, opened on first use. Throws RuleError when the
    // folder holds no installation, unless the command may create one.
    data::DataModule& dataModule();
    // This command (init) creates the installation when the folder holds none.
    void allowNewInstallation() { m_newInstallationAllowed = true; }

    // Logs on as --user with the password from VANTREL_PASSWORD or the first
    // line of standard input. Throws AccessError when refused or without --user.
    const security::LogonUser& user();

    // Throws AccessError unless the user holds one of the permissions.
    void require(std::initializer_list<security::TDGUserPermission> permissions);
    // Throws AccessError unless the user's role allows the operation.
    void require(security::Operation operation, TransportMode mode = TransportMode::Air);

    // The logged-on user as a command that changes it sees it (a password change).
    security::LogonUser& changeableUser();

    // A user who must change the password first may run this command
    // (user passwd); every other command is refused until then.
    void allowPendingPasswordChange() { m_pendingPasswordChangeAllowed = true; }
    // The next line of standard input (after the logon password, when that
    // came from there); on a terminal, what is typed is not shown, after the
    // prompt on standard error.
    QString readSecretLine(const QString& prompt);
    // The password the logon used.
    const QString& loggedOnPassword() const { return m_logonPassword; }

    // The standard input the command reads (a batch's lines read it).
    QTextStream& in() { return m_in; }

    // Writes a JSON document to standard output.
    void printJson(const QJsonObject& object);

private:
    CliArgs m_args;
    QTextStream& m_out;
    QTextStream& m_err;
    QTextStream& m_in;
    CliPrompter m_prompter;
    data::Installation m_installation;
    std::shared_ptr<data::DataModule> m_dataModule;   // shared with the lines of a batch
    std::optional<security::LogonUser> m_user;
    bool m_pendingPasswordChangeAllowed = false;
    bool m_newInstallationAllowed = false;
    QString m_logonPassword;
};

} // namespace vantrel::cli
