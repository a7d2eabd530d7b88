#pragma once
// The logged-on user.

#include "core/security/permissions.h"

#include <QString>

namespace vantrel::security {

struct LogonUser {
    int ID = 0;
    QString LogonID;            // upper case
    QString LogonPassword;      // as stored (a hash)
    QString SigningPassword;    // as stored (a hash, or empty)
    PermissionSet Permissions;
    QString FullName;
    QString SignatoryName;
    QString SignatoryTitle;
    QString EmergencyContactInfo;
    QString SignatoryLocation;
    QString ReportFileName = QStringLiteral("ShipDec.rav");

    bool has(TDGUserPermission permission) const { return Permissions.contains(permission); }
};

// True when the user's permission set contains upFullAccess.
inline bool CurrentUserIsAdministrator(const LogonUser& user)
{
    return user.has(upFullAccess);
}

} // namespace vantrel::security
