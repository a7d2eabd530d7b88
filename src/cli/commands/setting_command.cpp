// setting get|set: one domain setting (the whole installation) or one setting
// of the logged-on user.
//
// "--user" after the command names the user setting; the logon --user LOGON
// goes before the command:
//     vantrel-cli --user LOGON setting get --user KEY

#include "cli/support/cli_args.h"
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "cli/commands/command.h"
#include "core/data/settings_store.h"
#include "core/security/password_policy.h"
#include "core/security/permissions.h"
#include "core/base/errors.h"

#include <QJsonObject>
#include <QStringList>
#include <QTextStream>


namespace vantrel::cli {

namespace {

// With domain true, the key names an installation-wide setting; otherwise it names a setting of
// the logged-on user.
struct SettingRequest {
    bool domain = false;
    QString key;
};

// Uses --domain when it is present and refuses any --user given after the command. Otherwise
// exactly one --user KEY after the command is required. For example, "setting get --domain A
// --user B" is refused.
SettingRequest resolveRequest(const CliArgs& args)
{
    const QString both = QStringLiteral("Name one setting: --domain KEY or --user KEY (the logon --user LOGON "
                                        "goes before the command).");
    SettingRequest request;
    if (args.has(QStringLiteral("domain"))) {
        if (!args.userAfterCommand.isEmpty())
            throw UsageError(both);
        request.domain = true;
        request.key = args.option(QStringLiteral("domain"));
    } else {
        if (args.userAfterCommand.size() != 1)
            throw UsageError(both);
        request.key = args.userAfterCommand.first();
    }
    // An empty key is refused for both kinds of setting.
    if (request.key.isEmpty())
        throw UsageError(QStringLiteral("The setting key is empty."));
    return request;
}

// The words hold the value. "set" needs exactly one, where "" counts as one empty word, and "get"
// takes none.
int runSetting(CliContext& context, bool write)
{
    const SettingRequest request = resolveRequest(context.args());
    const QStringList values = context.args().words;
    if (write && values.size() != 1)
        throw UsageError(QStringLiteral("setting set needs one value after the key (\"\" for an empty one)."));
    if (!write && !values.isEmpty())
        throw UsageError(QStringLiteral("setting get takes no value: \"%1\".").arg(values.join(QLatin1Char(' '))));

    CliContext* ctx = &context;
    const security::LogonUser& user = ctx->user();
    data::Connection& customer = ctx->dataModule().CustDB();
    QString value;
    if (write) {
        value = values.first();
        if (request.domain) {
            // Changing a domain setting needs ChangeDomainSettings; a user's own settings need no
            // extra right.
            ctx->require(security::Operation::ChangeDomainSettings);
            // The minimum password length key is matched without regard to case, and its value is
            // checked before it is stored.
            if (request.key.compare(security::kMinimumPasswordLengthSetting, Qt::CaseInsensitive) == 0)
                security::requireMinimumPasswordLengthText(value);
            data::SetDomainSetting(customer, request.key, value);
        } else {
            // A user setting always belongs to the user who is logged on.
            data::SetUserSetting(customer, user.ID, request.key, value);
        }
    } else {
        value = request.domain ? data::GetDomainSetting(customer, request.key)
                               : data::GetUserSetting(customer, user.ID, request.key);
    }

    // JSON output prints the key and value for both get and set. Text output prints only for get,
    // so a text-mode set writes nothing.
    if (ctx->args().json) {
        ctx->printJson(QJsonObject{{QStringLiteral("key"), request.key}, {QStringLiteral("value"), value}});
    } else if (!write) {
        ctx->out() << value << '\n';
    }
    ctx->out().flush();
    // Returns exit code 4 when the prompter has shown an error during the run, otherwise 0.
    return ctx->prompter().errorShown() ? 4 : 0;
}

} // namespace

// Only --domain is declared here; a --user after the command reaches the request through
// userAfterCommand.
int runSettingGet(CliContext& context)
{
    requireKnownOptions(context, "setting get", {QStringLiteral("domain")});
    return runSetting(context, false);
}

int runSettingSet(CliContext& context)
{
    requireKnownOptions(context, "setting set", {QStringLiteral("domain")});
    return runSetting(context, true);
}

} // namespace vantrel::cli
