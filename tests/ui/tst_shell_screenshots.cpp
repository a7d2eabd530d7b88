// Pictures of the main window and of the company register's grid and form
// views for the documentation, each at the size it opens with: the main
// window at its share of the screen, the register at its default size inside
// it. Runs only when VANTREL_SCREENSHOT_DIR names the folder for the pictures
// (tools/screenshots.sh sets it and runs this under Xvfb).

#include "core/companies/company_store.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/security/permissions.h"
#include "ui/companies/ship_con_form.h"
#include "ui/main/main_form.h"
#include "ui/shell/preferences_form.h"
#include "core/data/cached_settings.h"
#include "core/data/settings.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

using namespace vantrel;
using namespace vantrel::ui;

namespace {

// Adds two companies for the pictures: one of type 1 with a full address, notes and one named
// contact, and one of type 2 with an address only. The ID that addCompany returns ties the contact
// to the first company.
void sampleCompanies(data::Connection& db)
{
    companies::CompanyFields shipper;
    shipper.entityTypeID = 1;
    shipper.EntityName = QStringLiteral("Northern Resins Ltd");
    shipper.Address1 = QStringLiteral("1450 Industrial Parkway");
    shipper.Address2 = QStringLiteral("Unit 4");
    shipper.City = QStringLiteral("Mississauga");
    shipper.Region = QStringLiteral("ON");
    shipper.Country = QStringLiteral("Canada");
    shipper.PostalCode = QStringLiteral("L5T 1H9");
    shipper.LocalAirport = QStringLiteral("YYZ");
    shipper.ContactInfo = QStringLiteral("CANUTEC 613-996-6666");
    shipper.Info = QStringLiteral("Dock 3 closes at 16:00.\nCall ahead for lift-gate deliveries.");
    const int id = companies::addCompany(db, shipper, 1);
    companies::ContactFields person;
    person.ContactName = QStringLiteral("Dana Whitfield");
    person.Title = QStringLiteral("Shipping Supervisor");
    person.Phone = QStringLiteral("905-555-0142");
    person.Email = QStringLiteral("dana@northernresins.example");
    companies::addContact(db, id, person, 1);

    companies::CompanyFields consignee;
    consignee.entityTypeID = 2;
    consignee.EntityName = QStringLiteral("Coastal Coatings Inc");
    consignee.Address1 = QStringLiteral("88 Harbour Road");
    consignee.City = QStringLiteral("Halifax");
    consignee.Region = QStringLiteral("NS");
    consignee.Country = QStringLiteral("Canada");
    consignee.PostalCode = QStringLiteral("B3H 2Y9");
    consignee.LocalAirport = QStringLiteral("YHZ");
    companies::addCompany(db, consignee, 1);
}

} // namespace

class TestShellScreenshots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainWindowAndCompanyRegister()
    {
        // An unset or empty variable skips the test, so ordinary runs write no pictures.
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        // mkpath creates any missing parent folders and also succeeds when the folder already
        // exists.
        QVERIFY(QDir().mkpath(folder));
        test::TestInstallation installation;
        sampleCompanies(installation.customer());
        security::LogonUser user;
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        user.Permissions = {security::upFullAccess};
        MainWindow main(installation.module(), installation.prompter(), user);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Lets pending layout and paint events run before the window is grabbed.
        QTest::qWait(100);
        // grab renders the window into a pixmap; save returns false when the file cannot be
        // written, which fails the test.
        QVERIFY(main.grab().save(folder + QStringLiteral("/main-window.png")));

        CompanyWindow* form = main.showCompanyWindow();
        // The MDI sub-window around the register, grabbed instead of the register so the pictures
        // include its title bar and frame.
        QWidget* frame = form->frameWidget();
        QVERIFY(qobject_cast<QMdiSubWindow*>(frame));
        QTest::qWait(100);
        // The shipper with its contact, as a user would look it up.
        QVERIFY(form->MasterQuery().locate(QStringLiteral("EntityName"), QStringLiteral("Northern Resins Ltd")));
        QVERIFY(form->ChildQuery().locate(QStringLiteral("ContactName"), QStringLiteral("Dana Whitfield")));
        // Each view is made current and given time to repaint before its grab.
        form->PageControl()->setCurrentWidget(form->GridPage());
        QTest::qWait(100);
        QVERIFY(frame->grab().save(folder + QStringLiteral("/company-grid.png")));
        form->PageControl()->setCurrentWidget(form->FormPage());
        QTest::qWait(100);
        QVERIFY(frame->grab().save(folder + QStringLiteral("/company-form.png")));
        // The scripted prompter must have shown no message at any point, so nothing interrupted
        // the run.
        QVERIFY(installation.prompter().messages().empty());
    }

    void preferences()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        test::TestInstallation installation;
        // Settings for user 1 over the customer database, with an empty cache, are what the dialog
        // shows.
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        PreferencesDialog form(settings, cached, installation.prompter());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::qWait(100);
        // Grabbed as a top-level dialog, so the picture is the dialog alone.
        QVERIFY(form.grab().save(folder + QStringLiteral("/preferences.png")));
    }
};

VANTREL_TEST(TestShellScreenshots)
#include "tst_shell_screenshots.moc"
