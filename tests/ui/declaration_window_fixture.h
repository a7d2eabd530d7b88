#pragma once
// What the declaration window fixtures of every mode do the same way: the
// test installation with a user who may sign the mode's declarations, the
// window of the mode shown offscreen and closed again (an error it showed
// is worth a warning), a company with its contact in the register, a
// company handed to the window as the picker hands it back, a text typed
// into a field, and print dialogs that count the output options asked.

#include "core/base/prompter.h"
#include "core/companies/company_store.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/declaration/declaration_kind.h"
#include "core/printing/print_dialogs.h"
#include "core/printing/report_setup.h"
#include "core/security/dg_user.h"
#include "core/security/permissions.h"
#include "test_fixture.h"
#include "ui/companies/entity_selection.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/shell/base_mdi_child_form.h"

#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTest>

#include <functional>

namespace vantrel::test {

struct CompanyAddress {
    QString address1;
    QString city;
    QString country;
    QString localAirport;
};

// A company of the type (1 shipper, 2 consignee) whose contact has the name; its key.
inline int addRegisterCompany(data::Connection& db, int userID, int type, const QString& name,
                              const QString& contact, const CompanyAddress& address)
{
    companies::CompanyFields fields;
    fields.entityTypeID = type;
    fields.EntityName = name;
    fields.Address1 = address.address1;
    fields.City = address.city;
    fields.Country = address.country;
    fields.LocalAirport = address.localAirport;
    const int id = companies::addCompany(db, fields, userID);
    db.exec(QStringLiteral("UPDATE EntityContact SET ContactName = ? WHERE EntityID = ?"), {contact, id});
    return id;
}

// Hands the company (with its first contact) to the window as the company picker does.
inline void pickRegisterCompany(data::Connection& db, ui::EntitySelectionOwner& window, int entityType, int entityID)
{
    const int contactID =
        db.scalar(QStringLiteral("SELECT MIN(ID) FROM EntityContact WHERE EntityID = ?"), {entityID}).toInt();
    QSqlQuery selection = db.exec(
        QStringLiteral("SELECT EntityName, Address1, Address2, City, Region, Country, PostalCode, ContactName, Phone, "
                       "LocalAirport, EntityContact.ID, Info, ContactInfo FROM Entity LEFT JOIN EntityContact "
                       "ON Entity.ID = EntityContact.EntityID WHERE Entity.ID = ? AND EntityContact.ID = ?"),
        {entityID, contactID});
    QVERIFY(selection.next());
    window.AcceptEntitySelection(entityType, selection.record(), entityID, contactID);
}

// Types the text as the user does: the field changes and tells it was edited.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->textEdited(text);
}

// The fixture of a mode's window: the installation, the user (logon ADMIN,
// signatory Mary Keller) and the window once open() made it.
template <class Window>
class DeclarationWindowFixture {
public:
    explicit DeclarationWindowFixture(security::PermissionSet permissions)
    {
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        user.Permissions = permissions;
        user.SignatoryName = QStringLiteral("Mary Keller");
    }
    ~DeclarationWindowFixture() { closeWindow(); }

    test::TestInstallation installation;
    security::LogonUser user;
    int shipperID = 0;
    int consigneeID = 0;
    QPointer<Window> form;
    printing::ReportSetup reports;   // the report project the window prints with (none by default)

    data::Connection& db() { return installation.customer(); }
    data::Connection& reference() { return installation.module().MainDB(); }
    ScriptedPrompter& prompter() { return installation.prompter(); }
    data::Settings settings() { return data::Settings(db(), user.ID); }
    auto& declaration() { return form->declaration(); }
    data::RecordSet& header() { return form->declaration().header(); }
    data::RecordSet& lines() { return form->declaration().lines(); }

    // What the window of that name is made with; it asks through the asker, else the installation's script.
    ui::ChildFormContext context(const QString& windowName, Prompter* asker = nullptr)
    {
        return ui::ChildFormContext{asker ? *asker : prompter(), db(), user, windowName, {}, reports};
    }
    // Shows the window made by open().
    void show()
    {
        form->show();
        if (!QTest::qWaitForWindowExposed(form))
            qWarning("the %s window was not exposed", form->metaObject()->className());
    }
    // Deletes the window; an error it showed that no test expected is worth a look.
    void closeWindow()
    {
        delete form.data();
        if (reported)
            return;
        reported = true;
        for (const Message& message : prompter().messages())
            if (message.kind == MessageKind::Error)
                qWarning("error shown: %s", qPrintable(message.text));
    }

    void pick(int entityType, int entityID) { pickRegisterCompany(db(), *form, entityType, entityID); }
    static void type(QLineEdit* edit, const QString& text) { typeInto(edit, text); }

    // A new declaration with both parties and the number of its transport
    // document, saved; its ID, 0 when the save failed.
    int saveNewDeclaration(const QString& documentNumber)
    {
        pick(1, shipperID);
        pick(2, consigneeID);
        type(form->headerEdit(form->declaration().kind().documentColumn), documentNumber);
        if (!form->SaveChanges())
            return 0;
        return form->declaration().id();
    }

    // On the dangerous-goods search page: searches by the UN number and
    // selects the first row found that is wanted; false when there is none.
    bool selectFoundDG(const QString& unNumber, const std::function<bool(const QStandardItemModel& rows, int row)>& wanted)
    {
        ui::DgSearchPage* page = form->dgSearchPage();
        page->textEdit(0)->setText(unNumber);
        page->textEdit(1)->clear();
        page->Search();
        for (int row = 0; row < page->results()->rowCount(); ++row)
            if (wanted(*page->results(), row)) {
                page->Select(row);
                return true;
            }
        return false;
    }

private:
    bool reported = false;
};

// Print dialogs that count the output options asked and answer Cancel.
class CancellingPrintDialogs : public printing::PrintDialogs {
public:
    std::optional<printing::PrintChoices> AskOutputOptions(const QString&, const printing::PrintChoices&) override
    {
        ++outputOptionsAsked;
        return std::nullopt;
    }
    declaration::SigningDateChoice AskSigningDate(const QDate&, const QDate&) override
    {
        return declaration::SigningDateChoice::UseToday;
    }
    std::optional<QString> AskEmergencyContact(const QString&) override { return std::nullopt; }
    std::optional<printing::SimpleOutput> AskSimpleOutput(const QString&) override { return std::nullopt; }

    int outputOptionsAsked = 0;
};

} // namespace vantrel::test
