#pragma once
// What the declaration window fixtures of every mode do the same way: a
// company with its contact in the register, a company handed to the window
// as the picker hands it back, and a text typed into a field.

#include "core/companies/company_store.h"
#include "core/data/connection.h"
#include "ui/companies/entity_selection.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace vantrel::test {

struct CompanyAddress {
    QString address1;
    QString city;
    QString country;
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

} // namespace vantrel::test
