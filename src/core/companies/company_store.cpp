/*
 * Keeps the company register (Entity) and its contacts (EntityContact) consistent in two ways:
 * through rules attached to record sets before they post, and through functions that check their
 * input, take keys from the data::GetNext generators and write with SQL inside a
 * data::Transaction. addCompany calls ensureDefaultContact inside its own transaction, so a
 * company is written together with its first contact. deleteCompany removes the contacts before
 * the company row. A refused input throws RuleError before commit() is reached. searchCompanies
 * joins companies to contacts, so a company without contacts is never listed.
 */
#include "core/companies/company_store.h"

#include "core/companies/company_columns.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/keys.h"
#include "core/data/record_set.h"
#include "core/data/transaction.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

#include <QDateTime>
#include <QSqlQuery>

namespace vantrel::companies {

// Type 1 gives "Shipping"; every other value gives "Receiving", including 0, negative numbers and
// the types 2 to 4.
QString defaultContactName(int entityTypeID)
{
    return entityTypeID == 1 ? QStringLiteral("Shipping") : QStringLiteral("Receiving");
}

void installCompanyRules(data::RecordSet& companies, data::Connection& customer, const TypeFilter& filter)
{
    // The lambda holds references to customer and filter, so both must outlive the record set that
    // keeps it.
    companies.addBeforePost([&customer, &filter](data::RecordSet& set) {
        // A name of only blanks counts as blank and refuses the post. On an insert this check
        // comes before a key is drawn, so a refused insert draws no ID.
        if (set.value(CompanyColumn::EntityName).toString().trimmed().isEmpty())
            throw RuleError(kBlankCompanyName);
        if (set.state() == data::RecordState::Insert) {
            // A type of 0 or less, or one that is not a number (toInt gives 0), is replaced by the
            // filter's type for new companies; a positive type already set is kept.
            if (set.value(CompanyColumn::EntityTypeID).toInt() <= 0)
                set.setValue(CompanyColumn::EntityTypeID, typeForNewCompany(filter));
            // The key is set only on insert, so an edited company keeps its ID.
            set.setValue(CompanyColumn::ID, data::GetNextEntityID(customer));
        }
    });
}

void installContactRules(data::RecordSet& contacts, data::Connection& customer, const int& currentCompanyID)
{
    // currentCompanyID is captured by reference: each post reads whatever the caller's variable
    // holds at that moment. The variable must outlive the record set.
    contacts.addBeforePost([&customer, &currentCompanyID](data::RecordSet& set) {
        if (set.value(ContactColumn::ContactName).toString().trimmed().isEmpty())
            throw RuleError(kBlankContactName);
        // isEmpty is true for both null and empty, so a phone left NULL is written as an empty
        // string.
        if (set.value(ContactColumn::Phone).toString().isEmpty())
            set.setValue(ContactColumn::Phone, QStringLiteral(""));
        if (set.state() == data::RecordState::Insert) {
            // Only inserted contacts are tied to the current company; an edited contact keeps its
            // EntityID.
            set.setValue(ContactColumn::EntityID, currentCompanyID);
            set.setValue(ContactColumn::ID, data::GetNextContactID(customer));
        }
    });
}

int ensureDefaultContact(data::Connection& customer, int entityID)
{
    data::Transaction transaction(customer);
    const QVariant type = customer.scalar(QStringLiteral("SELECT EntityTypeID FROM Entity WHERE ID = ?"), {entityID});
    // An invalid result from the type lookup is taken to mean there is no company with that ID,
    // and nothing is written.
    if (!type.isValid())
        throw RuleError(QStringLiteral("There is no company with the ID %1.").arg(entityID));
    const bool hasContact = customer
                                .scalar(QStringLiteral("SELECT COUNT(*) FROM EntityContact WHERE EntityID = ?"),
                                        {entityID})
                                .toInt()
                            > 0;
    // A company with one or more contacts is left as it is, and the return value is 0, so the
    // caller can tell that nothing was added.
    if (hasContact)
        return 0;
    const int contactID = data::GetNextContactID(customer);
    // The name follows the company's type: type 1 gets "Shipping" and type 2 gets "Receiving".
    // Phone is written as '', the same value the contact rules store for a blank phone.
    customer.exec(QStringLiteral("INSERT INTO EntityContact (ID, EntityID, ContactName, Phone) VALUES (?, ?, ?, '')"),
                  {contactID, entityID, defaultContactName(type.toInt())});
    transaction.commit();
    return contactID;
}

int addCompany(data::Connection& customer, const CompanyFields& c, int userID)
{
    // All checks come before the transaction opens and before a key is drawn, so refused input
    // writes nothing.
    if (c.EntityName.trimmed().isEmpty())
        throw RuleError(kBlankCompanyName);
    // Any of the four types 1 to 4 is accepted here, which is more than the two types the
    // register's type choices offer.
    if (c.entityTypeID < 1 || c.entityTypeID > 4)
        throw RuleError(QStringLiteral("The company type must be 1 (shipper), 2 (consignee), 3 (supplier) or 4 (bill to)."));
    // Each text is checked against the width of its Entity column. The name is checked trimmed, as
    // it will be stored; the other fields are checked as given.
    const data::TextWidths widths(customer, QStringLiteral("Entity"));
    for (const auto& [column, text] : {std::pair{CompanyColumn::EntityName, c.EntityName.trimmed()},
                                       std::pair{CompanyColumn::Address1, c.Address1},
                                       std::pair{CompanyColumn::Address2, c.Address2},
                                       std::pair{CompanyColumn::City, c.City},
                                       std::pair{CompanyColumn::Region, c.Region},
                                       std::pair{CompanyColumn::Country, c.Country},
                                       std::pair{CompanyColumn::PostalCode, c.PostalCode},
                                       std::pair{CompanyColumn::LocalAirport, c.LocalAirport},
                                       std::pair{CompanyColumn::ContactInfo, c.ContactInfo},
                                       std::pair{CompanyColumn::Info, c.Info}})
        widths.check(column, text);
    data::Transaction transaction(customer);
    // The key is drawn only after every check has passed.
    const int id = data::GetNextEntityID(customer);
    customer.exec(QStringLiteral("INSERT INTO Entity (ID, EntityTypeID, EntityName, Address1, Address2, City, Region, "
                                 "Country, PostalCode, LocalAirport, ContactInfo, Info, UserID, UpdatedOn) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, c.entityTypeID, c.EntityName.trimmed(), c.Address1, c.Address2, c.City, c.Region, c.Country,
                   c.PostalCode, c.LocalAirport, c.ContactInfo, c.Info, userID, QDateTime::currentDateTime()});
    // The company was just inserted, so its contact count is 0 and a default contact named after
    // entityTypeID is added in the same outer transaction. The returned contact ID is not needed
    // here.
    ensureDefaultContact(customer, id);
    // The company and its default contact are committed together.
    transaction.commit();
    return id;
}

int addContact(data::Connection& customer, int entityID, const ContactFields& c, int userID)
{
    // Only the name is required. Unlike the company name, the contact name is width-checked and
    // stored untrimmed.
    if (c.ContactName.trimmed().isEmpty())
        throw RuleError(kBlankContactName);
    const data::TextWidths widths(customer, QStringLiteral("EntityContact"));
    for (const auto& [column, text] : {std::pair{ContactColumn::ContactName, c.ContactName},
                                       std::pair{ContactColumn::Title, c.Title},
                                       std::pair{ContactColumn::Phone, c.Phone},
                                       std::pair{ContactColumn::Mobile, c.Mobile},
                                       std::pair{ContactColumn::Fax, c.Fax},
                                       std::pair{ContactColumn::Email, c.Email}})
        widths.check(column, text);
    data::Transaction transaction(customer);
    // The company is checked inside the transaction, before a contact key is drawn.
    if (!customer.scalar(QStringLiteral("SELECT ID FROM Entity WHERE ID = ?"), {entityID}).isValid())
        throw RuleError(QStringLiteral("There is no company with the ID %1.").arg(entityID));
    const int id = data::GetNextContactID(customer);
    // A null Phone is written as '', so the column holds an empty string rather than NULL. A Phone
    // that is empty but not null goes in as it is. The other fields go in as given.
    customer.exec(QStringLiteral("INSERT INTO EntityContact (ID, EntityID, ContactName, Title, Phone, Mobile, Fax, "
                                 "Email, UserID, UpdatedOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, entityID, c.ContactName, c.Title, c.Phone.isNull() ? QStringLiteral("") : c.Phone, c.Mobile,
                   c.Fax, c.Email, userID, QDateTime::currentDateTime()});
    transaction.commit();
    return id;
}

void deleteCompany(data::Connection& customer, int entityID)
{
    data::Transaction transaction(customer);
    // The contacts are deleted first, inside the same transaction. If the company row then turns
    // out not to exist, the throw comes before commit.
    customer.exec(QStringLiteral("DELETE FROM EntityContact WHERE EntityID = ?"), {entityID});
    const QSqlQuery deleted = customer.exec(QStringLiteral("DELETE FROM Entity WHERE ID = ?"), {entityID});
    // Zero affected rows means no company has that ID, and this is reported as an error instead of
    // being passed over.
    if (deleted.numRowsAffected() == 0)
        throw RuleError(QStringLiteral("There is no company with the ID %1.").arg(entityID));
    transaction.commit();
}

bool deleteCompanyAfterQuestion(data::Connection& customer, Prompter& prompter, int entityID)
{
    // Any answer other than Yes returns false before the database is touched. A Yes can still end
    // in the RuleError thrown by deleteCompany.
    if (!prompter.AskYesNo(kDeleteCompanyQuestion, kDeleteCompanyCaption, true, QStringLiteral("confirm")))
        return false;
    deleteCompany(customer, entityID);
    return true;
}

void deleteContact(data::Connection& customer, int contactID)
{
    // This is a single DELETE with no transaction. The company stays even when this was its last
    // contact.
    const QSqlQuery deleted = customer.exec(QStringLiteral("DELETE FROM EntityContact WHERE ID = ?"), {contactID});
    if (deleted.numRowsAffected() == 0)
        throw RuleError(QStringLiteral("There is no contact with the ID %1.").arg(contactID));
}

void moveContact(data::Connection& customer, int contactID, int newEntityID)
{
    data::Transaction transaction(customer);
    // The target company is checked first, so a missing company and a missing contact give
    // different messages. E.g. moving contact 7 to a company 99 that does not exist reports
    // company 99.
    if (!customer.scalar(QStringLiteral("SELECT ID FROM Entity WHERE ID = ?"), {newEntityID}).isValid())
        throw RuleError(QStringLiteral("There is no company with the ID %1.").arg(newEntityID));
    const QSqlQuery moved = customer.exec(QStringLiteral("UPDATE EntityContact SET EntityID = ? WHERE ID = ?"),
                                          {newEntityID, contactID});
    // No updated row means the contact ID does not exist, and the throw comes before commit.
    if (moved.numRowsAffected() == 0)
        throw RuleError(QStringLiteral("There is no contact with the ID %1.").arg(contactID));
    transaction.commit();
}

QVector<SearchRow> searchCompanies(data::Connection& customer, const QString& text, TypeFilter filter)
{
    // The condition supplies both the WHERE text and the values bound to it, built for the
    // connection's SQL dialect.
    const SearchCondition condition = buildSearchCondition(customer.dialect(), text, filter);
    // The INNER JOIN gives one row per contact. A company with three contacts appears three times;
    // a company with none does not appear.
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT Entity.ID AS EntityID, EntityContact.ID AS ContactID, EntityName, City, Region, "
                       "Country, ContactName, Phone, Email FROM Entity INNER JOIN EntityContact "
                       "ON Entity.ID = EntityContact.EntityID")
            + condition.whereClause + QStringLiteral(" ORDER BY EntityName"),
        condition.values);
    QVector<SearchRow> rows;
    while (query.next()) {
        SearchRow row;
        // Columns are read by position in the SELECT list, so a change to that list must change
        // these indexes too.
        row.entityID = query.value(0).toInt();
        row.contactID = query.value(1).toInt();
        row.EntityName = query.value(2).toString();
        row.City = query.value(3).toString();
        row.Region = query.value(4).toString();
        row.Country = query.value(5).toString();
        row.ContactName = query.value(6).toString();
        row.Phone = query.value(7).toString();
        row.Email = query.value(8).toString();
        rows.append(row);
    }
    return rows;
}

} // namespace vantrel::companies
