// Users, roles and what a role may do: the rules the users and roles windows
// and the user and role commands share.

#include "core/base/errors.h"
#include "core/data/settings_store.h"
#include "core/security/access.h"
#include "core/security/logon.h"
#include "core/security/roles.h"
#include "core/security/user_accounts.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::security;

// Lets Operation be held in a QTest data column, so whatARoleMayDo_data can add it with addColumn
// and whatARoleMayDo can read it back with QFETCH.
Q_DECLARE_METATYPE(vantrel::security::Operation)

namespace {

// Role IDs the tests depend on. Role 3 lacks the air signer permission, since a clerk saved with
// it gets the program's own report. Role 4 demands the signatory fields in saveRules. Role 2 is
// the one somebodyKeepsFullAccess tries to move the administrator to.
constexpr int kAirShipperRole = 3;
constexpr int kAirSignerRole = 4;
constexpr int kReadOnlyRole = 2;

// Runs a full logOn with the delivered password on every call, without a test clock. It only works
// while the administrator still has that password, which is why changingOnesPassword keeps the
// LogonUser it got first.
LogonUser administrator(test::TestInstallation& installation)
{
    return logOn(installation.customer(), kAdministratorLogonID, kDefaultAdministratorPassword);
}

// Reports "found" only under the names given.
ReportLookup reportsNamed(const QStringList& names)
{
    // The lookup is a name predicate plus a folder. QStringList::contains matches whole names,
    // case-sensitively by default, and an empty list finds nothing. The folder is what the "does
    // not exist" message in saveRules puts in front of the missing name.
    return {[names](const QString& name) { return names.contains(name); }, QStringLiteral("/opt/vantrel/reports")};
}

// A password the rules take, set by the administrator.
const QString kGivenPassword = QStringLiteral("Harbour-Kestrel-31");

// Sets the password and its confirmation to the same text, so the mismatch rule passes unless a
// test changes one of them. The logon ID is stored as typed; saveUser upper-cases it in the edit.
UserEdit newUser(const QString& logon, int role, const QString& password = kGivenPassword)
{
    UserEdit edit;
    edit.account.LogonID = logon;
    edit.account.RoleID = role;
    edit.logonPassword = PasswordPair{password, password};
    return edit;
}

// Builds on newUser with role 4 and fills the three signatory fields that saveRules shows this
// role requires. No signing password is set, and savedUserLogsOnWithAHashAndNormalisedFields saves
// such an edit as it is.
UserEdit signer(const QString& logon)
{
    UserEdit edit = newUser(logon, kAirSignerRole);
    edit.account.SignatoryName = QStringLiteral("Sam Signer");
    edit.account.SignatoryTitle = QStringLiteral("Shipping Manager");
    edit.account.EmergencyContactInfo = QStringLiteral("CHEMTREC 1-800-424-9300");
    return edit;
}

} // namespace

// Each test builds its own TestInstallation, so no user, role or password change carries over from
// one test to the next.
class TestUserAccounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The change column is a list of key=value items separated by semicolons, applied in order to
    // a plain clerk. Example "signer;signing=abc;signingconfirm=abd": a signer edit is built, its
    // signing pair becomes abc/abc, then the confirmation is overwritten with abd, giving the
    // mismatch message. The message column holds a fragment of the expected RuleError text.
    void saveRules_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");   // empty: saved
        QTest::newRow("plain user") << "" << "";
        // The value is a single blank, and it is refused as a missing logon ID, just like an empty
        // one.
        QTest::newRow("no logon ID") << "logon= " << "A Logon ID is required.";
        QTest::newRow("no logon password") << "password=" << "A logon password is required.";
        QTest::newRow("no role") << "role=0" << "A role must be assigned to this user.";
        QTest::newRow("a role that does not exist") << "role=99" << "A role must be assigned to this user.";
        QTest::newRow("blank inside the logon ID") << "logon=carl clerk" << "Spaces are not allowed in a Logon ID";
        // Sixteen letters against a limit of fifteen.
        QTest::newRow("longer than the column") << "logon=ABCDEFGHIJKLMNOP" << "at most 15 characters";
        // Lower-case "admin" still collides with ADMIN, so the uniqueness check sees the logon ID
        // after upper-casing.
        QTest::newRow("another user's logon ID") << "logon=admin" << "The Logon ID ADMIN is already in use.";
        QTest::newRow("longer than its column") << QStringLiteral("telephone=") + QString(26, QLatin1Char('5'))
                                                << "The Telephone has at most 25 characters.";
        // Only the confirmation changes here, so the logon password stays kGivenPassword and the
        // confirmation becomes pw2.
        QTest::newRow("only the confirmation edited") << "confirm=pw2"
                                                      << "The logon password does not match the \"confirm password\" value you entered";
        QTest::newRow("signer without a name") << "signer;name=" << "The \"Name of Signatory\" is required.";
        QTest::newRow("signer without a title") << "signer;title=" << "The \"Title of Signatory\" is required.";
        QTest::newRow("signer without emergency contact") << "signer;emergency="
                                                         << "The \"Emergency Contact Info\" is required.";
        // The typed Windows path and .txt extension are reduced to Mine.rav and joined to the
        // lookup's folder in the message. The lookup here knows only the default report, so
        // Mine.rav is not found.
        QTest::newRow("signer's report not there") << "signer;report=C:\\Reports\\Mine.txt"
                                                  << "Signatory Personalized Report could not be found.\n/opt/vantrel/reports/Mine.rav does not exist.";
        // A signing pair of one blank is refused, whereas leaving the pair unset, as in signer(),
        // saves.
        QTest::newRow("signer with an empty signing password") << "signer;signing= "
                                                              << "You cannot save this user record without a Signatory password.";
        QTest::newRow("signing pair differs") << "signer;signing=abc;signingconfirm=abd"
                                             << "The Signatory password does not match the \"confirm password\" value you entered";
        QTest::newRow("signer complete") << "signer;signing=Quill-Meadow-58" << "";
        // Every password typed passes the password rules.
        QTest::newRow("logon password too short") << "password=Short-1" << "at least 12 characters; this one has 7.";
        // Thirteen characters, enough for length, but it is the logon ID CLERK with digits and
        // symbols added.
        QTest::newRow("logon password the logon ID") << "password=Clerk-2024-!!" << "cannot be the logon ID";
        QTest::newRow("signing password common") << "signer;signing=password1234" << "one of the most common passwords";
    }
    // Counts the users before and after the save. A refused save must add no row and an accepted
    // one exactly one. Any exception other than RuleError is not caught and fails the row.
    void saveRules()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        test::TestInstallation installation;
        const LogonUser admin = administrator(installation);
        UserEdit edit = newUser(QStringLiteral("clerk"), kAirShipperRole);
        // SkipEmptyParts turns the empty change of "plain user" into no items at all. section(...,
        // 1) keeps everything after the first '=', so a value may itself contain '='.
        for (const QString& item : change.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString key = item.section(QLatin1Char('='), 0, 0);
            const QString value = item.section(QLatin1Char('='), 1);
            // "signer" replaces the whole edit, so it must come first in a change or it wipes the
            // earlier items. The confirm and signingconfirm branches dereference their password
            // pair, which is only engaged when newUser, or an earlier "signing" item, set it.
            if (key == u"signer") edit = signer(QStringLiteral("signer"));
            else if (key == u"logon") edit.account.LogonID = value;
            else if (key == u"password") edit.logonPassword = PasswordPair{value, value};
            else if (key == u"confirm") edit.logonPassword->confirmation = value;
            else if (key == u"role") edit.account.RoleID = value.toInt();
            else if (key == u"name") edit.account.SignatoryName = value;
            else if (key == u"telephone") edit.account.Telephone = value;
            else if (key == u"title") edit.account.SignatoryTitle = value;
            else if (key == u"emergency") edit.account.EmergencyContactInfo = value;
            else if (key == u"report") edit.account.SignatoryReportFileName = value;
            else if (key == u"signing") edit.signingPassword = PasswordPair{value, value};
            else if (key == u"signingconfirm") edit.signingPassword->confirmation = value;
        }
        const int usersBefore = int(readUsers(installation.customer()).size());
        try {
            // Only the default report name is findable, so a signer who keeps the default report
            // passes the report check.
            saveUser(installation.customer(), admin, edit, reportsNamed({kDefaultReportFileName}));
            QVERIFY2(message.isEmpty(), qPrintable(QStringLiteral("saved, expected: ") + message));
            QCOMPARE(int(readUsers(installation.customer()).size()), usersBefore + 1);
        } catch (const RuleError& error) {
            // A row that expects a save has an empty message, so any refusal fails here and prints
            // its text.
            QVERIFY2(!message.isEmpty() && error.message().contains(message), qPrintable(error.message()));
            QCOMPARE(int(readUsers(installation.customer()).size()), usersBefore);
        }
    }

    void savedUserLogsOnWithAHashAndNormalisedFields()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        const LogonUser admin = administrator(installation);

        // Sixteen characters, which meets the default minimum of twelve.
        UserEdit clerk = newUser(QStringLiteral("clerk"), kAirShipperRole, QStringLiteral("Lantern-Quarry-1"));
        clerk.account.SignatoryReportFileName = QStringLiteral("Personal.rav");
        // saveUser writes normalised values back into the edit it is given, such as the
        // upper-cased ID and the report name, and returns the new row's ID.
        const int id = saveUser(db, admin, clerk, reportsNamed({}));
        QCOMPARE(clerk.account.LogonID, QStringLiteral("CLERK"));
        // Without the air signer permission the report is the program's own.
        QCOMPARE(clerk.account.SignatoryReportFileName, kDefaultReportFileName);
        // Reads the column directly to show that an Argon2id hash string is stored rather than the
        // password itself.
        const QString stored = db.scalar(QStringLiteral("SELECT LogonPassword FROM Users WHERE ID = ?"), {id}).toString();
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        // Logging on as "Clerk" reaches the stored CLERK, so logon IDs are matched after
        // upper-casing.
        QCOMPARE(logOn(db, QStringLiteral("Clerk"), QStringLiteral("Lantern-Quarry-1")).ID, id);

        // A signer's .txt report is kept as .rav when that file is there.
        UserEdit sam = signer(QStringLiteral("sam"));
        // A folder and .txt are given, and the lookup knows only Sam.rav. The saved name is the
        // bare file name with .rav, found in the lookup.
        sam.account.SignatoryReportFileName = QStringLiteral("reports/Sam.txt");
        saveUser(db, admin, sam, reportsNamed({QStringLiteral("Sam.rav")}));
        QCOMPARE(sam.account.SignatoryReportFileName, QStringLiteral("Sam.rav"));

        // Saving again without typing the passwords keeps them.
        UserEdit again{*readUser(db, id), std::nullopt, std::nullopt};
        // The record is re-read with both password pairs left as nullopt. The logOn below still
        // succeeds with the old password, showing the stored hash was kept.
        again.account.FullName = QStringLiteral("Carl Clerk");
        saveUser(db, admin, again, reportsNamed({}));
        QCOMPARE(logOn(db, QStringLiteral("CLERK"), QStringLiteral("Lantern-Quarry-1")).FullName, QStringLiteral("Carl Clerk"));
    }

    // The folder part is dropped for both '/' and '\' separators. Any extension becomes lower-case
    // .rav, so "Mine.RAV" gives "Mine.rav". A blank name, or a path with no file name, falls back
    // to ShipDec.rav.
    void reportFileNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("empty") << "  " << "ShipDec.rav";
        QTest::newRow("other extension") << "Mine.txt" << "Mine.rav";
        QTest::newRow("no extension") << "Mine" << "Mine.rav";
        QTest::newRow("Windows folder") << "C:\\Program Files\\Vantrel\\Mine.RAV" << "Mine.rav";
        QTest::newRow("folder only") << "reports/" << "ShipDec.rav";
    }
    void reportFileNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // A pure function of the typed text, needing no database or report lookup.
        QCOMPARE(normalizedReportFileName(typed), kept);
    }

    // Three ways of taking full access away from the last holder are tried: deleting oneself,
    // demoting oneself and revoking the permission from role 1. Each is refused, and the data is
    // read back to show nothing changed.
    void somebodyKeepsFullAccess()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        const LogonUser admin = administrator(installation);
        UserEdit clerkEdit = newUser(QStringLiteral("clerk"), kAirShipperRole);
        const int clerk = saveUser(db, admin, clerkEdit);

        // The administrator has the permission, so this is a RuleError. The clerk below lacks the
        // permission and gets an AccessError instead.
        QVERIFY_THROWS_EXCEPTION(RuleError, deleteUser(db, admin, admin.ID));
        UserEdit demote{*readUser(db, admin.ID), std::nullopt, std::nullopt};
        demote.account.RoleID = kReadOnlyRole;
        QVERIFY_THROWS_EXCEPTION(RuleError, saveUser(db, admin, demote));
        QCOMPARE(readUser(db, admin.ID)->RoleID, 1);
        QVERIFY_THROWS_EXCEPTION(RuleError, revokePermission(db, admin, 1, upFullAccess));
        QCOMPARE(RolePermissionSet(db, 1).contains(upFullAccess), true);

        // A clerk maintains nobody.
        LogonUser clerkUser = logOn(db, QStringLiteral("CLERK"), kGivenPassword);
        // The clerk fails the permission check for both the delete and the grant, whichever
        // account or role is targeted.
        QVERIFY_THROWS_EXCEPTION(AccessError, deleteUser(db, clerkUser, admin.ID));
        QVERIFY_THROWS_EXCEPTION(AccessError, grantPermission(db, clerkUser, kAirShipperRole, upFullAccess));
        deleteUser(db, admin, clerk);
        // After the administrator's delete, readUser finds nothing for that ID.
        QVERIFY(!readUser(db, clerk));
    }

    void changingOnesPassword()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        LogonUser admin = administrator(installation);
        // A wrong current password is refused before the new pair is looked at.
        QVERIFY_THROWS_EXCEPTION(RuleError, changePassword(db, admin, PasswordKind::Logon, QStringLiteral("wrong"),
                                                           QStringLiteral("a"), QStringLiteral("a")));
        try {
            changePassword(db, admin, PasswordKind::Logon, kDefaultAdministratorPassword, QStringLiteral("new-1"),
                           QStringLiteral("new-2"));
            QFAIL("a mismatch was stored");
        } catch (const RuleError& error) {
            // The current password is right, but the two new ones differ, and the exact
            // kNewPasswordMismatch text is expected.
            QCOMPARE(error.message(), kNewPasswordMismatch);
        }
        // The rules for a new password hold here too.
        try {
            // "first" has five characters, so the policy's length rule refuses it here as it would
            // in saveUser.
            changePassword(db, admin, PasswordKind::Logon, kDefaultAdministratorPassword, QStringLiteral("first"),
                           QStringLiteral("first"));
            QFAIL("a five-letter password was stored");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("at least 12 characters")), qPrintable(error.message()));
        }
        changePassword(db, admin, PasswordKind::Logon, kDefaultAdministratorPassword, QStringLiteral("first meadow path"),
                       QStringLiteral("first meadow path"));
        // The second change of the same run needs the first change's password.
        try {
            // The check is against the stored hash, not the LogonUser from logon time. After the
            // first change, the delivered password is no longer current.
            changePassword(db, admin, PasswordKind::Logon, kDefaultAdministratorPassword,
                           QStringLiteral("second meadow path"), QStringLiteral("second meadow path"));
            QFAIL("the password of logon time was taken");
        } catch (const RuleError& error) {
            QCOMPARE(error.message(), kCurrentPasswordIncorrect);
        }
        changePassword(db, admin, PasswordKind::Logon, QStringLiteral("first meadow path"),
                       QStringLiteral("second meadow path"), QStringLiteral("second meadow path"));
        // A fresh logon with the second password reaches the same account ID.
        QCOMPARE(logOn(db, kAdministratorLogonID, QStringLiteral("second meadow path")).ID, admin.ID);
        // No signing password yet: no current one matches.
        QVERIFY_THROWS_EXCEPTION(RuleError, changePassword(db, admin, PasswordKind::Signing, QString(),
                                                           QStringLiteral("s"), QStringLiteral("s")));
    }

    void deliveredPasswordMustChangeOnce()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        // A new installation, before anybody logged on.
        data::SetUserSetting(db, administrator(installation).ID, QStringLiteral("Password Change Required"), QString());
        LogonUser admin = administrator(installation);
        QVERIFY(passwordChangeRequired(db, admin));
        // The delivered password as the new one is refused, and the requirement is checked again
        // to show a refused change leaves it set.
        QVERIFY_THROWS_EXCEPTION(RuleError,
                                 changePassword(db, admin, PasswordKind::Logon, kDefaultAdministratorPassword,
                                                kDefaultAdministratorPassword, kDefaultAdministratorPassword));
        QVERIFY(passwordChangeRequired(db, admin));
        changePassword(db, admin, PasswordKind::Logon, kDefaultAdministratorPassword, QStringLiteral("Mine-Ridge-2026"),
                       QStringLiteral("Mine-Ridge-2026"));
        // A fresh logon with the new password is needed, because the requirement is read for the
        // LogonUser passed in.
        QVERIFY(!passwordChangeRequired(db, logOn(db, kAdministratorLogonID, QStringLiteral("Mine-Ridge-2026"))));
        QVERIFY(!administratorHasDefaultPassword(db));
    }

    // A logon password an administrator sets for somebody else (a new user,
    // a reset) is replaced by its owner at the next logon; one that the
    // administrator sets for himself is not.
    void passwordSetByAnAdministratorMustChange()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        const LogonUser admin = administrator(installation);
        UserEdit added = newUser(QStringLiteral("clerk"), kAirShipperRole);
        const int id = saveUser(db, admin, added);
        // The clerk's password was set by the administrator in saveUser, so the clerk's first
        // logon already reports a change as required.
        LogonUser clerk = logOn(db, QStringLiteral("CLERK"), kGivenPassword);
        QVERIFY(passwordChangeRequired(db, clerk));

        // The given password again, or a common one, is no change: it stays required.
        const auto refusal = [&](const QString& next) {
            // The lambda returns the RuleError text, or an empty string when the change went
            // through.
            try {
                changePassword(db, clerk, PasswordKind::Logon, kGivenPassword, next, next);
            } catch (const RuleError& error) {
                return error.message();
            }
            return QString();
        };
        // Reusing the current password gets this exact message.
        QCOMPARE(refusal(kGivenPassword), QStringLiteral("The new password must differ from the current one."));
        // A common password with digits appended is refused here as well.
        QVERIFY(refusal(QStringLiteral("iloveyou2026")).contains(QStringLiteral("most common passwords")));
        // A fresh logon shows that the two refusals left the requirement in place.
        QVERIFY(passwordChangeRequired(db, logOn(db, QStringLiteral("CLERK"), kGivenPassword)));
        changePassword(db, clerk, PasswordKind::Logon, kGivenPassword, QStringLiteral("my own quay lantern"),
                       QStringLiteral("my own quay lantern"));
        QVERIFY(!passwordChangeRequired(db, logOn(db, QStringLiteral("CLERK"), QStringLiteral("my own quay lantern"))));

        // Saving the record without a password leaves that as it is; a reset marks it again.
        UserEdit renamed{*readUser(db, id), std::nullopt, std::nullopt};
        renamed.account.FullName = QStringLiteral("Carl Clerk");
        // Saving with both password pairs unset does not mark the clerk's own password for change
        // again.
        saveUser(db, admin, renamed);
        QVERIFY(!passwordChangeRequired(db, logOn(db, QStringLiteral("CLERK"), QStringLiteral("my own quay lantern"))));
        UserEdit reset{*readUser(db, id), PasswordPair{QStringLiteral("Temporary-Quay-31"), QStringLiteral("Temporary-Quay-31")},
                       std::nullopt};
        // A reset through saveUser marks the password again, and the clerk's next logon with the
        // temporary one reports the requirement.
        saveUser(db, admin, reset);
        QVERIFY(passwordChangeRequired(db, logOn(db, QStringLiteral("CLERK"), QStringLiteral("Temporary-Quay-31"))));

        UserEdit own{*readUser(db, admin.ID), PasswordPair{QStringLiteral("Chosen by me 77"), QStringLiteral("Chosen by me 77")},
                     std::nullopt};
        own.account.EmergencyContactInfo = QStringLiteral("CHEMTREC 1-800-424-9300");
        saveUser(db, admin, own, reportsNamed({kDefaultReportFileName}));
        // A password the administrator sets on his own record is not marked for change.
        QVERIFY(!passwordChangeRequired(db, logOn(db, kAdministratorLogonID, QStringLiteral("Chosen by me 77"))));
    }
};

// Role maintenance and the operation table, each test on a new installation.
class TestRoles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roleInUseIsKept()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        const LogonUser admin = administrator(installation);
        // ID 0 asks saveRole to insert. It returns the new role's ID, or 0 when it stores nothing,
        // as the unnamed role below shows.
        Role role{0, QStringLiteral("Clerks"), QStringLiteral("air clerks")};
        const int id = saveRole(db, admin, role);
        grantPermission(db, admin, id, upIATA_Shipper);
        for (const char* logon : {"ANN", "BOB"}) {
            UserEdit edit = newUser(QString::fromLatin1(logon), id);
            saveUser(db, admin, edit);
        }
        try {
            deleteRole(db, admin, id);
            QFAIL("a role in use was deleted");
        } catch (const RuleError& error) {
            // Both users count against the role, giving "users" in the plural. roleInUseMessage(1)
            // shows the singular, and the two blanks after the full stop are part of the text.
            QCOMPARE(error.message(), QStringLiteral("Cannot delete this Role.  It is currently assigned to 2 users."));
        }
        QCOMPARE(roleInUseMessage(1), QStringLiteral("Cannot delete this Role.  It is currently assigned to 1 user."));
        // Lower-case "clerks" finds "Clerks", and the role's one permission survives the refused
        // delete.
        QVERIFY(findRole(db, QStringLiteral("clerks")));
        QCOMPARE(readRolePermissions(db, id).size(), 1);
    }

    void assignTwiceAndDeleteOnlyThatRole()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        const LogonUser admin = administrator(installation);
        Role role{0, QStringLiteral("Temp"), {}};
        const int id = saveRole(db, admin, role);
        grantPermission(db, admin, id, upReadOnly);
        // Granting a permission the role already holds adds no second row.
        grantPermission(db, admin, id, upReadOnly);
        QCOMPARE(readRolePermissions(db, id).size(), 1);
        // A value that is not one of the permissions is refused with a RuleError.
        QVERIFY_THROWS_EXCEPTION(RuleError, grantPermission(db, admin, id, 42));
        // The rows of the other roles are counted before the delete, to show that deleteRole
        // removes only this role's rows.
        const int othersBefore =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM RolePermission WHERE RoleID <> ?"), {id}).toInt();
        deleteRole(db, admin, id);
        QVERIFY(!findRole(db, QStringLiteral("Temp")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RolePermission WHERE RoleID = ?"), {id}).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RolePermission WHERE RoleID <> ?"), {id}).toInt(),
                 othersBefore);
        // A role without a name is not stored; a name twice is refused.
        Role unnamed{0, QStringLiteral("  "), {}};
        // A blank name stores nothing and returns 0 rather than throwing. A name already used by a
        // role is refused instead.
        QCOMPARE(saveRole(db, admin, unnamed), 0);
        Role twice{0, QStringLiteral("read only"), {}};
        QVERIFY_THROWS_EXCEPTION(RuleError, saveRole(db, admin, twice));
    }

    // Rows cover the combinations where one permission overrides another. Read only wins over air
    // shipper, upNone blocks even an air signer, full access does not sign without a signer
    // permission, and the shipper permission only applies to its own transport mode.
    void whatARoleMayDo_data()
    {
        QTest::addColumn<PermissionSet>("permissions");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<TransportMode>("mode");
        QTest::addColumn<bool>("allowed");
        // The lambda only puts the row's values in column order. Braced lists such as {upReadOnly}
        // build the PermissionSet.
        const auto row = [](const char* name, PermissionSet p, Operation o, TransportMode m, bool a) {
            QTest::newRow(name) << p << o << m << a;
        };
        using O = Operation;
        const TransportMode air = TransportMode::Air;
        row("read only opens", {upReadOnly}, O::OpenDeclarations, TransportMode::Road, true);
        row("read only changes nothing", {upReadOnly}, O::ChangeDeclarations, air, false);
        row("read only keeps the register", {upReadOnly}, O::ChangeRegister, air, false);
        row("read only with a shipper reads only", {upReadOnly, upIATA_Shipper}, O::ChangeDeclarations, air, false);
        row("none with air signer opens nothing", {upNone, upIATA_Signer}, O::OpenDeclarations, air, false);
        row("none with air signer creates nothing", {upNone, upIATA_Signer}, O::ChangeDeclarations, air, false);
        row("none with air signer signs nothing", {upNone, upIATA_Signer}, O::SignDeclarations, air, false);
        row("air shipper changes air", {upIATA_Shipper}, O::ChangeDeclarations, air, true);
        row("air shipper not ocean", {upIATA_Shipper}, O::ChangeDeclarations, TransportMode::Ocean, false);
        row("air shipper does not sign", {upIATA_Shipper}, O::SignDeclarations, air, false);
        row("air shipper changes the register", {upIATA_Shipper}, O::ChangeRegister, air, true);
        row("air signer signs", {upIATA_Signer}, O::SignDeclarations, air, true);
        row("ocean signer does not sign air", {upIMO_Signer}, O::SignDeclarations, air, false);
        row("clerk does not export", {upIATA_Shipper, upIATA_Signer}, O::ExportData, air, false);
        row("clerk does not import", {upIATA_Shipper}, O::ImportData, air, false);
        row("clerk keeps the settings", {upIATA_Shipper}, O::ChangeDomainSettings, air, false);
        row("clerk maintains no users", {upIATA_Shipper}, O::ManageUsers, air, false);
        row("full access exports", {upFullAccess}, O::ExportData, air, true);
        row("full access changes road", {upFullAccess}, O::ChangeDeclarations, TransportMode::Road, true);
        row("full access without the signer does not sign", {upFullAccess}, O::SignDeclarations, air, false);
        row("ADR only opens nothing", {upADR_Shipper, upADR_Signer}, O::OpenDeclarations, air, false);
    }
    // Checks that allows and requireOperation agree. The LogonUser is built in memory with only
    // its ID and permissions, so no database is involved.
    void whatARoleMayDo()
    {
        QFETCH(PermissionSet, permissions);
        QFETCH(Operation, operation);
        QFETCH(TransportMode, mode);
        QFETCH(bool, allowed);
        QCOMPARE(allows(permissions, operation, mode), allowed);
        LogonUser user;
        user.LogonID = QStringLiteral("CLERK");
        user.Permissions = permissions;
        if (allowed)
            requireOperation(user, operation, mode);
        else
            QVERIFY_THROWS_EXCEPTION(AccessError, requireOperation(user, operation, mode));
    }
};

// Both test classes in this file are registered with the runner.
VANTREL_TEST(TestUserAccounts)
VANTREL_TEST(TestRoles)
#include "tst_user_accounts.moc"
