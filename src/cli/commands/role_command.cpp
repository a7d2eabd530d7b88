// role add|list|delete|grant|revoke: the roles and the permissions granted
// to them, through the same rules as the roles window.

#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "cli/commands/command.h"
#include "core/base/errors.h"
#include "core/security/roles.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

namespace {

// Looks the role up by name in the customer database and returns a copy. An unknown name throws a
// RuleError that quotes the trimmed name, so grant, revoke and delete stop before they change
// anything.
security::Role existingRole(CliContext& context, const QString& name)
{
    const std::optional<security::Role> role = security::findRole(context.dataModule().CustDB(), name);
    if (!role)
        throw RuleError(QStringLiteral("There is no role %1.").arg(name.trimmed()));
    return *role;
}

// ROLE PERMISSION [PERMISSION...]
int changeGrants(CliContext& context, bool grant)
{
    // The ManageUsers right is checked before the words are read, so a user without it is refused
    // even when the words are wrong.
    context.require(security::Operation::ManageUsers);
    const QStringList words = context.args().words;
    // The first word is the role and the rest are permissions. For example, "role grant Clerks"
    // alone is refused with "role grant takes a role and one or more permissions."
    if (words.size() < 2)
        throw UsageError(QStringLiteral("role %1 takes a role and one or more permissions.")
                             .arg(grant ? QStringLiteral("grant") : QStringLiteral("revoke")));
    data::Connection& customer = context.dataModule().CustDB();
    const security::Role role = existingRole(context, words.first());
    std::vector<int> permissions;
    // Every permission name is resolved before any grant or revoke runs. One unknown name
    // therefore ends the command with no change made.
    for (const QString& name : words.mid(1)) {
        const std::optional<security::PermissionEntry> permission = security::findPermission(customer, name);
        if (!permission)
            throw RuleError(QStringLiteral("There is no permission %1.").arg(name));
        permissions.push_back(permission->ID);
    }
    // Each resolved ID is applied in the order given. A name repeated in the words is applied once
    // for each time it appears.
    for (const int permission : permissions) {
        if (grant)
            security::grantPermission(customer, context.user(), role.ID, permission);
        else
            security::revokePermission(customer, context.user(), role.ID, permission);
    }
    return 0;
}

} // namespace

// Reads the permissions of each role once and uses them for both outputs. Text mode writes one
// line per role as it is read, with the role name, a tab and the permissions joined by ", ". JSON
// mode also adds the role's ID, description and user count.
int runRoleList(CliContext& context)
{
    requireKnownOptions(context, "role list", {});
    context.require(security::Operation::ManageUsers);
    data::Connection& customer = context.dataModule().CustDB();
    QJsonArray rows;
    for (const security::Role& role : security::readRoles(customer)) {
        QStringList names;
        QJsonArray granted;
        // The JSON array of granted permissions is built even in text mode, where it goes unused.
        for (const security::PermissionEntry& p : security::readRolePermissions(customer, role.ID)) {
            names << p.Permission;
            granted.append(QJsonObject{{QStringLiteral("ID"), p.ID}, {QStringLiteral("Permission"), p.Permission}});
        }
        if (context.args().json)
            rows.append(QJsonObject{{QStringLiteral("ID"), role.ID},
                                    {QStringLiteral("UserRole"), role.UserRole},
                                    {QStringLiteral("Description"), role.Description},
                                    {QStringLiteral("Permissions"), granted},
                                    {QStringLiteral("Users"), security::roleUserCount(customer, role.ID)}});
        else
            context.out() << role.UserRole << '\t' << names.join(QStringLiteral(", ")) << '\n';
    }
    // In JSON mode, all roles are printed together under "roles" only after the loop ends.
    if (context.args().json)
        context.printJson(QJsonObject{{QStringLiteral("roles"), rows}});
    return 0;
}

int runRoleAdd(CliContext& context)
{
    requireKnownOptions(context, "role add", {QStringLiteral("description")});
    context.require(security::Operation::ManageUsers);
    // The role name must arrive as exactly one word, so a name with blanks has to be quoted on the
    // command line.
    if (context.args().words.size() != 1)
        throw UsageError(QStringLiteral("role add takes one role name (in quotes when it has blanks)."));
    security::Role role;
    role.UserRole = context.args().words.first();
    role.Description = context.args().option(QStringLiteral("description"));
    const int id = security::saveRole(context.dataModule().CustDB(), context.user(), role);
    // A result of zero or less is taken as the store refusing the role, which is reported as a
    // missing name.
    if (id <= 0)
        throw RuleError(QStringLiteral("A role needs a name."));
    context.out() << id << '\n';
    return 0;
}

int runRoleDelete(CliContext& context)
{
    requireKnownOptions(context, "role delete", {});
    context.require(security::Operation::ManageUsers);
    if (context.args().words.size() != 1)
        throw UsageError(QStringLiteral("role delete takes one role."));
    // The role is resolved first so that an unknown name fails before the delete. The name printed
    // afterwards is the one stored, not the word typed.
    const security::Role role = existingRole(context, context.args().words.first());
    security::deleteRole(context.dataModule().CustDB(), context.user(), role.ID);
    context.out() << role.UserRole << '\n';
    return 0;
}

int runRoleGrant(CliContext& context)
{
    // Grant and revoke take no options: the role and the permissions all come from the words.
    requireKnownOptions(context, "role grant", {});
    return changeGrants(context, true);
}

int runRoleRevoke(CliContext& context)
{
    requireKnownOptions(context, "role revoke", {});
    return changeGrants(context, false);
}

} // namespace vantrel::cli
