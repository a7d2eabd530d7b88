#pragma once
// A small file system of its own (tmpfs) mounted on a folder inside a test's
// temporary folder, and unmounted when the object goes: a read-only one, or a
// tiny one that fills up. Mounting needs root (and a system that lets root
// mount); where it cannot, isMounted() is false and the test skips.

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace vantrel::test {

class MountedFolder {
public:
    // options: "ro", "size=64k", ...; folder: an empty folder inside a temporary folder.
    MountedFolder(const QString& folder, const QString& options) : m_folder(folder)
    {
        const QString mount = QStandardPaths::findExecutable(QStringLiteral("mount"));
        if (mount.isEmpty() || !QDir().mkpath(folder))
            return;
        m_mounted = run(mount, {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                QStringLiteral("mode=0700,") + options, QStringLiteral("vantrel-test"), folder});
    }
    ~MountedFolder()
    {
        if (m_mounted)
            run(QStandardPaths::findExecutable(QStringLiteral("umount")), {m_folder});
    }
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;

    bool isMounted() const { return m_mounted; }
    const QString& folder() const { return m_folder; }

private:
    static bool run(const QString& program, const QStringList& arguments)
    {
        if (program.isEmpty())
            return false;
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QString m_folder;
    bool m_mounted = false;
};

} // namespace vantrel::test
