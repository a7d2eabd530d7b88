// The customer database on a PostgreSQL server, as installations shared by
// several workstations use it. Skipped when no test server is running.

#include "core/data/keys.h"
#include "core/data/transaction.h"
#include "postgres_fixture.h"
#include "scripted_prompter.h"
#include "core/security/logon.h"
#include "core/security/password_hash.h"
#include "core/shell/app_services.h"
#include "core/base/errors.h"
#include "test_registry.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

// Writes the text and then sets the permissions. A failing QVERIFY returns only from this helper,
// so init carries on with the test already marked as failed.
void writeServerFile(const QString& path, const QString& text, QFileDevice::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// Read and write for the owner alone. The password file gets exactly this, and the connection file
// adds read for others on top of it.
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

class TestPostgresCustomerDatabase : public QObject {
    Q_OBJECT
private:
    // A new server fixture is made in every init and dropped in cleanup, so no test function sees
    // another's fixture object.
    std::unique_ptr<test::PostgresDatabase> m_server;
    // The installation folder that makeDataModule reads the connection and password files from.
    // Resetting it in cleanup deletes the folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;

    std::unique_ptr<data::DataModule> open(test::ScriptedPrompter& prompter)
    {
        // Builds a module on the same temporary installation each time and calls create. Calling
        // this twice gives two modules on one server, which the tests use both as a second start
        // and as a second workstation.
        auto module = makeDataModule(data::Installation(m_dir->path()), prompter);
        module->create();
        return module;
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<test::PostgresDatabase>();
        // A server that was named but could not be reached fails the test. Only the absence of any
        // server turns into a skip, so a broken configuration is not reported as skipped.
        if (!m_server->isAvailable() && m_server->serverNamed())
            QFAIL(qPrintable(QStringLiteral("the PostgreSQL test server failed: ") + m_server->whyUnavailable()));
        if (!m_server->isAvailable())
            QSKIP(qPrintable(QStringLiteral("no PostgreSQL test server: ") + m_server->whyUnavailable()));
        // The folder and files are made only once the server checks have passed.
        m_dir = std::make_unique<QTemporaryDir>();
        // The connection file is readable by others, while the password file below is owner-only.
        // passwordFileReadableByOthersIsRefused starts from this owner-only baseline and widens
        // it.
        writeServerFile(m_dir->filePath(QStringLiteral("ConnectCustDB.ini")), m_server->connectionFileText(),
                        kOwnerOnly | QFileDevice::ReadOther);
        writeServerFile(m_dir->filePath(QStringLiteral("ConnectCustDB.password")), QStringLiteral("unused-with-trust\n"),
                        kOwnerOnly);
    }
    void cleanup()
    {
        m_dir.reset();
        m_server.reset();
    }

    void firstStartInstallsAndAdministratorLogsOn()
    {
        test::ScriptedPrompter prompter;
        {
            auto module = open(prompter);
            QCOMPARE(module->CustDB().dialect(), data::Dialect::PostgreSQL);
            // customerCreated is true when create installed the customer database, and the reopen
            // below expects it to be false.
            QVERIFY(module->customerCreated());
            const security::LogonUser admin = security::logOn(module->CustDB(), QStringLiteral("admin"),
                                                            security::kDefaultAdministratorPassword);
            QVERIFY(admin.has(security::upFullAccess));
            // The first permission name of the administrator's permission set must read "Full
            // Access".
            QCOMPARE(security::permissionNames(module->CustDB(), admin.Permissions).value(0),
                     QStringLiteral("Full Access"));
        }
        // The first module has gone out of scope. Reopening must not install again: only the
        // administrator row is in Users, and no prompter message was recorded.
        auto again = open(prompter);
        QVERIFY(!again->customerCreated());
        QCOMPARE(again->CustDB().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 1);
        QVERIFY(prompter.messages().empty());
    }

    void olderPasswordIsHashedOnPostgres()
    {
        test::ScriptedPrompter prompter;
        auto module = open(prompter);
        data::Connection& customer = module->CustDB();
        const int id = data::GetNextUserID(customer);
        // The password is stored in the older Base64 form and the LogonID in upper case. The logon
        // below uses lower case and must still return this row's ID.
        customer.exec(QStringLiteral("INSERT INTO Users (ID, LogonID, LogonPassword, RoleID) VALUES (?, 'OLDIE', ?, 3)"),
                      {id, QString::fromLatin1(QByteArray("pw").toBase64())});
        QCOMPARE(security::logOn(customer, QStringLiteral("oldie"), QStringLiteral("pw")).ID, id);
        // After a successful logon the stored column holds a password hash instead of the Base64
        // text.
        QVERIFY(security::isPasswordHash(
            customer.scalar(QStringLiteral("SELECT LogonPassword FROM Users WHERE ID = ?"), {id}).toString()));
    }

    void keysNeverRepeatAcrossWorkstations()
    {
        test::ScriptedPrompter prompter;
        auto first = open(prompter);
        auto second = open(prompter);
        QSet<int> keys;
        // Two modules act as two workstations and draw 15 keys each, interleaved. A single
        // repeated key would leave fewer than 30 in the set.
        for (int i = 0; i < 15; ++i) {
            keys.insert(data::GetNextUserID(first->CustDB()));
            keys.insert(data::GetNextUserID(second->CustDB()));
        }
        QCOMPARE(keys.size(), 30);
    }

    void rolledBackWorkLeavesNothing()
    {
        test::ScriptedPrompter prompter;
        auto module = open(prompter);
        data::Connection& customer = module->CustDB();
        {
            // The transaction is destroyed without commit at the end of the block, so the insert
            // must be rolled back and the count afterwards is zero.
            data::Transaction transaction(customer);
            customer.exec(QStringLiteral("INSERT INTO SettingDomain (KeyName, KeyValue) VALUES ('Gone', 'x')"));
        }
        QCOMPARE(customer.scalar(QStringLiteral("SELECT COUNT(*) FROM SettingDomain WHERE KeyName = 'Gone'")).toInt(), 0);
    }

    void passwordFileReadableByOthersIsRefused()
    {
        // Adding group read to the owner-only password file must make create throw AccessError.
        QVERIFY(QFile::setPermissions(m_dir->filePath(QStringLiteral("ConnectCustDB.password")),
                                      kOwnerOnly | QFileDevice::ReadGroup));
        test::ScriptedPrompter prompter;
        auto module = makeDataModule(data::Installation(m_dir->path()), prompter);
        QVERIFY_THROWS_EXCEPTION(AccessError, module->create());
    }
};

VANTREL_TEST(TestPostgresCustomerDatabase)
#include "tst_postgres.moc"
