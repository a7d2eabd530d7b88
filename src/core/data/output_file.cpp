/*
 * Writes output files so that the named file is only ever replaced by renaming a finished
 * temporary file onto it. checkOutputTarget sorts a path into absent or regular file. It rejects
 * empty names, missing folders, links, folders, other node types, and paths that pass through
 * another user's symbolic link. confirmOutputTarget and readExistingOutput build on that check.
 * OutputFile writes into a hidden temporary beside the target through its Device, which records
 * the first write error. commit syncs the data, checks the target again and renames the temporary
 * into place, while discard or the destructor removes the temporary and any SQLite side files.
 * After commit or discard the object is finished, and a second commit throws.
 */
#include "core/data/output_file.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/owner_only_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vantrel::data {

namespace {

// Converts to the local 8-bit file name encoding that the POSIX calls below expect.
QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reached only for nodes already found to be neither a link, a folder nor a regular file, so the
// final text covers whatever else remains.
QString kindOfNode(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

// The leading dot hides the file, and the random 32-bit number is padded to 8 hex digits: folder
// "/tmp", name "out.csv" and value 42 give "/tmp/.out.csv.0000002a.tmp".
QString temporaryName(const QString& folder, const QString& fileName)
{
    return QDir(folder).filePath(QStringLiteral(".%1.%2.tmp")
                                     .arg(fileName)
                                     .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')));
}

// Renames without replacing what may have appeared at the target meanwhile.
int renameKeeping(const QByteArray& from, const QByteArray& to)
{
    // With RENAME_NOREPLACE the kernel fails with EEXIST rather than replacing an existing target.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only EINVAL and ENOSYS, which say the flag or the call is unsupported, lead to the link
    // fallback; every other failure, EEXIST included, returns -1 with errno left for the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without the flag: a hard link fails where a name exists.
    if (::link(from.constData(), to.constData()) != 0)
        return -1;
    ::unlink(from.constData());
    return 0;
}

void syncFolder(const QString& folder)
{
    // The folder itself is opened so that fsync can persist its entries, making the rename
    // durable; failures are ignored because the rename has already happened.
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString overwriteQuestion(const QString& fileName)
{
    return QStringLiteral("The file, \"%1\" already exists.\r\nWould you like to overwrite it?").arg(fileName);
}

// Walks the absolute path one component at a time with lstat. It throws at the first symbolic link
// owned by neither root nor the effective user. A permitted link is replaced by its resolved path,
// so later components are checked where they really are. For example, "/home/a/out" with "/home/a"
// a link owned by another user throws.
void requireNoForeignLinks(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const uid_t me = ::geteuid();
    QString reached = QStringLiteral("/");
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString next = QDir(reached).filePath(part);
        struct stat status {};
        // A component that cannot be examined ends the walk quietly.
        if (::lstat(encoded(next).constData(), &status) != 0)
            return;   // what does not exist is reported by the caller
        if (S_ISLNK(status.st_mode)) {
            if (status.st_uid != 0 && status.st_uid != me)
                throw RuleError(QStringLiteral("The way to %1 goes through %2, a symbolic link of another user: "
                                               "the program does not write through it. Name the folder itself.")
                                    .arg(shown(absolute), shown(next)));
            const QString target = QFileInfo(next).canonicalFilePath();
            // A link that cannot be resolved, such as one whose target is missing, also ends the
            // walk without an error.
            if (target.isEmpty())
                return;
            reached = target;
        } else {
            reached = next;
        }
    }
}

OutputTarget checkOutputTarget(const QString& path)
{
    if (path.trimmed().isEmpty())
        throw RuleError(QStringLiteral("No file was named to write."));
    const QFileInfo info(path);
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    const QString folder = QFileInfo(absolute).absolutePath();
    struct stat status {};
    // stat follows links, so a folder reached through a link counts as a folder here; the
    // component check comes next.
    if (::stat(encoded(folder).constData(), &status) != 0)
        throw DatabaseError(QStringLiteral("The folder %1 does not exist.").arg(shown(folder)));
    if (!S_ISDIR(status.st_mode))
        throw DatabaseError(QStringLiteral("%1 is not a folder.").arg(shown(folder)));
    requireNoForeignLinks(folder);
    // lstat, not stat, so a link at the target name is seen as a link rather than followed.
    if (::lstat(encoded(absolute).constData(), &status) != 0) {
        // Only ENOENT counts as absent; any other error, such as EACCES, throws.
        if (errno == ENOENT)
            return OutputTarget::Absent;
        throw RuleError(QStringLiteral("%1 cannot be reached: %2").arg(shown(absolute), systemError(errno)));
    }
    if (S_ISLNK(status.st_mode))
        throw RuleError(QStringLiteral("%1 is a symbolic link: the program does not write through links. "
                                       "Name the file itself.")
                            .arg(shown(absolute)));
    if (S_ISDIR(status.st_mode))
        throw RuleError(QStringLiteral("%1 is a folder: name a file to write.").arg(shown(absolute)));
    if (!S_ISREG(status.st_mode))
        throw RuleError(QStringLiteral("%1 is %2: the program writes regular files only.")
                            .arg(shown(absolute), kindOfNode(status.st_mode)));
    return OutputTarget::RegularFile;
}

// Returns true without asking when the file is absent, and otherwise returns the user's yes or no
// to overwriting.
bool confirmOutputTarget(const QString& path, Prompter& prompter)
{
    if (checkOutputTarget(path) == OutputTarget::Absent)
        return true;
    return prompter.AskYesNo(overwriteQuestion(QFileInfo(path).fileName()), QStringLiteral("Output File Exists"), true,
                             QStringLiteral("overwrite"));
}

QString withFullDiskReason(const QString& path, const QString& message)
{
    struct statvfs space {};
    // f_bavail of 0 means no blocks are left for unprivileged writers; if statvfs itself fails,
    // the message comes back unchanged.
    if (::statvfs(encoded(QFileInfo(path).absolutePath()).constData(), &space) == 0 && space.f_bavail == 0)
        return QStringLiteral("%1 (%2)").arg(message, systemError(ENOSPC));
    return message;
}

std::optional<QByteArray> readExistingOutput(const QString& path)
{
    if (checkOutputTarget(path) == OutputTarget::Absent)
        return std::nullopt;
    // Opened without following a link and without waiting on a FIFO that
    // may have taken the file's place since the check.
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The file vanished between the check and the open, so it is treated as never there.
        if (errno == ENOENT)
            return std::nullopt;
        throw DatabaseError(QStringLiteral("The file %1 cannot be read: %2").arg(shown(path), systemError(errno)));
    }
    struct stat status {};
    // fstat examines what the descriptor actually opened, not whatever the name points to now.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw RuleError(QStringLiteral("%1 is not a regular file: the program does not read it.").arg(shown(path)));
    }
    QFile file;
    // AutoCloseHandle gives the descriptor to QFile; when open fails it is not taken over, hence
    // the manual close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw DatabaseError(QStringLiteral("The file %1 cannot be read: %2").arg(shown(path), file.errorString()));
    }
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DatabaseError(QStringLiteral("The file %1 cannot be read: %2").arg(shown(path), file.errorString()));
    return content;
}

OutputFile::OutputFile(const QString& path, Existing existing)
    : m_path(QDir::cleanPath(QFileInfo(path).absoluteFilePath())), m_existing(existing)
{
    // With Keep an existing file is refused before anything is created; the call also throws for
    // any path checkOutputTarget rejects.
    if (checkOutputTarget(path) == OutputTarget::RegularFile && existing == Existing::Keep)
        throw RuleError(QStringLiteral("%1 already exists.").arg(shown(m_path)));
    const QFileInfo target(m_path);
    const QString folder = target.absolutePath();
    // A shared folder gets owner and group read and write (0660); any other folder gets owner only
    // (0600).
    const mode_t mode = isSharedFolder(folder) ? (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP) : (S_IRUSR | S_IWUSR);
    int fd = -1;
    // Up to 16 random names are tried: EEXIST leads to a new name, while any other error stops at
    // once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        m_temporary = temporaryName(folder, target.fileName());
        // O_EXCL with O_NOFOLLOW refuses any existing name, link or not, so the file opened is
        // always a new one created here.
        fd = ::open(encoded(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        m_done = true;
        throw DatabaseError(QStringLiteral("The file %1 cannot be written: %2").arg(shown(m_path), systemError(error)));
    }
    // The exact mode before any byte: the umask may have taken bits away.
    if (::fchmod(fd, mode) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(encoded(m_temporary).constData());
        m_done = true;
        throw DatabaseError(QStringLiteral("The file %1 cannot be written: %2").arg(shown(m_path), systemError(error)));
    }
    m_device.setDescriptor(fd);
    // Unbuffered sends each write straight to writeData, where a failure is recorded at once.
    m_device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// Resets the descriptor to -1, so calling close again leaves any reused descriptor number alone.
void OutputFile::Device::close()
{
    QIODevice::close();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// Loops over partial writes and retries on EINTR. A write of 0 bytes is recorded as ENOSPC. Once a
// failure is recorded, every later write returns -1 immediately. Example: size 10 with writes of 4
// then 6 returns 10.
qint64 OutputFile::Device::writeData(const char* data, qint64 size)
{
    if (m_failure != 0 || m_fd < 0)
        return -1;
    qint64 written = 0;
    while (written < size) {
        const ssize_t done = ::write(m_fd, data + written, size_t(size - written));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            m_failure = done < 0 ? errno : ENOSPC;
            setErrorString(systemError(m_failure));
            return -1;
        }
        written += done;
    }
    return written;
}

// An object dropped without commit or discard removes its temporary file.
OutputFile::~OutputFile()
{
    if (!m_done)
        discard();
}

// The unlinks ignore names that do not exist, so the side files need not have been made.
void OutputFile::discard()
{
    m_device.close();
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        ::unlink(encoded(m_temporary + suffix).constData());
    m_done = true;
}

// Never returns normally; commit relies on this to stop at each failure.
void OutputFile::fail(const QString& reason)
{
    discard();
    throw DatabaseError(QStringLiteral("The file %1 cannot be written: %2. Nothing was written.")
                            .arg(shown(m_path), reason));
}

void OutputFile::commit()
{
    if (m_done)
        throw DatabaseError(QStringLiteral("The file %1 was already written or thrown away.").arg(shown(m_path)));
    // The first write error recorded by Device, which callers might not have checked.
    if (m_device.failure() != 0)
        fail(systemError(m_device.failure()));
    // Synced before the rename, so the data is on disk by the time the target name points to it.
    if (::fsync(m_device.descriptor()) != 0)
        fail(systemError(errno));
    m_device.close();
    // Writers that opened the file themselves (SQLite) leave nothing beside it.
    for (const QString& suffix : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        ::unlink(encoded(m_temporary + suffix).constData());
    try {
        // Checked again because the target may have become a link, folder or other node since
        // construction. A RuleError discards the temporary and throws; a DatabaseError passes
        // through unchanged, and the destructor then discards the temporary.
        checkOutputTarget(m_path);
    } catch (const RuleError& error) {
        fail(error.message());
    }
    // With Replace, rename atomically swaps an existing regular file for the new one.
    const int renamed = m_existing == Existing::Keep
                            ? renameKeeping(encoded(m_temporary), encoded(m_path))
                            : ::rename(encoded(m_temporary).constData(), encoded(m_path).constData());
    if (renamed != 0)
        fail(errno == EEXIST ? QStringLiteral("a file of that name appeared meanwhile") : systemError(errno));
    m_done = true;
    // Run after m_done is set; a failed folder sync is not reported.
    syncFolder(QFileInfo(m_path).absolutePath());
}

} // namespace vantrel::data
