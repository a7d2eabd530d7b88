// An air declaration on the shipped public data, and the same declaration
// once a licensed air table is loaded: the public data gives no air packing
// instruction and no limited quantity, the licensed table gives both, and
// the declaration then passes the acceptance check with its values printed.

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
using test::CliResult;

namespace {

// Alcohols, n.o.s. (UN1987) in the shipped data; the fixture's rows name it.
const QString kAlcoholsID = QStringLiteral("65");

// Folder holding the three licensed table files that theLicensedTableCompletesIt copies into the
// import folder.
QString fixtureFolder()
{
    return test::testsPath(QStringLiteral("cli/licensed-air"));
}

} // namespace

class TestCliAirLicensed : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declaration shared by all slots. QtTest runs the slots in declaration order, and later slots
    // rely on the lines that earlier ones add.
    QString m_id;

    // The installation lives in an install subfolder, so the same temporary directory can also
    // hold the licensed import folder.
    CliResult admin(const QStringList& arguments)
    {
        return test::runCli(QStringList{"--data", m_dir.filePath("install"), "--user", "ADMIN"} + arguments,
                            QStringLiteral("shipment"));
    }

    void exec(const QString& sql, const QVariantList& values = {})
    {
        test::execOnCustomer(m_dir.filePath(QStringLiteral("install")), sql, values);
    }

    QJsonArray lines()
    {
        const CliResult shown = admin({"--json", "air", "show", "--dec", m_id});
        return QJsonDocument::fromJson(shown.out.toUtf8()).object().value("Lines").toArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.filePath("install")).code, 0);
        const CliResult shipper = admin({"company", "add", "--name", "Lakeside Solvents", "--type", "shipper",
                                         "--city", "Buffalo", "--country", "USA"});
        const CliResult consignee = admin({"company", "add", "--name", "O'Brien Labs", "--type", "consignee",
                                           "--city", "Dublin", "--country", "Ireland"});
        const CliResult created = admin({"air", "new", "--shipper", shipper.out.trimmed(), "--consignee",
                                         consignee.out.trimmed(), "--waybill", "014-12345675"});
        QCOMPARE(created.code, 0);
        m_id = created.out.trimmed();
        // Stops the test if id 65 in the shipped data does not show Alcohols, n.o.s. in packing
        // group II, since the fixture's rows name that entry.
        const CliResult listed = admin({"dg", "show", "--mode", "air", "--id", kAlcoholsID, "--pg", "II"});
        QVERIFY2(listed.out.contains(QStringLiteral("Alcohols, n.o.s.")), "the fixture names another entry");
        for (int i = 0; i < 2; ++i)
            QCOMPARE(admin({"air", "add-dg", "--dec", m_id, "--dg", kAlcoholsID, "--pg", "II", "--technical-name",
                            "ethanol, isopropanol"})
                         .code,
                     0);
    }

    // The public data: no air packing instruction to print, no limited
    // quantity, and a shipment from the United States without its
    // emergency number.
    void thePublicDataAlone()
    {
        const CliResult ltd = admin({"air", "pack", "--dec", m_id, "--line", "2", "--type", "ltd", "--free-form",
                                     "1 Box x 0.5 L", "--total", "0.5"});
        QCOMPARE(ltd.code, 1);
        QVERIFY2(ltd.err.contains(QStringLiteral("offers no Ltd. Qty. tab")), qPrintable(ltd.err));

        const CliResult checked = admin({"air", "check", "--dec", m_id});
        QCOMPARE(checked.code, 1);
        QVERIFY2(checked.out.contains(QStringLiteral("error: line 1: There is no air packing instruction")),
                 qPrintable(checked.out));
        QVERIFY2(checked.out.contains(QStringLiteral("error: There is no 24-hour emergency response telephone number")),
                 qPrintable(checked.out));
    }

    // A line packed in free form keeps the unit typed, and the labels count
    // its packages and carry each package's share.
    void aTypedUnitStaysOnTheLabel()
    {
        QCOMPARE(admin({"air", "add-dg", "--dec", m_id, "--dg", kAlcoholsID, "--pg", "II", "--technical-name",
                        "ethanol"})
                     .code,
                 0);
        // The packing instruction is given on the command line because the public data has none
        // for this entry.
        const CliResult packed = admin({"air", "pack", "--dec", m_id, "--line", "3", "--type", "pax", "--free-form",
                                        "2 Fibreboard boxes x 50 mL", "--total", "100", "--unit", "mL", "--packages",
                                        "2", "--packing-instruction", "353"});
        QVERIFY2(packed.code == 0, qPrintable(packed.err));
        const CliResult labels = admin({"--json", "air", "labels", "--dec", m_id});
        QCOMPARE(labels.code, 0);
        bool found = false;
        for (const QJsonValue& item : QJsonDocument::fromJson(labels.out.toUtf8()).object().value("Items").toArray()) {
            if (!item.toObject().value("Text").toString().contains(QStringLiteral("(ethanol)")))
                continue;
            found = true;
            QVERIFY2(item.toObject().value("Text").toString().endsWith(QStringLiteral("QTY: 50 mL")),
                     qPrintable(item.toObject().value("Text").toString()));
            QCOMPARE(item.toObject().value("LabelCount").toInt(), 2);
        }
        // Fails if no item matched, so the checks in the loop cannot pass by running zero times.
        QVERIFY(found);
    }

    void theLicensedTableCompletesIt()
    {
        // The shipped folder with the licensed table files beside it: the
        // public data first, then the table files replace their tables.
        const QString folder = m_dir.filePath("licensed");
        QVERIFY(QDir().mkpath(folder));
        const QDir shipped(refdata::shippedReferenceFolder());
        QVERIFY(shipped.exists());
        // Each shipped entry is linked into the new folder, not copied.
        for (const QFileInfo& entry : shipped.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QVERIFY(QFile::link(entry.absoluteFilePath(), folder + QLatin1Char('/') + entry.fileName()));
        const QFileInfoList tables = QDir(fixtureFolder()).entryInfoList({QStringLiteral("*.csv")}, QDir::Files);
        QVERIFY2(tables.size() == 3, qPrintable(fixtureFolder()));
        // QFile::copy does not overwrite, so no fixture file may share a name with a shipped entry
        // linked above.
        for (const QFileInfo& file : tables)
            QVERIFY(QFile::copy(file.absoluteFilePath(), folder + QLatin1Char('/') + file.fileName()));
        // The import runs against the installation, so the declaration built earlier now sees the
        // licensed values.
        const CliResult imported = admin({"refdata", "import", folder});
        QCOMPARE(imported.code, 0);

        QCOMPARE(admin({"air", "pack", "--dec", m_id, "--line", "1", "--type", "pax", "--free-form",
                        "1 Fibreboard box x 5 L", "--total", "5"})
                     .code,
                 0);
        const CliResult ltd = admin({"air", "pack", "--dec", m_id, "--line", "2", "--type", "ltd", "--free-form",
                                     "1 Fibreboard box x 0.5 L", "--total", "0.5"});
        QVERIFY2(ltd.code == 0, qPrintable(ltd.err));
        const QJsonArray packed = lines();
        QCOMPARE(packed.size(), 3);
        QCOMPARE(packed[0].toObject().value("PackingInstruction").toString(), QStringLiteral("353"));
        QCOMPARE(packed[1].toObject().value("PackingInstruction").toString(), QStringLiteral("Y341"));

        // Signing, then writing the sign-place and emergency fields directly, leaves the check
        // with no findings: exit 0 and empty output. The UPDATE has no WHERE clause, so it sets
        // these fields on every declaration row.
        QCOMPARE(admin({"air", "sign", "--dec", m_id}).code, 0);
        exec(QStringLiteral("UPDATE ShipDecIATA SET SignedAt = 'Buffalo', "
                            "EmergencyContactInfo = '24h: CHEMTREC 1-800-424-9300', EmergencyRegistrant = 'CCN 40712'"));
        const CliResult checked = admin({"air", "check", "--dec", m_id});
        QVERIFY2(checked.code == 0, qPrintable(checked.out));
        QVERIFY2(checked.out.isEmpty(), qPrintable(checked.out));

        QTemporaryDir out;
        // With --pdf Dec the declaration is written to "Dec - DEC.pdf" in the temporary folder.
        // Its text is then searched for the name, the technical names, both instructions and the
        // emergency contact.
        const CliResult printed =
            admin({"air", "print", "--dec", m_id, "--pdf", out.filePath("Dec"), "--erf", "no"});
        QVERIFY2(printed.code == 0, qPrintable(printed.err));
        const QString dec = test::pdfText(out.filePath("Dec - DEC.pdf"));
        for (const char* text : {"Alcohols, n.o.s.", "(ethanol, isopropanol)", " 353 ", " Y341 ", "CHEMTREC"})
            QVERIFY2(dec.contains(QLatin1String(text)), text);
        QVERIFY2(!dec.contains(QStringLiteral("173.")), qPrintable(dec));
    }
};

VANTREL_TEST(TestCliAirLicensed)
#include "tst_cli_air_licensed.moc"
