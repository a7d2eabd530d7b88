// refdata info and refdata import, run as the real program.

#include "cli_runner.h"
#include "core/refdata/reference_importer.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

class TestRefdataCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void infoAndImport()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("install"));
        QCOMPARE(test::initInstallation(data).code, 0);

        const test::CliResult info = test::runCli({QStringLiteral("--data"), data, QStringLiteral("--json"),
                                                   QStringLiteral("refdata"), QStringLiteral("info")});
        QCOMPARE(info.code, 0);
        const QJsonObject before = QJsonDocument::fromJson(info.out.toUtf8()).object();
        QCOMPARE(before.value(QStringLiteral("edition")).toString(), QStringLiteral("49 CFR 172.101 (2026-06-01), ERG 2024"));
        const int entries = before.value(QStringLiteral("counts")).toObject().value(QStringLiteral("DGRegs")).toInt();
        QVERIFY(entries > 2000);

        // A folder whose data cannot be read leaves the reference data as it was.
        const QString broken = dir.filePath(QStringLiteral("broken"));
        QVERIFY(QDir().mkpath(broken));
        QFile hmt(broken + QStringLiteral("/hmt.jsonl"));
        QVERIFY(hmt.open(QIODevice::WriteOnly));
        hmt.write("{ this is not json\n");
        hmt.close();
        const auto asAdmin = [&](const QStringList& args) {
            return test::runCli(QStringList{QStringLiteral("--data"), data, QStringLiteral("--user"), QStringLiteral("admin")} + args,
                                QStringLiteral("shipment"));
        };
        const test::CliResult refused = asAdmin({"refdata", "import", broken});
        QVERIFY2(refused.code == 1 || refused.code == 4, qPrintable(refused.err));
        QVERIFY(refused.err.startsWith(QStringLiteral("error: ")));
        const test::CliResult after = test::runCli({QStringLiteral("--data"), data, QStringLiteral("--json"),
                                                    QStringLiteral("refdata"), QStringLiteral("info")});
        QCOMPARE(QJsonDocument::fromJson(after.out.toUtf8()).object(), before);

        // Text that is not UTF-8 is refused with its place; the data stays.
        const QString latin1 = dir.filePath(QStringLiteral("latin1"));
        QVERIFY(QDir().mkpath(latin1));
        QFile dgregs(latin1 + QStringLiteral("/DGRegs.csv"));
        QVERIFY(dgregs.open(QIODevice::WriteOnly));
        dgregs.write("ID,UN_Number,IDNumber,PSN,DGClass\n1,1090,UN1090,ACETONE,3\n2,1993,UN1993,M\xe9lange,3\n");
        dgregs.close();
        const test::CliResult notUtf8 = asAdmin({"refdata", "import", latin1});
        QCOMPARE(notUtf8.code, 1);
        QVERIFY2(notUtf8.err.contains(QStringLiteral("DGRegs.csv, line 3, column 16")), qPrintable(notUtf8.err));
        QCOMPARE(QJsonDocument::fromJson(test::runCli({QStringLiteral("--data"), data, QStringLiteral("--json"),
                                                       QStringLiteral("refdata"), QStringLiteral("info")})
                                             .out.toUtf8())
                     .object(),
                 before);

        // An import names the tables it replaced.
        const test::CliResult imported = asAdmin({"--json", "refdata", "import", refdata::shippedReferenceFolder()});
        QCOMPARE(imported.code, 0);
        const QJsonArray replaced =
            QJsonDocument::fromJson(imported.out.toUtf8()).object().value(QStringLiteral("replaced")).toArray();
        QCOMPARE(replaced.size(), refdata::referenceTables().size());
        QVERIFY(replaced.contains(QStringLiteral("DGRegs")));

        // Importing needs Full Access: without a logon it is refused.
        QCOMPARE(test::runCli({QStringLiteral("--data"), data, QStringLiteral("refdata"), QStringLiteral("import"), broken}).code, 3);
    }

    // The build tool writes new files only: it never replaces the reference
    // database of an installation, whatever the file is called there.
    void buildDbLeavesInstallationsAlone_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("the installation's reference database") << QStringLiteral("Vantrel.sqlite");
        QTest::newRow("another file in the installation's folder") << QStringLiteral("Other.sqlite");
        QTest::newRow("through a link to the folder") << QStringLiteral("link/Vantrel.sqlite");
    }

    void buildDbLeavesInstallationsAlone()
    {
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("install"));
        QCOMPARE(test::initInstallation(data).code, 0);
        QVERIFY(QFile::link(data, data + QStringLiteral("/link")));
        QFile reference(data + QStringLiteral("/Vantrel.sqlite"));
        QVERIFY(reference.open(QIODevice::ReadOnly));
        const QByteArray before = reference.readAll();
        reference.close();

        const QString target = data + QLatin1Char('/') + fileName;
        const test::CliResult result = test::runCli({QStringLiteral("refdata"), QStringLiteral("build-db"), target});
        QCOMPARE(result.code, 1);
        QVERIFY2(result.err.contains(QStringLiteral("refdata import")), qPrintable(result.err));
        QVERIFY(reference.open(QIODevice::ReadOnly));
        QCOMPARE(reference.readAll(), before);
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/Other.sqlite")));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".partial")));
    }
};

VANTREL_TEST(TestRefdataCli)
#include "tst_refdata_cli.moc"
