// A company picked for a declaration through its "..." button: the picker's
// maintenance window goes with its frame once the choice is handed back (no
// empty frame left over the work area, maximised or not), and the
// declaration window is the active one again.

#include "declaration_window_fixture.h"
#include "test_registry.h"

#include "core/companies/party_block.h"
#include "ui/companies/ship_con_form.h"
#include "ui/declaration/declaration_window.h"
#include "ui/declaration/party_block.h"
#include "ui/main/main_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace vantrel;
using namespace vantrel::ui;

// Runs one data-driven case twice, with the picker frame left normal and shown maximised. The case
// uses a main window holding a new air declaration and the picker opened for its consignee.
class TestCompanyPicker : public QObject {
    Q_OBJECT

private slots:
    // The rows named normal and maximised feed the boolean column that the test fetches.
    void thePickerLeavesNoEmptyFrame_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void thePickerLeavesNoEmptyFrame()
    {
        QFETCH(bool, maximised);
        test::TestInstallation installation;
        security::LogonUser user;
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        user.Permissions = security::PermissionSet{security::upFullAccess};
        user.SignatoryName = QStringLiteral("Mary Keller");
        // The user's ID is passed here with the company, so the user is built first.
        test::addRegisterCompany(installation.customer(), user.ID, 2, QStringLiteral("O'Brien Labs"),
                                 QStringLiteral("Sean Walsh"), {QStringLiteral("4 Quay St"), QStringLiteral("Dublin"),
                                                                QStringLiteral("Ireland"), QStringLiteral("DUB")});
        MainWindow main(installation.module(), installation.prompter(), user);
        main.show();
        // The window must be exposed before the MDI frames are created, so the active-subwindow
        // checks below see real activation.
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        DeclarationWindow* form = main.showDeclarationWindow(TransportMode::Air, DeclarationWindow::omNewDeclaration);
        QVERIFY(form);
        QMdiArea* area = main.mdiArea();
        auto* formFrame = qobject_cast<QMdiSubWindow*>(form->frameWidget());
        QVERIFY(formFrame);

        CompanyWindow* picker = form->OpenCompanyPicker(companies::Party::Consignee);
        QVERIFY(picker);
        auto* pickerFrame = qobject_cast<QMdiSubWindow*>(picker->frameWidget());
        QVERIFY(pickerFrame);
        // The maximised row covers a maximised frame, which would otherwise be left filling the
        // work area.
        if (maximised)
            pickerFrame->showMaximized();
        // The picker must be active before the choice, so the later check shows activation moved
        // back to the declaration.
        QCOMPARE(area->activeSubWindow(), pickerFrame);
        // As the user picks it: the form page, "Select this Company/Contact".
        picker->PageControl()->setCurrentWidget(picker->FormPage());
        QVERIFY(picker->FormSelectButton()->isEnabled());
        picker->FormSelectButton()->click();

        QCOMPARE(form->partyBlock(companies::Party::Consignee)->field(QStringLiteral("ConsigneeCompany"))->text(),
                 QStringLiteral("O'Brien Labs"));
        // Polled because the picker's frame may close on a later pass of the event loop, not
        // during the click.
        QTRY_COMPARE(area->subWindowList().size(), 1);
        QCOMPARE(area->subWindowList().front(), formFrame);
        QCOMPARE(area->activeSubWindow(), formFrame);
        QVERIFY(!form->OpenDialog());
        // Also polled: focus must end on the declaration window or a widget inside it.
        QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == form || form->isAncestorOf(QApplication::focusWidget())));

        installation.prompter().answer(MessageButton::No);   // the unsaved declaration is not kept
        // The queued No lets close() succeed without keeping the unsaved declaration.
        QVERIFY(formFrame->close());
    }
};

VANTREL_TEST(TestCompanyPicker)
#include "tst_company_picker.moc"
