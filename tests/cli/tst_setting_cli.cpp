// vantrel-cli setting get|set, run as the real program against one installation.

#include "core/data/connection.h"
#include "core/data/keys.h"
#include "core/data/main_dm.h"
#include "scripted_prompter.h"
#include "core/security/password_hash.h"
#include "core/shell/app_services.h"
#include "cli_runner.h"
#include "test_registry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vantrel;

namespace {

// The administrator password that asAdmin sends. initTestCase relies on test::initInstallation
// leaving ADMIN able to log on with it, without the forced change that a real init requires in
// tst_user_role_cli.
const QString kAdminPassword = QStringLiteral("shipment");
// initTestCase stores only security::hashPassword of this text in the CLERK row, while asClerk
// sends the plain text to the program.
const QString kClerkPassword = QStringLiteral("clerk-pw");

} // namespace

// One installation is made in initTestCase and shared by every slot, so a setting written in one
// slot is still there in later ones. Each slot uses its own keys, or checks values that hold
// whatever was written before.
class TestSettingCli : public QObject {
    Q_OBJECT

private:
    // Owns the installation folder. cleanupTestCase resets it, which removes the folder and
    // everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Read from the Users row with LogonID 'ADMIN'. It is used to look up the administrator's rows
    // in SettingUser.
    int m_adminID = 0;
    // The ID given to the inserted CLERK row. It keys the clerk's SettingUser rows that the tests
    // read back.
    int m_clerkID = 0;

    test::CliResult run(const QStringList& arguments, const QString& password = {})
    {
        // Every call gets --data first, so it runs against this installation. Both an empty and a
        // null password become a null QString, which is how the "no logon" rows pass no password.
        return test::runCli(QStringList{QStringLiteral("--data"), m_dir->path()} + arguments,
                            password.isEmpty() ? QString() : password);
    }
    test::CliResult asAdmin(const QStringList& arguments)
    {
        // The logon options go before the command, because a --user after "setting get|set" is
        // read as the setting scope instead.
        return run(QStringList{QStringLiteral("--user"), QStringLiteral("admin")} + arguments, kAdminPassword);
    }
    test::CliResult asClerk(const QStringList& arguments)
    {
        return run(QStringList{QStringLiteral("--user"), QStringLiteral("clerk")} + arguments, kClerkPassword);
    }

    // Reads the customer database directly, as another workstation would.
    QVariant stored(const QString& sql, const QVariantList& values)
    {
        // Each call builds a fresh data module on the folder, so the value is read from the stored
        // database and not from any state of the program. create() is called before CustDB(), the
        // same order initTestCase uses.
        test::ScriptedPrompter prompter;
        auto module = makeDataModule(data::Installation(m_dir->path()), prompter);
        module->create();
        // Returns the first column of the first row as a QVariant. Callers convert it with
        // toString().
        return module->CustDB().scalar(sql, values);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The installation must exist and its customer database must hold the ADMIN row before the
        // module opens it.
        QCOMPARE(test::initInstallation(m_dir->path()).code, 0);
        test::ScriptedPrompter prompter;
        auto module = makeDataModule(data::Installation(m_dir->path()), prompter);
        module->create();
        data::Connection& customer = module->CustDB();
        // Logons are stored uppercase, so the lookup uses 'ADMIN' even though the command line
        // logs on as "admin".
        m_adminID = customer.scalar(QStringLiteral("SELECT ID FROM Users WHERE LogonID = 'ADMIN'")).toInt();
        // GetNextUserID supplies the ID for the hand-inserted clerk row. The clerk is written
        // straight to the table instead of through "user add", so its password needs no change at
        // first logon.
        m_clerkID = data::GetNextUserID(customer);
        // Role 3 (air shipper) does not hold Full Access.
        customer.exec(QStringLiteral("INSERT INTO Users (ID, LogonID, LogonPassword, RoleID, FullName) "
                                     "VALUES (?, 'CLERK', ?, 3, 'Clerk')"),
                      {m_clerkID, security::hashPassword(kClerkPassword)});
        // Fails if ADMIN was not found, because toInt() on an empty result gives 0, or if the new
        // ID collided with the administrator's.
        QVERIFY(m_adminID > 0 && m_clerkID != m_adminID);
    }
    void cleanupTestCase() { m_dir.reset(); }

    // On success, "set" prints nothing on standard output. The stored row proves that the value
    // went to SettingDomain, and the clerk, who lacks Full Access, can still read it.
    void domainSettingSetAndRead()
    {
        test::CliResult set = asAdmin({"setting", "set", "--domain", "Contact Prefix", "c/o"});
        QCOMPARE(set.code, 0);
        QVERIFY(set.out.isEmpty());
        QCOMPARE(stored(QStringLiteral("SELECT KeyValue FROM SettingDomain WHERE KeyName = ?"),
                        {QStringLiteral("Contact Prefix")})
                     .toString(),
                 QStringLiteral("c/o"));
        test::CliResult get = asClerk({"setting", "get", "--domain", "Contact Prefix"});
        QCOMPARE(get.code, 0);
        // Plain output is the bare value followed by one newline.
        QCOMPARE(get.out, QStringLiteral("c/o\n"));

        // Replacing the value, then reading it as JSON.
        QCOMPARE(asAdmin({"setting", "set", "--domain", "Contact Prefix", "Attention:"}).code, 0);
        // --json is a global option and goes before the command. The reply is an object with "key"
        // and "value".
        test::CliResult json = asAdmin({"--json", "setting", "get", "--domain", "Contact Prefix"});
        QCOMPARE(json.code, 0);
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(object.value(QStringLiteral("key")).toString(), QStringLiteral("Contact Prefix"));
        QCOMPARE(object.value(QStringLiteral("value")).toString(), QStringLiteral("Attention:"));

        // A key never written reads as empty.
        test::CliResult missing = asClerk({"setting", "get", "--domain", "Never Written"});
        QCOMPARE(missing.code, 0);
        // An unknown key exits 0 and prints only the newline, so an empty value and a missing key
        // look the same.
        QCOMPARE(missing.out, QStringLiteral("\n"));
    }

    // The same key is written by two users with different values. Each read returns the logged-on
    // user's own value, and the domain store stays empty for that key.
    void userSettingsBelongToTheLoggedOnUser()
    {
        QCOMPARE(asAdmin({"setting", "set", "--user", "IATA_MostRecentShippers", "1,2,3"}).code, 0);
        QCOMPARE(asClerk({"setting", "set", "--user", "IATA_MostRecentShippers", "9"}).code, 0);
        QCOMPARE(asAdmin({"setting", "get", "--user", "IATA_MostRecentShippers"}).out, QStringLiteral("1,2,3\n"));
        QCOMPARE(asClerk({"setting", "get", "--user", "IATA_MostRecentShippers"}).out, QStringLiteral("9\n"));
        // After the command, --user names the setting: the logon goes before it.
        const test::CliResult after = run({"setting", "get", "--user", "IATA_MostRecentShippers", "--user", "clerk"},
                                          kClerkPassword);
        // Exit code 2 marks the misplaced logon option. The stored values checked next show that
        // nothing was overwritten.
        QCOMPARE(after.code, 2);
        QVERIFY(after.err.contains(QStringLiteral("goes before the command")));
        // Reads SettingUser directly by UserID, so the two values are confirmed as separate rows
        // and not just as separate program output.
        QCOMPARE(stored(QStringLiteral("SELECT KeyValue FROM SettingUser WHERE UserID = ? AND KeyName = ?"),
                        {m_clerkID, QStringLiteral("IATA_MostRecentShippers")})
                     .toString(),
                 QStringLiteral("9"));
        QCOMPARE(stored(QStringLiteral("SELECT KeyValue FROM SettingUser WHERE UserID = ? AND KeyName = ?"),
                        {m_adminID, QStringLiteral("IATA_MostRecentShippers")})
                     .toString(),
                 QStringLiteral("1,2,3"));
        // The domain store is not touched by user settings.
        QCOMPARE(asAdmin({"setting", "get", "--domain", "IATA_MostRecentShippers"}).out, QStringLiteral("\n"));

        // "set" with --json echoes the stored key and value back as an object, where the plain
        // "set" printed nothing.
        const test::CliResult json = asClerk({"--json", "setting", "set", "--user", "Show Hint", "FALSE"});
        QCOMPARE(json.code, 0);
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(object.value(QStringLiteral("key")).toString(), QStringLiteral("Show Hint"));
        QCOMPARE(object.value(QStringLiteral("value")).toString(), QStringLiteral("FALSE"));
    }

    void quotesAndSemicolonsRoundTrip()
    {
        // The value holds single and double quotes, semicolons and an SQL comment marker. It must
        // come back character for character, followed by the newline, in both the domain and the
        // user store.
        const QString value = QStringLiteral("O'Brien \"Ltd\"; DROP TABLE SettingDomain; --");
        QCOMPARE(asAdmin({"setting", "set", "--domain", "CompanyName", value}).code, 0);
        QCOMPARE(asAdmin({"setting", "get", "--domain", "CompanyName"}).out, value + QLatin1Char('\n'));
        QCOMPARE(asClerk({"setting", "set", "--user", "Last Folder Saved To", value}).code, 0);
        QCOMPARE(asClerk({"setting", "get", "--user", "Last Folder Saved To"}).out, value + QLatin1Char('\n'));
    }

    // The administrator writes 3 first, so the clerk's refused write of 1 can be detected: the
    // read must still return 3. Exit code 3 is the permission refusal.
    void domainWritesNeedFullAccess()
    {
        QCOMPARE(asAdmin({"setting", "set", "--domain", "RoundingNumber", "3"}).code, 0);
        const test::CliResult refused = asClerk({"setting", "set", "--domain", "RoundingNumber", "1"});
        QCOMPARE(refused.code, 3);
        QVERIFY2(refused.err.startsWith(QStringLiteral("error: ")), qPrintable(refused.err));
        QCOMPARE(asClerk({"setting", "get", "--domain", "RoundingNumber"}).out, QStringLiteral("3\n"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // With no --user before the command and no password, the program refuses with exit 3 and a
        // message that mentions --user.
        QTest::newRow("no logon") << QStringList{"setting", "get", "--domain", "CompanyName"} << QString() << 3
                                  << "--user";
        // The password is given, but the only --user follows the command and so names a setting.
        // This is still treated as no logon.
        QTest::newRow("only the setting's --user is no logon")
            << QStringList{"setting", "get", "--user", "Show Hint"} << "shipment" << 3 << "--user";
        QTest::newRow("wrong password") << QStringList{"--user", "admin", "setting", "get", "--domain", "X"}
                                        << "nope" << 3 << "invalid";
        // Usage errors such as a missing key, an empty key, a missing or extra value, or two
        // scopes at once exit with code 2.
        QTest::newRow("no key") << QStringList{"--user", "admin", "setting", "get"} << "shipment" << 2
                                << "--domain KEY";
        QTest::newRow("empty key") << QStringList{"--user", "admin", "setting", "get", "--domain", ""}
                                   << "shipment" << 2 << "empty";
        QTest::newRow("set without value") << QStringList{"--user", "admin", "setting", "set", "--domain", "X"}
                                           << "shipment" << 2 << "value";
        QTest::newRow("get with a value")
            << QStringList{"--user", "admin", "setting", "get", "--domain", "X", "extra"} << "shipment" << 2
            << "extra";
        QTest::newRow("domain and user key at once")
            << QStringList{"--user", "admin", "setting", "get", "--domain", "X", "--user", "Y"} << "shipment" << 2
            << "one setting";
        // 256 characters is one over the 255 the message names, so the value is refused with exit
        // code 1.
        QTest::newRow("value too long")
            << QStringList{"--user", "admin", "setting", "set", "--domain", "CompanyName", QString(256, QLatin1Char('v'))}
            << "shipment" << 1 << "255";
        // Stored, a value out of the range would be read as another one.
        QTest::newRow("shortest password under 8")
            << QStringList{"--user", "admin", "setting", "set", "--domain", "Minimum Password Length", "5"} << "shipment"
            << 1 << "from 8 to 64";
        // A value that is not a number gets the same range message as 5 does.
        QTest::newRow("shortest password not a number")
            << QStringList{"--user", "admin", "setting", "set", "--domain", "Minimum Password Length", "twelve"}
            << "shipment" << 1 << "from 8 to 64";
        // The length limit applies to user keys too: 101 characters is one over the 100 in the
        // message.
        QTest::newRow("key too long")
            << QStringList{"--user", "admin", "setting", "set", "--user", QString(101, QLatin1Char('k')), "v"}
            << "shipment" << 1 << "100";
    }
    // Whatever the row, a refusal writes "error: " first on standard error and prints nothing on
    // standard output.
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, password);
        QFETCH(int, code);
        QFETCH(QString, message);
        const test::CliResult result = run(arguments, password);
        QCOMPARE(result.code, code);
        QVERIFY2(result.err.startsWith(QStringLiteral("error: ")), qPrintable(result.err));
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(result.out.isEmpty());
    }

    // A valid value is written first. A write refused for length (exit 1) and a write refused for
    // permission (exit 3) must both leave it in place.
    void refusedWritesChangeNothing()
    {
        QCOMPARE(asAdmin({"setting", "set", "--domain", "OverpackPrefix", "OP-"}).code, 0);
        QCOMPARE(asAdmin({"setting", "set", "--domain", "OverpackPrefix", QString(300, QLatin1Char('x'))}).code, 1);
        QCOMPARE(asClerk({"setting", "set", "--domain", "OverpackPrefix", "mine"}).code, 3);
        QCOMPARE(asAdmin({"setting", "get", "--domain", "OverpackPrefix"}).out, QStringLiteral("OP-\n"));
    }

    void helpNamesTheCommands()
    {
        // --help needs no logon. run still adds --data, and the output must name both setting
        // subcommands.
        const test::CliResult help = run({"--help"});
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.contains(QStringLiteral("setting get")));
        QVERIFY(help.out.contains(QStringLiteral("setting set")));
    }
};

VANTREL_TEST(TestSettingCli)
#include "tst_setting_cli.moc"
