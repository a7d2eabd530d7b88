// setting get|set: one domain setting (the whole installation) or one setting
// of the logged-on user.
//
// "--user" names both the logon and, after the command, the user setting:
//     vantrel-cli --user LOGON setting get --user KEY
// The common parser keeps only the last --user, so the occurrences are read
// again here from the program's arguments: one before the command word is the
// logon; the first one after it is the key (with --domain, the only --user is
// the logon wherever it stands).

#include "cli_args.h"
#include "cli_context.h"
#include "commands/command.h"
#include "data/settings_store.h"
#include "security/permissions.h"
#include "shell/errors.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace vantrel::cli {

namespace {

const QString kCommandWord = QStringLiteral("setting");

struct UserOptions {
    QStringList beforeCommand;
    QStringList afterCommand;
};

// The values of every --user, split by whether they stand before or after the
// command word. Tokenises as parseArguments does.
UserOptions scanUserOptions(const QStringList& arguments)
{
    UserOptions found;
    bool commandSeen = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == u"-h")
            continue;
        if (!arg.startsWith(QLatin1String("--")) || arg == u"--") {
            if (arg == kCommandWord)
                commandSeen = true;
            continue;
        }
        QString name = arg.mid(2);
        QString value;
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        } else if (name == u"json" || name == u"help" || kFlagOptions.contains(name)) {
            continue;
        } else if (i + 1 < arguments.size()) {
            value = arguments.at(++i);
        }
        if (name == u"user")
            (commandSeen ? found.afterCommand : found.beforeCommand).append(value);
    }
    return found;
}

struct SettingRequest {
    bool domain = false;
    QString key;
    QString logon;
};

SettingRequest resolveRequest(const CliArgs& args)
{
    const UserOptions users = scanUserOptions(QCoreApplication::arguments().mid(1));
    const qsizetype userCount = users.beforeCommand.size() + users.afterCommand.size();
    const QString both = QStringLiteral("Name one setting: --domain KEY or --user KEY (the logon --user LOGON "
                                        "goes before the command).");
    SettingRequest request;
    if (args.has(QStringLiteral("domain"))) {
        if (userCount > 1)
            throw UsageError(both);
        request.domain = true;
        request.key = args.option(QStringLiteral("domain"));
        request.logon = args.user;
    } else {
        if (users.afterCommand.isEmpty() || userCount > 2)
            throw UsageError(both);
        request.key = users.afterCommand.first();
        request.logon = users.beforeCommand.isEmpty() ? users.afterCommand.value(1) : users.beforeCommand.first();
    }
    if (request.key.isEmpty())
        throw UsageError(QStringLiteral("The setting key is empty."));
    return request;
}

int runSetting(CliContext& context, bool write)
{
    const SettingRequest request = resolveRequest(context.args());
    const QStringList values = context.args().words;
    if (write && values.size() != 1)
        throw UsageError(QStringLiteral("setting set needs one value after the key (\"\" for an empty one)."));
    if (!write && !values.isEmpty())
        throw UsageError(QStringLiteral("setting get takes no value: \"%1\".").arg(values.join(QLatin1Char(' '))));

    // The logon the common parser saw may have been the setting's key.
    std::unique_ptr<QTextStream> input;
    std::unique_ptr<CliContext> ownContext;
    CliContext* ctx = &context;
    if (request.logon != context.args().user) {
        CliArgs args = context.args();
        args.user = request.logon;
        input = std::make_unique<QTextStream>(stdin);
        ownContext = std::make_unique<CliContext>(args, context.out(), context.err(), *input);
        ctx = ownContext.get();
    }

    const security::TDGUser& user = ctx->user();
    data::Connection& customer = ctx->dataModule().CustDB();
    QString value;
    if (write) {
        value = values.first();
        if (request.domain) {
            ctx->require({security::upFullAccess});
            data::SetDomainSetting(customer, request.key, value);
        } else {
            // A user setting always belongs to the user who is logged on.
            data::SetUserSetting(customer, user.ID, request.key, value);
        }
    } else {
        value = request.domain ? data::GetDomainSetting(customer, request.key)
                               : data::GetUserSetting(customer, user.ID, request.key);
    }

    if (ctx->args().json) {
        ctx->printJson(QJsonObject{{QStringLiteral("key"), request.key}, {QStringLiteral("value"), value}});
    } else if (!write) {
        ctx->out() << value << '\n';
    }
    ctx->out().flush();
    return ctx->prompter().errorShown() ? 4 : 0;
}

} // namespace

int runSettingGet(CliContext& context)
{
    return runSetting(context, false);
}

int runSettingSet(CliContext& context)
{
    return runSetting(context, true);
}

} // namespace vantrel::cli
