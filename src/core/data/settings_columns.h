#pragma once
// The column names of the settings tables: SettingDomain (for every user) and
// SettingUser (one user's, by UserID). Code outside the data layer names
// these columns only through these constants.

#include <QString>

namespace vantrel::data::SettingColumn {
inline const QString UserID = QStringLiteral("UserID");
inline const QString KeyName = QStringLiteral("KeyName");
inline const QString KeyValue = QStringLiteral("KeyValue");
} // namespace vantrel::data::SettingColumn
