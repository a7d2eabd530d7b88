// The main window's Print FedEx Air Waybill ▸ Domestic / International on
// the active air declaration window: the wizard of that form type, or the
// refusal of too long numbers without one.

#include "scripted_prompter.h"
#include "test_fixture.h"
#include "test_registry.h"

#include "core/air/air_declaration.h"
#include "core/data/settings.h"
#include "core/fedex/fedex_waybill.h"
#include "core/security/permissions.h"
#include "ui/fedex/fedex_wizard.h"
#include "ui/main/main_form.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace vantrel;
using namespace vantrel::ui;

class TestFedExMainMenu : public QObject {
    Q_OBJECT

private slots:
    // Three rows, each on a fresh installation: the domestic and international items on a normal
    // waybill number expect their wizard captions. The 23-character number expects an empty
    // caption, meaning no wizard may open.
    void menuStartsTheWizard_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("waybill");
        QTest::addColumn<QString>("caption");
        QTest::newRow("domestic") << "FedExDomesticItem" << "014-12345675" << "FedEx Domestic Air Waybill";
        QTest::newRow("international") << "FedExInternationalItem" << "014-12345675" << "FedEx International Air Waybill";
        QTest::newRow("too long a number") << "FedExDomesticItem" << "014-1234567890123456789" << "";
    }
    void menuStartsTheWizard()
    {
        QFETCH(QString, item);
        QFETCH(QString, waybill);
        QFETCH(QString, caption);
        // A new installation for every row, so rows from one run never reach the FedExWaybill
        // count of the next.
        test::TestInstallation installation;
        security::LogonUser user;
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        user.Permissions = {security::upFullAccess};
        // The declaration lives in its own scope: the object that created and posted it is gone
        // before the main window loads the same record by id.
        int id = 0;
        {
            air::AirDeclaration declaration(installation.customer(), installation.module().MainDB(), user,
                                            installation.prompter(), {});
            declaration.NewDeclaration();
            declaration.header().setValue(QStringLiteral("Waybill"), waybill);
            declaration.header().setValue(QStringLiteral("RefNumber"), QStringLiteral("PO-1"));
            // The waybill number must be posted to the header row, because the main window reads
            // the declaration from the database by the id taken next.
            declaration.header().post();
            id = declaration.id();
        }
        MainWindow main(installation.module(), installation.prompter(), user);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(main.OpenDeclaration(TransportMode::Air, id));
        // Gating and action states are worked out again after the declaration is open, so the
        // FedEx menu's visibility reflects that declaration when it is checked below.
        main.applyFileMenuGating();
        main.updateActions();
        QVERIFY(main.menuItem(QStringLiteral("PrintFedExMenu"))->isVisible());

        QString shown;
        // Ends with the test: a refusal shows no wizard for it to close.
        QTimer closer;
        // Single-shot: the timer fires once, 200 ms after start, while trigger() below runs the
        // menu item. If a FedExWizard is then the active modal widget, it records the wizard's
        // title and closes it. On a refusal no wizard is modal, so shown stays empty.
        closer.setSingleShot(true);
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto* wizard = qobject_cast<FedExWizard*>(QApplication::activeModalWidget())) {
                shown = wizard->windowTitle();
                wizard->CloseClick();
            }
        });
        closer.start(200);
        // Only the prompts raised by this trigger are left to compare.
        installation.prompter().clear();
        main.menuItem(item)->trigger();
        QCOMPARE(shown, caption);
        // A wizard that opens leaves one FedExWaybill row keyed by the declaration id. A refusal
        // leaves none, with the length refusal as the only prompt.
        const int rows = installation.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM FedExWaybill WHERE ID = ?"), {id}).toInt();
        if (caption.isEmpty()) {
            QCOMPARE(rows, 0);
            QCOMPARE(installation.prompter().texts(), QStringList{fedex::kFedExLengthRefusal});
        } else {
            QCOMPARE(rows, 1);
            // DomesticWaybill holds 1 when the domestic item was chosen and 0 for the
            // international one.
            QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT DomesticWaybill FROM FedExWaybill WHERE ID = ?"), {id}).toInt(),
                     item == QLatin1String("FedExDomesticItem") ? 1 : 0);
        }
    }

    // A Read Only user prints the waybill that was filled in: the wizard opens
    // it as stored (no refresh, nothing written); without one he is told so.
    void readOnlyUserOpensTheStoredWaybill()
    {
        test::TestInstallation installation;
        security::LogonUser admin;
        admin.ID = 1;
        admin.LogonID = QStringLiteral("ADMIN");
        admin.Permissions = {security::upFullAccess};
        // The full-access user creates and posts the declaration. The read-only user below only
        // opens it.
        air::AirDeclaration declaration(installation.customer(), installation.module().MainDB(), admin,
                                        installation.prompter(), {});
        declaration.NewDeclaration();
        declaration.header().setValue(QStringLiteral("Waybill"), QStringLiteral("014-12345675"));
        declaration.header().post();
        const int id = declaration.id();

        // The reader keeps the admin's ID of 1 and changes only the logon and the permission set.
        security::LogonUser reader = admin;
        reader.LogonID = QStringLiteral("READER");
        reader.Permissions = {security::upReadOnly};
        MainWindow main(installation.module(), installation.prompter(), reader);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(main.OpenDeclaration(TransportMode::Air, id));
        main.applyFileMenuGating();
        main.updateActions();
        QVERIFY(main.menuItem(QStringLiteral("PrintFedExMenu"))->isVisible());

        QString shown;
        bool readOnlyNote = false;
        QTimer closer;
        closer.setSingleShot(true);
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto* wizard = qobject_cast<FedExWizard*>(QApplication::activeModalWidget())) {
                shown = wizard->windowTitle();
                readOnlyNote = wizard->findChild<QLabel*>(QStringLiteral("ReadOnlyNote")) != nullptr;
                wizard->CloseClick();
            }
        });
        // First try: no FedExWaybill row exists yet, so no wizard is shown and the only prompt
        // names the declaration id.
        closer.start(200);
        installation.prompter().clear();
        main.menuItem(QStringLiteral("FedExDomesticItem"))->trigger();
        QCOMPARE(shown, QString());
        QCOMPARE(installation.prompter().texts(),
                 QStringList{QStringLiteral("Air declaration %1 has no FedEx air waybill yet.").arg(id)});
        // The reader's attempt wrote no row to the table at all.
        QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM FedExWaybill")).toInt(), 0);

        // Under the admin's settings, an international form is started and posted, which creates
        // the stored row the reader will open.
        const data::Settings settings(installation.customer(), admin.ID);
        fedex::FedExWaybill filled(declaration, settings);
        filled.Start(fedex::FormType::International);
        filled.PostPending();
        // This WaybillDate is kept so the reader's open can be shown not to rewrite it.
        const QVariant date = installation.customer().scalar(QStringLiteral("SELECT WaybillDate FROM FedExWaybill WHERE ID = ?"), {id});
        QTest::qWait(20);
        // The single-shot timer already fired during the first trigger, so it is started again for
        // the second.
        closer.start(200);
        main.menuItem(QStringLiteral("FedExDomesticItem"))->trigger();
        // The stored form is shown, whichever was chosen.
        QCOMPARE(shown, QStringLiteral("FedEx International Air Waybill"));
        QVERIFY(readOnlyNote);
        // The stored date and DomesticWaybill = 0 are unchanged, although the domestic item was
        // chosen: the reader's open wrote nothing.
        QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT WaybillDate FROM FedExWaybill WHERE ID = ?"), {id}), date);
        QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT DomesticWaybill FROM FedExWaybill WHERE ID = ?"), {id}).toInt(), 0);
    }
};

VANTREL_TEST(TestFedExMainMenu)
#include "tst_fedex_main_menu.moc"
