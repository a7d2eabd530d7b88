// Every command that writes a file for the user, run as the real program
// against what may stand at the path: an existing file (asked with
// --overwrite, kept with "no"), a link to a file elsewhere, a FIFO, a folder,
// a full disk; and the mode of what is written under umask 022 and 002.
// Every hostile path is made inside the test's own temporary folders.

#include "cli_runner.h"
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
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::test;

class TestCliOutputFiles : public QObject {
    Q_OBJECT

    AdminInstallation m_admin;
    QString m_dec;

    // The command of a writer, writing the file typed; and the name of the
    // file it writes from that (a declaration run adds " - DEC").
    QStringList commandOf(const QString& writer, const QString& typed) const
    {
        // Any writer other than the three named here gets the air print command, with the
        // declaration id under --dec.
        if (writer == QLatin1String("backup export"))
            return {"backup", "export", typed};
        // For this writer the declaration id goes under --waybill, and the output path under
        // --pdf.
        if (writer == QLatin1String("fedex print"))
            return {"fedex", "print", "--waybill", m_dec, "--pdf", typed, "--outline", "no", "--tsca", "no"};
        if (writer == QLatin1String("labels sheet"))
            return {"labels", "sheet", "--text", "Gasoline", "--type", "psn", "--layout", "4", "--pdf", typed};
        return {"air", "print", "--dec", m_dec, "--pdf", typed, "--erf", "no", "--force", "yes", "--reason", "a test",
                "--missing-signatory", "yes", "--missing-data", "yes"};
    }
    // Only air print writes under a name other than the one typed. Every ".pdf" in the path
    // becomes " - DEC.pdf", so out/written.pdf is checked as out/written - DEC.pdf; a folder name
    // holding ".pdf" would be rewritten as well.
    static QString writtenName(const QString& writer, const QString& typed)
    {
        return writer == QLatin1String("air print") ? QString(typed).replace(QStringLiteral(".pdf"), QStringLiteral(" - DEC.pdf"))
                                                    : typed;
    }

private Q_SLOTS:
    // Builds the one declaration every writer shares: two companies, an air declaration with
    // UN1203 on it, and a fedex form started on it. fedex start must print back the same id.
    void initTestCase()
    {
        QVERIFY(m_admin.init());
        // The text run gives back is used as the company's id in air new.
        const QString shipper = m_admin.run({"company", "add", "--name", "Acme Chemicals", "--city", "Toronto"});
        const QString consignee = m_admin.run({"company", "add", "--name", "Dublin Labs", "--city", "Dublin", "--country",
                                               "Ireland", "--type", "consignee"});
        m_dec = m_admin.run({"air", "new", "--shipper", shipper, "--consignee", consignee, "--waybill", "014-12345675"});
        QVERIFY(!m_dec.isEmpty());
        QCOMPARE(m_admin.admin({"air", "add-dg", "--dec", m_dec, "--un", "1203", "--psn", "Gasoline"}).code, 0);
        QCOMPARE(m_admin.run({"fedex", "start", "--dec", m_dec, "--form", "domestic"}), m_dec);
    }

    // Seven rows for each of the four writers: one with nothing at the path and six where
    // something already stands. code is the exit status expected, and message is a text the error
    // output must contain, unless it is empty.
    void everyWriterRefusesWhatItMustNotWrite_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("answer");   // --overwrite; empty: not given
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        for (const char* writer : {"backup export", "fedex print", "labels sheet", "air print"}) {
            const QString w = QString::fromLatin1(writer);
            QTest::addRow("%s: new file", writer) << w << QStringLiteral("none") << QString() << 0 << QString();
            // Without --overwrite, an existing file is a usage error with status 2, and the error
            // names the option's two answers.
            QTest::addRow("%s: existing, unanswered", writer) << w << "file" << "" << 2 << "--overwrite yes|no";
            // A declaration's print run stops as a whole.
            QTest::addRow("%s: existing, kept", writer)
                << w << "file" << "no" << 1 << (w == QLatin1String("air print") ? "was stopped" : "was kept");
            QTest::addRow("%s: existing, replaced", writer) << w << "file" << "yes" << 0 << "";
            // Even with --overwrite yes, a link, a FIFO or a folder is refused with status 1; only
            // a regular file may be replaced.
            QTest::addRow("%s: link to a file elsewhere", writer) << w << "link" << "yes" << 1 << "is a symbolic link";
            QTest::addRow("%s: FIFO", writer) << w << "fifo" << "yes" << 1 << "is a FIFO";
            QTest::addRow("%s: folder", writer) << w << "folder" << "yes" << 1 << "is a folder";
        }
    }
    // Each row gets fresh out and home folders. home/.profile is a file outside the folder the
    // user writes to, and its bytes and mode 644 must survive every row, whatever the exit status.
    void everyWriterRefusesWhatItMustNotWrite()
    {
        QFETCH(QString, writer);
        QFETCH(QString, kind);
        QFETCH(QString, answer);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        const QString elsewhere = dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(out));
        QVERIFY(QDir().mkpath(elsewhere));
        const QString victim = QDir(elsewhere).filePath(QStringLiteral(".profile"));
        test::writeFileBytes(victim, "PATH=/usr/bin\n");
        // Mode 644 is set explicitly, so the last check does not depend on the umask the test
        // itself runs under.
        QCOMPARE(::chmod(QFile::encodeName(victim).constData(), 0644), 0);
        const QString typed = QDir(out).filePath(QStringLiteral("written.pdf"));
        // The obstacle is planted under the name actually written, not the name typed, so for air
        // print it sits at written - DEC.pdf.
        const QString target = writtenName(writer, typed);
        if (kind == QLatin1String("file"))
            test::writeFileBytes(target, "the earlier file");
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(victim, target));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(target));
        // The listing is taken after the obstacle is planted, so a refused run must leave out
        // exactly as it was, with no partial or temporary file beside the target.
        const QStringList before = test::folderEntries(out);

        QStringList arguments = commandOf(writer, typed);
        // An empty answer means --overwrite is not given at all, rather than given with an empty
        // value.
        if (!answer.isEmpty())
            arguments << "--overwrite" << answer;
        const CliResult result = m_admin.admin(arguments);
        QVERIFY2(result.code == code, qPrintable(QString::number(result.code) + QLatin1Char(' ') + result.err));
        if (!message.isEmpty())
            QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // On success the file must hold new content, more than 100 bytes and not the planted text,
        // and be mode 600 whatever stood there before.
        if (code == 0) {
            QVERIFY2(test::fileBytes(target).size() > 100 && test::fileBytes(target) != "the earlier file", qPrintable(target));
            QCOMPARE(test::fileMode(target), QStringLiteral("600"));
        } else {
            // On a refusal the folder listing must match the snapshot, and a planted file must
            // keep its bytes.
            QCOMPARE(test::folderEntries(out), before);
            if (kind == QLatin1String("file"))
                QCOMPARE(test::fileBytes(target), QByteArray("the earlier file"));
        }
        // The victim is checked in every row, including successful ones, since a followed link
        // would change it.
        QCOMPARE(test::fileBytes(victim), QByteArray("PATH=/usr/bin\n"));
        QCOMPARE(test::fileMode(victim), QStringLiteral("644"));
    }

    // The umask of the user's shell takes nothing away and adds nothing.
    void whatIsWrittenIsOwnerOnlyUnderAnyUmask_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("mask");
        for (const char* writer : {"backup export", "fedex print", "labels sheet", "air print"}) {
            QTest::addRow("%s, umask 022", writer) << QString::fromLatin1(writer) << 022;
            QTest::addRow("%s, umask 002", writer) << QString::fromLatin1(writer) << 002;
        }
    }
    // 022 and 002 differ only in the group write bit; under both, the file written must come out
    // as 600.
    void whatIsWrittenIsOwnerOnlyUnderAnyUmask()
    {
        QFETCH(QString, writer);
        QFETCH(int, mask);
        QTemporaryDir dir;
        const QString typed = dir.filePath(QStringLiteral("written.pdf"));
        const mode_t old = ::umask(mode_t(mask));   // the program's process inherits it
        // The old umask is put back before any check. A failing QVERIFY returns from the function
        // and would otherwise leave the changed mask on every later test.
        const CliResult result = m_admin.admin(commandOf(writer, typed));
        ::umask(old);
        QVERIFY2(result.code == 0, qPrintable(result.err));
        QCOMPARE(test::fileMode(writtenName(writer, typed)), QStringLiteral("600"));
    }

    // A full disk: a file error, nothing under the name, no temporary file.
    void aFullDiskIsAnErrorAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("writer");
        for (const char* writer : {"backup export", "fedex print", "labels sheet", "air print"})
            QTest::newRow(writer) << QString::fromLatin1(writer);
    }
    // Needs root to mount a 64k tmpfs over a fresh folder; without root, or where the mount fails,
    // the row is skipped, not failed.
    void aFullDiskIsAnErrorAndLeavesNothing()
    {
        QFETCH(QString, writer);
        if (::geteuid() != 0)
            QSKIP("a small file system is mounted by root only");
        QTemporaryDir dir;
        const QString small = dir.filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(small));
        if (::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no tmpfs may be mounted here");
        // The guard unmounts on every return, including a failed QVERIFY. It is declared after
        // dir, so it runs before QTemporaryDir removes the folder.
        const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(small).constData()); });
        // Filled up but for a few bytes: every writer fails part way.
        const QString filler = QDir(small).filePath(QStringLiteral("filler"));
        {
            QFile file(filler);
            // Unbuffered, so each 512-byte write reaches the file system at once and the loop ends
            // at the first short or failed write.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            while (file.write(QByteArray(512, 'x')) == 512) {
            }
        }
        QFile::resize(filler, QFileInfo(filler).size() - 100);
        const CliResult result = m_admin.admin(commandOf(writer, QDir(small).filePath(QStringLiteral("written.pdf"))));
        // Status 4 is the file-error status expected here, apart from the 1 and 2 of the refusals
        // in the rows above.
        QVERIFY2(result.code == 4, qPrintable(QString::number(result.code) + QLatin1Char(' ') + result.err));
        QVERIFY2(result.err.contains(QStringLiteral("No space left on device")), qPrintable(result.err));
        // Only the filler may remain: neither the name asked for nor any temporary file the writer
        // made.
        QCOMPARE(test::folderEntries(small), QStringList{QStringLiteral("filler")});
    }
};

VANTREL_TEST(TestCliOutputFiles)
#include "tst_cli_output_files.moc"
