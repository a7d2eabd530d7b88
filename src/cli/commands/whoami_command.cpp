/*
 * Reports who is logged on: the logon ID and the names of that user's permissions. They come
 * either as one JSON document or as one line each on standard output, logon first.
 */
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "cli/commands/command.h"
#include "core/security/permissions.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

int runWhoami(CliContext& context)
{
    requireKnownOptions(context, "whoami", {});
    // user() logs on here when no logon has happened yet, and throws AccessError without --user.
    const security::LogonUser& user = context.user();
    const QStringList names = security::permissionNames(context.dataModule().CustDB(), user.Permissions);
    if (context.args().json) {
        context.printJson(QJsonObject{{QStringLiteral("LogonID"), user.LogonID},
                                      {QStringLiteral("ID"), user.ID},
                                      {QStringLiteral("FullName"), user.FullName},
                                      {QStringLiteral("Permissions"), QJsonArray::fromStringList(names)}});
        return 0;
    }
    context.out() << user.LogonID << '\n';
    for (const QString& name : names)
        context.out() << name << '\n';
    return 0;
}

} // namespace vantrel::cli
