/*
 * Gives permission numbers their names and reads a role's permissions from the customer database.
 * highestPermission sets the upper bound for both database readers: 10, raised to the highest
 * shipper or signer permission of any registered transport mode. Both readers skip rows whose
 * number lies outside 0 to that bound.
 */
#include "core/security/permissions.h"

#include "core/base/transport_mode.h"
#include "core/data/connection.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace vantrel::security {

int highestPermission()
{
    int highest = upADR_Signer;
    for (const TransportModeFacts* mode : transportModes())
        highest = std::max({highest, mode->shipperPermission, mode->signerPermission});
    return highest;
}

QString permissionIdentifier(TDGUserPermission permission)
{
    switch (permission) {
    case upNone: return QStringLiteral("upNone");
    case upReadOnly: return QStringLiteral("upReadOnly");
    case upFullAccess: return QStringLiteral("upFullAccess");
    case upADR_Shipper: return QStringLiteral("upADR_Shipper");
    case upADR_Signer: return QStringLiteral("upADR_Signer");
    // The fixed numbers return here. Any other number is named from the mode that owns it: a mode
    // with shortName "IATA" and shipper permission 3 gives "upIATA_Shipper".
    default: break;
    }
    for (const TransportModeFacts* mode : transportModes()) {
        if (mode->shipperPermission == permission)
            return QStringLiteral("up%1_Shipper").arg(mode->shortName);
        if (mode->signerPermission == permission)
            return QStringLiteral("up%1_Signer").arg(mode->shortName);
    }
    // A number that no mode claims comes back as its digits, such as "12".
    return QString::number(int(permission));
}

PermissionSet RolePermissionSet(data::Connection& customer, int roleID)
{
    PermissionSet set;
    const int highest = highestPermission();
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT PermissionID FROM RolePermission WHERE RoleID = ?"), {roleID});
    while (query.next()) {
        bool ok = false;
        const int id = query.value(0).toInt(&ok);
        if (ok && id >= 0 && id <= highest)
            set.include(static_cast<TDGUserPermission>(id));
    }
    return set;
}

QStringList permissionNames(data::Connection& customer, const PermissionSet& permissions)
{
    QStringList names;
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT ID, Permission FROM Permissions ORDER BY ID"));
    const int highest = highestPermission();
    // One slot for each number from 0 to the highest. A missing or blank Permissions row leaves
    // its slot empty, and that permission falls back to its identifier.
    std::vector<QString> stored(std::size_t(highest) + 1);
    while (query.next()) {
        const int id = query.value(0).toInt();
        if (id >= 0 && id <= highest)
            stored[std::size_t(id)] = query.value(1).toString().trimmed();
    }
    // Walking the numbers rather than the query rows gives the names in numeric order, and only
    // for members of the set.
    for (int id = 0; id <= highest; ++id) {
        const auto permission = static_cast<TDGUserPermission>(id);
        if (!permissions.contains(permission))
            continue;
        names.append(stored[std::size_t(id)].isEmpty() ? permissionIdentifier(permission) : stored[std::size_t(id)]);
    }
    return names;
}

} // namespace vantrel::security
