// air apio … and air overpack … of vantrel-cli against a temporary
// installation with the shipped reference data (no packagings: lines are
// packed in free form).

#include "cli_runner.h"
#include "core/data/connection.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

class TestCliAirGroups : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Prepends the data folder and the ADMIN user to every command, so each call works on the same
    // temporary installation. The list is taken by value so it can be rebuilt in place.
    CliResult admin(QStringList arguments)
    {
        arguments = QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"), QStringLiteral("ADMIN")}
                    + arguments;
        return test::runCli(arguments, QStringLiteral("shipment"));
    }

    // A declaration with gasoline and paint, both packed in free form.
    QString twoLines()
    {
        // Both allPackedInOne and overpack call this with the same waybill number, so a second
        // declaration is created on it, and both tests expect a non-empty id. Any failed step
        // returns an empty string, which the callers reject.
        const QString id = admin({"air", "new", "--waybill", "014-55501234"}).out.trimmed();
        if (admin({"air", "add-dg", "--dec", id, "--un", "1203", "--psn", "Gasoline"}).code != 0
            || admin({"air", "add-dg", "--dec", id, "--dg", "1741", "--pg", "II", "--psn", "Paint"}).code != 0)
            return {};
        for (const char* line : {"1", "2"})
            if (admin({"air", "pack", "--dec", id, "--line", line, "--type", "pax", "--free-form", "1 Steel drum x 5 L",
                       "--total", "5"})
                    .code
                != 0)
                return {};
        return id;
    }

    QJsonArray lines(const QString& id)
    {
        const CliResult shown = admin({"--json", "air", "show", "--dec", id});
        return QJsonDocument::fromJson(shown.out.toUtf8()).object().value("Lines").toArray();
    }

    // Opens the installation's customer SQLite file directly on each call, so tests can count rows
    // that the command line does not print.
    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        const data::Connection db(QStringLiteral("air-groups-cli"),
                                  data::ConnectionSettings{data::Dialect::SQLite,
                                                           m_dir.filePath(QStringLiteral("VantrelCustomer.sqlite"))});
        return db.scalar(sql, values);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
        // The NumberAbbr setting supplies the "No." that starts the list of marks in the overpack
        // test's expected packing text.
        QCOMPARE(admin({"setting", "set", "--domain", "NumberAbbr", "No."}).code, 0);
    }

    void allPackedInOne()
    {
        const QString id = twoLines();
        QVERIFY(!id.isEmpty());
        // The command prints the new group's number, which is 1 because this is the declaration's
        // first group.
        CliResult result = admin({"air", "apio", "new", "--dec", id, "--lines", "1,2"});
        QCOMPARE(result.code, 0);
        QCOMPARE(result.out, QStringLiteral("1\n"));
        QJsonArray stored = lines(id);
        QCOMPARE(stored[0].toObject().value("AllPackedInOne").toInt(), 1);
        QVERIFY(stored[1].toObject().value("QtyAndPackingType").isNull());

        // The lines of a new package have no quantity yet: refused with the program's message.
        result = admin({"air", "apio", "close", "--dec", id, "--group", "1", "--outer", "Fibreboard box"});
        // Exit code 1 is the program refusing the data with its own message. Code 2 is what these
        // tests see when an option is missing.
        QCOMPARE(result.code, 1);
        QVERIFY2(result.err.startsWith(QStringLiteral("error: All DG's in an All packed in one must have a value")),
                 qPrintable(result.err));

        // Packed inside the package: 1 L and 2 L under PAX maxima of 5 L. A
        // line of a package is packed while the package is open.
        result = admin({"air", "pack", "--dec", id, "--line", "1", "--type", "pax", "--free-form", "1 L", "--total", "1"});
        // Without --apio the pack is a usage error with code 2, and the message names the group
        // the line belongs to.
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains(QStringLiteral("--apio 1")), qPrintable(result.err));
        for (const int line : {1, 2}) {
            result = admin({"air", "pack", "--dec", id, "--line", QString::number(line), "--type", "pax", "--apio", "1",
                            "--free-form", QStringLiteral("%1 L").arg(line), "--total", QString::number(line)});
            QVERIFY2(result.code == 0, qPrintable(result.err));
        }
        result = admin({"air", "apio", "close", "--dec", id, "--group", "1"});
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains(QStringLiteral("--outer TEXT")), qPrintable(result.err));
        // Group 9 does not exist on this declaration, so the close is refused with code 1 rather
        // than treated as a usage error.
        result = admin({"air", "apio", "close", "--dec", id, "--group", "9", "--outer", "Fibreboard box"});
        QCOMPARE(result.code, 1);

        result = admin({"air", "apio", "close", "--dec", id, "--group", "1", "--outer", "Fibreboard box",
                        "--packages", "2"});
        QCOMPARE(result.code, 0);
        // Both lines of the group are printed as changed by the close.
        QCOMPARE(result.out, QStringLiteral("1\n2\n"));
        stored = lines(id);
        // The group summary goes onto the last line: its own 2 L, the outer packaging times
        // --packages 2, and Q=0.6. That Q equals 1 L/5 L plus 2 L/5 L from the maxima named above.
        QCOMPARE(stored[1].toObject().value("QtyAndPackingType").toString(),
                 QStringLiteral("2 L\r\nAll packed in one Fibreboard box X 2\r\nQ=0.6"));
        QCOMPARE(stored[0].toObject().value("NoOfAllPackedInOnes").toInt(), 2);

        result = admin({"air", "apio", "open", "--dec", id, "--group", "1"});
        QCOMPARE(result.code, 0);
        QCOMPARE(result.out, QStringLiteral("2\n"));
        QCOMPARE(lines(id)[1].toObject().value("QtyAndPackingType").toString(), QStringLiteral("2 L"));
        result = admin({"air", "apio", "clear", "--dec", id, "--group", "1"});
        QCOMPARE(result.code, 0);
        QCOMPARE(result.out, QStringLiteral("1\n2\n"));
        QCOMPARE(lines(id)[0].toObject().value("AllPackedInOne").toInt(), 32767);
    }

    void refusedCloseIsAnError()
    {
        // A line without its quantity and packing: the overpack cannot be closed.
        const QString id = admin({"air", "new", "--waybill", "014-55501235"}).out.trimmed();
        QCOMPARE(admin({"air", "add-dg", "--dec", id, "--un", "1203", "--psn", "Gasoline"}).code, 0);
        QCOMPARE(admin({"air", "add-dg", "--dec", id, "--dg", "1741", "--pg", "II", "--psn", "Paint"}).code, 0);
        QCOMPARE(admin({"air", "pack", "--dec", id, "--line", "1", "--type", "pax", "--free-form", "1 Steel drum x 5 L",
                        "--total", "5"})
                     .code,
                 0);
        QCOMPARE(admin({"air", "overpack", "new", "--dec", id, "--lines", "1,2"}).code, 0);
        const CliResult result = admin({"air", "overpack", "close", "--dec", id, "--group", "1", "--overpacks", "3",
                                        "--start", "5", "--net-qty", "10", "--unit", "L", "--total-net", "no"});
        QCOMPARE(result.code, 1);
        QVERIFY2(result.err.contains(QStringLiteral("error: Overpack cannot be closed until all dangerous goods are "
                                                    "assigned a quantity")),
                 qPrintable(result.err));
        // The refused close prints nothing on stdout and stores no overpack numbers for this
        // declaration.
        QVERIFY(result.out.isEmpty());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM OverpackNumbers WHERE ShipDecIATA_ID = ?"), {id.toInt()})
                     .toInt(),
                 0);
    }

    void overpack()
    {
        const QString id = twoLines();
        QVERIFY(!id.isEmpty());
        CliResult result = admin({"air", "overpack", "new", "--dec", id, "--lines", "1,2"});
        QCOMPARE(result.code, 0);
        QCOMPARE(result.out, QStringLiteral("1\n"));

        result = admin({"air", "overpack", "close", "--dec", id, "--group", "1"});
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains(QStringLiteral("--overpacks N")), qPrintable(result.err));
        // Free-form lines: the net quantity is asked.
        result = admin({"air", "overpack", "close", "--dec", id, "--group", "1", "--overpacks", "3", "--start", "5"});
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains(QStringLiteral("--net-qty Q --unit U")), qPrintable(result.err));

        // --start 5 with --overpacks 3 gives the marks 5, 6 and 7, one OverpackNumbers row each,
        // as checked below.
        result = admin({"air", "overpack", "close", "--dec", id, "--group", "1", "--overpacks", "3", "--start", "5",
                        "--net-qty", "10", "--unit", "L", "--total-net", "no"});
        QCOMPARE(result.code, 0);
        QCOMPARE(result.out, QStringLiteral("1\n2\n"));
        const QJsonObject last = lines(id)[1].toObject();
        QCOMPARE(last.value("QtyAndPackingType").toString(),
                 QStringLiteral("1 Steel drum x 5 L\r\nOverpack used x 3\r\nNo. 5, 6, 7\r\nTotal quantity per overpack 10 L"));
        QCOMPARE(last.value("OverpackFirstNumber").toInt(), 5);
        QCOMPARE(last.value("OverpackNetQtyForLabel").toString(), QStringLiteral("10 L"));
        // The --total-net no answer is kept as an installation setting, so it stays FALSE for any
        // test that runs after this one.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM OverpackNumbers WHERE ShipDecIATA_ID = ?"), {id.toInt()})
                     .toInt(),
                 3);
        // The dialog writes its "Total Net Quanity" box back.
        QCOMPARE(admin({"setting", "get", "--domain", "Use Total Net Quantity Description"}).out.trimmed(),
                 QStringLiteral("FALSE"));

        // An all packed in one of the overpack's lines asks to open the overpack first.
        result = admin({"air", "apio", "new", "--dec", id, "--lines", "1,2"});
        // Code 2 with --open-overpack yes|no: the command wants to be told whether to open the
        // overpack, and this call leaves that unanswered.
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains(QStringLiteral("--open-overpack yes|no")), qPrintable(result.err));

        result = admin({"air", "overpack", "remove", "--dec", id, "--group", "1", "--lines", "1,2"});
        QCOMPARE(result.code, 0);
        QCOMPARE(result.out, QStringLiteral("1\n2\n"));
        QCOMPARE(lines(id)[1].toObject().value("QtyAndPackingType").toString(), QStringLiteral("1 Steel drum x 5 L"));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM OverpackNumbers WHERE ShipDecIATA_ID = ?"), {id.toInt()})
                     .toInt(),
                 0);
    }
};

VANTREL_TEST(TestCliAirGroups)
#include "tst_cli_air_groups.moc"
