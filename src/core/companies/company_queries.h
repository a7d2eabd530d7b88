#pragma once
// Reads of the company register (Entity and EntityContact) that the register
// window, its dialogs and the command line show: one company or contact, the
// company lists, and the drop-down lists of the company fields; and the
// record set through which the window edits a company's contacts.

#include "core/companies/company_search.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>
#include <functional>
#include <vector>

namespace vantrel::data {
class Connection;
class RecordSet;
}

namespace vantrel::companies {

// The company and contact a picker hands over: EntityName, Address1, Address2,
// City, Region, Country, PostalCode, ContactName, Phone, LocalAirport, ID (the
// contact's), Info and ContactInfo. Nothing when the contact is not one of
// the company's.
std::optional<QSqlRecord> ReadSelection(const data::Connection& customer, int entityID, int contactID);

// The known values of a company field for its drop-down list: "Region",
// "Country" or "LocalAirport" (the register's distinct non-blank values), in
// order. Any other field is a RuleError.
QStringList ReadFieldList(const data::Connection& customer, const QString& field);

// The names of the shipper and consignee types, indexed by type ID: three
// items, the first empty (and any type the database lacks empty too).
QStringList ReadPartyTypeNames(const data::Connection& customer);

// One company of a pick list.
struct CompanyName {
    int id = 0;
    QString name;
};

// Every company, by name.
std::vector<CompanyName> ReadCompanyNames(const data::Connection& customer);

// The companies of a filter by name, each with ID, EntityTypeID, EntityName,
// City, Region and Country.
std::vector<QSqlRecord> ReadCompanyList(const data::Connection& customer, TypeFilter filter);

// The same companies, by name and then key, handed on a page at a time as
// they are read: each page starts after the last company of the one before
// (its name and key), so a register of any size is listed in constant memory.
void ForEachCompany(const data::Connection& customer, TypeFilter filter,
                    const std::function<void(const QSqlRecord&)>& take, int pageSize = 1000);

// All columns of one company; nothing when there is no such company.
std::optional<QSqlRecord> ReadCompany(const data::Connection& customer, int entityID);

// All columns of a company's contacts, by contact name.
std::vector<QSqlRecord> ReadContactsOf(const data::Connection& customer, int entityID);

// The contacts of one company by contact name, posting to EntityContact by
// ID; opened with the company's ID. Not opened yet; the contact rules
// (installContactRules) are the caller's to add.
data::RecordSet MakeContactsSet(data::Connection& customer);

// The company's first contact (the lowest ID); 0 when it has none or there is
// no such company.
int FirstContactOf(const data::Connection& customer, int entityID);

} // namespace vantrel::companies
