/*
 * Reads roles, permissions and a role's grants from the customer database, finds a role or
 * permission from typed text, and changes roles and their grants. Each of the four changing
 * functions first requires the actor to manage users, then checks its input, then writes inside a
 * data::Transaction committed as its last step. Revoking a permission locks the Full Access
 * holders before it deletes and counts them afterwards, so the change is refused when nobody would
 * keep Full Access.
 */
#include "core/security/roles.h"

#include "core/base/errors.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/keys.h"
#include "core/data/transaction.h"
#include "core/security/access.h"
#include "core/security/security_columns.h"
#include "core/security/user_accounts.h"

#include <QSqlQuery>

namespace vantrel::security {

namespace {

// Consumes the query to its end; its first three columns must be the ID, the name and the
// description, and both texts are trimmed.
QList<PermissionEntry> permissionsOf(QSqlQuery query)
{
    QList<PermissionEntry> list;
    while (query.next())
        list.append({query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString().trimmed()});
    return list;
}

// A scalar result that is not valid means no row has that ID; the RuleError names the ID.
void requireRole(data::Connection& customer, int roleID)
{
    if (!customer.scalar(QStringLiteral("SELECT ID FROM UserRoles WHERE ID = ?"), {roleID}).isValid())
        throw RuleError(QStringLiteral("There is no role with the ID %1.").arg(roleID));
}

} // namespace

QList<Role> readRoles(data::Connection& customer)
{
    QList<Role> roles;
    QSqlQuery q = customer.exec(QStringLiteral("SELECT ID, UserRole, Description FROM UserRoles ORDER BY UserRole"));
    while (q.next())
        roles.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    return roles;
}

QList<PermissionEntry> readPermissions(data::Connection& customer)
{
    return permissionsOf(
        customer.exec(QStringLiteral("SELECT ID, Permission, Description FROM Permissions ORDER BY Permission")));
}

QList<PermissionEntry> readRolePermissions(data::Connection& customer, int roleID)
{
    return permissionsOf(customer.exec(QStringLiteral("SELECT p.ID, p.Permission, p.Description FROM RolePermission rp "
                                                      "JOIN Permissions p ON p.ID = rp.PermissionID "
                                                      "WHERE rp.RoleID = ? ORDER BY p.Permission"),
                                       {roleID}));
}

// Names win over IDs: every role is first compared by name, ignoring letter case, and only then by
// ID. For "7", with a role named "7" of ID 3 and another role of ID 7, the role of ID 3 is
// returned.
std::optional<Role> findRole(data::Connection& customer, const QString& nameOrNumber)
{
    const QString wanted = nameOrNumber.trimmed();
    bool isNumber = false;
    const int id = wanted.toInt(&isNumber);
    for (const Role& role : readRoles(customer))
        if (role.UserRole.compare(wanted, Qt::CaseInsensitive) == 0)
            return role;
    if (isNumber)
        for (const Role& role : readRoles(customer))
            if (role.ID == id)
                return role;
    return std::nullopt;
}

std::optional<PermissionEntry> findPermission(data::Connection& customer, const QString& nameOrNumber)
{
    const QString wanted = nameOrNumber.trimmed();
    bool isNumber = false;
    const int id = wanted.toInt(&isNumber);
    // Unlike findRole, one pass in name order: the first entry matching by name, by enumeration
    // identifier or by number is returned, so none of the three takes precedence.
    for (const PermissionEntry& entry : readPermissions(customer)) {
        const bool byName = entry.Permission.compare(wanted, Qt::CaseInsensitive) == 0;
        // The range check keeps IDs outside 0 to highestPermission() from being cast to
        // TDGUserPermission; such entries match only by name or number.
        const bool byIdentifier = entry.ID >= 0 && entry.ID <= highestPermission()
                                  && permissionIdentifier(TDGUserPermission(entry.ID)).compare(wanted, Qt::CaseInsensitive) == 0;
        if (byName || byIdentifier || (isNumber && entry.ID == id))
            return entry;
    }
    return std::nullopt;
}

// Writes the trimmed name back into role, and for a new role its new ID; a blank name stores
// nothing and returns 0 instead of throwing.
int saveRole(data::Connection& customer, const LogonUser& actor, Role& role)
{
    requireOperation(actor, Operation::ManageUsers);
    role.UserRole = role.UserRole.trimmed();
    if (role.UserRole.isEmpty())
        return 0;
    // The widths of the role's columns, as the schema declares them.
    if (const std::optional<int> width = data::customerColumnWidth(QStringLiteral("UserRoles"), RoleColumn::UserRole);
        width && data::textLength(role.UserRole) > *width)
        throw RuleError(QStringLiteral("A role's name has at most %1 characters.").arg(*width));
    if (const std::optional<int> width =
            data::customerColumnWidth(QStringLiteral("UserRoles"), RoleColumn::Description);
        width && data::textLength(role.Description) > *width)
        throw RuleError(QStringLiteral("A role's description has at most %1 characters.").arg(*width));
    // Compared with every other role ignoring letter case, so "Clerk" and "CLERK" cannot both
    // exist; the role's own row is skipped on an update.
    for (const Role& other : readRoles(customer))
        if (other.ID != role.ID && other.UserRole.compare(role.UserRole, Qt::CaseInsensitive) == 0)
            throw RuleError(QStringLiteral("There is a role named %1 already.").arg(other.UserRole));
    data::Transaction transaction(customer);
    // An ID of 0 or below means not stored yet: a fresh key from GetNextUserRoleID is written into
    // role before the insert.
    if (role.ID <= 0) {
        role.ID = data::GetNextUserRoleID(customer);
        customer.exec(QStringLiteral("INSERT INTO UserRoles (ID, UserRole, Description) VALUES (?, ?, ?)"),
                      {role.ID, role.UserRole, role.Description});
    } else {
        customer.exec(QStringLiteral("UPDATE UserRoles SET UserRole = ?, Description = ? WHERE ID = ?"),
                      {role.UserRole, role.Description, role.ID});
    }
    transaction.commit();
    return role.ID;
}

int roleUserCount(data::Connection& customer, int roleID)
{
    return customer.scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE RoleID = ?"), {roleID}).toInt();
}

// Picks the singular for one user: 1 gives "…assigned to 1 user.", 3 gives "…assigned to 3 users."
QString roleInUseMessage(int userCount)
{
    return QStringLiteral("Cannot delete this Role.  It is currently assigned to ")
           + (userCount == 1 ? QStringLiteral("1 user.") : QString::number(userCount) + QStringLiteral(" users."));
}

void deleteRole(data::Connection& customer, const LogonUser& actor, int roleID)
{
    requireOperation(actor, Operation::ManageUsers);
    requireRole(customer, roleID);
    data::Transaction transaction(customer);
    // Counted inside the transaction, so that no user takes the role meanwhile.
    const int users = roleUserCount(customer, roleID);
    if (users > 0)
        throw RuleError(roleInUseMessage(users));
    // The grant rows go before the role row, so no RolePermission row is left naming a deleted
    // role.
    customer.exec(QStringLiteral("DELETE FROM RolePermission WHERE RoleID = ?"), {roleID});
    customer.exec(QStringLiteral("DELETE FROM UserRoles WHERE ID = ?"), {roleID});
    transaction.commit();
}

void grantPermission(data::Connection& customer, const LogonUser& actor, int roleID, int permissionID)
{
    requireOperation(actor, Operation::ManageUsers);
    requireRole(customer, roleID);
    if (!customer.scalar(QStringLiteral("SELECT ID FROM Permissions WHERE ID = ?"), {permissionID}).isValid())
        throw RuleError(QStringLiteral("There is no permission with the ID %1.").arg(permissionID));
    data::Transaction transaction(customer);
    // Inserts only when the pair is missing, so granting twice leaves a single row.
    if (!customer.scalar(QStringLiteral("SELECT RoleID FROM RolePermission WHERE RoleID = ? AND PermissionID = ?"),
                         {roleID, permissionID})
             .isValid())
        customer.exec(QStringLiteral("INSERT INTO RolePermission (RoleID, PermissionID) VALUES (?, ?)"),
                      {roleID, permissionID});
    transaction.commit();
}

void revokePermission(data::Connection& customer, const LogonUser& actor, int roleID, int permissionID)
{
    requireOperation(actor, Operation::ManageUsers);
    requireRole(customer, roleID);
    data::Transaction transaction(customer);
    // Locks before the delete, so a concurrent administrator's change waits and the count below
    // sees both; deleting a pair that does not exist changes nothing.
    lockFullAccessHolders(customer);
    customer.exec(QStringLiteral("DELETE FROM RolePermission WHERE RoleID = ? AND PermissionID = ?"),
                  {roleID, permissionID});
    // Throws when no user's role holds Full Access after the delete; the uncommitted transaction
    // then takes the delete back.
    ensureFullAccessRemains(customer);
    transaction.commit();
}

} // namespace vantrel::security
