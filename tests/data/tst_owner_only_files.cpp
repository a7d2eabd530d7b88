// What the program creates for an installation is readable by its owner only
// (files 0600, folders 0700), whatever the umask: the databases with their
// journal and log files, the machine settings, the database bookkeeping and
// the backup exports. Folders and files that were there before keep their
// permissions. In a folder an office shares through a group (set-group-ID,
// group-writable) the group may read and write too (files 0660, folders
// 2770); nobody else ever may. Every test runs under umask 0, so that nothing
// passes only because the umask took the other bits away.

#include "core/data/connection_file.h"
#include "core/data/customer_backup.h"
#include "core/data/installation.h"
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

void writeFile(const QString& path, const QByteArray& bytes, mode_t mode)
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
        writeFile(QDir(folder).filePath(QStringLiteral("VantrelCustomer.sqlite")), {}, 0640);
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
            writeFile(path, "old backup", 0644);
        data::exportCustomerData(installation.customer(), path, data::backupTemplateTables());
        QCOMPARE(QDir(exports.path()).entryList(QDir::Files), QStringList{"My DG Data.sqlite"});
        QCOMPARE(modeOf(path), QStringLiteral("600"));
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
        writeFile(path, "secret\n", mode_t(fileMode));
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
        writeFile(file, "not a folder", 0600);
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
