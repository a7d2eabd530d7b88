// A folder that holds no installation (a mistyped --data) is refused by
// every command but init: it never silently becomes a new installation with
// the delivered administrator password.

#include "cli_runner.h"
#include "test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;
using test::runCli;

class TestCliInstallation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFolderWithoutInstallationIsRefused_data()
    {
        QTest::addColumn<QString>("folder");       // under the temporary folder
        QTest::addColumn<bool>("exists");          // made empty before the command
        QTest::addColumn<QStringList>("command");
        QTest::newRow("mistyped folder, logon") << "vantrle" << false << QStringList{"--user", "ADMIN", "whoami"};
        QTest::newRow("empty folder, logon") << "empty" << true << QStringList{"--user", "ADMIN", "whoami"};
        QTest::newRow("missing parent, reference data") << "no/such/folder" << false << QStringList{"refdata", "info"};
        QTest::newRow("empty folder, company list")
            << "empty" << true << QStringList{"--user", "ADMIN", "company", "list"};
    }
    void aFolderWithoutInstallationIsRefused()
    {
        QFETCH(QString, folder);
        QFETCH(bool, exists);
        QFETCH(QStringList, command);
        QTemporaryDir dir;
        const QString data = dir.filePath(folder);
        if (exists)
            QVERIFY(QDir().mkpath(data));
        const CliResult result = runCli(QStringList{QStringLiteral("--data"), data} + command, QStringLiteral("shipment"));
        QCOMPARE(result.code, 1);
        QVERIFY2(result.err.startsWith(QStringLiteral("error: There is no installation in the folder %1.").arg(data)),
                 qPrintable(result.err));
        QVERIFY2(result.err.contains(QStringLiteral("vantrel-cli init --data %1").arg(data)), qPrintable(result.err));
        // Nothing was made: a missing folder stays missing, an empty one empty.
        QCOMPARE(QFileInfo::exists(data), exists);
        if (exists)
            QVERIFY(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    // init makes the installation; the next commands use it.
    void initMakesTheFolderAnInstallation()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("new/vantrel"));
        const CliResult init = runCli({QStringLiteral("init"), QStringLiteral("--data"), data});
        QCOMPARE(init.code, 0);
        test::markPasswordChanged(data);
        const CliResult whoami = runCli({QStringLiteral("--data"), data, QStringLiteral("--user"), QStringLiteral("ADMIN"),
                                         QStringLiteral("whoami")},
                                        QStringLiteral("shipment"));
        QCOMPARE(whoami.code, 0);
        QVERIFY2(whoami.out.startsWith(QStringLiteral("ADMIN\n")), qPrintable(whoami.err));
    }
};

VANTREL_TEST(TestCliInstallation)
#include "tst_cli_installation.moc"
