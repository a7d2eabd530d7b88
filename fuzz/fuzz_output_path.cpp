// The one writer of the program's output files, against what a hostile or a
// careless user may put in its way. The input is a plan, a line each:
//   W path            the file to write (the first W line counts)
//   L name target     a symbolic link; target: "victim", "outside", "self/NAME" or "none"
//   F name            a FIFO
//   D name            a folder
//   R name            a regular file
// Names are relative to a sandbox of the run's own (no "..", no leading
// "/"); links lead only into the sandbox or the folder beside it, never to a
// file of the machine. Checked beyond the sanitizers:
// - no file that stood anywhere before the write holds other bytes after it
//   (the writer replaces names, it never writes into an existing file),
// - a write that goes through leaves a regular file of 0600 with the bytes
//   written under the name; one that does not is the program's own error,
// - no temporary file is left anywhere,
// - nothing blocks on a FIFO (a hang is a finding of libFuzzer).

#include "core/data/output_file.h"
#include "fuzz_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace vantrel;

namespace {

bool safeName(const QString& name)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*$"));
    if (name.size() > 80 || !allowed.match(name).hasMatch())
        return false;
    for (const QString& part : name.split(QLatin1Char('/')))
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

struct Existing {
    int fd;
    QByteArray bytes;
};

// Every regular file under the folder, held open: its bytes are read back
// through the same file afterwards, whatever its name then is.
void holdFiles(const QString& folder, std::vector<Existing>& held)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        QFile file;
        file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
        held.push_back({fd, file.readAll()});
    }
}

QByteArray bytesAgain(int fd)
{
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
    file.seek(0);
    return file.readAll();
}

bool temporaryLeft(const QString& folder)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    static const QRegularExpression temporary(QStringLiteral("^\\..*\\.[0-9a-f]{8}\\.tmp$"));
    while (it.hasNext())
        if (temporary.match(QFileInfo(it.next()).fileName()).hasMatch())
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    QTemporaryDir root;
    if (!root.isValid())
        return 0;
    const QString sandbox = root.filePath(QStringLiteral("sandbox"));
    const QString outside = root.filePath(QStringLiteral("outside"));
    QDir().mkpath(sandbox);
    QDir().mkpath(outside);
    const QString victim = QDir(outside).filePath(QStringLiteral("victim"));
    {
        QFile file(victim);
        file.open(QIODevice::WriteOnly);
        file.write("PATH=/usr/bin\n");
    }
    ::chmod(QFile::encodeName(victim).constData(), 0644);

    QString target;
    int steps = 0;
    for (const QString& line : fuzz::inputText(data, size).split(QLatin1Char('\n'))) {
        if (++steps > 24)
            break;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 2 || !safeName(words.at(1)))
            continue;
        const QString path = QDir(sandbox).filePath(words.at(1));
        const QByteArray native = QFile::encodeName(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString op = words.at(0);
        if (op == QLatin1String("W") && target.isEmpty()) {
            target = path;
        } else if (op == QLatin1String("L") && words.size() >= 3) {
            const QString to = words.at(2);
            QString linked;
            if (to == QLatin1String("victim"))
                linked = victim;
            else if (to == QLatin1String("outside"))
                linked = outside;
            else if (to.startsWith(QLatin1String("self/")) && safeName(to.mid(5)))
                linked = QDir(sandbox).filePath(to.mid(5));
            else
                linked = root.filePath(QStringLiteral("none"));
            ::symlink(QFile::encodeName(linked).constData(), native.constData());
        } else if (op == QLatin1String("F")) {
            ::mkfifo(native.constData(), 0600);
        } else if (op == QLatin1String("D")) {
            QDir().mkpath(path);
        } else if (op == QLatin1String("R")) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("theirs\n");
        }
    }
    if (target.isEmpty())
        return 0;

    std::vector<Existing> held;
    holdFiles(root.path(), held);
    const QByteArray bytes = QByteArray("%PDF-1.4 ") + QByteArray::number(qulonglong(size));
    bool written = false;
    try {
        data::OutputFile out(target);
        out.device().write(bytes);
        out.commit();
        written = true;
    } catch (const Error&) {
        // refused or not writable: the program's own error
    }
    for (const Existing& file : held) {
        VANTREL_FUZZ_CHECK(bytesAgain(file.fd) == file.bytes);
        ::close(file.fd);
    }
    if (written) {
        struct stat status {};
        VANTREL_FUZZ_CHECK(::lstat(QFile::encodeName(target).constData(), &status) == 0);
        VANTREL_FUZZ_CHECK(S_ISREG(status.st_mode) && (status.st_mode & 07777) == 0600);
        QFile file(target);
        VANTREL_FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == bytes);
    }
    VANTREL_FUZZ_CHECK(!temporaryLeft(root.path()));
    return 0;
}
