#pragma once
// The air declaration window over a test installation: the small air
// reference data set in its reference database, a shipper and a consignee in
// the register, a user who may sign, and the air data module. The window is
// shown offscreen; questions are answered by the installation's ScriptedPrompter.

#include "../air/air_reference_fixture.h"
#include "core/air/air_declaration.h"
#include "core/air/iata_dm.h"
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
#include "test_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace vantrel::test {

class AirWindowFixture {
public:
    explicit AirWindowFixture(security::PermissionSet permissions = {security::upFullAccess, security::upIATA_Signer})
    {
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        user.Permissions = permissions;
        user.SignatoryName = QStringLiteral("Mary Keller");
        user.SignatoryTitle = QStringLiteral("DG Officer");
        user.SignatoryLocation = QStringLiteral("Montreal");
        airref::fillAirReference(installation.module().MainDB());
        shipperID = addCompany(1, QStringLiteral("Northern Chemicals"), QStringLiteral("Paul Roy"), QStringLiteral("YUL"));
        consigneeID = addCompany(2, QStringLiteral("O'Brien Labs"), QStringLiteral("Ann Byrne"), QStringLiteral("DUB"));
    }
    ~AirWindowFixture()
    {
        delete form.data();
        // An error no test expected, or a question no test answered, is worth a look.
        for (const Message& message : prompter().messages())
            if (message.kind == MessageKind::Error)
                qWarning("error shown: %s", qPrintable(message.text));
        if (prompter().unansweredQuestion())
            qWarning("a question was answered with its default");
    }

    test::TestInstallation installation;
    security::TDGUser user;
    int shipperID = 0;
    int consigneeID = 0;
    std::unique_ptr<air::TIATADM> dm;
    QPointer<ui::TShipDecIATA> form;
    printing::ReportSetup reports;   // the report project the window prints with (none by default)

    data::Connection& db() { return installation.customer(); }
    ScriptedPrompter& prompter() { return installation.prompter(); }
    data::Settings settings() { return data::Settings(db(), user.ID); }
    air::AirDeclaration& declaration() { return form->declaration(); }
    data::RecordSet& header() { return form->declaration().header(); }
    data::RecordSet& lines() { return form->declaration().lines(); }

    int addCompany(int type, const QString& name, const QString& contact, const QString& airport)
    {
        companies::CompanyFields fields;
        fields.entityTypeID = type;
        fields.EntityName = name;
        fields.Address1 = QStringLiteral("1 Main Street");
        fields.City = QStringLiteral("Springfield");
        fields.Country = QStringLiteral("Canada");
        fields.LocalAirport = airport;
        const int id = companies::addCompany(db(), fields, user.ID);
        db().exec(QStringLiteral("UPDATE EntityContact SET ContactName = ? WHERE EntityID = ?"), {contact, id});
        return id;
    }
    int contactOf(int entityID)
    {
        return db().scalar(QStringLiteral("SELECT MIN(ID) FROM EntityContact WHERE EntityID = ?"), {entityID}).toInt();
    }

    ui::TShipDecIATA* open(int mode = ui::TShipDecIATA::omNewDeclaration)
    {
        if (!dm)
            dm = std::make_unique<air::TIATADM>(installation.module().MainDB(), db());
        form = new ui::TShipDecIATA(
            ui::ChildFormContext{prompter(), db(), user, QStringLiteral("ShipDecIATA"), {}, reports},
            installation.module().MainDB(),
            *dm, mode);
        form->SetTextAsker([this](const QString&, const QString&, const QString& text) -> std::optional<QString> {
            ++asked;
            lastAskedText = text;
            if (!nextAnswer)
                return std::nullopt;
            return *nextAnswer;
        });
        form->show();
        if (!QTest::qWaitForWindowExposed(form))
            qWarning("the air window was not exposed");
        return form;
    }

    // The company picker's hand-over: the row it passes for a company and contact.
    void pick(int entityType, int entityID)
    {
        const int contactID = contactOf(entityID);
        QSqlQuery selection = db().exec(
            QStringLiteral("SELECT EntityName, Address1, Address2, City, Region, Country, PostalCode, ContactName, Phone, "
                           "LocalAirport, EntityContact.ID, Info, ContactInfo FROM Entity LEFT JOIN EntityContact "
                           "ON Entity.ID = EntityContact.EntityID WHERE Entity.ID = ? AND EntityContact.ID = ?"),
            {entityID, contactID});
        QVERIFY(selection.next());
        form->AcceptEntitySelection(entityType, selection.record(), entityID, contactID);
    }

    // A new declaration with both parties, saved.
    int savedDeclaration(const QString& waybill = QStringLiteral("AWB-100"))
    {
        pick(1, shipperID);
        pick(2, consigneeID);
        form->WaybillEdit()->setText(waybill);
        emit form->WaybillEdit()->textEdited(waybill);
        if (!form->SaveChanges())
            return 0;
        return declaration().id();
    }

    // Searches the dangerous goods by UN number and selects the row of that ID.
    bool addDG(const QString& unNumber, int dgID)
    {
        if (!form->ChangePage(air::AirPage::SearchDgs))
            return false;
        form->dgSearchPage()->textEdit(0)->setText(unNumber);
        form->dgSearchPage()->textEdit(1)->clear();
        form->dgSearchPage()->Search();
        for (int row = 0; row < form->dgSearchPage()->results()->rowCount(); ++row)
            if (form->dgSearchPage()->results()->item(row, 2)->text() == unNumber && dgRowID(row) == dgID) {
                form->dgSearchPage()->Select(row);
                return true;
            }
        return false;
    }
    int dgRowID(int row)
    {
        // The grid shows PSN, class, UN number, group; the row's entry is known by its PSN.
        const QString psn = form->dgSearchPage()->results()->item(row, 0)->text();
        return installation.module().MainDB().scalar(QStringLiteral("SELECT ID FROM DGRegs WHERE PSN = ?"), {psn}).toInt();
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

} // namespace vantrel::test
