#pragma once
// The air declaration window over a test installation: the small air
// reference data set in its reference database, a shipper and a consignee in
// the register, a user who may sign, and the air data module. The window is
// shown offscreen; questions are answered by the installation's ScriptedPrompter.

#include "../air/air_reference_fixture.h"
#include "core/air/air_declaration.h"
#include "core/air/iata_dm.h"
#include "core/air/packaging_texts.h"
#include "core/air/transport_tabs.h"
#include "ui/air/air_groups_panel.h"
#include "ui/air/air_packing_panel.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/declaration/declaration_search_page.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/declaration/part_number_page.h"
#include "ui/declaration/operations_fields.h"
#include "ui/declaration/party_block.h"
#include "ui/declaration/signing_panel.h"
#include "core/companies/company_store.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/security/permissions.h"
#include "declaration_window_fixture.h"
#include "test_fixture.h"
#include "widget_lookup.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QMenu>
#include <QStandardItemModel>
#include <QTabBar>
#include <QToolButton>
#include <QTest>

#include <memory>

namespace vantrel::test {

class AirWindowFixture : public DeclarationWindowFixture<ui::AirDeclarationWindow> {
public:
    explicit AirWindowFixture(security::PermissionSet permissions = {security::upFullAccess, security::upIATA_Signer})
        : DeclarationWindowFixture(permissions)
    {
        user.SignatoryTitle = QStringLiteral("DG Officer");
        user.SignatoryLocation = QStringLiteral("Montreal");
        airref::fillAirReference(reference());
        shipperID = addCompany(1, QStringLiteral("Northern Chemicals"), QStringLiteral("Paul Roy"), QStringLiteral("YUL"));
        consigneeID = addCompany(2, QStringLiteral("O'Brien Labs"), QStringLiteral("Ann Byrne"), QStringLiteral("DUB"));
    }
    ~AirWindowFixture()
    {
        // The window goes before the data module it works with.
        closeWindow();
        // A question no test answered is worth a look.
        if (prompter().unansweredQuestion())
            qWarning("a question was answered with its default");
    }

    std::unique_ptr<air::AirReferenceLists> dm;

    int addCompany(int type, const QString& name, const QString& contact, const QString& airport)
    {
        return addRegisterCompany(db(), user.ID, type, name, contact,
                                  {QStringLiteral("1 Main Street"), QStringLiteral("Springfield"),
                                   QStringLiteral("Canada"), airport});
    }
    int contactOf(int entityID)
    {
        return db().scalar(QStringLiteral("SELECT MIN(ID) FROM EntityContact WHERE EntityID = ?"), {entityID}).toInt();
    }

    ui::AirDeclarationWindow* open(int mode = ui::AirDeclarationWindow::omNewDeclaration)
    {
        if (!dm)
            dm = std::make_unique<air::AirReferenceLists>(reference(), db());
        form = new ui::AirDeclarationWindow(context(QStringLiteral("ShipDecIATA")), reference(), *dm, mode);
        form->SetTextAsker([this](const QString&, const QString&, const QString& text) -> std::optional<QString> {
            ++asked;
            lastAskedText = text;
            if (!nextAnswer)
                return std::nullopt;
            return *nextAnswer;
        });
        show();
        return form;
    }

    // A new declaration with both parties, saved.
    int savedDeclaration(const QString& waybill = QStringLiteral("AWB-100"))
    {
        return saveNewDeclaration(waybill);
    }

    // Searches the dangerous goods by UN number and selects the row of that ID.
    bool addDG(const QString& unNumber, int dgID)
    {
        if (!form->ChangePage(air::AirPage::SearchDgs))
            return false;
        return selectFoundDG(unNumber, [&](const QStandardItemModel& rows, int row) {
            return rows.item(row, 2)->text() == unNumber && dgRowID(row) == dgID;
        });
    }
    int dgRowID(int row)
    {
        // The grid shows PSN, class, UN number, group; the row's entry is known by its PSN.
        const QString psn = form->dgSearchPage()->results()->item(row, 0)->text();
        return reference().scalar(QStringLiteral("SELECT ID FROM DGRegs WHERE PSN = ?"), {psn}).toInt();
    }

    static int rowOf(const QListWidget* list, const QString& identifier)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == identifier)
                return i;
        return -1;
    }

    int asked = 0;
    QString lastAskedText;
    std::optional<QString> nextAnswer;
};

// The "&All Packed In One..." and "&Overpack" menus above the lines grid.
inline ui::AirGroupsPanel* groupsPanel(const QObject* form)
{
    return child<ui::AirGroupsPanel>(form, "GroupMenuBar");
}

// The packing of the current line under the lines grid.
inline ui::AirPackingPanel* packingPanel(const QObject* form)
{
    return child<ui::AirPackingPanel>(form, "LinePackingPanel");
}

// What the packing panel shows, read from its controls as the clerk reads them.

// The packaging mode its quantity caption names.
inline std::optional<air::PackagingMode> shownPackagingMode(const QObject* form)
{
    const QString caption = child<QLabel>(form, "QuantityCaption")->text();
    for (const air::PackagingMode mode : {air::PackagingMode::None, air::PackagingMode::FreeForm, air::PackagingMode::Inner,
                                          air::PackagingMode::Single, air::PackagingMode::OuterOnly})
        if (air::QuantityCaptionsOf(mode).quantity == caption)
            return mode;
    return std::nullopt;
}

// The transport type of the selected, visible tab; nothing when no tab shows.
inline std::optional<air::TransportType> shownTransportType(const QObject* form)
{
    const auto* tabs = child<QTabBar>(form, "TransportTabs");
    const int index = tabs->currentIndex();
    if (index < 0 || !tabs->isTabVisible(index))
        return std::nullopt;
    return air::TransportTypeFromId(tabs->tabData(index).toInt());
}

// True when "CARGO AIRCRAFT ONLY" is the highlighted (white) panel and the other one is greyed.
inline bool cargoOnlyShown(const QObject* form)
{
    const QString white = QStringLiteral("background: white");
    return child<QLabel>(form, "CargoOnlyLabel")->styleSheet().contains(white)
           && !child<QLabel>(form, "PassengerAndCargoLabel")->styleSheet().contains(white);
}

// The decimals of the item ticked in the "Rounding" menu; 0 when none is.
inline int checkedRounding(const QObject* form)
{
    for (const QAction* item : child<QToolButton>(form, "RoundingButton")->menu()->actions())
        if (item->isChecked())
            return item->data().toInt();
    return 0;
}

} // namespace vantrel::test
