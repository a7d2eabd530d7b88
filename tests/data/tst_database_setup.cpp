/*
 * Tests how an installation creates and reopens its reference and customer SQLite databases, and
 * how it refuses missing, emptied or replaced files and settings files replaced by links. It also
 * covers connection-string and password-file parsing, ExecUpdate's error report, and key and
 * transaction behaviour. Most tests use test::TestInstallation, whose close() and reopen() let a
 * test change files between two starts. Other tests build data::Installation and makeDataModule
 * directly, to prepare the folder, a template or machine settings before create(). Expected
 * failures are checked by exception type and by words in the message.
 */
#include "core/data/connection_file.h"
#include "core/data/database_setup.h"
#include "core/data/keys.h"
#include "core/data/transaction.h"
#include "core/refdata/prebuilt_reference.h"
#include "core/shell/app_services.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>

using namespace vantrel;

namespace {

// Returns an empty string when the file cannot be opened, so a missing file compares as "".
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

int scalarNumber(data::Connection& connection, const QString& sql)
{
    return connection.scalar(sql).toInt();
}

} // namespace

class TestDatabaseSetup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A first start is expected to write both database files. The bookkeeping ini should mark both
    // as attached and customerCreated() should be true. The customer database gets 11 permissions
    // with IDs 0 to 10 and one ADMIN user, with no prompt shown.
    void firstStartCreatesBothDatabasesAndRecordsIt()
    {
        test::TestInstallation installation(test::TestInstallation::Start::FirstStart);
        const QString folder = installation.path(QStringLiteral("data"));
        QVERIFY(QFile::exists(folder + QStringLiteral("/Vantrel.sqlite")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/VantrelCustomer.sqlite")));
        const QString bookkeeping = readText(folder + QStringLiteral("/VantrelDB.ini"));
        QVERIFY(bookkeeping.contains(QStringLiteral("MainDB_Attached=True")));
        QVERIFY(bookkeeping.contains(QStringLiteral("CustDB_Attached=True")));
        QVERIFY(installation.module().customerCreated());

        data::Connection& customer = installation.customer();
        QCOMPARE(scalarNumber(customer, QStringLiteral("SELECT COUNT(*) FROM Permissions")), 11);
        QCOMPARE(scalarNumber(customer, QStringLiteral("SELECT MIN(ID) FROM Permissions")), 0);
        QCOMPARE(scalarNumber(customer, QStringLiteral("SELECT MAX(ID) FROM Permissions")), 10);
        QCOMPARE(scalarNumber(customer, QStringLiteral("SELECT COUNT(*) FROM Users WHERE LogonID = 'ADMIN'")), 1);
        QVERIFY(installation.prompter().messages().empty());
    }

    // A row added before the reopen must survive and the user count must stay at 1. The
    // bookkeeping file must be byte for byte the same, and customerCreated() false.
    void secondStartChangesNothing()
    {
        test::TestInstallation installation;
        installation.customer().exec(QStringLiteral("INSERT INTO SettingDomain (KeyName, KeyValue) VALUES ('Probe', 'kept')"));
        const QString bookkeeping = readText(installation.path(QStringLiteral("data/VantrelDB.ini")));
        installation.reopen();
        QVERIFY(!installation.module().customerCreated());
        QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT KeyValue FROM SettingDomain WHERE KeyName = 'Probe'")).toString(),
                 QStringLiteral("kept"));
        QCOMPARE(scalarNumber(installation.customer(), QStringLiteral("SELECT COUNT(*) FROM Users")), 1);
        QCOMPARE(readText(installation.path(QStringLiteral("data/VantrelDB.ini"))), bookkeeping);
    }

    // The customer file is recorded as created but renamed away. Reopening must throw "is
    // missing", and no new file may appear at its path.
    void missingFileRecordedAsCreatedIsAnError()
    {
        test::TestInstallation installation;
        const QString file = installation.path(QStringLiteral("data/VantrelCustomer.sqlite"));
        installation.close();
        QVERIFY(QFile::rename(file, file + QStringLiteral(".lost")));
        try {
            installation.reopen();
            QFAIL("a lost database file must not be replaced by an empty one");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("is missing")), qPrintable(error.message()));
        }
        QVERIFY(!QFile::exists(file));
    }

    // A customer or reference file that holds no database is an error naming
    // it, and stays as it was: no new database is made in its place.
    void aFileThatIsNoDatabaseIsAnError_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty customer") << "VantrelCustomer.sqlite" << QByteArray() << "is empty (0 bytes)";
        QTest::newRow("empty reference") << "Vantrel.sqlite" << QByteArray() << "is empty (0 bytes)";
        QTest::newRow("text as customer") << "VantrelCustomer.sqlite" << QByteArray("ADMIN,shipment\n")
                                          << "is not an SQLite database";
    }

    // The file is overwritten with the row's content between starts. Reopening must throw an error
    // with the row's wording and the file's native path, and the file must keep its size: 0 bytes,
    // or the text's length.
    void aFileThatIsNoDatabaseIsAnError()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        test::TestInstallation installation;
        const QString path = installation.path(QStringLiteral("data/") + file);
        installation.close();
        {
            QFile replaced(path);
            QVERIFY(replaced.open(QIODevice::WriteOnly | QIODevice::Truncate));
            replaced.write(content);
        }
        try {
            installation.reopen();
            QFAIL("a file that holds no database must not be replaced by a new one");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)), qPrintable(error.message()));
        }
        QCOMPARE(QFileInfo(path).size(), qint64(content.size()));
    }

    // The settings files of a shared data folder: a link another member put
    // under their names is never written through.
    void settingsAreNeverWrittenThroughALink_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("machine settings") << "Vantrel.ini";
        QTest::newRow("database bookkeeping") << "VantrelDB.ini";
    }
    // The settings file is a symbolic link to a file outside the folder. create() must throw
    // RuleError "is a symbolic link", and the linked file must keep its single line unchanged.
    void settingsAreNeverWrittenThroughALink()
    {
        QFETCH(QString, file);
        QTemporaryDir dir;
        const data::Installation installation(dir.filePath(QStringLiteral("office")));
        installation.ensureFolder();
        const QString victim = dir.filePath(QStringLiteral(".profile"));
        {
            QFile profile(victim);
            QVERIFY(profile.open(QIODevice::WriteOnly));
            profile.write("PATH=/usr/bin\n");
        }
        const QString planted = QDir(installation.folder()).filePath(file);
        QVERIFY(QFile::link(victim, planted));
        test::ScriptedPrompter prompter;
        auto module = makeDataModule(installation, prompter, true);
        try {
            module->create();
            QFAIL("an installation started with a link in place of its settings");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("is a symbolic link")), qPrintable(error.message()));
        }
        QFile profile(victim);
        QVERIFY(profile.open(QIODevice::ReadOnly));
        QCOMPARE(profile.readAll(), QByteArray("PATH=/usr/bin\n"));
    }

    // AttachSuccessful=true for the customer role in machine settings counts as the database
    // having been created. With no file present, create() must throw DatabaseError instead of
    // making a new one.
    void attachSuccessfulInMachineSettingsCountsAsCreated()
    {
        QTemporaryDir dir;
        const data::Installation installation(dir.path());
        installation.ensureFolder();
        {
            // The QSettings object writes its value when destroyed at the end of this scope,
            // before the module reads the file.
            QSettings machine(installation.machineSettingsPath(), QSettings::IniFormat);
            machine.setValue(data::machineKey(data::DatabaseRole::Customer) + QStringLiteral("/AttachSuccessful"), true);
        }
        test::ScriptedPrompter prompter;
        auto module = makeDataModule(installation, prompter);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, module->create());
    }

    // A new reference database should take its contents from the template set for the Main role,
    // shown here by its Edition row.
    void newReferenceDatabaseStartsFromItsTemplate()
    {
        QTemporaryDir dir;
        const QString templatePath = dir.filePath(QStringLiteral("template.sqlite"));
        {
            data::Connection built(QStringLiteral("template-build"), data::ConnectionSettings{data::Dialect::SQLite, templatePath});
            built.exec(QStringLiteral("CREATE TABLE ReferenceInfo (KeyName VARCHAR(100) PRIMARY KEY, KeyValue VARCHAR(255))"));
            built.exec(QStringLiteral("INSERT INTO ReferenceInfo VALUES ('Edition', 'Test Edition 1')"));
            // Leaves the template as one file with no write-ahead log beside it, before the build
            // connection closes and the module copies it.
            built.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        test::ScriptedPrompter prompter;
        auto module = makeDataModule(data::Installation(dir.filePath(QStringLiteral("data"))), prompter, false);
        module->setTemplateFile(data::DatabaseRole::Main, templatePath);
        module->create();
        QCOMPARE(module->referenceEdition(), QStringLiteral("Test Edition 1"));
        // The copy is the installation's own: the template is not touched.
        module->MainDB().exec(QStringLiteral("UPDATE ReferenceInfo SET KeyValue = 'Changed'"));
        data::Connection again(QStringLiteral("template-check"), data::ConnectionSettings{data::Dialect::SQLite, templatePath});
        QCOMPARE(again.scalar(QStringLiteral("SELECT KeyValue FROM ReferenceInfo")).toString(), QStringLiteral("Test Edition 1"));
    }

    // Relies on the build placing a prebuilt reference database where prebuiltReferenceDatabase()
    // finds it. A default data module must pick it up on create().
    void theProgramFindsItsBuiltReferenceDatabase()
    {
        const QString built = refdata::prebuiltReferenceDatabase();
        QVERIFY2(!built.isEmpty(), "the build writes reference-db/Vantrel-reference.sqlite");
        QTemporaryDir dir;
        test::ScriptedPrompter prompter;
        auto module = makeDataModule(data::Installation(dir.path()), prompter);
        module->create();
        QVERIFY(module->referenceEdition().startsWith(QStringLiteral("49 CFR 172.101")));
    }

    // A connection string with no Initial Catalog names no database, so it is refused with
    // RuleError.
    void connectionFileWithoutDatabaseIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(RuleError, data::parseConnectionString(QStringLiteral("Driver=QPSQL;Host=x"), {}));
    }

    // A port that no server can have is refused, not taken as 0 (the default) or passed on.
    void connectionFileWithABadPortIsRefused_data()
    {
        QTest::addColumn<QString>("port");
        QTest::newRow("above the range") << "99999";
        QTest::newRow("negative") << "-5";
        QTest::newRow("zero") << "0";
        QTest::newRow("not a number") << "fivefour";
        QTest::newRow("two numbers") << "54 32";
    }
    // The error must quote the rejected port in double quotes. 65535, the top of the range, is
    // still accepted.
    void connectionFileWithABadPortIsRefused()
    {
        QFETCH(QString, port);
        try {
            data::parseConnectionString(QStringLiteral("Host=db;Port=%1;Initial Catalog=vantrel").arg(port), {});
            QFAIL("no error");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("\"%1\"").arg(port)), qPrintable(error.message()));
        }
        QCOMPARE(data::parseConnectionString(QStringLiteral("Host=db;Port=65535;Initial Catalog=v"), {}).settings.port, 65535);
    }

    // The HOLDER password, matched in any case, is replaced by the given password after splitting,
    // so "s3;cret" survives its semicolon. PostgreSQL is the dialect even with no Driver.
    // defaultDatabase is expected only when the catalog is followed by ';'.
    void connectionString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("defaultDatabase");
        QTest::addColumn<QString>("user");
        QTest::newRow("postgres with holder") << "Driver=QPSQL;Host=db;Port=5433;Initial Catalog=vantrel;User ID=vtl;Password=HOLDER"
                                              << "s3;cret" << "vantrel" << "vantrel" << "vtl";
        QTest::newRow("holder in lower case") << "Password=holder;Initial Catalog=cust;" << "pw" << "cust" << "cust" << "";
        QTest::newRow("catalog without semicolon") << "Driver=QPSQL;Initial Catalog=last" << "" << "last" << "" << "";
    }
    void connectionString()
    {
        QFETCH(QString, text);
        QFETCH(QString, password);
        QFETCH(QString, database);
        QFETCH(QString, defaultDatabase);
        QFETCH(QString, user);
        const data::ParsedConnectionString parsed = data::parseConnectionString(text, password);
        QCOMPARE(parsed.settings.databaseName, database);
        QCOMPARE(parsed.defaultDatabase, defaultDatabase);
        QCOMPARE(parsed.settings.user, user);
        QCOMPARE(parsed.settings.dialect, data::Dialect::PostgreSQL);
        // Only rows with a holder check the password; the third row has none.
        if (text.contains(QStringLiteral("HOLDER"), Qt::CaseInsensitive))
            QCOMPARE(parsed.settings.password, password);
    }

    // A password file readable by others must throw AccessError. Once it is owner-only, only its
    // first line, "secret", is returned.
    void passwordFileMustBeOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ConnectCustDB.password"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("secret\nignored\n");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        QVERIFY_THROWS_EXCEPTION(AccessError, data::readPasswordFile(path));
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(data::readPasswordFile(path), QStringLiteral("secret"));
    }

    // A failing update returns 0 and shows one prompt with the error and then the failing SQL. A
    // bound value holding a quote and a semicolon is stored exactly as given, and 1 row is
    // changed.
    void execUpdateReportsFailureAndReturnsZero()
    {
        test::TestInstallation installation;
        const int rows = installation.module().ExecUpdate(QStringLiteral("UPDATE NoSuchTable SET X = 1"));
        QCOMPARE(rows, 0);
        QCOMPARE(installation.prompter().messages().size(), size_t(1));
        const Message& message = installation.prompter().last();
        QCOMPARE(message.caption, QStringLiteral("Database Update Failure"));
        QVERIFY(message.text.startsWith(QStringLiteral("Update of database failed due to the following error:\n")));
        QVERIFY(message.text.contains(QStringLiteral("\n\nSQL statement at time of failure:\nUPDATE NoSuchTable SET X = 1")));

        const int changed = installation.module().ExecUpdate(
            QStringLiteral("UPDATE Users SET FullName = ? WHERE LogonID = ?"),
            {QStringLiteral("O'Brien; DROP TABLE Users"), QStringLiteral("ADMIN")});
        QCOMPARE(changed, 1);
        QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT FullName FROM Users WHERE LogonID = 'ADMIN'")).toString(),
                 QStringLiteral("O'Brien; DROP TABLE Users"));
    }
};

class TestKeysAndTransactions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two connections to the same customer file take 20 keys each, alternating. All 40 must
    // differ, so the generator does not hand the same key to both.
    void keysNeverRepeatAcrossConnections()
    {
        test::TestInstallation installation;
        data::ConnectionSettings settings;
        settings.databaseName = installation.path(QStringLiteral("data/VantrelCustomer.sqlite"));
        data::Connection second(QStringLiteral("second-workstation"), settings);
        QSet<int> keys;
        for (int i = 0; i < 20; ++i) {
            keys.insert(data::GetNextUserID(installation.customer()));
            keys.insert(data::GetNextUserID(second));
        }
        QCOMPARE(keys.size(), 40);
        // ADMIN holds ID 1.
        QVERIFY(!keys.contains(1));
    }

    // A row stored directly with ID 500 must push the next key to 501, so keys are kept above
    // existing rows.
    void keyStaysAboveRowsStoredByOtherMeans()
    {
        test::TestInstallation installation;
        installation.customer().exec(QStringLiteral("INSERT INTO Users (ID, LogonID) VALUES (500, 'IMPORTED')"));
        QCOMPARE(data::GetNextUserID(installation.customer()), 501);
    }

    // The inner transaction is destroyed without commit and must undo only its own insert. The
    // outer commit keeps 'Outer', giving a count of 1, and the depth returns to 0.
    void nestedTransactionRollsBackOnlyItsPart()
    {
        test::TestInstallation installation;
        data::Connection& customer = installation.customer();
        {
            data::Transaction outer(customer);
            customer.exec(QStringLiteral("INSERT INTO SettingDomain (KeyName, KeyValue) VALUES ('Outer', '1')"));
            {
                data::Transaction inner(customer);
                customer.exec(QStringLiteral("INSERT INTO SettingDomain (KeyName, KeyValue) VALUES ('Inner', '1')"));
            }   // no commit: rolled back
            outer.commit();
        }
        QCOMPARE(scalarNumber(customer,
                              QStringLiteral("SELECT COUNT(*) FROM SettingDomain WHERE KeyName IN ('Outer', 'Inner')")),
                 1);
        QCOMPARE(customer.transactionDepth(), 0);
    }

    // The second insert repeats the key 'Half', so exec throws. The transaction is destroyed while
    // unwinding without commit, and the first insert must be undone as well.
    void failureInsideTransactionLeavesNothing()
    {
        test::TestInstallation installation;
        data::Connection& customer = installation.customer();
        try {
            data::Transaction transaction(customer);
            customer.exec(QStringLiteral("INSERT INTO SettingDomain (KeyName, KeyValue) VALUES ('Half', '1')"));
            customer.exec(QStringLiteral("INSERT INTO SettingDomain (KeyName, KeyValue) VALUES ('Half', '2')"));
            transaction.commit();
            QFAIL("the duplicate key must fail");
        } catch (const DatabaseError&) {
        }
        QCOMPARE(scalarNumber(customer, QStringLiteral("SELECT COUNT(*) FROM SettingDomain WHERE KeyName = 'Half'")), 0);
    }
};

VANTREL_TEST(TestDatabaseSetup)
VANTREL_TEST(TestKeysAndTransactions)
#include "tst_database_setup.moc"
