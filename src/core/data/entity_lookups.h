#pragma once
// Look-ups of companies and contacts that many windows share: the drop-down
// lists of cities, regions, countries and local airports, one company with
// its contact, and the lists of recently used shippers and consignees.

#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <vector>

namespace vantrel::data {

class Connection;

// The four lists loaded once at start-up.
struct LookupLists {
    QStringList cities;
    QStringList regions;
    QStringList countries;
    QStringList localAirports;
};

LookupLists loadLookupLists(Connection& customer);

// Replaces the target's items by the list of that kind: 0 cities, 1 regions,
// 2 countries, 3 local airports; any other kind leaves the target alone.
void CopyLookupList(const LookupLists& lists, QStringList& target, int kind);

// The company with its contacts, or only the given contact when contactID > 0.
// Columns: EntityName, Address1, Address2, City, Region, Country, PostalCode,
// ContactName, Phone, LocalAirport, Info, ContactInfo, and the contact's ID.
QSqlQuery OpenEntityContact(Connection& customer, int companyID, int contactID);

// The company of a contact; 0 when there is no such contact.
int CompanyOfContact(Connection& customer, int contactID);

// One item of a list of recently used companies and contacts.
struct EntityListItem {
    QString text;       // "Company - Contact"
    int entityID = 0;
    int contactID = 0;
};

// Recently used companies of a type (1 shippers, 2 consignees, ...).
// idPairs: "company=contact" pairs separated by ","; when empty, the first
// `count` companies and contacts by name. With count below 1 only the first
// row is taken.
std::vector<EntityListItem> FillEntityList(Connection& customer, int count, const QString& idPairs,
                                           int companyType);

} // namespace vantrel::data
