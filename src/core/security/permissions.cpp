#include "core/security/permissions.h"

#include "core/data/connection.h"

#include <QSqlQuery>
#include <QVariant>

#include <array>

namespace vantrel::security {

QString permissionIdentifier(TDGUserPermission permission)
{
    static const std::array<const char*, kHighestPermission + 1> names = {
        "upNone",        "upReadOnly",   "upFullAccess",  "upIATA_Shipper",
        "upIATA_Signer", "upIMO_Shipper", "upIMO_Signer", "upCFR_Shipper",
        "upCFR_Signer",  "upADR_Shipper", "upADR_Signer"};
    if (permission > kHighestPermission)
        return QString::number(int(permission));
    return QString::fromLatin1(names[permission]);
}

PermissionSet RolePermissionSet(data::Connection& customer, int roleID)
{
    PermissionSet set;
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT PermissionID FROM RolePermission WHERE RoleID = ?"), {roleID});
    while (query.next()) {
        bool ok = false;
        const int id = query.value(0).toInt(&ok);
        if (ok && id >= 0 && id <= kHighestPermission)
            set.include(static_cast<TDGUserPermission>(id));
    }
    return set;
}

QStringList permissionNames(data::Connection& customer, const PermissionSet& permissions)
{
    QStringList names;
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT ID, Permission FROM Permissions ORDER BY ID"));
    std::array<QString, kHighestPermission + 1> stored;
    while (query.next()) {
        const int id = query.value(0).toInt();
        if (id >= 0 && id <= kHighestPermission)
            stored[id] = query.value(1).toString().trimmed();
    }
    for (int id = 0; id <= kHighestPermission; ++id) {
        const auto permission = static_cast<TDGUserPermission>(id);
        if (!permissions.contains(permission))
            continue;
        names.append(stored[id].isEmpty() ? permissionIdentifier(permission) : stored[id]);
    }
    return names;
}

} // namespace vantrel::security
