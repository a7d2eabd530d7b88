#pragma once
// The column names of the users (Users) and their roles (UserRoles). Code
// outside the data layer names these columns only through these constants.

#include <QString>

namespace vantrel::security {

namespace UserColumn {
inline const QString ID = QStringLiteral("ID");
inline const QString LogonID = QStringLiteral("LogonID");
inline const QString LogonPassword = QStringLiteral("LogonPassword");
inline const QString SigningPassword = QStringLiteral("SigningPassword");
inline const QString FullName = QStringLiteral("FullName");
inline const QString Department = QStringLiteral("Department");
inline const QString Address = QStringLiteral("Address");
inline const QString Telephone = QStringLiteral("Telephone");
inline const QString SignatoryName = QStringLiteral("SignatoryName");
inline const QString SignatoryTitle = QStringLiteral("SignatoryTitle");
inline const QString SignatoryLocation = QStringLiteral("SignatoryLocation");
inline const QString EmergencyContactInfo = QStringLiteral("EmergencyContactInfo");
inline const QString SignatoryReportFileName = QStringLiteral("SignatoryReportFileName");
} // namespace UserColumn

namespace RoleColumn {
inline const QString ID = QStringLiteral("ID");
inline const QString UserRole = QStringLiteral("UserRole");
inline const QString Description = QStringLiteral("Description");
} // namespace RoleColumn

} // namespace vantrel::security
