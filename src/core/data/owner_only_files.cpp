/*
 * Creates folders and files with permissions limited to their owner, or to the owner and group
 * when the parent folder is a group-shared set-group-ID folder. isSharedFolder decides which set
 * of modes applies. createOwnerOnlyFolder and createOwnerOnlyFile create only what is absent, then
 * chmod it to the exact mode, so the umask can neither widen nor narrow the result.
 */
#include "core/data/owner_only_files.h"

#include "core/base/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace vantrel::data {

namespace {

// Files get 0600 or 0660 and folders 0700 or 2770. A folder made inside a shared folder keeps the
// set-group-ID bit and the group's write and enter bits, so isSharedFolder counts it as shared
// too.
constexpr mode_t kOwnerFile = S_IRUSR | S_IWUSR;
constexpr mode_t kOwnerFolder = S_IRWXU;
constexpr mode_t kGroupFile = kOwnerFile | S_IRGRP | S_IWGRP;
constexpr mode_t kGroupFolder = S_ISGID | S_IRWXU | S_IRWXG;

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

bool inSharedFolder(const QString& path)
{
    return isSharedFolder(QFileInfo(path).absolutePath());
}

} // namespace

bool isSharedFolder(const QString& path)
{
    struct stat status {};
    // stat follows links. A path that is missing or is not a folder counts as not shared.
    if (::stat(nativePath(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    return (status.st_mode & S_ISGID) && (status.st_mode & S_IWGRP) && (status.st_mode & S_IXGRP);
}

void createOwnerOnlyFolder(const QString& path, const QString& what)
{
    if (QFileInfo(path).isDir())
        return;
    // The parent is taken from the cleaned path: a trailing slash would otherwise make the folder
    // be judged as its own parent.
    const mode_t mode = inSharedFolder(QDir::cleanPath(path)) ? kGroupFolder : kOwnerFolder;
    if (!QDir().mkpath(path) || ::chmod(nativePath(path).constData(), mode) != 0)
        throw DatabaseError(QStringLiteral("Unable to create %1 %2.").arg(what, QDir::toNativeSeparators(path)));
}

void createOwnerOnlyFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    // Created with at most 0600 (the umask may take more away), then set to its mode exactly.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (QFileInfo::exists(path))
            return;   // made by another process in the meantime
        throw DatabaseError(QStringLiteral("Unable to create %1: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    file.close();
    // The chmod after close sets the exact mode, which can widen the file to 0660 in a shared
    // folder; the 0600 creation mode alone cannot give that.
    restrictToOwner(path);
}

void restrictToOwner(const QString& path)
{
    // The folder that holds the file decides the mode.
    const mode_t mode = inSharedFolder(path) ? kGroupFile : kOwnerFile;
    if (::chmod(nativePath(path).constData(), mode) != 0)
        throw DatabaseError(QStringLiteral("Unable to make %1 readable by its owner only.")
                                .arg(QDir::toNativeSeparators(path)));
}

} // namespace vantrel::data
