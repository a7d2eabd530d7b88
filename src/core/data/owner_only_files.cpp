#include "core/data/owner_only_files.h"

#include "core/base/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantrel::data {

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

} // namespace

void createOwnerOnlyFolder(const QString& path, const QString& what)
{
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkpath(path) || !QFile::setPermissions(path, kOwnerFolder))
        throw DatabaseError(QStringLiteral("Unable to create %1 %2.").arg(what, QDir::toNativeSeparators(path)));
}

void createOwnerOnlyFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    // Created with at most 0600 (the umask may take more away), then set to 0600 exactly.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile)) {
        if (QFileInfo::exists(path))
            return;   // made by another process in the meantime
        throw DatabaseError(QStringLiteral("Unable to create %1: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    file.close();
    restrictToOwner(path);
}

void restrictToOwner(const QString& path)
{
    if (!QFile::setPermissions(path, kOwnerFile))
        throw DatabaseError(QStringLiteral("Unable to make %1 readable by its owner only.")
                                .arg(QDir::toNativeSeparators(path)));
}

} // namespace vantrel::data
