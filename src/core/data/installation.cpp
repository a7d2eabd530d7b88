#include "core/data/installation.h"

#include "core/data/owner_only_files.h"

#include <QDir>
#include <QStandardPaths>

namespace vantrel::data {

QString defaultDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/vantrel");
}

Installation::Installation(const QString& folder) : m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
{
}

QString Installation::filePath(const QString& fileName) const
{
    return QDir(m_folder).absoluteFilePath(fileName);
}

QString Installation::machineSettingsPath() const
{
    return filePath(QStringLiteral("Vantrel.ini"));
}

QString Installation::bookkeepingPath() const
{
    return filePath(QStringLiteral("VantrelDB.ini"));
}

QString Installation::connectionFilePath(DatabaseRole role) const
{
    return filePath(role == DatabaseRole::Main ? QStringLiteral("ConnectMainDB.ini")
                                               : QStringLiteral("ConnectCustDB.ini"));
}

QString Installation::passwordFilePath(DatabaseRole role) const
{
    return filePath(role == DatabaseRole::Main ? QStringLiteral("ConnectMainDB.password")
                                               : QStringLiteral("ConnectCustDB.password"));
}

void Installation::ensureFolder() const
{
    createOwnerOnlyFolder(m_folder, QStringLiteral("the data folder"));
}

QString machineKey(DatabaseRole role)
{
    return role == DatabaseRole::Main
               ? QStringLiteral("Software/Vantrel by VTL/Common Data/Vantrel Database")
               : QStringLiteral("Software/Vantrel by VTL/Common Data/Customer Database");
}

QString connectionName(DatabaseRole role)
{
    return role == DatabaseRole::Main ? QStringLiteral("MainDB") : QStringLiteral("CustDB");
}

} // namespace vantrel::data
