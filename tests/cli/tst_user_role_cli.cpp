// user and role commands, the change of the delivered password, and what
// each role may do through the command line, run as the real program.

#include "cli_runner.h"
#include "core/data/connection.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

// Passed to as() in uppercase, while other calls log on as "admin" or "clerk". Both forms succeed,
// and whoami prints the uppercase logon.
const QString kAdmin = QStringLiteral("ADMIN");

// The password the administrator gives a user, and the one the user then chooses.
QString givenPassword(const QString& logon)
{
    // Derived from the logon so each user gets a different password, for example "clerk" gives
    // "clerk-given-Quay-7", which is 18 characters. That is above the 12 the password rule asks
    // for.
    return logon + QStringLiteral("-given-Quay-7");
}
QString ownPassword(const QString& logon)
{
    // The password each user picks at the first logon, for example "reader-own-Lantern-8". The
    // rolesAgainstCommands rows log on with it.
    return logon + QStringLiteral("-own-Lantern-8");
}

test::CliResult as(const QString& folder, const QString& logon, const QString& password, const QStringList& arguments,
                   const QByteArray& input = {})
{
    // The logon options always precede the command. input becomes standard input, and the commands
    // that ask for a new password read it from there.
    return test::runCli(QStringList{QStringLiteral("--data"), folder, QStringLiteral("--user"), logon} + arguments,
                        password, input);
}

} // namespace

class TestUserRoleCli : public QObject {
    Q_OBJECT
private:
    // An installation with a user of each kind of role, a shipper and an air
    // declaration; every row of the table starts from a copy of it.
    std::unique_ptr<QTemporaryDir> m_template;
    // The new company's ID, as printed by "company add" with the surrounding whitespace trimmed.
    // Rows substitute it for {shipper}.
    QString m_shipper;
    // The declaration ID printed by "air new". Rows substitute it for {dec}.
    QString m_declaration;

    // The installation sits in an "install" subfolder, and each copy is made into the same
    // subfolder of a fresh temporary folder.
    QString templateFolder() const { return m_template->filePath(QStringLiteral("install")); }

private Q_SLOTS:
    void initTestCase()
    {
        m_template = std::make_unique<QTemporaryDir>();
        const QString data = templateFolder();
        QCOMPARE(test::initInstallation(data).code, 0);
        // All set-up commands run as ADMIN with the delivered password. This works because
        // test::initInstallation leaves that password usable.
        const auto admin = [&](const QStringList& arguments, const QByteArray& input = {}) {
            return as(data, kAdmin, QStringLiteral("shipment"), arguments, input);
        };
        QCOMPARE(admin({"role", "add", "Blocked signer", "--description", "None with the air signer permission"}).code, 0);
        // The role was added as "Blocked signer" and is named here in lowercase, so the role
        // lookup does not depend on case.
        QCOMPARE(admin({"role", "grant", "blocked signer", "None", "upIATA_Signer"}).code, 0);
        // Only the users given a signer role, "nobody" and "signer", get these options.
        const QStringList signatory{"--signatory-name", "Sam Signer", "--signatory-title", "Manager",
                                    "--emergency-contact", "CHEMTREC 1-800-424-9300"};
        const std::pair<const char*, QStringList> users[] = {
            {"reader", {"--role", "Read Only"}},
            {"nobody", QStringList{"--role", "Blocked signer"} + signatory},
            {"clerk", {"--role", "Air Shipper", "--full-name", "Carl Clerk"}},
            {"signer", QStringList{"--role", "Air Signer"} + signatory},
        };
        // Each user is added with the administrator's password on standard input, and then logs on
        // once to replace it.
        for (const auto& [logon, options] : users) {
            const QString name = QString::fromLatin1(logon);
            const test::CliResult added =
                admin(QStringList{"user", "add", name} + options, givenPassword(name).toUtf8() + "\n");
            QVERIFY2(added.code == 0, qPrintable(added.err));
            // Each replaces the password the administrator gave at the first logon.
            const test::CliResult changed = as(data, name, givenPassword(name), {"user", "passwd"},
                                               ownPassword(name).toUtf8() + "\n");
            QVERIFY2(changed.code == 0, qPrintable(changed.err));
        }
        // "company add" prints the new company's ID on standard output.
        const test::CliResult company = admin({"company", "add", "--name", "Acme Chemicals"});
        QCOMPARE(company.code, 0);
        m_shipper = company.out.trimmed();
        const test::CliResult declaration = admin({"air", "new", "--shipper", m_shipper, "--waybill", "014-12345675"});
        QVERIFY2(declaration.code == 0, qPrintable(declaration.err));
        m_declaration = declaration.out.trimmed();
        // With a line, so that it can be cloned.
        const test::CliResult line = admin({"air", "add-dg", "--dec", m_declaration, "--un", "1203", "--psn", "Gasoline"});
        QVERIFY2(line.code == 0, qPrintable(line.err));

        // The JSON list must hold five users: ADMIN and the four added above. The clerk is the
        // second entry, shown with an uppercase logon and the role's display name.
        const test::CliResult list = admin({"--json", "user", "list"});
        QCOMPARE(list.code, 0);
        const QJsonArray rows = QJsonDocument::fromJson(list.out.toUtf8()).object().value(QStringLiteral("users")).toArray();
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.at(1).toObject().value(QStringLiteral("LogonID")).toString(), QStringLiteral("CLERK"));
        QCOMPARE(rows.at(1).toObject().value(QStringLiteral("UserRole")).toString(), QStringLiteral("Air Shipper"));
    }

    // Each role against the commands: what the menus hide for a role, the
    // command line refuses with exit code 3, and nothing is changed then.
    void rolesAgainstCommands_data()
    {
        // One row per role and command, holding the logon, the arguments with placeholders, and
        // the expected exit code.
        QTest::addColumn<QString>("logon");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        // The row name is the QTest tag. The placeholders {shipper}, {dec}, {file} and {folder}
        // are replaced in rolesAgainstCommands once the row's own folder exists.
        const auto row = [](const char* name, const char* logon, QStringList arguments, int code) {
            QTest::newRow(name) << QString::fromLatin1(logon) << arguments << code;
        };
        row("read only deletes no shipper", "reader", {"company", "delete", "--id", "{shipper}", "--confirm", "yes"}, 3);
        row("read only adds no company", "reader", {"company", "add", "--name", "Other"}, 3);
        row("read only adds no contact", "reader", {"contact", "add", "--company", "{shipper}", "--name", "Pat"}, 3);
        row("read only lists companies", "reader", {"company", "list"}, 0);
        row("read only opens a declaration", "reader", {"air", "show", "--dec", "{dec}"}, 0);
        row("read only searches", "reader", {"air", "search", "--all"}, 0);
        // "air new" is given no shipper here, and the expected result is still the permission
        // refusal.
        row("read only creates nothing", "reader", {"air", "new"}, 3);
        row("read only clones nothing", "reader", {"air", "clone", "--dec", "{dec}"}, 3);
        row("read only deletes no declaration", "reader", {"air", "delete", "--dec", "{dec}", "--confirm", "yes"}, 3);
        row("none with signer creates nothing", "nobody", {"air", "new", "--shipper", "{shipper}"}, 3);
        row("none with signer clones nothing", "nobody", {"air", "clone", "--dec", "{dec}"}, 3);
        // The role holds None on upIATA_Signer and cannot even open a declaration, while "read
        // only" can.
        row("none with signer opens nothing", "nobody", {"air", "show", "--dec", "{dec}"}, 3);
        row("none with signer signs nothing", "nobody", {"air", "sign", "--dec", "{dec}"}, 3);
        row("clerk creates", "clerk", {"air", "new", "--shipper", "{shipper}"}, 0);
        row("clerk clones", "clerk", {"air", "clone", "--dec", "{dec}"}, 0);
        row("clerk adds a company", "clerk", {"company", "add", "--name", "Other"}, 0);
        row("clerk does not sign", "clerk", {"air", "sign", "--dec", "{dec}"}, 3);
        row("clerk does not export", "clerk", {"backup", "export", "{file}"}, 3);
        row("clerk does not import", "clerk", {"backup", "import", "{file}", "--confirm", "yes"}, 3);
        row("clerk keeps the domain settings", "clerk", {"setting", "set", "--domain", "Contact Prefix", "x"}, 3);
        // The same clerk is refused a domain setting but may write a user setting.
        row("clerk keeps own settings", "clerk", {"setting", "set", "--user", "Print Hard Copy", "TRUE"}, 0);
        row("clerk imports no reference data", "clerk", {"refdata", "import", "{folder}"}, 3);
        row("clerk lists no users", "clerk", {"user", "list"}, 3);
        row("clerk adds no user", "clerk", {"user", "add", "x", "--role", "Administrator"}, 3);
        row("clerk grants nothing", "clerk", {"role", "grant", "Air Shipper", "Full Access"}, 3);
        // Succeeds because rolesAgainstCommands always sends "renewed quay lantern" on standard
        // input as the new password.
        row("clerk changes own password", "clerk", {"user", "passwd"}, 0);
        row("signer signs", "signer", {"air", "sign", "--dec", "{dec}"}, 0);
        row("signer does not export", "signer", {"backup", "export", "{file}"}, 3);
        // Only this row logs on as the administrator. rolesAgainstCommands gives it the delivered
        // password "shipment".
        row("administrator exports", "admin", {"backup", "export", "{file}"}, 0);
        row("administrator lists roles", "admin", {"role", "list"}, 0);
    }
    void rolesAgainstCommands()
    {
        QFETCH(QString, logon);
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        // Each row works on its own copy of the template, so a command that succeeds cannot affect
        // the next row.
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("install"));
        test::copyInstallationFolder(templateFolder(), data);
        for (QString& argument : arguments) {
            argument.replace(QStringLiteral("{shipper}"), m_shipper).replace(QStringLiteral("{dec}"), m_declaration);
            // {file} is backup.sqlite inside the row's temporary folder, and {folder} is that
            // folder itself.
            argument.replace(QStringLiteral("{file}"), dir.filePath(QStringLiteral("backup.sqlite")));
            argument.replace(QStringLiteral("{folder}"), dir.path());
        }
        // Opens its own connection, under a name of its own, on the copied customer database. It
        // folds two counts into one number: 2 companies and 1 declaration give 2 + 100 × 1 = 102,
        // so a refused add, clone or delete that went through would change it.
        const auto companies = [&] {
            data::Connection c(QStringLiteral("role-cli-check"),
                               data::ConnectionSettings{data::Dialect::SQLite, data + QStringLiteral("/VantrelCustomer.sqlite")});
            return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Entity")).toInt()
                   + 100 * c.scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")).toInt();
        };
        const int before = companies();
        // Every logon except admin uses the password its owner chose in initTestCase.
        const QString password = logon == u"admin" ? QStringLiteral("shipment") : ownPassword(logon);
        const test::CliResult result = as(data, logon, password, arguments, "renewed quay lantern\n");
        QVERIFY2(result.code == code, qPrintable(QStringLiteral("exit %1: %2").arg(result.code).arg(result.err)));
        // Only refusals are checked further: stderr must start with "error: ", and the company and
        // declaration counts must be unchanged.
        if (code == 3) {
            QVERIFY2(result.err.startsWith(QStringLiteral("error: ")), qPrintable(result.err));
            QCOMPARE(companies(), before);
        }
    }

    void deliveredPasswordIsChangedBeforeAnythingElse()
    {
        // This uses a real "init" instead of test::initInstallation, so ADMIN keeps the delivered
        // password that must be changed.
        QTemporaryDir dir;
        // A real init: the account as delivered.
        QCOMPARE(test::runCli({QStringLiteral("init"), QStringLiteral("--data"), dir.path()}).code, 0);
        // With the delivered password, even whoami is refused with exit 3. The message names the
        // "user passwd" command that lifts the block.
        const test::CliResult refused = as(dir.path(), QStringLiteral("admin"), QStringLiteral("shipment"), {"whoami"});
        QCOMPARE(refused.code, 3);
        QVERIFY2(refused.err.contains(QStringLiteral("The password of ADMIN must be changed before the program can be used."))
                     && refused.err.contains(QStringLiteral("user passwd")),
                 qPrintable(refused.err));
        // The delivered password again is no change.
        QCOMPARE(as(dir.path(), QStringLiteral("admin"), QStringLiteral("shipment"), {"user", "passwd"}, "shipment\n").code, 1);
        // Both passwords on standard input: the logon one first.
        const test::CliResult changed =
            test::runCli({QStringLiteral("--data"), dir.path(), QStringLiteral("--user"), QStringLiteral("admin"),
                          QStringLiteral("user"), QStringLiteral("passwd")},
                         QString(), "shipment\nTen-Workstations\n");
        // With no password argument, both lines come from standard input: "shipment" for the
        // logon, then "Ten-Workstations" as the new password.
        QVERIFY2(changed.code == 0, qPrintable(changed.err));
        // Once the change is made, the delivered password no longer logs on.
        QCOMPARE(as(dir.path(), QStringLiteral("admin"), QStringLiteral("shipment"), {"whoami"}).code, 3);
        const test::CliResult whoami = as(dir.path(), QStringLiteral("admin"), QStringLiteral("Ten-Workstations"), {"whoami"});
        QCOMPARE(whoami.code, 0);
        QVERIFY(whoami.out.startsWith(QStringLiteral("ADMIN\n")));
    }

    // A password the administrator sets for somebody else is changed by its
    // owner before anything else; a new one that breaks a rule is refused
    // with the rule, and nothing changes.
    void passwordSetByTheAdministratorIsChangedFirst()
    {
        // Works on a copy, so the reset password and the raised minimum length do not reach other
        // tests.
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("install"));
        test::copyInstallationFolder(templateFolder(), data);
        // "--password yes" makes "user set" read the clerk's new password from standard input.
        const test::CliResult reset = as(data, kAdmin, QStringLiteral("shipment"),
                                         {"user", "set", "clerk", "--password", "yes"}, "Temporary-Quay-31\n");
        QVERIFY2(reset.code == 0, qPrintable(reset.err));
        // The clerk can log on with the password the administrator set, but every command other
        // than "user passwd" is refused until it is changed.
        const test::CliResult refused = as(data, QStringLiteral("clerk"), QStringLiteral("Temporary-Quay-31"), {"whoami"});
        QCOMPARE(refused.code, 3);
        QVERIFY2(refused.err.contains(QStringLiteral("The password of CLERK must be changed before the program can be used."))
                     && refused.err.contains(QStringLiteral("vantrel-cli --user CLERK user passwd")),
                 qPrintable(refused.err));
        // "Quay-31" has 7 characters, so the refusal reports 7 against the 12 that apply here.
        const test::CliResult tooShort =
            as(data, QStringLiteral("clerk"), QStringLiteral("Temporary-Quay-31"), {"user", "passwd"}, "Quay-31\n");
        QCOMPARE(tooShort.code, 1);
        QVERIFY2(tooShort.err.contains(QStringLiteral("error: A password needs at least 12 characters; this one has 7.")),
                 qPrintable(tooShort.err));
        const test::CliResult common =
            as(data, QStringLiteral("clerk"), QStringLiteral("Temporary-Quay-31"), {"user", "passwd"}, "Password2026!\n");
        QCOMPARE(common.code, 1);
        QVERIFY2(common.err.contains(QStringLiteral("one of the most common passwords")), qPrintable(common.err));
        // Both refused changes kept the administrator's password, and the block on other commands
        // is still in place.
        QCOMPARE(as(data, QStringLiteral("clerk"), QStringLiteral("Temporary-Quay-31"), {"whoami"}).code, 3);
        // "clerk chose this one" is 20 characters with spaces, which is enough under the
        // 12-character rule.
        const test::CliResult changed = as(data, QStringLiteral("clerk"), QStringLiteral("Temporary-Quay-31"),
                                           {"user", "passwd"}, "clerk chose this one\n");
        QVERIFY2(changed.code == 0, qPrintable(changed.err));
        const test::CliResult whoami = as(data, QStringLiteral("clerk"), QStringLiteral("clerk chose this one"), {"whoami"});
        QVERIFY2(whoami.code == 0, qPrintable(whoami.err));
        QVERIFY(whoami.out.startsWith(QStringLiteral("CLERK\n")));
        // The shortest length is the installation's: a longer one is asked for when so set.
        QCOMPARE(as(data, kAdmin, QStringLiteral("shipment"),
                    {"setting", "set", "--domain", "Minimum Password Length", "24"}).code, 0);
        // "a twenty-letter phrase" has 22 characters, so it fails once the minimum is raised to
        // 24.
        const test::CliResult longer = as(data, QStringLiteral("clerk"), QStringLiteral("clerk chose this one"),
                                          {"user", "passwd"}, "a twenty-letter phrase\n");
        QCOMPARE(longer.code, 1);
        QVERIFY2(longer.err.contains(QStringLiteral("at least 24 characters")), qPrintable(longer.err));
    }

    void roleCommands()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("install"));
        test::copyInstallationFolder(templateFolder(), data);
        const auto admin = [&](const QStringList& arguments) {
            return as(data, kAdmin, QStringLiteral("shipment"), arguments);
        };
        // Air Shipper is held by exactly one user, the clerk, so deleting it is refused with the
        // count in the message.
        const test::CliResult inUse = admin({"role", "delete", "Air Shipper"});
        QCOMPARE(inUse.code, 1);
        QVERIFY2(inUse.err.contains(QStringLiteral("Cannot delete this Role.  It is currently assigned to 1 user.")),
                 qPrintable(inUse.err));
        QCOMPARE(admin({"role", "add", "Temp"}).code, 0);
        // "role list" shows the grant as the role name, a tab, and "Read Only".
        QCOMPARE(admin({"role", "grant", "Temp", "Read Only", "Read Only"}).code, 0);
        QVERIFY(admin({"role", "list"}).out.contains(QStringLiteral("Temp\tRead Only\n")));
        QCOMPARE(admin({"role", "revoke", "Temp", "Read Only"}).code, 0);
        // "Flying" is not a known permission, so the grant is refused with exit 1.
        QCOMPARE(admin({"role", "grant", "Temp", "Flying"}).code, 1);
        QCOMPARE(admin({"role", "delete", "Temp"}).code, 0);
        QVERIFY(!admin({"role", "list"}).out.contains(QStringLiteral("Temp")));
        // Nobody would keep Full Access.
        QCOMPARE(admin({"role", "revoke", "Administrator", "Full Access"}).code, 1);
        // After this, no user holds Air Shipper. Deleting ADMIN is refused with exit 1.
        QCOMPARE(admin({"user", "delete", "clerk", "--confirm", "yes"}).code, 0);
        QCOMPARE(admin({"user", "delete", "admin", "--confirm", "yes"}).code, 1);
    }
};

VANTREL_TEST(TestUserRoleCli)
#include "tst_user_role_cli.moc"
