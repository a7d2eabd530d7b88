/*
 * Tests password hashing and logon. hashPassword yields salted argon2id strings that
 * verifyPassword checks, and verifyPassword also accepts Base64 values stored by older
 * installations. logOn reads the customer database of a TestInstallation, returns the user with
 * the permissions of their role, refuses unknown logon IDs and wrong passwords with AccessError,
 * and on the first successful logon replaces a Base64 logon and signing password with hashes.
 * Further checks cover role permissions above ten, detection of the delivered administrator
 * password, and which logon ID is remembered in user settings.
 */
#include "core/data/keys.h"
#include "core/security/logon.h"
#include "core/security/password_hash.h"
#include "core/security/permissions.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::security;

namespace {

// Produces the older stored form: Base64 of the password's UTF-8 bytes.
QString base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString storedPassword(data::Connection& customer, int id)
{
    return customer.scalar(QStringLiteral("SELECT LogonPassword FROM Users WHERE ID = ?"), {id}).toString();
}

} // namespace

class TestPasswords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hashesAreSaltedAndVerify()
    {
        const QString first = hashPassword(QStringLiteral("Secret1"));
        const QString second = hashPassword(QStringLiteral("Secret1"));
        QVERIFY(first.startsWith(QStringLiteral("$argon2id$")));
        // Two hashes of one password differ because each carries its own salt, yet both verify.
        QVERIFY(first != second);
        QVERIFY(!first.contains(QStringLiteral("Secret1")));
        QVERIFY(verifyPassword(first, QStringLiteral("Secret1")));
        QVERIFY(verifyPassword(second, QStringLiteral("Secret1")));
        QVERIFY(!verifyPassword(first, QStringLiteral("secret1")));
    }

    void olderStoredValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("base64 of the password") << base64(QStringLiteral("Secret1")) << "Secret1" << true;
        QTest::newRow("comparison is case-sensitive") << base64(QStringLiteral("Secret1")) << "SECRET1" << false;
        // A stored value that is not Base64 is refused even when typed exactly, so it is never
        // compared as plain text.
        QTest::newRow("not base64") << "@@not*base64@@" << "@@not*base64@@" << false;
        // An empty stored value refuses even an empty password.
        QTest::newRow("empty stored value") << "" << "" << false;
        // The stored Base64 holds the 8-bit byte for é while the typed text is é, so the older
        // 8-bit form must still be accepted.
        QTest::newRow("8-bit text of older installations") << QString::fromLatin1(QByteArray("caf\xe9").toBase64())
                                                           << QString::fromUtf8("caf\xc3\xa9") << true;
    }
    void olderStoredValues()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(verifyPassword(stored, typed), accepted);
    }
};

class TestLogon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deliveredAdministratorLogsOn()
    {
        test::TestInstallation installation;
        QVERIFY(administratorHasDefaultPassword(installation.customer()));
        // The logon ID is typed in lower case and comes back as ADMIN, so the lookup ignores case.
        const LogonUser user = logOn(installation.customer(), QStringLiteral("admin"), kDefaultAdministratorPassword);
        QCOMPARE(user.LogonID, QStringLiteral("ADMIN"));
        QVERIFY(user.has(upFullAccess));
        QVERIFY(CurrentUserIsAdministrator(user));
        QCOMPARE(user.ReportFileName, QStringLiteral("ShipDec.rav"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("logon");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown logon ID") << "NOBODY" << "x" << kLogonIdNotFound;
        QTest::newRow("wrong password") << "ADMIN" << "wrong" << kInvalidPassword;
        // The password comparison keeps case, so the upper-cased default password is refused as
        // invalid, not as unknown.
        QTest::newRow("password in other case") << "ADMIN" << kDefaultAdministratorPassword.toUpper() << kInvalidPassword;
        QTest::newRow("empty logon ID") << "" << "x" << kLogonIdNotFound;
    }
    void refusals()
    {
        QFETCH(QString, logon);
        QFETCH(QString, password);
        QFETCH(QString, message);
        test::TestInstallation installation;
        try {
            logOn(installation.customer(), logon, password);
            QFAIL("the logon must be refused");
        } catch (const AccessError& error) {
            // Each refusal must carry exactly the expected message.
            QCOMPARE(error.message(), message);
        }
    }

    void olderBase64PasswordIsHashedAtFirstLogon()
    {
        test::TestInstallation installation;
        data::Connection& customer = installation.customer();
        // The user's role 4 is expected to give both IATA permissions and not Full Access.
        const int id = installation.addUser(QStringLiteral("JSMITH"), base64(QStringLiteral("Pa55word")), 4);
        // The signing password is also stored in the older Base64 form, to show that logon
        // rehashes it too.
        customer.exec(QStringLiteral("UPDATE Users SET SigningPassword = ? WHERE ID = ?"),
                      {base64(QStringLiteral("SignMe")), id});

        const LogonUser user = logOn(customer, QStringLiteral("jsmith"), QStringLiteral("Pa55word"));
        QCOMPARE(user.LogonID, QStringLiteral("JSMITH"));
        QCOMPARE(user.FullName, QStringLiteral("Test User"));
        QVERIFY(user.has(upIATA_Signer));
        QVERIFY(user.has(upIATA_Shipper));
        QVERIFY(!user.has(upFullAccess));

        // After logon both stored values are hashes and the old Base64 text no longer appears.
        const QString stored = storedPassword(customer, id);
        QVERIFY(isPasswordHash(stored));
        QVERIFY(!stored.contains(base64(QStringLiteral("Pa55word"))));
        const QString signing = customer.scalar(QStringLiteral("SELECT SigningPassword FROM Users WHERE ID = ?"), {id}).toString();
        QVERIFY(isPasswordHash(signing));
        QVERIFY(verifyPassword(signing, QStringLiteral("SignMe")));

        // The hash now carries the logon; the old Base64 form is gone for good.
        QCOMPARE(logOn(customer, QStringLiteral("JSMITH"), QStringLiteral("Pa55word")).ID, id);
        // A second logon leaves the hash as it is: rehashing happens only for the older form.
        QCOMPARE(storedPassword(customer, id), stored);
        // Typing the Base64 text itself as the password is refused.
        QVERIFY_THROWS_EXCEPTION(AccessError, logOn(customer, QStringLiteral("JSMITH"), base64(QStringLiteral("Pa55word"))));
    }

    void wrongPasswordLeavesOlderValueAlone()
    {
        test::TestInstallation installation;
        const int id = installation.addUser(QStringLiteral("OLD"), base64(QStringLiteral("abc")), 2);
        QVERIFY_THROWS_EXCEPTION(AccessError, logOn(installation.customer(), QStringLiteral("OLD"), QStringLiteral("abd")));
        // A failed logon leaves the older Base64 value unchanged.
        QCOMPARE(storedPassword(installation.customer(), id), base64(QStringLiteral("abc")));
    }

    void rolePermissionSetIgnoresValuesAboveTen()
    {
        test::TestInstallation installation;
        data::Connection& customer = installation.customer();
        customer.exec(QStringLiteral("INSERT INTO UserRoles (ID, UserRole) VALUES (20, 'Odd')"));
        for (int permission : {0, 4, 12})
            customer.exec(QStringLiteral("INSERT INTO RolePermission (RoleID, PermissionID) VALUES (20, ?)"), {permission});
        // Role 20 has permissions 0, 4 and 12; 12 is dropped, and the set and its names keep only
        // None and IATA Signer.
        const PermissionSet set = RolePermissionSet(customer, 20);
        QCOMPARE(set, (PermissionSet{upNone, upIATA_Signer}));
        QCOMPARE(permissionNames(customer, set), (QStringList{QStringLiteral("None"), QStringLiteral("IATA Signer")}));
    }

    void changedAdministratorPasswordIsNoLongerOffered()
    {
        test::TestInstallation installation;
        installation.customer().exec(QStringLiteral("UPDATE Users SET LogonPassword = ? WHERE LogonID = 'ADMIN'"),
                                     {hashPassword(QStringLiteral("n3w-Pass"))});
        // Once the ADMIN hash stops matching the delivered password, the default-password check
        // returns false.
        QVERIFY(!administratorHasDefaultPassword(installation.customer()));
    }

    void rememberedLogonID_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("remembered");
        QTest::newRow("ordinary user as typed") << "jsmith" << "jsmith";
        QTest::newRow("ADMIN is not remembered") << "ADMIN" << "before";
        QTest::newRow("admin in any case") << "aDmIn" << "before";
    }
    void rememberedLogonID()
    {
        QFETCH(QString, typed);
        QFETCH(QString, remembered);
        test::TestInstallation installation;
        QSettings& settings = installation.userSettings();
        rememberLogonID(settings, QStringLiteral("before"));
        // ADMIN in any case is not stored, so the earlier "before" stays; any other ID is kept as
        // typed.
        rememberLogonID(settings, typed);
        QCOMPARE(security::rememberedLogonID(settings), remembered);
    }
};

// Both classes are registered with the test runner from this one file.
VANTREL_TEST(TestPasswords)
VANTREL_TEST(TestLogon)
#include "tst_logon.moc"
