// Which installation the programs open when their command line names none:
// the machine-wide configuration, the user's own over it value by value, and
// --data over both. Two programs that read the same configuration work on one
// customer database.

#include "core/data/installation.h"
#include "core/data/installation_config.h"
#include "core/shell/app_services.h"
#include "core/base/errors.h"
#include "mounted_folder.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <unistd.h>

using namespace vantrel;

namespace {

// A failed open is recorded as a test failure and returns from this helper only, so the calling
// test goes on and fails at its later comparisons.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

} // namespace

class TestInstallationConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "@" in a text stands for the temporary folder the files are in.
    void choosesTheInstallation_data()
    {
        QTest::addColumn<QByteArray>("machine");   // empty: no file
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("folder");       // empty: the user's data folder
        QTest::addColumn<QString>("customer");

        // Sets both the folder and the customer database; the rows below lay user text over it to
        // show which values win.
        const QByteArray office = "[Common Data]\nData Folder=/var/lib/vantrel\n\n"
                                  "[Customer Database]\nDatabaseFile=/srv/vantrel/Customers.sqlite\n";
        // With neither file present, the folder is the user's default data folder and no customer
        // database is configured.
        QTest::newRow("nothing configured") << QByteArray() << QByteArray() << "" << "" << "";
        QTest::newRow("the machine's") << office << QByteArray() << "" << "/var/lib/vantrel"
                                       << "/srv/vantrel/Customers.sqlite";
        // The user's file names only the folder, so the merge is value by value and the machine's
        // database survives.
        QTest::newRow("the user's folder over the machine's, the machine's database kept")
            << office << QByteArray("[Common Data]\nData Folder=/home/ann/vantrel\n") << ""
            << "/home/ann/vantrel" << "/srv/vantrel/Customers.sqlite";
        QTest::newRow("the user's database over the machine's")
            << office << QByteArray("[Customer Database]\nDatabaseFile=Mine.sqlite\n") << ""
            << "/var/lib/vantrel" << "Mine.sqlite";
        // Both files configure a database, yet with --data the customer database comes out empty:
        // the option replaces the whole installation, not only the folder.
        QTest::newRow("--data names a whole installation") << office << office << "/tmp/other"
                                                           << "/tmp/other" << "";
        // A relative folder is resolved against the folder holding the configuration file, which
        // is the temporary folder written as "@".
        QTest::newRow("a relative folder is the configuration's neighbour")
            << QByteArray("[Common Data]\nData Folder=office/data\n") << QByteArray() << ""
            << "@/office/data" << "";
        QTest::newRow("~ is the home folder")
            << QByteArray("[Common Data]\nData Folder=~/vantrel-office\n") << QByteArray() << ""
            << QDir::homePath() + "/vantrel-office" << "";
        // Values that are empty or only spaces count as not configured, so this row expects the
        // same result as having no files at all.
        QTest::newRow("empty values are not configured")
            << QByteArray("[Common Data]\nData Folder=\n[Customer Database]\nDatabaseFile=  \n") << QByteArray()
            << "" << "" << "";
    }
    void choosesTheInstallation()
    {
        QFETCH(QByteArray, machine);
        QFETCH(QByteArray, user);
        QFETCH(QString, option);
        QFETCH(QString, folder);
        QFETCH(QString, customer);
        QTemporaryDir dir;
        const QString machineFile = dir.filePath(QStringLiteral("machine.ini"));
        const QString userFile = dir.filePath(QStringLiteral("user.ini"));
        // An empty column writes no file, yet its path is still passed to readInstallationConfig:
        // a missing file is not an error, unlike an unreadable one.
        if (!machine.isEmpty())
            writeText(machineFile, machine);
        if (!user.isEmpty())
            writeText(userFile, user);
        // The machine file comes first and the user file second; later files override earlier ones
        // value by value.
        const data::Installation installation =
            data::locateInstallation(option, data::readInstallationConfig({machineFile, userFile}));
        // Only the expected side is passed through cleanPath, so the installation must report its
        // folder already cleaned.
        const QString expected = folder.isEmpty() ? data::defaultDataFolder()
                                                  : QString(folder).replace(QLatin1Char('@'), dir.path());
        QCOMPARE(installation.folder(), QDir::cleanPath(expected));
        QCOMPARE(installation.customerDatabaseFile(), customer);
    }

    // Without --data nothing else may be opened in place of the configured
    // installation: a configuration that cannot be read is an error.
    void anUnreadableConfigurationIsAnError_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("readable");
        // The first text is valid and fails only by its permissions; the second is readable but
        // its section header lacks the closing bracket.
        QTest::newRow("not readable") << QByteArray("[Common Data]\nData Folder=/var/lib/vantrel\n") << false;
        QTest::newRow("not an INI file") << QByteArray("[Common Data\nData Folder=/var/lib/vantrel\n") << true;
    }
    void anUnreadableConfigurationIsAnError()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, readable);
        // Root reads files whatever their permission bits, so the unreadable case cannot be built
        // when running as root.
        if (!readable && ::geteuid() == 0)
            QSKIP("root reads every file");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("vantrel.ini"));
        writeText(file, text);
        if (!readable)
            QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        // Reading the configuration itself throws, before any installation is located.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, data::readInstallationConfig({file}));
    }

    // Two programs started with the same configuration (two users of one
    // workstation) open the configured folder and customer database: what
    // one stores, the other reads.
    void theConfiguredCustomerDatabaseIsShared()
    {
        QTemporaryDir dir;
        const QString machineFile = dir.filePath(QStringLiteral("vantrel.ini"));
        // The data folder is relative ("office") while the database path is absolute, inside a
        // separate folder next to it.
        writeText(machineFile, "[Common Data]\nData Folder=office\n\n"
                               "[Customer Database]\nDatabaseFile=" + dir.filePath("shared/Customers.sqlite").toUtf8() + "\n");
        // The database's own folder is made ahead of the first start.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("shared"))));
        const data::InstallationConfig config = data::readInstallationConfig({machineFile});
        test::ScriptedPrompter prompter;
        {
            // The first program lives in its own scope, so its databases are closed before the
            // second program opens them.
            auto first = makeDataModule(data::locateInstallation({}, config), prompter, false);
            first->create();
            QVERIFY(first->customerCreated());
            first->CustDB().exec(QStringLiteral("INSERT INTO SettingDomain (KeyName, KeyValue) VALUES (?, ?)"),
                                 {QStringLiteral("Probe"), QStringLiteral("from the first")});
        }
        // The customer database lands at the configured path; the data folder receives Vantrel.ini
        // but no VantrelCustomer.sqlite of its own.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("shared/Customers.sqlite"))));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("office/VantrelCustomer.sqlite"))));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("office/Vantrel.ini"))));
        auto second = makeDataModule(data::locateInstallation({}, config), prompter, false);
        second->create();
        // The second start finds the existing database, creates nothing, and reads back the row
        // the first one stored.
        QVERIFY(!second->customerCreated());
        QCOMPARE(second->CustDB()
                     .scalar(QStringLiteral("SELECT KeyValue FROM SettingDomain WHERE KeyName = ?"),
                             {QStringLiteral("Probe")})
                     .toString(),
                 QStringLiteral("from the first"));
    }

    // A data folder the user may not write in: the message says why.
    void anUnwritableDataFolderSaysWhy_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("othersFolder");
        QTest::addColumn<QString>("reason");
        // A read-only file system takes precedence over ownership: both EROFS rows expect the same
        // reason whoever owns the folder.
        QTest::newRow("read-only file system") << int(EROFS) << false << ": it is on a read-only file system.";
        QTest::newRow("read-only file system of another owner") << int(EROFS) << true << ": it is on a read-only file system.";
        // EACCES on another user's folder names the owner in parentheses, with no colon; on the
        // user's own folder it gives the system's text for the error.
        QTest::newRow("another owner's folder") << int(EACCES) << true << " (it belongs to anna).";
        QTest::newRow("own folder without the right") << int(EACCES) << false << ": " + QString::fromLocal8Bit(std::strerror(EACCES)) + ".";
        // Any other error gives the system's text even when the folder belongs to someone else.
        QTest::newRow("other error") << int(EIO) << true << ": " + QString::fromLocal8Bit(std::strerror(EIO)) + ".";
    }
    void anUnwritableDataFolderSaysWhy()
    {
        QFETCH(int, error);
        QFETCH(bool, othersFolder);
        QFETCH(QString, reason);
        // The message is a fixed prefix naming the folder, followed by the reason from the row.
        QCOMPARE(data::unwritableFolderMessage(QStringLiteral("/srv/vantrel"), error, othersFolder, QStringLiteral("anna")),
                 QStringLiteral("You may not write in the data folder /srv/vantrel") + reason);
    }

    // A data folder on a file system mounted read-only is not reported as another user's.
    void aDataFolderOnAReadOnlyFileSystem()
    {
        QTemporaryDir dir;
        // Only root can mount, so elsewhere the test is skipped rather than failed.
        const test::MountedFolder mounted(dir.filePath(QStringLiteral("readonly")), QStringLiteral("ro"));
        if (!mounted.isMounted())
            QSKIP("no file system can be mounted here (root only)");
        try {
            // ensureFolder must throw; QFAIL is reached only if it returns normally.
            data::Installation(mounted.folder()).ensureFolder();
            QFAIL("a folder on a read-only file system is refused");
        } catch (const DatabaseError& error) {
            // The EROFS wording is expected here, not the owner's name, even though the mount may
            // belong to someone else.
            QCOMPARE(error.message(), QStringLiteral("You may not write in the data folder %1: it is on a read-only file system.")
                                          .arg(mounted.folder()));
        }
    }
};

VANTREL_TEST(TestInstallationConfig)
#include "tst_installation_config.moc"
