/*
 * Checks three company dialogs through their own buttons. In the emergency contact dialog, the
 * edited text is printed only when the dialog is left with Continue. The customer reference types
 * dialog writes an appended row to CustRefTypes on Cancel as on OK, but keeps a row without a name
 * in edit with one message. The move contact form lists the companies and accepts Move only once a
 * row is chosen. The reference type and move contact cases each build a fresh test installation
 * and query its customer database directly.
 */
#include "ui/companies/contact_info_dialog.h"
#include "ui/companies/cust_ref_types_dialog.h"
#include "ui/companies/move_contact_form.h"
#include "core/data/record_set.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace vantrel;
using namespace vantrel::ui;

class TestCompanyDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // contactInfoToPrint takes the original text, the dialog's result and its edited text. After
    // Cancel it yields the original, and after Continue the edit, so typing alone never changes
    // what is printed.
    void emergencyContactForThisPrintOnly()
    {
        ContactInfoDialog dialog(QStringLiteral("CHEMTREC 1-800-424-9300"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Emergency Contact Info"));
        QCOMPARE(dialog.InfoEdit()->text(), QStringLiteral("CHEMTREC 1-800-424-9300"));
        dialog.InfoEdit()->setText(QStringLiteral("Site 555-0199"));
        dialog.CancelButton()->click();
        QCOMPARE(contactInfoToPrint(QStringLiteral("CHEMTREC 1-800-424-9300"), dialog.result(), dialog.contactInfo()),
                 QStringLiteral("CHEMTREC 1-800-424-9300"));
        dialog.ContinueButton()->click();
        QCOMPARE(contactInfoToPrint(QStringLiteral("CHEMTREC 1-800-424-9300"), dialog.result(), dialog.contactInfo()),
                 QStringLiteral("Site 555-0199"));
    }

    void referenceTypesAreAddedInPlace()
    {
        test::TestInstallation installation;
        CustomerReferenceTypesDialog dialog(installation.customer(), installation.prompter());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Customer Reference Types"));
        dialog.AppendButton()->click();
        dialog.types().setValue(QStringLiteral("CustRefType"), QStringLiteral("PO Number"));
        dialog.CancelButton()->click();   // Cancel posts too
        // Even after Cancel the result is Accepted, matching the row already written to the table.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT CustRefType FROM CustRefTypes")).toString(),
                 QStringLiteral("PO Number"));
    }

    void aTypeWithoutANameStaysInEdit()
    {
        test::TestInstallation installation;
        CustomerReferenceTypesDialog dialog(installation.customer(), installation.prompter());
        dialog.show();
        dialog.AppendButton()->click();
        dialog.types().setValue(QStringLiteral("CustRefType"), QVariant());
        // A null CustRefType makes OK refuse. The dialog stays shown, exactly one message goes
        // through the prompter, the row stays in edit and the table count stays 0.
        dialog.OKButton()->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(installation.prompter().messages().size(), size_t(1));
        QVERIFY(dialog.types().isEditing());
        QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM CustRefTypes")).toInt(), 0);
    }

    void moveContactListsTheCompanies()
    {
        test::TestInstallation installation;
        // Zulu is inserted before Alpha, yet Alpha is listed first, so the list order is not the
        // insertion order.
        installation.customer().exec(QStringLiteral("INSERT INTO Entity (ID, EntityTypeID, EntityName) VALUES (1, 1, 'Zulu'), (2, 2, 'Alpha')"));
        MoveContactDialog form(installation.customer(), QStringLiteral("Ann Lee"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Move Contact to New Company"));
        QCOMPARE(form.Companies()->count(), 2);
        QCOMPARE(form.Companies()->item(0)->text(), QStringLiteral("Alpha"));
        QCOMPARE(form.chosenCompany(), 0);
        form.MoveButton()->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));   // nothing chosen: stays
        form.Companies()->setCurrentRow(1);
        // Row 1 is Zulu, whose Entity ID is also 1, so this check holds whether chosenCompany
        // reports the row or the ID.
        QCOMPARE(form.chosenCompany(), 1);
        form.MoveButton()->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }
};

VANTREL_TEST(TestCompanyDialogs)
#include "tst_company_dialogs.moc"
