// What the program creates for an installation is readable by its owner only
// (files 0600, folders 0700), whatever the umask: the databases with their
// journal and log files, the machine settings, the database bookkeeping and
// the backup exports. Folders and files that were there before keep their
// permissions. Every test runs under umask 0, so that nothing passes only
// because the umask took the other bits away.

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
// while they are open) with its mode; the names that must be there first.
void checkEveryFileIsOwnerOnly(const QString& folder, const QStringList& required)
{
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : required)
        QVERIFY2(files.contains(name), qPrintable(name + QStringLiteral(" is missing")));
    for (const QString& name : files)
        QVERIFY2(modeOf(QDir(folder).filePath(name)) == u"600",
                 qPrintable(name + QStringLiteral(" has mode ") + modeOf(QDir(folder).filePath(name))));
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
