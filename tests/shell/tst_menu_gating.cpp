/*
 * Checks the menu gating functions, which turn a user's permission set into which items show and
 * which work. For the File menu they also take the kind of child window that is active.
 * fileMenuGating gives open and create flags per transport mode, plus the ADR, import/export,
 * preferences and print items. systemMenuGating gives the user, role, password and contact items.
 * The permission-driven File flags must come out the same for every kind of active child, while
 * the print items are checked against the child alone.
 */
#include "core/shell/menu_gating.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::security;

// Lets ActiveChild values travel in a QTest data column.
Q_DECLARE_METATYPE(vantrel::ActiveChild)

class TestMenuGating : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // upNone in a set closes every mode and all create items, even beside upFullAccess or a signer
    // right, but import/export still follows upFullAccess. Read Only opens all three modes,
    // creates in none, and hides import/export. ADR rights open no mode.
    void declarationModes_data()
    {
        QTest::addColumn<PermissionSet>("permissions");
        QTest::addColumn<bool>("air");
        QTest::addColumn<bool>("ocean");
        QTest::addColumn<bool>("road");
        QTest::addColumn<bool>("importExport");
        QTest::addColumn<QString>("newItems");   // the modes of Create New, "aor"
        // The delivered roles, and the edge cases of the rules.
        QTest::newRow("Administrator") << PermissionSet{upFullAccess, upIATA_Signer, upIMO_Signer, upCFR_Signer, upADR_Signer}
                                       << true << true << true << true << QString("aor");
        QTest::newRow("Read Only") << PermissionSet{upReadOnly} << true << true << true << false << QString("");
        QTest::newRow("Air Shipper") << PermissionSet{upIATA_Shipper} << true << false << false << false << QString("a");
        QTest::newRow("Air Signer") << PermissionSet{upIATA_Shipper, upIATA_Signer} << true << false << false << false << QString("a");
        QTest::newRow("Ocean Signer only") << PermissionSet{upIMO_Signer} << false << true << false << false << QString("o");
        QTest::newRow("Road Shipper") << PermissionSet{upCFR_Shipper} << false << false << true << false << QString("r");
        QTest::newRow("ADR only opens nothing") << PermissionSet{upADR_Shipper, upADR_Signer} << false << false << false << false << QString("");
        QTest::newRow("None and IATA Signer") << PermissionSet{upNone, upIATA_Signer} << false << false << false << false << QString("");
        QTest::newRow("None blocks even Full Access") << PermissionSet{upNone, upFullAccess} << false << false << false << true << QString("");
        QTest::newRow("empty role") << PermissionSet{} << false << false << false << false << QString("");
    }
    void declarationModes()
    {
        QFETCH(PermissionSet, permissions);
        QFETCH(bool, air);
        QFETCH(bool, ocean);
        QFETCH(bool, road);
        QFETCH(bool, importExport);
        QFETCH(QString, newItems);
        // The same expectations are checked with no child, an air declaration and another window,
        // so the permission-driven flags must not change with the active child.
        for (const ActiveChild& child :
             {ActiveChild::none(), ActiveChild::declaration(TransportMode::Air), ActiveChild::other()}) {
            const FileMenuGating gating = fileMenuGating(permissions, child);
            // There are exactly three mode entries: Air, Ocean and Road.
            QCOMPARE(gating.modes.size(), std::size_t(3));
            QCOMPARE(gating.mode(TransportMode::Air).open, air);
            QCOMPARE(gating.mode(TransportMode::Ocean).open, ocean);
            QCOMPARE(gating.mode(TransportMode::Road).open, road);
            QVERIFY(!gating.adr);
            // In every row, preferences are expected to show exactly when import/export does.
            QCOMPARE(gating.importExportVisible, importExport);
            QCOMPARE(gating.preferencesVisible, importExport);
            // Read Only opens every mode and creates in none.
            QCOMPARE(gating.mode(TransportMode::Air).create, newItems.contains(QLatin1Char('a')));
            QCOMPARE(gating.mode(TransportMode::Ocean).create, newItems.contains(QLatin1Char('o')));
            QCOMPARE(gating.mode(TransportMode::Road).create, newItems.contains(QLatin1Char('r')));
            // A number no mode has gets closed items.
            QVERIFY(!gating.mode(TransportMode(99)).open && !gating.mode(TransportMode(99)).create);
        }
        // Users and roles show whenever upFullAccess is held, even beside upNone. Change password
        // shows for every row, and change contact info for none.
        const SystemMenuGating system = systemMenuGating(permissions);
        QCOMPARE(system.usersVisible, permissions.contains(upFullAccess));
        QCOMPARE(system.rolesVisible, permissions.contains(upFullAccess));
        QVERIFY(system.changePasswordVisible);
        QVERIFY(!system.changeContactInfoVisible);
    }

    // Print items depend on the active declaration's mode: FedEx for air only, labels for any
    // declaration, auto-print labels for air and ocean. With no child or a company window, none of
    // them is on.
    void itemsOfTheActiveDeclaration_data()
    {
        QTest::addColumn<ActiveChild>("child");
        QTest::addColumn<bool>("fedex");
        QTest::addColumn<bool>("labels");
        QTest::addColumn<bool>("autoPrint");
        QTest::newRow("no child") << ActiveChild::none() << false << false << false;
        QTest::newRow("air") << ActiveChild::declaration(TransportMode::Air) << true << true << true;
        QTest::newRow("ocean") << ActiveChild::declaration(TransportMode::Ocean) << false << true << true;
        QTest::newRow("road") << ActiveChild::declaration(TransportMode::Road) << false << true << false;
        QTest::newRow("company window") << ActiveChild::other() << false << false << false;
    }
    void itemsOfTheActiveDeclaration()
    {
        QFETCH(ActiveChild, child);
        QFETCH(bool, fedex);
        QFETCH(bool, labels);
        QFETCH(bool, autoPrint);
        // Full access is fixed, so only the active child varies between rows.
        const FileMenuGating gating = fileMenuGating(PermissionSet{upFullAccess}, child);
        QCOMPARE(gating.printFedExVisible, fedex);
        QCOMPARE(gating.printLabelsVisible, labels);
        QCOMPARE(gating.autoPrintLabelsEnabled, autoPrint);
    }
};

VANTREL_TEST(TestMenuGating)
#include "tst_menu_gating.moc"
