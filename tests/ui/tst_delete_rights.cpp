// A user without the right to delete is never offered a Delete: on every
// mode's declaration window, the search hub and the company window, the main
// window's "Delete Shipper's Declaration" and Delete, and the windows' own
// delete buttons, are disabled for a Read Only user, instead of asking and
// refusing after Yes. The same windows offer "Delete Shipper's Declaration"
// to a user with full access only where a declaration is shown.

#include "scripted_prompter.h"
#include "core/companies/company_store.h"
#include "core/data/transaction.h"
#include "core/security/permissions.h"
#include "ui/hub/hub_models.h"
#include "ui/hub/startup_form.h"
#include "ui/main/main_form.h"
#include "ui/shell/base_mdi_child_form.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace vantrel;
using namespace vantrel::security;
using namespace vantrel::ui;

namespace {

// Every row gets the same user apart from the permission set, so only the right to delete decides
// what the windows offer.
LogonUser deleteRightsUser(const PermissionSet& permissions)
{
    LogonUser user;
    user.ID = 1;
    user.LogonID = QStringLiteral("CLERK");
    user.Permissions = permissions;
    return user;
}

// Declaration 1 of each mode, one line each, and one company.
void addDeletableRecords(data::Connection& customer)
{
    // The declaration inserts run in one transaction committed before the company is added. Each
    // of the four tables counted at the end starts with exactly one row, so any deletion shows as
    // a count below 1.
    data::Transaction transaction(customer);
    customer.exec(QStringLiteral("INSERT INTO ShipDecIATA (ID, RefNumber, Waybill, Shipper, Consignee) "
                                 "VALUES (1, 'A100', 'AWB-1', 'ACME Chemicals', 'Zeta GmbH')"));
    customer.exec(QStringLiteral("INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, UN_Number, PSN, DGClass, "
                                 "QtyAndPackingType, AllPackedInOne, Overpack) "
                                 "VALUES (1, 1, 'UN1170', 'Ethanol solution', '3', '1 Fibreboard box x 5 L', 32767, 32767)"));
    customer.exec(QStringLiteral("INSERT INTO ShipDecIMO (ID, RefNumber, BookingNo, Shipper, Consignee) "
                                 "VALUES (1, 'O1', 'BK-1', 'ACME Chemicals', 'Beta Labs')"));
    customer.exec(QStringLiteral("INSERT INTO ShipDecIMO_Detail (ShipDecIMO_ID, SortOrder, UN_Number, PSN, DGClass, "
                                 "QtyAndPackingType) VALUES (1, 1, 'UN2794', 'Batteries, wet', '8', '1 Plastic box')"));
    customer.exec(QStringLiteral("INSERT INTO ShipDecCFR (ID, RefNumber, BillOfLadingNo, Shipper, Consignee) "
                                 "VALUES (1, 'R1', 'BOL-1', 'Kappa', 'Lambda')"));
    customer.exec(QStringLiteral("INSERT INTO ShipDecCFR_Detail (ShipDecCFR_ID, SortOrder, UN_Number, PSN, DGClass, "
                                 "NoOfUnits) VALUES (1, 1, 'UN1203', 'Gasoline', '3', '4')"));
    transaction.commit();
    // The company gives the companies window a row of its own and the Entity table the single row
    // that the final count expects.
    companies::CompanyFields company;
    company.entityTypeID = 1;
    company.EntityName = QStringLiteral("ACME Chemicals");
    companies::addCompany(customer, company, 1);
}

} // namespace

class TestDeleteRights : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ten rows: each of the five windows once as Read Only and once as Full Access.
    void deleteFollowsTheRight_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<PermissionSet>("permissions");
        // Read Only always expects the item off. Full Access expects it on except on the companies
        // window, which shows no declaration.
        QTest::addColumn<bool>("deleteDeclaration");   // "Delete Shipper's Declaration" offered
        const PermissionSet readOnly{upReadOnly};
        const PermissionSet fullAccess{upFullAccess};
        for (const char* window : {"air", "ocean", "road", "hub", "companies"}) {
            QTest::addRow("%s, Read Only", window) << QString::fromLatin1(window) << readOnly << false;
            QTest::addRow("%s, Full Access", window) << QString::fromLatin1(window) << fullAccess
                                                     << (QLatin1String(window) != QLatin1String("companies"));
        }
    }
    void deleteFollowsTheRight()
    {
        QFETCH(QString, window);
        QFETCH(PermissionSet, permissions);
        QFETCH(bool, deleteDeclaration);
        // The records go into the customer database before the main window is built, so every
        // window opens on declaration 1 or the company.
        test::TestInstallation installation;
        addDeletableRecords(installation.customer());
        const LogonUser user = deleteRightsUser(permissions);
        MainWindow main(installation.module(), installation.prompter(), user);
        main.resize(1280, 900);
        main.show();

        ChildWindow* child = nullptr;
        if (window == QLatin1String("air")) {
            child = main.OpenDeclaration(TransportMode::Air, 1);
        } else if (window == QLatin1String("ocean")) {
            child = main.OpenDeclaration(TransportMode::Ocean, 1);
        } else if (window == QLatin1String("road")) {
            child = main.OpenDeclaration(TransportMode::Road, 1);
        } else if (window == QLatin1String("hub")) {
            // The search must find at least the three declarations, one per mode. Selecting the
            // first result makes a declaration current, which the Full Access rows need to see the
            // item enabled.
            SearchHubWindow* hub = main.showStartupForm();
            QVERIFY(hub);
            hub->search();
            QVERIFY(hub->resultModel()->rowCount() >= 3);
            hub->resultGrid()->setCurrentIndex(hub->resultModel()->index(0, 0));
            child = hub;
        } else {
            // The companies window opens through its own menu item and is then taken as the active
            // child.
            main.menuItem(QStringLiteral("ViewShippersItem"))->trigger();
            child = main.activeChild();
        }
        QVERIFY(child);
        // The menu's state follows the active child, so the window under test must be the active
        // one before the actions are recomputed.
        QCOMPARE(main.activeChild(), child);
        main.updateActions();
        QAction* deleteItem = main.menuItem(QStringLiteral("DeleteDeclarationItem"));
        // The delete item is fetched once and reused by the forced trigger below.
        QCOMPARE(deleteItem->isEnabled(), deleteDeclaration);

        // Full Access rows end after the menu check. The rest checks only that a Read Only user is
        // offered no delete anywhere.
        if (permissions.contains(upFullAccess))
            return;
        // The general Delete must be off as well as the declaration item.
        QVERIFY(!main.actions().DeleteAction->isEnabled());
        // The window's own delete buttons too.
        for (QPushButton* button : child->findChildren<QPushButton*>())
            if (button->objectName().startsWith(QLatin1String("Delete")))
                QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        // Triggered anyway (a shortcut), nothing is asked and nothing deleted.
        installation.prompter().clear();
        // The prompter is cleared first so that only messages raised by this trigger count. An
        // empty list means nothing was asked.
        deleteItem->trigger();
        QVERIFY(installation.prompter().messages().empty());
        // Each table must still hold its single row from addDeletableRecords, including Entity for
        // the company window.
        for (const char* table : {"ShipDecIATA", "ShipDecIMO", "ShipDecCFR", "Entity"})
            QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 1);
    }
};

VANTREL_TEST(TestDeleteRights)
#include "tst_delete_rights.moc"
