#pragma once
// Roles and the permissions granted to them: what the roles window and the
// role commands change. A role in use cannot be deleted; a permission is
// granted once however often it is assigned.

#include "core/security/dg_user.h"

#include <QList>
#include <QString>

#include <optional>

namespace vantrel::data {
class Connection;
}

namespace vantrel::security {

struct Role {
    int ID = 0;                 // 0: not stored yet
    QString UserRole;
    QString Description;
};

struct PermissionEntry {
    int ID = 0;                 // a TDGUserPermission value
    QString Permission;
    QString Description;
};

// Every role by name; every permission by name; the permissions granted to
// a role by name.
QList<Role> readRoles(data::Connection& customer);
QList<PermissionEntry> readPermissions(data::Connection& customer);
QList<PermissionEntry> readRolePermissions(data::Connection& customer, int roleID);

// The role of that name (any letter case) or ID; the permission of that
// name, enumeration name ("upIATA_Signer") or number.
std::optional<Role> findRole(data::Connection& customer, const QString& nameOrNumber);
std::optional<PermissionEntry> findPermission(data::Connection& customer, const QString& nameOrNumber);

// Stores the role (a new key for a new one) and returns its ID; a role
// without a name is not stored (0). RuleError for a name another role has.
int saveRole(data::Connection& customer, const LogonUser& actor, Role& role);

// How many users have the role, and the refusal for deleting it then.
int roleUserCount(data::Connection& customer, int roleID);
QString roleInUseMessage(int userCount);

// Deletes the role and its permission rows in one transaction; RuleError
// with roleInUseMessage while users have it.
void deleteRole(data::Connection& customer, const LogonUser& actor, int roleID);

// Grants the permission (nothing happens when the role has it already);
// RuleError for a role or permission that does not exist.
void grantPermission(data::Connection& customer, const LogonUser& actor, int roleID, int permissionID);
// Withdraws it; refused when nobody would keep Full Access.
void revokePermission(data::Connection& customer, const LogonUser& actor, int roleID, int permissionID);

} // namespace vantrel::security
