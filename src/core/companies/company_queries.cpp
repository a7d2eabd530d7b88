/*
 * Reads the company register of a customer database through the Connection's exec and scalar
 * calls, each with positional values. It reads single companies and contacts, the company and
 * contact a picker hands over, and the whole register by name, either at once or page by page.
 * recordsOf drains a query into records. The contacts statement is shared by ReadContactsOf and
 * the record set MakeContactsSet builds, so both list a company's contacts in the same order.
 */
#include "core/companies/company_queries.h"

#include "core/companies/company_columns.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/base/errors.h"

#include <QSqlQuery>
#include <QStringList>

namespace vantrel::companies {

namespace {

const QString kContactsOfCompany =
    QStringLiteral("SELECT * FROM EntityContact WHERE EntityID = ? ORDER BY ContactName");

// Reads the query to its end and returns its rows as records in the order the statement gave them.
std::vector<QSqlRecord> recordsOf(QSqlQuery query)
{
    std::vector<QSqlRecord> records;
    while (query.next())
        records.push_back(query.record());
    return records;
}

} // namespace

std::optional<QSqlRecord> ReadSelection(const data::Connection& customer, int entityID, int contactID)
{
    // The company key and the contact key must both match on one row, so a contact of another
    // company gives no row and the result is nothing.
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT EntityName, Address1, Address2, City, Region, Country, PostalCode, ContactName, Phone, "
                       "LocalAirport, EntityContact.ID, Info, ContactInfo FROM Entity LEFT JOIN EntityContact "
                       "ON Entity.ID = EntityContact.EntityID WHERE Entity.ID = ? AND EntityContact.ID = ?"),
        {entityID, contactID});
    if (!query.next())
        return std::nullopt;
    return query.record();
}

QStringList ReadFieldList(const data::Connection& customer, const QString& field)
{
    // One view per field (RegionList, CountryList, LocalAirportList).
    QString sql;
    if (field == CompanyColumn::Region)
        sql = QStringLiteral("SELECT Region FROM RegionList ORDER BY Region");
    else if (field == CompanyColumn::Country)
        sql = QStringLiteral("SELECT Country FROM CountryList ORDER BY Country");
    else if (field == CompanyColumn::LocalAirport)
        sql = QStringLiteral("SELECT LocalAirport FROM LocalAirportList ORDER BY LocalAirport");
    else
        throw RuleError(QStringLiteral("The company field %1 has no list of values.").arg(field));
    QSqlQuery query = customer.exec(sql);
    QStringList values;
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

QStringList ReadPartyTypeNames(const data::Connection& customer)
{
    // Three empty slots let the type IDs 1 and 2 read below index the list directly; index 0 stays
    // empty.
    QStringList names(3);
    QSqlQuery types = customer.exec(QStringLiteral("SELECT * FROM EntityTypes WHERE ID IN (1,2) ORDER BY ID"));
    while (types.next())
        names[types.value(CompanyTypeColumn::ID).toInt()] = types.value(CompanyTypeColumn::EntityType).toString();
    return names;
}

std::vector<CompanyName> ReadCompanyNames(const data::Connection& customer)
{
    QSqlQuery query = customer.exec(QStringLiteral("SELECT ID, EntityName FROM Entity ORDER BY EntityName"));
    std::vector<CompanyName> companies;
    while (query.next())
        companies.push_back({query.value(0).toInt(), query.value(1).toString()});
    return companies;
}

std::vector<QSqlRecord> ReadCompanyList(const data::Connection& customer, TypeFilter filter)
{
    const QString select = QStringLiteral("SELECT ID, EntityTypeID, EntityName, City, Region, Country FROM Entity");
    const QString order = QStringLiteral(" ORDER BY EntityName");
    if (filter == TypeFilter::Both)
        return recordsOf(customer.exec(select + order));
    const int type = filter == TypeFilter::Shippers ? 1 : 2;
    return recordsOf(customer.exec(select + QStringLiteral(" WHERE EntityTypeID = ?") + order, {type}));
}

void ForEachCompany(const data::Connection& customer, TypeFilter filter,
                    const std::function<void(const QSqlRecord&)>& take, int pageSize)
{
    const QString select = QStringLiteral("SELECT ID, EntityTypeID, EntityName, City, Region, Country FROM Entity");
    QVariant lastName;
    int lastID = 0;
    // Each pass reads one page ordered by name and then ID. The name and ID of the page's last row
    // are where the next page starts, so companies with equal names are neither skipped nor
    // repeated.
    for (bool first = true;; first = false) {
        QStringList conditions;
        QVariantList values;
        if (filter != TypeFilter::Both) {
            conditions << QStringLiteral("EntityTypeID = ?");
            values << (filter == TypeFilter::Shippers ? 1 : 2);
        }
        if (!first) {
            conditions << QStringLiteral("(EntityName > ? OR (EntityName = ? AND ID > ?))");
            // The name is bound twice: once for later names, and once for the same name with a
            // higher ID.
            values << lastName << lastName << lastID;
        }
        const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        const std::vector<QSqlRecord> page = recordsOf(
            customer.exec(select + where + QStringLiteral(" ORDER BY EntityName, ID LIMIT %1").arg(pageSize), values));
        for (const QSqlRecord& record : page)
            take(record);
        // A short page is the last one. With pageSize 1000 and 2500 companies the pages hold 1000,
        // 1000 and 500 rows; with exactly 2000, a third query returns no rows and ends the loop.
        if (int(page.size()) < pageSize)
            return;
        // Columns 2 and 0 of the select are EntityName and ID, so a change to the select's column
        // order needs these indices changed too.
        lastName = page.back().value(2);
        lastID = page.back().value(0).toInt();
    }
}

std::optional<QSqlRecord> ReadCompany(const data::Connection& customer, int entityID)
{
    QSqlQuery query = customer.exec(QStringLiteral("SELECT * FROM Entity WHERE ID = ?"), {entityID});
    if (!query.next())
        return std::nullopt;
    return query.record();
}

std::vector<QSqlRecord> ReadContactsOf(const data::Connection& customer, int entityID)
{
    return recordsOf(customer.exec(kContactsOfCompany, {entityID}));
}

data::RecordSet MakeContactsSet(data::Connection& customer)
{
    return data::RecordSet(customer, kContactsOfCompany, QStringLiteral("EntityContact"), {ContactColumn::ID});
}

int FirstContactOf(const data::Connection& customer, int entityID)
{
    // MIN over no rows is NULL, which converts to 0.
    return customer.scalar(QStringLiteral("SELECT MIN(ID) FROM EntityContact WHERE EntityID = ?"), {entityID}).toInt();
}

} // namespace vantrel::companies
