// Runs the real vantrel-cli program against a temporary installation.

#include "core/data/connection.h"
#include "core/security/password_hash.h"
#include "core/shell/app_services.h"
#include "scripted_prompter.h"
#include "cli_runner.h"
#include "core/data/customer_upgrade.h"
#include "test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

using Result = test::CliResult;

// The password goes into VANTREL_PASSWORD, or with passwordInEnvironment false
// only the input reaches the program.
Result runCliWith(const QStringList& arguments, const QString& password = {}, bool passwordInEnvironment = true,
                  const QByteArray& input = {})
{
    // A null QString makes runCli leave VANTREL_PASSWORD out, since runCli removes the inherited
    // variable first. With passwordInEnvironment false the program therefore sees no password
    // variable at all.
    return test::runCli(arguments, passwordInEnvironment ? password : QString(), input);
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs the real init rather than initInstallation, so the second run meets a folder that init
    // itself wrote.
    void initCreatesOnceAndThenChangesNothing()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("install"));
        const Result first = runCliWith({QStringLiteral("init"), QStringLiteral("--data"), data});
        QCOMPARE(first.code, 0);
        QVERIFY2(first.out.contains(QStringLiteral("customer schema ")), qPrintable(first.out));
        QVERIFY(first.out.contains(QStringLiteral("reference data ")));
        const QFileInfo before(data + QStringLiteral("/VantrelCustomer.sqlite"));
        QVERIFY(before.exists());
        // The ini file is kept byte for byte before the second run, so any rewrite of it by that
        // run shows up in the comparison.
        const QByteArray bookkeeping = [&] {
            QFile f(data + QStringLiteral("/VantrelDB.ini"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();

        // Here --data comes before the command, the other order from the first run, and both
        // orders must be accepted. The report must match the first run's exactly.
        const Result second = runCliWith({QStringLiteral("--data"), data, QStringLiteral("init")});
        QCOMPARE(second.code, 0);
        QCOMPARE(second.out, first.out);
        QFile f(data + QStringLiteral("/VantrelDB.ini"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bookkeeping);
    }

    // Only the version key is lowered; the tables keep their current shape. That is why a later
    // upgrade step meets columns that already exist.
    void initUpgradesAnOlderCustomerDatabase()
    {
        QTemporaryDir dir;
        // A new installation: the current schema and the reference data shipped with the program.
        QCOMPARE(runCliWith({QStringLiteral("init"), QStringLiteral("--data"), dir.path()}).out,
                 QStringLiteral("customer schema %1\nreference data 49 CFR 172.101 (2026-06-01), ERG 2024\n")
                     .arg(data::kCurrentCustomerVersion));
        {
            // Back to version 35, with a company that has no contact yet.
            data::Connection c(QStringLiteral("older"), data::ConnectionSettings{data::Dialect::SQLite,
                                                                               dir.filePath(QStringLiteral("VantrelCustomer.sqlite"))});
            c.exec(QStringLiteral("UPDATE SettingDomain SET KeyValue = '35' WHERE KeyName = 'Customer DB Version'"));
            // Company 40 is given no EntityContact row, so the contact read after the second init
            // can only have come from an upgrade step.
            c.exec(QStringLiteral("INSERT INTO Entity (ID, EntityTypeID, EntityName) VALUES (40, 1, 'Lonely Shipper')"));
        }
        const Result result = runCliWith({QStringLiteral("init"), QStringLiteral("--data"), dir.path()});
        QCOMPARE(result.code, 0);
        QVERIFY2(result.out.startsWith(QStringLiteral("customer schema %1\n").arg(data::kCurrentCustomerVersion)), qPrintable(result.out));
        // Step 36 finds its columns already there: reported, tolerated, and not a failure.
        QVERIFY2(result.err.startsWith(QStringLiteral("warning: Update of database failed due to the following error:\n")),
                 qPrintable(result.err));
        // Code 0 with no error-marked text shows the run went on past the step that warned; the
        // contact row checked below confirms it.
        QVERIFY(!result.err.contains(QStringLiteral("error: ")));
        data::Connection c(QStringLiteral("upgraded"), data::ConnectionSettings{data::Dialect::SQLite,
                                                                              dir.filePath(QStringLiteral("VantrelCustomer.sqlite"))});
        QCOMPARE(c.scalar(QStringLiteral("SELECT ContactName FROM EntityContact WHERE EntityID = 40")).toString(),
                 QStringLiteral("Shipping"));
    }

    void whoamiPrintsLogonAndPermissions()
    {
        QTemporaryDir dir;
        const QString data = dir.path();
        QCOMPARE(test::initInstallation(data).code, 0);

        // The lower-case logon admin is accepted, and the first line of output prints it as ADMIN.
        const Result result = runCliWith({QStringLiteral("--data"), data, QStringLiteral("--user"), QStringLiteral("admin"),
                                          QStringLiteral("whoami")},
                                         QStringLiteral("shipment"));
        QCOMPARE(result.code, 0);
        const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("ADMIN"));
        QVERIFY(lines.contains(QStringLiteral("Full Access")));

        // With passwordInEnvironment false the password reaches the program only as a line on
        // standard input. This run checks that path and the JSON output together.
        const Result json = runCliWith({QStringLiteral("--data"), data, QStringLiteral("--user"), QStringLiteral("ADMIN"),
                                        QStringLiteral("--json"), QStringLiteral("whoami")},
                                       QStringLiteral("shipment"), false, "shipment\n");
        QCOMPARE(json.code, 0);
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(object.value(QStringLiteral("LogonID")).toString(), QStringLiteral("ADMIN"));
        QVERIFY(object.value(QStringLiteral("Permissions")).toArray().contains(QStringLiteral("Full Access")));
    }

    // Each row gives the arguments, the password (a null QString sets none), the expected exit
    // code and a piece of standard error. Logon refusals end with 3 and command-line mistakes with
    // 2.
    void refusalsAndExitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << QStringList{"--user", "admin", "whoami"} << "nope" << 3
                                        << "The password you entered is invalid.  Please retry";
        QTest::newRow("unknown user") << QStringList{"--user", "ghost", "whoami"} << "x" << 3
                                      << "The Logon ID was not found in the database.";
        // With neither --user nor a password the program refuses and mentions the --user option.
        QTest::newRow("no logon") << QStringList{"whoami"} << QString() << 3 << "--user";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << QString() << 2 << "unknown command";
        // This row ends in --data, so the test must not prepend its own --data, which would give
        // the option a value.
        QTest::newRow("option without value") << QStringList{"init", "--data"} << QString() << 2 << "needs a value";
    }
    void refusalsAndExitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, password);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QCOMPARE(test::initInstallation(dir.path()).code, 0);
        QStringList all = arguments;
        // Prepending --data to the last row would supply its missing value, hence the endsWith
        // check. Every other row gets the installation folder first.
        if (!all.endsWith(QStringLiteral("--data")))
            all = QStringList{QStringLiteral("--data"), dir.path()} + all;
        const Result result = runCliWith(all, password);
        QCOMPARE(result.code, code);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // Every refusal, whatever its exit code, starts standard error with the error prefix.
        QVERIFY(result.err.startsWith(QStringLiteral("error: ")));
    }

    // Needs no installation: --help alone must succeed and list init, whoami and the exit codes.
    void helpListsTheCommands()
    {
        const Result result = runCliWith({QStringLiteral("--help")});
        QCOMPARE(result.code, 0);
        for (const char* command : {"init", "whoami"})
            QVERIFY(result.out.contains(QString::fromLatin1(command)));
        QVERIFY(result.out.contains(QStringLiteral("Exit codes")));
    }
};

VANTREL_TEST(TestCli)
#include "tst_cli.moc"
