/*
 * Finds a declaration party in the company register and formats it for messages. MatchParty scans
 * every company name and keeps each company whose name and given address parts match, ignoring
 * case and surrounding blanks. Only when exactly one company matches does it choose a contact: the
 * first contact when no contact name is given, otherwise the first contact whose name matches.
 */
#include "core/declaration/party_match.h"

#include "core/companies/company_columns.h"
#include "core/companies/company_queries.h"

#include <QSqlRecord>
#include <QStringList>

namespace vantrel::declaration {

namespace {

namespace E = companies::CompanyColumn;

bool sameText(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A blank part of the party is skipped, so a party giving only a name and a country matches every
// company of that name in that country.
bool addressMatches(const QSqlRecord& company, const PartyAddress& party)
{
    const std::pair<const QString*, const QString*> parts[] = {
        {&party.address1, &E::Address1}, {&party.address2, &E::Address2}, {&party.city, &E::City},
        {&party.region, &E::Region},     {&party.country, &E::Country},   {&party.postalCode, &E::PostalCode}};
    for (const auto& [given, column] : parts)
        if (!given->trimmed().isEmpty() && !sameText(*given, company.value(*column).toString()))
            return false;
    return true;
}

} // namespace

PartyMatch MatchParty(const data::Connection& customer, const PartyAddress& party)
{
    PartyMatch match;
    for (const companies::CompanyName& company : companies::ReadCompanyNames(customer)) {
        if (!sameText(company.name, party.name))
            continue;
        // The full record is read only after the name matches; a company whose record cannot be
        // read is not counted.
        if (const std::optional<QSqlRecord> record = companies::ReadCompany(customer, company.id);
            record && addressMatches(*record, party))
            match.companies.push_back(company.id);
    }
    // With no match or several matches, contactID stays 0 and the caller judges from the size of
    // companies.
    if (match.companies.size() != 1)
        return match;
    if (party.contact.trimmed().isEmpty()) {
        match.contactID = companies::FirstContactOf(customer, match.companies.front());
        return match;
    }
    // A contact name that matches none of the company's contacts leaves contactID at 0, while the
    // company is still returned.
    for (const QSqlRecord& contact : companies::ReadContactsOf(customer, match.companies.front())) {
        if (sameText(contact.value(companies::ContactColumn::ContactName).toString(), party.contact)) {
            match.contactID = contact.value(companies::ContactColumn::ID).toInt();
            break;
        }
    }
    return match;
}

// Parts are joined as name, address lines, city, region, postal code, country, which is not the
// struct's field order; blank parts and their commas are left out.
QString partyText(const PartyAddress& party)
{
    QStringList parts;
    for (const QString* part : {&party.name, &party.address1, &party.address2, &party.city, &party.region,
                                &party.postalCode, &party.country})
        if (!part->trimmed().isEmpty())
            parts << part->trimmed();
    return parts.join(QStringLiteral(", "));
}

} // namespace vantrel::declaration
