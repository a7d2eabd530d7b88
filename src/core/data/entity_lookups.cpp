/*
 * Runs the company and contact queries the windows share against the customer database.
 * loadLookupLists fills four distinct, sorted value lists once, and CopyLookupList later hands one
 * out by kind number. OpenEntityContact and CompanyOfContact fetch one company or contact by ID,
 * and FillEntityList builds a recently used list, either from stored ID pairs or from the first
 * rows by name. Values reach SQL as bound parameters, and the only text spliced into a statement
 * is the question marks parameterMarks builds.
 */
#include "core/data/entity_lookups.h"

#include "core/data/connection.h"

#include <QVariant>

namespace vantrel::data {

namespace {

// The SQL already excludes NULLs and groups duplicates; skipping empty strings removes the one
// blank entry they would otherwise form.
QStringList nonEmptyFirstColumn(Connection& customer, const QString& sql)
{
    QStringList values;
    QSqlQuery query = customer.exec(sql);
    while (query.next()) {
        const QString value = query.value(0).toString();
        if (!value.isEmpty())
            values.append(value);
    }
    return values;
}

// Example: count 3 gives "?, ?, ?". FillEntityList always passes at least 1, because its lists
// start with 0.
QString parameterMarks(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

} // namespace

LookupLists loadLookupLists(Connection& customer)
{
    LookupLists lists;
    lists.cities = nonEmptyFirstColumn(
        customer, QStringLiteral("SELECT City FROM Entity WHERE City IS NOT NULL GROUP BY City ORDER BY City"));
    lists.regions = nonEmptyFirstColumn(
        customer, QStringLiteral("SELECT Region FROM Entity WHERE Region IS NOT NULL GROUP BY Region ORDER BY Region"));
    lists.countries = nonEmptyFirstColumn(
        customer, QStringLiteral("SELECT Country FROM Entity WHERE Country IS NOT NULL GROUP BY Country ORDER BY Country"));
    lists.localAirports = nonEmptyFirstColumn(
        customer, QStringLiteral("SELECT LocalAirport FROM Entity WHERE LocalAirport IS NOT NULL "
                                 "GROUP BY LocalAirport ORDER BY LocalAirport"));
    return lists;
}

void CopyLookupList(const LookupLists& lists, QStringList& target, int kind)
{
    switch (kind) {
    case 0: target = lists.cities; break;
    case 1: target = lists.regions; break;
    case 2: target = lists.countries; break;
    case 3: target = lists.localAirports; break;
    default: break;
    }
}

QSqlQuery OpenEntityContact(Connection& customer, int companyID, int contactID)
{
    QString sql = QStringLiteral(
        "SELECT EntityName, Address1, Address2, City, Region, Country, PostalCode, ContactName, Phone, "
        "LocalAirport, Info, ContactInfo, EntityContact.ID FROM Entity LEFT JOIN EntityContact "
        "ON Entity.ID = EntityContact.EntityID WHERE Entity.ID = ?");
    QVariantList values{companyID};
    // Without a contact, every contact of the company comes back; the LEFT JOIN still yields one
    // row, with NULL contact columns, for a company that has none.
    if (contactID > 0) {
        sql += QStringLiteral(" AND EntityContact.ID = ?");
        values.append(contactID);
    }
    return customer.exec(sql, values);
}

int CompanyOfContact(Connection& customer, int contactID)
{
    return customer.scalar(QStringLiteral("SELECT EntityID FROM EntityContact WHERE ID = ?"), {contactID}).toInt();
}

std::vector<EntityListItem> FillEntityList(Connection& customer, int count, const QString& idPairs, int companyType)
{
    const QString select = QStringLiteral(
        "SELECT Entity.ID, EntityContact.ID, ConCatWithSeparator(EntityName, ' - ', ContactName) "
        "FROM Entity LEFT JOIN EntityContact ON Entity.ID = EntityContact.EntityID ");
    QString sql;
    QVariantList values{companyType};
    if (!idPairs.trimmed().isEmpty()) {
        // Lists that start with 0, as the stored pairs may be empty of one kind.
        QVariantList companies{0};
        QVariantList contacts{0};
        // Example: "5=12, 7=, 3" gives companies 0, 5, 7, 3 and contacts 0, 12, because an empty
        // or missing contact part fails toInt.
        const QStringList pairs = idPairs.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& pair : pairs) {
            bool companyOk = false;
            bool contactOk = false;
            const int company = pair.section(QLatin1Char('='), 0, 0).trimmed().toInt(&companyOk);
            const int contact = pair.section(QLatin1Char('='), 1, 1).trimmed().toInt(&contactOk);
            if (companyOk)
                companies.append(company);
            if (contactOk)
                contacts.append(contact);
        }
        // The type applies to both alternatives: a contact of another type of
        // company never joins a list of shippers.
        sql = select + QStringLiteral("WHERE EntityTypeID = ? AND (Entity.ID IN (%1) OR EntityContact.ID IN (%2))")
                           .arg(parameterMarks(companies.size()), parameterMarks(contacts.size()));
        values += companies;
        values += contacts;
    } else {
        sql = select + QStringLiteral("WHERE EntityTypeID = ? ORDER BY EntityName, ContactName LIMIT ?");
        // LIMIT is at least 1; with count below 1 the loop below stops after the first row anyway.
        values.append(qMax(count, 1));
    }
    std::vector<EntityListItem> items;
    QSqlQuery query = customer.exec(sql, values);
    while (query.next()) {
        // A company without contacts has a NULL contact ID, which toInt turns into 0.
        items.push_back({query.value(2).toString(), query.value(0).toInt(), query.value(1).toInt()});
        if (count < 1)
            break;
    }
    return items;
}

} // namespace vantrel::data
