// What the program creates for an installation is readable by its owner only
// (files 0600, folders 0700), whatever the umask: the databases with their
// journal and log files, the machine settings, the database bookkeeping, the
// backup exports and the files written for the user (PDFs, label pictures).
// Connection passwords, in a password file or in the connection file itself,
// are refused when others may read them. Folders and files that were there before keep their
// permissions. In a folder an office shares through a group (set-group-ID,
// group-writable) the group may read and write too (files 0660, folders
// 2770); nobody else ever may. Every test runs under umask 0, so that nothing
// passes only because the umask took the other bits away.

#include "core/data/connection_file.h"
#include "core/data/customer_backup.h"
#include "core/data/installation.h"
#include "core/data/output_file.h"
#include "core/data/owner_only_files.h"
#include "core/shell/app_services.h"
#include "core/base/errors.h"
#include "scripted_prompter.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;

namespace {

// The permission bits of the file or folder in octal ("600"), or "missing".
QString modeOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    return QString::number(status.st_mode & 07777, 8);
}

void writeFileWithMode(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Every file in the folder (the databases' -wal and -shm files among them
// while they are open) has the mode; the names that must be there first.
void checkEveryFileHasMode(const QString& folder, const QStringList& required, const QString& mode)
{
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : required)
        QVERIFY2(files.contains(name), qPrintable(name + QStringLiteral(" is missing")));
    for (const QString& name : files)
        QVERIFY2(modeOf(QDir(folder).filePath(name)) == mode,
                 qPrintable(name + QStringLiteral(" has mode ") + modeOf(QDir(folder).filePath(name))));
}

void checkEveryFileIsOwnerOnly(const QString& folder, const QStringList& required)
{
    checkEveryFileHasMode(folder, required, QStringLiteral("600"));
}

void makeFolder(const QString& path, mode_t mode)
{
    QVERIFY(QDir().mkpath(path));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

const QStringList kInstallationFiles{
    "Vantrel.sqlite",        "Vantrel.sqlite-wal",        "Vantrel.sqlite-shm", "VantrelCustomer.sqlite",
    "VantrelCustomer.sqlite-wal", "VantrelCustomer.sqlite-shm", "Vantrel.ini",        "VantrelDB.ini",
};

} // namespace

class TestOwnerOnlyFiles : public QObject {
    Q_OBJECT
private:
    mode_t m_umask = 0;

private Q_SLOTS:
    void initTestCase() { m_umask = ::umask(0); }
    void cleanupTestCase() { ::umask(m_umask); }

    void firstStartCreatesOwnerOnlyFiles_data()
    {
        QTest::addColumn<bool>("fromTemplate");
        QTest::newRow("reference database copied from the built one") << true;
        QTest::newRow("reference database created empty") << false;
    }
    void firstStartCreatesOwnerOnlyFiles()
    {
        QFETCH(bool, fromTemplate);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("new/vantrel"));   // its parent is missing too
        test::ScriptedPrompter prompter;
        {
            auto module = makeDataModule(data::Installation(folder), prompter, fromTemplate);
            module->create();
            QVERIFY(module->customerCreated());
            QCOMPARE(modeOf(folder), QStringLiteral("700"));
            checkEveryFileIsOwnerOnly(folder, kInstallationFiles);
            module->CustDB().exec(QStringLiteral("INSERT INTO SettingDomain (KeyName, KeyValue) VALUES ('Probe', 'x')"));
        }
        // A second start, and the machine settings written again, keep them.
        {
            auto module = makeDataModule(data::Installation(folder), prompter, fromTemplate);
            module->create();
            QSettings machine(data::Installation(folder).machineSettingsPath(), QSettings::IniFormat);
            machine.setValue(QStringLiteral("Software/Vantrel by VTL/Testing/Probe"), 1);
            machine.sync();
            QCOMPARE(machine.status(), QSettings::NoError);
            checkEveryFileIsOwnerOnly(folder, kInstallationFiles);
        }
        checkEveryFileIsOwnerOnly(folder, {"Vantrel.sqlite", "VantrelCustomer.sqlite", "Vantrel.ini", "VantrelDB.ini"});
    }

    // A folder named by the user (vantrel-cli --data DIR) and a database file
    // already there are not the program's to change.
    void whatWasThereBeforeKeepsItsPermissions()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0750), 0);
        writeFileWithMode(QDir(folder).filePath(QStringLiteral("VantrelCustomer.sqlite")), {}, 0640);
        test::ScriptedPrompter prompter;
        auto module = makeDataModule(data::Installation(folder), prompter, false);
        module->create();
        QCOMPARE(modeOf(folder), QStringLiteral("750"));
        QCOMPARE(modeOf(QDir(folder).filePath(QStringLiteral("VantrelCustomer.sqlite"))), QStringLiteral("640"));
        QCOMPARE(modeOf(QDir(folder).filePath(QStringLiteral("Vantrel.sqlite"))), QStringLiteral("600"));
        QCOMPARE(modeOf(QDir(folder).filePath(QStringLiteral("Vantrel.ini"))), QStringLiteral("600"));
    }

    void backupExportIsOwnerOnly_data()
    {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("new file") << false;
        QTest::newRow("replacing a file others may read") << true;
    }
    void backupExportIsOwnerOnly()
    {
        QFETCH(bool, replacing);
        test::TestInstallation installation;
        QTemporaryDir exports;
        const QString path = exports.filePath(QStringLiteral("My DG Data.sqlite"));
        if (replacing)
            writeFileWithMode(path, "old backup", 0644);
        data::exportCustomerData(installation.customer(), path, data::backupTemplateTables());
        QCOMPARE(QDir(exports.path()).entryList(QDir::Files), QStringList{"My DG Data.sqlite"});
        QCOMPARE(modeOf(path), QStringLiteral("600"));
    }

    // The files the program writes for the user (PDFs, label pictures and
    // their index) through one writer: owner-only from the start, also when
    // they replace or extend a file others could read.
    void writtenFilesAreOwnerOnly_data()
    {
        QTest::addColumn<bool>("extend");       // an index: what was there, and one line more
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("before");        // mode of the file already there; 0: none
        QTest::addColumn<QString>("after");
        QTest::newRow("new file") << false << 0755 << 0 << "600";
        QTest::newRow("replacing a file others may read") << false << 0755 << 0644 << "600";
        QTest::newRow("extending a file others may write") << true << 0755 << 0666 << "600";
        QTest::newRow("new file extended") << true << 0755 << 0 << "600";
        QTest::newRow("in a folder shared by its group") << false << 02770 << 0 << "660";
    }
    void writtenFilesAreOwnerOnly()
    {
        QFETCH(bool, extend);
        QFETCH(int, folderMode);
        QFETCH(int, before);
        QFETCH(QString, after);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("out"));
        makeFolder(folder, mode_t(folderMode));
        const QString path = QDir(folder).filePath(QStringLiteral("DGD 17.pdf"));
        if (before != 0)
            writeFileWithMode(path, "old\n", mode_t(before));
        const QByteArray old = extend ? data::readExistingOutput(path).value_or(QByteArray()) : QByteArray();
        data::OutputFile file(path);
        file.device().write(old + "new\n");
        file.commit();
        QCOMPARE(modeOf(path), after);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray(!extend || before == 0 ? "new\n" : "old\nnew\n"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("DGD 17.pdf")});
    }

    void aFileThatCannotBeOpenedIsReported()
    {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, data::OutputFile(dir.filePath(QStringLiteral("missing/DGD.pdf"))));
    }

    // The data folder's mode decides: only a folder of its group with the
    // set-group-ID bit, in which the group may write, is shared.
    void aSharedFolderGivesItsGroupAccess_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QString>("fileMode");
        QTest::addColumn<QString>("subfolderMode");
        QTest::newRow("shared by its group (2770)") << 02770 << "660" << "2770";
        QTest::newRow("group-writable without set-group-ID (0770)") << 0770 << "600" << "700";
        QTest::newRow("set-group-ID, the group may only read (2750)") << 02750 << "600" << "700";
        QTest::newRow("owner only (0700)") << 0700 << "600" << "700";
    }
    void aSharedFolderGivesItsGroupAccess()
    {
        QFETCH(int, folderMode);
        QFETCH(QString, fileMode);
        QFETCH(QString, subfolderMode);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("office"));
        makeFolder(folder, mode_t(folderMode));
        test::ScriptedPrompter prompter;
        {
            auto module = makeDataModule(data::Installation(folder), prompter, true);
            module->create();
            checkEveryFileHasMode(folder, kInstallationFiles, fileMode);
        }
        checkEveryFileHasMode(folder, {"Vantrel.sqlite", "VantrelCustomer.sqlite", "Vantrel.ini", "VantrelDB.ini"},
                              fileMode);
        QCOMPARE(modeOf(folder), QString::number(folderMode, 8));
        const QString sub = QDir(folder).filePath(QStringLiteral("exports"));
        data::createOwnerOnlyFolder(sub);
        QCOMPARE(modeOf(sub), subfolderMode);
        // The group of a shared folder's files is the folder's.
        struct stat folderStatus {}, fileStatus {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &folderStatus), 0);
        QCOMPARE(::stat(QFile::encodeName(QDir(folder).filePath("VantrelCustomer.sqlite")).constData(), &fileStatus), 0);
        QCOMPARE(fileStatus.st_gid, folderStatus.st_gid);
    }

    // The connection password: its owner's alone, or in a shared folder its
    // owner's and the folder's group's; never other users'.
    void passwordFileModes_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<bool>("otherGroup");   // the file belongs to another group than the folder
        QTest::addColumn<bool>("accepted");
        QTest::newRow("private 0600") << 0700 << 0600 << false << true;
        QTest::newRow("private, group may read") << 0700 << 0640 << false << false;
        QTest::newRow("private, others may read") << 0700 << 0604 << false << false;
        QTest::newRow("not shared (0770), group may read") << 0770 << 0640 << false << false;
        QTest::newRow("shared 0600") << 02770 << 0600 << false << true;
        QTest::newRow("shared, group may read") << 02770 << 0640 << false << true;
        QTest::newRow("shared, group may write") << 02770 << 0660 << false << true;
        QTest::newRow("shared, others may read") << 02770 << 0644 << false << false;
        QTest::newRow("shared, others may write") << 02770 << 0642 << false << false;
        QTest::newRow("shared, the file of another group") << 02770 << 0640 << true << false;
    }
    void passwordFileModes()
    {
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QFETCH(bool, otherGroup);
        QFETCH(bool, accepted);
        if (otherGroup && ::geteuid() != 0)
            QSKIP("giving a file another group needs root");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("office"));
        makeFolder(folder, mode_t(folderMode));
        const QString path = QDir(folder).filePath(QStringLiteral("ConnectCustDB.password"));
        writeFileWithMode(path, "secret\n", mode_t(fileMode));
        if (otherGroup) {
            struct stat status {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
            QCOMPARE(::chown(QFile::encodeName(path).constData(), uid_t(-1), status.st_gid + 1), 0);
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
        }
        if (accepted)
            QCOMPARE(data::readPasswordFile(path), QStringLiteral("secret"));
        else
            QVERIFY_THROWS_EXCEPTION(AccessError, data::readPasswordFile(path));
    }

    // A connection file that holds the password itself is as secret as the
    // password file: refused, naming the file and the fix, when other users
    // may read it. One with HOLDER (the password kept in its own file) may
    // be read by others.
    void connectionFileWithPasswordModes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<QString>("refusal");   // empty: accepted
        const QString plain = QStringLiteral("Driver=QPSQL;Host=db;Initial Catalog=vantrel;User ID=vantrel;Password=s3cret;");
        const QString holder = QStringLiteral("Driver=QPSQL;Host=db;Initial Catalog=vantrel;User ID=vantrel;Password=HOLDER;");
        QTest::newRow("plain password, 0600") << plain << 0700 << 0600 << "";
        QTest::newRow("plain password, others may read") << plain << 0700 << 0644 << "chmod 600";
        QTest::newRow("plain password, group may read") << plain << 0700 << 0640 << "chmod 600";
        QTest::newRow("plain password on a line of its own, 0604")
            << QStringLiteral("Driver=QPSQL\nInitial Catalog=vantrel\npassword = s3cret\n") << 0700 << 0604 << "chmod 600";
        QTest::newRow("plain password, shared folder, group may read") << plain << 02770 << 0640 << "";
        QTest::newRow("plain password, shared folder, others may read") << plain << 02770 << 0644 << "chmod 640";
        QTest::newRow("HOLDER, others may read") << holder << 0700 << 0644 << "";
        QTest::newRow("holder in lower case, others may read") << QString(holder).replace("HOLDER", "holder") << 0700 << 0644 << "";
        QTest::newRow("empty password, others may read")
            << QStringLiteral("Driver=QSQLITE;Initial Catalog=c.sqlite;Password=;") << 0700 << 0644 << "";
    }
    void connectionFileWithPasswordModes()
    {
        QFETCH(QString, text);
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("office"));
        makeFolder(folder, mode_t(folderMode));
        const data::Installation installation(folder);
        const QString path = installation.connectionFilePath(data::DatabaseRole::Customer);
        writeFileWithMode(path, text.toUtf8(), mode_t(fileMode));
        writeFileWithMode(installation.passwordFilePath(data::DatabaseRole::Customer), "fromfile\n", 0600);
        try {
            const data::ParsedConnectionString parsed =
                data::readConnectionFile(path, installation.passwordFilePath(data::DatabaseRole::Customer));
            QVERIFY2(refusal.isEmpty(), "the connection file must be refused");
            QVERIFY(parsed.settings.password != QStringLiteral("HOLDER"));
        } catch (const AccessError& error) {
            QVERIFY2(!refusal.isEmpty(), qPrintable(error.message()));
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
            QVERIFY2(error.message().contains(refusal), qPrintable(error.message()));
            QVERIFY2(!error.message().contains(QStringLiteral("s3cret")), qPrintable(error.message()));
        }
    }

    // A user outside the group of a shared folder is told so, not shown a
    // database error about a file he cannot reach.
    void aFolderTheUserMayNotWriteIsExplained()
    {
        if (::geteuid() == 0)
            QSKIP("root may write in every folder");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("office"));
        makeFolder(folder, 02070);   // the group's, the owner himself left out
        try {
            data::Installation(folder).ensureFolder();
            QFAIL("a folder the user may not write in is refused");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("it is shared by the group")), qPrintable(error.message()));
        }
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    }

    void aFolderThatCannotBeMadeIsAnError()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a file"));
        writeFileWithMode(file, "not a folder", 0600);
        try {
            data::Installation(file + QStringLiteral("/vantrel")).ensureFolder();
            QFAIL("a folder inside a file cannot be made");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Unable to create the data folder ")),
                     qPrintable(error.message()));
        }
        QVERIFY_THROWS_EXCEPTION(DatabaseError, data::createOwnerOnlyFile(file + QStringLiteral("/x.ini")));
    }
};

VANTREL_TEST(TestOwnerOnlyFiles)
#include "tst_owner_only_files.moc"
