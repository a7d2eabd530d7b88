// The one way the program writes a file for the user: never through a link,
// never into a FIFO, a device or a folder, owner-only whatever the umask, a
// file that stood there replaced as a whole (a hard link to it keeps the old
// content), nothing left behind when the disk is full. Every hostile path is
// made inside the test's own temporary folder.

#include "core/data/output_file.h"
#include "core/base/errors.h"
#include "scripted_prompter.h"
#include "file_probes.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace vantrel;

namespace {

void writeThrough(const QString& path, const QByteArray& bytes)
{
    data::OutputFile out(path);
    out.device().write(bytes);
    out.commit();
}

} // namespace

class TestOutputFile : public QObject {
    Q_OBJECT
private:
    mode_t m_umask = 0;

private Q_SLOTS:
    void init() { m_umask = ::umask(022); }
    void cleanup() { ::umask(m_umask); }

    // What stands at the path: only nothing or a regular file is written.
    void onlyRegularFilesAreWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");   // part of the message; empty: written
        QTest::newRow("nothing") << "none" << "";
        QTest::newRow("a regular file") << "file" << "";
        QTest::newRow("a link to a file outside") << "link" << "is a symbolic link";
        QTest::newRow("a link to nothing") << "dangling" << "is a symbolic link";
        QTest::newRow("a FIFO") << "fifo" << "is a FIFO";
        QTest::newRow("a device") << "device" << "is a device";
        QTest::newRow("a folder") << "folder" << "is a folder";
    }
    void onlyRegularFilesAreWritten()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(out));
        QVERIFY(QDir().mkpath(elsewhere));
        const QString victim = QDir(elsewhere).filePath(QStringLiteral(".profile"));
        test::writeFileBytes(victim, "PATH=/usr/bin\n");
        QCOMPARE(::chmod(QFile::encodeName(victim).constData(), 0644), 0);
        const QString path = QDir(out).filePath(QStringLiteral("Waybill.pdf"));
        const QByteArray native = QFile::encodeName(path);
        if (kind == QLatin1String("file"))
            test::writeFileBytes(path, "old");
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(victim, path));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(QDir(elsewhere).filePath(QStringLiteral("new")), path));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        else if (kind == QLatin1String("device") && ::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("device nodes are made by root only");
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));

        if (refusal.isEmpty()) {
            writeThrough(path, "%PDF new");
            QCOMPARE(test::fileBytes(path), QByteArray("%PDF new"));
            QCOMPARE(test::fileMode(path), QStringLiteral("600"));
            QCOMPARE(test::folderEntries(out), QStringList{QStringLiteral("Waybill.pdf")});
            return;
        }
        QStringList before = test::folderEntries(out);
        try {
            writeThrough(path, "%PDF new");
            QFAIL("written where it must not be");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(refusal), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)), qPrintable(error.message()));
        }
        QCOMPARE(test::folderEntries(out), before);
        QCOMPARE(test::fileBytes(victim), QByteArray("PATH=/usr/bin\n"));
        QCOMPARE(test::fileMode(victim), QStringLiteral("644"));
        QCOMPARE(test::folderEntries(elsewhere), QStringList{QStringLiteral(".profile")});
    }

    // A replaced file is a new file: the old one, under another name, keeps
    // what it held and its mode.
    void aHardLinkKeepsTheOldContent()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("labels.txt"));
        const QString other = dir.filePath(QStringLiteral("other"));
        test::writeFileBytes(other, "theirs\n");
        QCOMPARE(::chmod(QFile::encodeName(other).constData(), 0640), 0);
        QCOMPARE(::link(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
        writeThrough(path, "ours\n");
        QCOMPARE(test::fileBytes(path), QByteArray("ours\n"));
        QCOMPARE(test::fileBytes(other), QByteArray("theirs\n"));
        QCOMPARE(test::fileMode(other), QStringLiteral("640"));
    }

    void modeIsOwnerOnlyWhateverTheUmask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("umask 022") << 022;
        QTest::newRow("umask 002") << 002;
        QTest::newRow("umask 0") << 0;
        QTest::newRow("umask 077") << 077;
    }
    void modeIsOwnerOnlyWhateverTheUmask()
    {
        QFETCH(int, mask);
        ::umask(mode_t(mask));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("DGD.pdf"));
        data::OutputFile out(path);
        // Before the first byte, not only once it is in place.
        QCOMPARE(test::fileMode(out.temporaryPath()), QStringLiteral("600"));
        out.device().write("x");
        out.commit();
        QCOMPARE(test::fileMode(path), QStringLiteral("600"));
    }

    // A link on the way to the folder is followed when it is the user's own
    // or root's, never when another user made it (a link planted in a
    // folder others may write).
    void linksOfOtherUsersOnTheWayAreRefused()
    {
        if (::geteuid() != 0)
            QSKIP("a link of another user is made by root only");
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real"));
        QVERIFY(QDir().mkpath(real));
        const QString own = dir.filePath(QStringLiteral("own"));
        const QString planted = dir.filePath(QStringLiteral("planted"));
        QVERIFY(QFile::link(real, own));
        QVERIFY(QFile::link(real, planted));
        QCOMPARE(::lchown(QFile::encodeName(planted).constData(), 65534, 65534), 0);

        writeThrough(QDir(own).filePath(QStringLiteral("a.pdf")), "a");
        QCOMPARE(test::fileBytes(QDir(real).filePath(QStringLiteral("a.pdf"))), QByteArray("a"));
        try {
            writeThrough(QDir(planted).filePath(QStringLiteral("b.pdf")), "b");
            QFAIL("written through another user's link");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("a symbolic link of another user")), qPrintable(error.message()));
        }
        QVERIFY(!QFileInfo::exists(QDir(real).filePath(QStringLiteral("b.pdf"))));
    }

    // A full disk: an error naming the file, nothing under the name, no
    // temporary file beside it, what stood there before unchanged.
    void aFullDiskLeavesNothingBehind()
    {
        if (::geteuid() != 0)
            QSKIP("a small file system is mounted by root only");
        QTemporaryDir dir;
        const QString small = dir.filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(small));
        if (::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no tmpfs may be mounted here");
        const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(small).constData()); });
        const QString kept = QDir(small).filePath(QStringLiteral("kept.pdf"));
        test::writeFileBytes(kept, "the earlier export");
        const QString path = QDir(small).filePath(QStringLiteral("new.pdf"));
        for (const QString& target : {path, kept}) {
            try {
                writeThrough(target, QByteArray(256 * 1024, 'x'));
                QFAIL("a full disk reported as written");
            } catch (const DatabaseError& error) {
                QVERIFY2(error.message().contains(QDir::toNativeSeparators(target)), qPrintable(error.message()));
                QVERIFY2(error.message().contains(QStringLiteral("No space left on device")), qPrintable(error.message()));
            }
            QCOMPARE(test::folderEntries(small), QStringList{QStringLiteral("kept.pdf")});
            QCOMPARE(test::fileBytes(kept), QByteArray("the earlier export"));
        }
    }

    // The question before a file is replaced, as the command line and the
    // windows ask it.
    void anExistingFileIsReplacedOnlyWhenTheUserSaysSo_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("go");
        QTest::addColumn<int>("questions");
        QTest::newRow("new file: no question") << false << false << true << 0;
        QTest::newRow("existing, yes") << true << true << true << 1;
        QTest::newRow("existing, no") << true << false << false << 1;
    }
    void anExistingFileIsReplacedOnlyWhenTheUserSaysSo()
    {
        QFETCH(bool, exists);
        QFETCH(bool, answerYes);
        QFETCH(bool, go);
        QFETCH(int, questions);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("backup.sqlite"));
        if (exists)
            test::writeFileBytes(path, "old");
        test::ScriptedPrompter prompter;
        prompter.answer(answerYes ? MessageButton::Yes : MessageButton::No);
        QCOMPARE(data::confirmOutputTarget(path, prompter), go);
        QCOMPARE(int(prompter.messages().size()), questions);
        if (questions > 0) {
            QCOMPARE(prompter.last().text, data::overwriteQuestion(QStringLiteral("backup.sqlite")));
            QCOMPARE(prompter.last().option, QStringLiteral("overwrite"));
        }
    }

    // Kept: a file that appears under the name while the new one is written
    // is not replaced.
    void aFileThatAppearsMeanwhileIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("run.pdf"));
        data::OutputFile out(path, data::OutputFile::Existing::Keep);
        out.device().write("ours");
        test::writeFileBytes(path, "theirs");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, out.commit());
        QCOMPARE(test::fileBytes(path), QByteArray("theirs"));
        QCOMPARE(test::folderEntries(dir.path()), QStringList{QStringLiteral("run.pdf")});
    }

    // A file read back to be extended (a label index) is never read through
    // a link: another user's file would end up in the user's folder.
    void anIndexIsNeverReadThroughALink()
    {
        QTemporaryDir dir;
        const QString secret = dir.filePath(QStringLiteral("secret"));
        test::writeFileBytes(secret, "password=1");
        const QString index = dir.filePath(QStringLiteral("labels.txt"));
        QVERIFY(!data::readExistingOutput(index).has_value());
        QVERIFY(QFile::link(secret, index));
        QVERIFY_THROWS_EXCEPTION(RuleError, data::readExistingOutput(index));
        QFile::remove(index);
        QCOMPARE(::mkfifo(QFile::encodeName(index).constData(), 0600), 0);
        QVERIFY_THROWS_EXCEPTION(RuleError, data::readExistingOutput(index));
    }

    // A writer that gives up (an exception while painting) leaves nothing.
    void anAbandonedFileLeavesNothing()
    {
        QTemporaryDir dir;
        {
            data::OutputFile out(dir.filePath(QStringLiteral("half.pdf")));
            out.device().write("half");
        }
        QVERIFY(test::folderEntries(dir.path()).isEmpty());
    }
};

VANTREL_TEST(TestOutputFile)
#include "tst_output_file.moc"
