/*
 * A per-command context that opens the data module and logs on only when first asked, then keeps
 * both. A context made with a session copies the session's module, user and logon password, so the
 * lines of a batch share one module and one logon. user() opens the data module itself.
 * allowNewInstallation and allowPendingPasswordChange must be called before the first dataModule()
 * or user() call to have any effect.
 */
#include "cli/support/cli_context.h"

#include "cli/support/terminal_input.h"
#include "core/data/existing_installation.h"
#include "core/data/installation_config.h"
#include "core/security/logon.h"
#include "core/security/user_accounts.h"
#include "core/shell/app_services.h"
#include "core/base/errors.h"

#include <QJsonDocument>
#include <QProcessEnvironment>

namespace vantrel::cli {

CliContext::CliContext(const CliArgs& args, QTextStream& out, QTextStream& err, QTextStream& in, CliContext* session)
    : m_args(args), m_out(out), m_err(err), m_in(in), m_prompter(err, args.options),
      m_installation(session ? session->m_installation : data::locateInstallation(args.dataFolder))
{
    if (session) {
        // The session's logon and data folder replace any this line gave.
        m_args.user = session->m_args.user;
        m_args.dataFolder = session->m_args.dataFolder;
        m_dataModule = session->m_dataModule;
        m_user = session->m_user;
        m_logonPassword = session->m_logonPassword;
    }
}

data::DataModule& CliContext::dataModule()
{
    if (!m_dataModule) {
        // A folder with no installation is refused unless the command allowed creating one; init
        // does this.
        if (!m_newInstallationAllowed && data::holdsNoInstallation(m_installation))
            throw RuleError(QStringLiteral("There is no installation in the folder %1. Create one with "
                                           "\"vantrel-cli init --data %1\", or name the folder of an existing "
                                           "one with --data.")
                                .arg(m_installation.folder()));
        // The module is created once and kept; later calls return the same module.
        auto module = makeDataModule(m_installation, m_prompter);
        module->create();
        m_dataModule = std::move(module);
    }
    return *m_dataModule;
}

const security::LogonUser& CliContext::user()
{
    if (m_user)
        return *m_user;
    if (m_args.user.isEmpty())
        throw AccessError(QStringLiteral("This command needs a logon: --user LOGON, with the password "
                                         "in VANTREL_PASSWORD or on the first line of standard input."));
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString password;
    // VANTREL_PASSWORD is taken before standard input, so the logon password is read from the
    // first line only when the variable is absent.
    if (environment.contains(QStringLiteral("VANTREL_PASSWORD")))
        password = environment.value(QStringLiteral("VANTREL_PASSWORD"));
    else
        password = readSecretLine(QStringLiteral("Password for %1: ").arg(m_args.user.trimmed().toUpper()));
    data::DataModule& module = dataModule();
    security::LogonUser user;
    try {
        user = security::logOn(module.CustDB(), m_args.user, password);
    } catch (const DatabaseError& error) {
        // A database failure during logon is thrown again with the unreachable-database text put
        // in front. The original message and statement are kept.
        throw DatabaseError(security::kDatabaseUnreachable + QLatin1Char('\n') + error.message(),
                            error.statement());
    }
    // A pending password change is refused before the user is stored. So a refused logon is not
    // remembered, and a later call logs on again.
    if (!m_pendingPasswordChangeAllowed && security::passwordChangeRequired(module.CustDB(), user))
        throw AccessError(security::kPasswordChangeRequired.arg(user.LogonID)
                          + QStringLiteral(" Change it first with \"vantrel-cli --user %1 user passwd\" (the new "
                                           "password from VANTREL_NEW_PASSWORD or the next line of standard input).")
                                .arg(user.LogonID));
    m_user = user;
    m_logonPassword = password;
    return *m_user;
}

QString CliContext::readSecretLine(const QString& prompt)
{
    return readHiddenLine(m_in, m_err, prompt);
}

security::LogonUser& CliContext::changeableUser()
{
    // Called for its effect alone: it makes sure m_user is set before it is dereferenced.
    user();
    return *m_user;
}

void CliContext::require(security::Operation operation, TransportMode mode)
{
    security::requireOperation(user(), operation, mode);
}

void CliContext::require(std::initializer_list<security::TDGUserPermission> permissions)
{
    if (!user().Permissions.containsAny(permissions))
        throw AccessError(QStringLiteral("The user %1 does not have the permission this command needs.")
                              .arg(user().LogonID));
}

void CliContext::printJson(const QJsonObject& object)
{
    // Indented JSON; the flush puts it out before anything later written to standard error.
    m_out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
    m_out.flush();
}

} // namespace vantrel::cli
