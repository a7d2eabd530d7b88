// backup export and import, run as the real program.

#include "cli_runner.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

// Both installations and the export file sit under one temporary folder. The file name has blanks,
// so a path with spaces must reach the program as a single argument.
class TestBackupCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportAndImportBetweenInstallations()
    {
        QTemporaryDir dir;
        const QString one = dir.filePath(QStringLiteral("one"));
        const QString two = dir.filePath(QStringLiteral("two"));
        const QString file = dir.filePath(QStringLiteral("My DG Data.sqlite"));
        // Every command runs with --user admin and the password the test installations log on
        // with. The logon is given in lower case here, while other tests use ADMIN.
        const auto as = [](const QString& data, const QStringList& args) {
            return test::runCli(QStringList{QStringLiteral("--data"), data, QStringLiteral("--user"), QStringLiteral("admin")} + args,
                                QStringLiteral("shipment"));
        };
        QCOMPARE(test::initInstallation(one).code, 0);
        QCOMPARE(test::initInstallation(two).code, 0);
        QCOMPARE(as(one, {"company", "add", "--name", "Exported Co"}).code, 0);

        const test::CliResult exported = as(one, {"backup", "export", file});
        QCOMPARE(exported.code, 0);
        QCOMPARE(exported.err, QStringLiteral("info: The customer data export was completed successfully.\n"));
        QVERIFY(QFile::exists(file));

        // Without --confirm the import only asks its question on standard error and ends with code
        // 2. The message names --confirm as the way to give the answer.
        const test::CliResult unanswered = as(two, {"backup", "import", file});
        QCOMPARE(unanswered.code, 2);
        QVERIFY(unanswered.err.contains(QStringLiteral("Do you wish to continue?")));
        QVERIFY(unanswered.err.contains(QStringLiteral("--confirm")));

        QCOMPARE(as(two, {"backup", "import", file, "--confirm", "yes"}).code, 0);
        QVERIFY(as(two, {"company", "list"}).out.contains(QStringLiteral("Exported Co")));

        // A file that does not exist ends with code 4. The company list that follows shows the
        // data of the earlier import is still there.
        const test::CliResult missing = as(two, {"backup", "import", dir.filePath(QStringLiteral("nope.sqlite")), "--confirm", "yes"});
        QCOMPARE(missing.code, 4);
        QVERIFY(missing.err.startsWith(QStringLiteral("error: The data import failed due to the following condition: \n")));
        QVERIFY(as(two, {"company", "list"}).out.contains(QStringLiteral("Exported Co")));
    }
};

VANTREL_TEST(TestBackupCli)
#include "tst_backup_cli.moc"
