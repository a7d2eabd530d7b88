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

class RoadWindowFixture : public DeclarationWindowFixture<ui::RoadDeclarationWindow> {
public:
    explicit RoadWindowFixture(security::PermissionSet permissions = {security::upFullAccess, security::upCFR_Signer})
        : DeclarationWindowFixture(permissions)
    {
        roadref::fillRoadReference(reference());
        shipperID = addCompany(1, QStringLiteral("Northern Chemicals"), QStringLiteral("Paul Roy"));
        consigneeID = addCompany(2, QStringLiteral("O'Brien Labs"), QStringLiteral("Ann Byrne"));
    }
    // The technical-name asker answers from the fixture's members: the window goes first.
    ~RoadWindowFixture() { closeWindow(); }

    int asked = 0;
    std::optional<QString> technicalName;   // the answer to the technical-name question

    int addCompany(int type, const QString& name, const QString& contact)
    {
        return addRegisterCompany(db(), user.ID, type, name, contact,
                                  {QStringLiteral("1 Main Street"), QStringLiteral("Springfield"), QStringLiteral("USA")});
    }

    ui::RoadDeclarationWindow* open(int mode = ui::RoadDeclarationWindow::omNewDeclaration)
    {
        form = new ui::RoadDeclarationWindow(context(QStringLiteral("ShipDecCFR")), reference(), mode);
        form->SetTechnicalNameAsker([this](const QString&) {
            ++asked;
            return technicalName;
        });
        show();
        return form;
    }

    // A new declaration with both parties and a bill of lading number, saved.
    int savedDeclaration(const QString& billOfLading = QStringLiteral("BOL-100"))
    {
        return saveNewDeclaration(billOfLading);
    }

    // Searches the road list by UN number and selects the row of that entry and group.
    bool addDG(const QString& unNumber, int dgID, const QString& group)
    {
        if (!form->ChangePage(road::RoadPage::SearchDgs))
            return false;
        const QString psn = reference().scalar(QStringLiteral("SELECT PSN FROM DGRegs WHERE ID = ?"), {dgID}).toString();
        return selectFoundDG(unNumber, [&](const QStandardItemModel& rows, int row) {
            return rows.item(row, 3)->text() == group && rows.item(row, 0)->text() == psn;
        });
    }
};

} // namespace vantrel::test
