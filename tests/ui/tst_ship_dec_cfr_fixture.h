#pragma once
// The road declaration window over a test installation: entries of the road
// list in its reference database, a shipper and a consignee in the
// register, and a user who may sign road declarations. The window is shown
// offscreen; questions are answered by the installation's ScriptedPrompter.

#include "../road/road_reference_fixture.h"
#include "core/companies/company_store.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/road/road_declaration.h"
#include "core/security/permissions.h"
#include "declaration_window_fixture.h"
#include "test_fixture.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/road/ship_dec_cfr.h"

#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTest>

namespace vantrel::test {

class RoadWindowFixture {
public:
    explicit RoadWindowFixture(security::PermissionSet permissions = {security::upFullAccess, security::upCFR_Signer})
    {
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        user.Permissions = permissions;
        user.SignatoryName = QStringLiteral("Mary Keller");
        roadref::fillRoadReference(installation.module().MainDB());
        shipperID = addCompany(1, QStringLiteral("Northern Chemicals"), QStringLiteral("Paul Roy"));
        consigneeID = addCompany(2, QStringLiteral("O'Brien Labs"), QStringLiteral("Ann Byrne"));
    }
    ~RoadWindowFixture()
    {
        delete form.data();
        for (const Message& message : prompter().messages())
            if (message.kind == MessageKind::Error)
                qWarning("error shown: %s", qPrintable(message.text));
    }

    test::TestInstallation installation;
    security::TDGUser user;
    int shipperID = 0;
    int consigneeID = 0;
    QPointer<ui::TShipDecCFR> form;
    printing::ReportSetup reports;
    int asked = 0;
    std::optional<QString> technicalName;   // the answer to the technical-name question

    data::Connection& db() { return installation.customer(); }
    ScriptedPrompter& prompter() { return installation.prompter(); }
    data::Settings settings() { return data::Settings(db(), user.ID); }
    road::RoadDeclaration& declaration() { return form->declaration(); }
    data::RecordSet& header() { return form->declaration().header(); }
    data::RecordSet& lines() { return form->declaration().lines(); }

    int addCompany(int type, const QString& name, const QString& contact)
    {
        return addRegisterCompany(db(), user.ID, type, name, contact,
                                  {QStringLiteral("1 Main Street"), QStringLiteral("Springfield"), QStringLiteral("USA")});
    }

    ui::TShipDecCFR* open(int mode = ui::TShipDecCFR::omNewDeclaration)
    {
        form = new ui::TShipDecCFR(ui::ChildFormContext{prompter(), db(), user, QStringLiteral("ShipDecCFR"), {}, reports},
                                   installation.module().MainDB(), mode);
        form->SetTechnicalNameAsker([this](const QString&) {
            ++asked;
            return technicalName;
        });
        form->show();
        if (!QTest::qWaitForWindowExposed(form))
            qWarning("the road window was not exposed");
        return form;
    }

    void pick(int entityType, int entityID) { pickRegisterCompany(db(), *form, entityType, entityID); }

    static void type(QLineEdit* edit, const QString& text) { typeInto(edit, text); }

    // A new declaration with both parties and a bill of lading number, saved.
    int savedDeclaration(const QString& billOfLading = QStringLiteral("BOL-100"))
    {
        pick(1, shipperID);
        pick(2, consigneeID);
        type(form->BillOfLadingEdit(), billOfLading);
        if (!form->SaveChanges())
            return 0;
        return declaration().id();
    }

    // Searches the road list by UN number and selects the row of that entry and group.
    bool addDG(const QString& unNumber, int dgID, const QString& group)
    {
        if (!form->ChangePage(road::RoadPage::SearchDgs))
            return false;
        ui::DgSearchPage* page = form->dgSearchPage();
        page->textEdit(0)->setText(unNumber);
        page->textEdit(1)->clear();
        page->Search();
        for (int row = 0; row < page->results()->rowCount(); ++row)
            if (page->results()->item(row, 3)->text() == group
                && page->results()->item(row, 0)->text()
                       == installation.module().MainDB().scalar(QStringLiteral("SELECT PSN FROM DGRegs WHERE ID = ?"), {dgID}).toString()) {
                page->Select(row);
                return true;
            }
        return false;
    }
};

} // namespace vantrel::test
