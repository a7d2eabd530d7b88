/*
 * Derives every path of an installation from one folder, made absolute and clean at construction
 * so names resolve the same way whatever the working directory later is. ensureFolder creates the
 * folder and checks access, turning a failure into a DatabaseError whose text depends on errno,
 * group sharing and ownership. machineKey and connectionName give the fixed per-role names that
 * the settings and bookkeeping use.
 */
#include "core/data/installation.h"

#include "core/data/owner_only_files.h"
#include "core/base/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <unistd.h>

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
    // "a.sqlite" becomes "<folder>/a.sqlite", while an absolute name, such as a configured
    // customer file, is returned unchanged.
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
    if (::access(QFile::encodeName(m_folder).constData(), R_OK | W_OK | X_OK) == 0)
        return;
    // errno is saved at once, before the QFileInfo calls below can change it.
    const int error = errno;
    const QFileInfo info(m_folder);
    // A read-only file system goes to the general message, since the group advice would not help
    // there.
    if (error != EROFS && isSharedFolder(m_folder))
        throw DatabaseError(QStringLiteral("You may not use the data folder %1: it is shared by the group "
                                           "\"%2\", and you are not a member of it.\nAsk the administrator to "
                                           "add you to the group (adduser USER %2), then log in again.")
                                .arg(QDir::toNativeSeparators(m_folder), info.group()));
    throw DatabaseError(unwritableFolderMessage(m_folder, error, info.ownerId() != ::geteuid(), info.owner()));
}

QString unwritableFolderMessage(const QString& folder, int error, bool othersFolder, const QString& owner)
{
    const QString shown = QDir::toNativeSeparators(folder);
    if (error == EROFS)
        return QStringLiteral("You may not write in the data folder %1: it is on a read-only file system.").arg(shown);
    // EACCES in a folder of another user names that owner; in the user's own folder it falls
    // through to the system's error text.
    if ((error == EACCES || error == EPERM) && othersFolder)
        return QStringLiteral("You may not write in the data folder %1 (it belongs to %2).").arg(shown, owner);
    return QStringLiteral("You may not write in the data folder %1: %2.")
        .arg(shown, QString::fromLocal8Bit(std::strerror(error)));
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
