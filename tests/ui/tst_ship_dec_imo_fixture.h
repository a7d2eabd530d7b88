#pragma once
// The ocean declaration window over a test installation: entries of the
// ocean list in its reference database (those of the ocean tests, acetone
// made a class 3 entry with a flash point, a limited quantity and a
// potential marine pollutant, and an oxidizer the general segregation table
// keeps away from class 3), a packing instruction with its packagings, a
// shipper and a consignee in the register, and a user who may sign ocean
// declarations. Texts are answered by a script, questions by the
// installation's ScriptedPrompter.

#include "../ocean/ocean_reference_fixture.h"
#include "core/companies/company_store.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_window_rules.h"
#include "core/security/permissions.h"
#include "declaration_window_fixture.h"
#include "test_fixture.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/ocean/ship_dec_imo.h"

#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTest>

#include <deque>

namespace vantrel::test {

namespace oceanref {
inline constexpr int kAcetone = 201;      // UN1090, class 3, II: flash point, LTD QTY 1 L, marine pollutant "P"
inline constexpr int kAcrolein = 202;     // UN1092, class 6.1 (3), I
inline constexpr int kFlammableNos = 204; // UN1993, n.o.s., class 3, II
inline constexpr int kNitrate = 205;      // UN1942, class 5.1, III
inline constexpr int kCorrosive = 206;    // UN2920, n.o.s., class 8 (3), II: flash point, base or acid
} // namespace oceanref

inline void fillOceanWindowReference(const data::Connection& reference)
{
    fillOceanReference(reference);
    reference.exec(QStringLiteral("UPDATE IMO_PackingGroup SET Class3 = '1', MarpolIdentifier = 'P', LtdQtyType = '1', "
                                  "LtdQty = '1 L', EmS = 'F-E,S-D' WHERE ID = 1"));
    reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, NOS) "
                                  "VALUES (205, '1942', 'UN1942', 'Ammonium nitrate', '5.1', 0)"));
    reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (205, 2)"));
    reference.exec(QStringLiteral("INSERT INTO IMO_PackingGroup (ID, DGRegID, PackingGroup, Stowage, LtdQtyType, "
                                  "MarpolIdentifier) VALUES (7, 205, 'III', 'A', '0', 'N')"));
    reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, NOS) "
                                  "VALUES (206, '2920', 'UN2920', 'Corrosive liquid, flammable, n.o.s.', '8', 1)"));
    reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (206, 2)"));
    reference.exec(QStringLiteral("INSERT INTO IMO_PackingGroup (ID, DGRegID, PackingGroup, Stowage, Class3, "
                                  "MarpolIdentifier) VALUES (8, 206, 'II', 'C', '1', 'N')"));
    // The general class table: class 3 and division 5.1 are segregated both ways.
    for (const auto& [first, second] : {std::pair{"3", "5.1"}, std::pair{"5.1", "3"}})
        reference.exec(QStringLiteral("INSERT INTO IMO_Segregation (ID, Class1, Class2, SegregationNo, SegregationCode) "
                                      "VALUES (0, ?, ?, 2, '2')"),
                       {QLatin1String(first), QLatin1String(second)});
    reference.exec(QStringLiteral("INSERT INTO DGregHazardLabel (DGRegID, TransportModeID, LabelIdentifier, SortOrder) "
                                  "VALUES (201, 2, '3', 1)"));
    reference.exec(QStringLiteral("INSERT INTO IMO_PackingType (DGRegID, PackingGroup, PackingTypeID, PI_Identifier) "
                                  "VALUES (201, 'II', 1, 'P001')"));
    reference.exec(QStringLiteral("INSERT INTO IMO_PackingType (DGRegID, PackingGroup, PackingTypeID, PI_Identifier) "
                                  "VALUES (201, 'II', 2, 'PP1')"));
    reference.exec(QStringLiteral("INSERT INTO IMO_PackingInstructions (Identifier, Content) VALUES "
                                  "('P001', 'Combination packagings: glass 10 L, plastics 30 L.'), "
                                  "('PP1', 'Aerosols need no inner packagings.')"));
    reference.exec(QStringLiteral("INSERT INTO PackagingOuters (Identifier, PackageTypeSingular, PackageTypePlural) "
                                  "VALUES ('4G', 'Fibreboard Box', 'Fibreboard Boxes'), ('1A1', 'Steel Drum', 'Steel Drums')"));
    reference.exec(QStringLiteral("INSERT INTO IMO_Outers (PI_Identifier, OuterIdentifier, PackingGroup, IsSingle) "
                                  "VALUES ('P001', '4G', 'II', 0), ('P001', '1A1', 'II', 1)"));
}

class OceanWindowFixture : public DeclarationWindowFixture<ui::OceanDeclarationWindow> {
public:
    explicit OceanWindowFixture(security::PermissionSet permissions = {security::upFullAccess, security::upIMO_Signer})
        : DeclarationWindowFixture(permissions)
    {
        user.SignatoryTitle = QStringLiteral("DG Officer");
        user.SignatoryLocation = QStringLiteral("Halifax");
        fillOceanWindowReference(reference());
        shipperID = addCompany(1, QStringLiteral("Northern Chemicals"), QStringLiteral("Paul Roy"));
        consigneeID = addCompany(2, QStringLiteral("O'Brien Labs"), QStringLiteral("Ann Byrne"));
    }
    // The text asker below answers from the fixture's members: the window goes first.
    ~OceanWindowFixture() { closeWindow(); }

    // The answers to the text questions, by caption, in order; a caption
    // without answers left gets Cancel. Every question asked is noted.
    std::map<QString, std::deque<std::optional<QString>>> texts;
    QStringList asked;
    // Per text question asked: how many messages the prompter had shown by then.
    std::vector<int> messagesWhenAsked;

    int addCompany(int type, const QString& name, const QString& contact)
    {
        return addRegisterCompany(db(), user.ID, type, name, contact,
                                  {QStringLiteral("1 Harbour Road"), QStringLiteral("Halifax"), QStringLiteral("Canada")});
    }

    // The window asks through the installation's script, or through `asker`.
    ui::OceanDeclarationWindow* open(int mode = ui::OceanDeclarationWindow::omNewDeclaration, Prompter* asker = nullptr)
    {
        form = new ui::OceanDeclarationWindow(context(QStringLiteral("ShipDecIMO"), asker), reference(), mode);
        form->SetTextAsker([this](const QString& caption, const QString&, const QString&) -> std::optional<QString> {
            asked << caption;
            messagesWhenAsked.push_back(int(prompter().messages().size()));
            auto& queue = texts[caption];
            if (queue.empty())
                return std::nullopt;
            const std::optional<QString> answer = queue.front();
            queue.pop_front();
            return answer;
        });
        show();
        return form;
    }

    // A new declaration with both parties and a booking number, saved.
    int savedDeclaration(const QString& bookingNo = QStringLiteral("BK-100"))
    {
        return saveNewDeclaration(bookingNo);
    }

    // Searches the ocean list by UN number and selects the row of that entry
    // and packing group; false when no such row was found.
    bool addDG(const QString& unNumber, const QString& group)
    {
        if (!form->ChangePage(ocean::OceanPage::SearchDgs))
            return false;
        return selectFoundDG(unNumber, [&](const QStandardItemModel& rows, int row) {
            return rows.item(row, 3)->text() == group;
        });
    }

    QVariant stored(const QString& column, int sortOrder)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? AND SortOrder = ?")
                               .arg(column),
                           {declaration().id(), sortOrder});
    }
};

} // namespace vantrel::test
