#pragma once
// Checks a logon ID and password against the Users table and builds the
// current user.

#include "core/security/dg_user.h"

#include <QString>

class QSettings;

namespace vantrel::data {
class Connection;
}

namespace vantrel::security {

inline const QString kLogonIdNotFound = QStringLiteral("The Logon ID was not found in the database.");
inline const QString kInvalidPassword = QStringLiteral("The password you entered is invalid.  Please retry");
inline const QString kDatabaseUnreachable =
    QStringLiteral("Unable to access the database.  The following error has occurred:");

// The logon ID of the account every new installation delivers, and its
// password until somebody changes it.
inline const QString kAdministratorLogonID = QStringLiteral("ADMIN");
inline const QString kDefaultAdministratorPassword = QStringLiteral("shipment");

// Logs on. Throws AccessError with kLogonIdNotFound or kInvalidPassword, and
// DatabaseError when the database cannot be read. A password still stored in
// the old Base64 form is replaced by a hash on success (the signing password too).
TDGUser logOn(data::Connection& customer, const QString& logonID, const QString& password);

// True while the ADMIN account still has the delivered password.
bool administratorHasDefaultPassword(data::Connection& customer);

// Creates the ADMIN account of a new installation (role 1, full access).
void createAdministratorAccount(data::Connection& customer);

// The last logon ID typed on this workstation ("Logon ID" of the user's
// settings), and remembering one; ADMIN, in any letter case, is never remembered.
QString rememberedLogonID(QSettings& userSettings);
void rememberLogonID(QSettings& userSettings, const QString& logonID);

} // namespace vantrel::security
