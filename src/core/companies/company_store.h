#pragma once
// The register of companies (Entity) and their contacts (EntityContact): the
// rules every window and command that changes it follows.

#include "core/companies/company_search.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Connection;
class RecordSet;
}

namespace vantrel::companies {

inline const QString kBlankCompanyName =
    QStringLiteral("You cannot save a Company record without a company name.\n\n"
                   "You must enter a company name or cancel all changes.");
inline const QString kBlankContactName = QStringLiteral("The ContactName cannot be blank.");
inline const QString kDeleteCompanyQuestion =
    QStringLiteral("You are about to delete this company and all its contacts.\n\nDo you wish to proceed?");
inline const QString kDeleteCompanyCaption = QStringLiteral("Company Deletion");

// The name a company's first contact gets: "Shipping" for shippers, "Receiving" otherwise.
QString defaultContactName(int entityTypeID);

// Record-set rules: a company record set posts only with a name and gets its
// type and key on insert; a contact record set posts only with a name, keeps
// an empty phone as '' and gets its company and key on insert.
void installCompanyRules(data::RecordSet& companies, data::Connection& customer, const TypeFilter& filter);
void installContactRules(data::RecordSet& contacts, data::Connection& customer, const int& currentCompanyID);

// Every company has a contact: gives the company its default contact when it
// has none. Returns the new contact's ID, or 0 when it had one.
int ensureDefaultContact(data::Connection& customer, int entityID);

struct CompanyFields {
    int entityTypeID = 1;
    QString EntityName, Address1, Address2, City, Region, Country, PostalCode, LocalAirport, ContactInfo, Info;
};

struct ContactFields {
    QString ContactName, Title, Phone, Mobile, Fax, Email;
};

// Adds a company with its default contact in one transaction; returns its ID.
int addCompany(data::Connection& customer, const CompanyFields& company, int userID);
// Adds a contact to a company; returns its ID.
int addContact(data::Connection& customer, int entityID, const ContactFields& contact, int userID);
// Deletes the company and all its contacts in one transaction.
void deleteCompany(data::Connection& customer, int entityID);
// Asks the deletion question (answered on the command line by --confirm
// yes|no) and deletes on Yes. Returns true when deleted.
bool deleteCompanyAfterQuestion(data::Connection& customer, Prompter& prompter, int entityID);
void deleteContact(data::Connection& customer, int contactID);
// Moves a contact to another company.
void moveContact(data::Connection& customer, int contactID, int newEntityID);

// One row of the search: a company with one of its contacts.
struct SearchRow {
    int entityID = 0;
    int contactID = 0;
    QString EntityName, City, Region, Country, ContactName, Phone, Email;
};

QVector<SearchRow> searchCompanies(data::Connection& customer, const QString& text, TypeFilter filter);

} // namespace vantrel::companies
