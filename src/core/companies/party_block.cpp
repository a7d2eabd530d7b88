/*
 * Moves a company and contact between the register and a declaration header's party columns, whose
 * names are the party prefix followed by a PartyColumnSuffix. registerPartyFrom reads a register
 * row and copyRegisterIntoHeader writes it into the header. partyFieldsOf reads those columns back
 * for ComposePartyBlock. addressMismatch re-reads the register by the stored contact ID to find a
 * copy that no longer matches, and CheckAddressCurrent reports the first mismatch through the
 * prompter.
 */
#include "core/companies/party_block.h"

#include "core/companies/company_columns.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/base/prompter.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace vantrel::companies {

namespace {

QString partyText(const QSqlRecord& record, const QString& field)
{
    // indexOf gives -1 for a field the record lacks. That yields a null string instead of a lookup
    // on a missing field, so records without some address columns still convert.
    const int at = record.indexOf(field);
    return at < 0 ? QString() : record.value(at).toString();
}

QString column(Party party, const QString& field)
{
    // The Shipper or Consignee prefix is joined directly to the suffix, with no separator.
    return partyPrefix(party) + field;
}

} // namespace

QString partyPrefix(Party party)
{
    // Any value other than Shipper gives the Consignee prefix.
    return party == Party::Shipper ? QStringLiteral("Shipper") : QStringLiteral("Consignee");
}

RegisterParty registerPartyFrom(const QSqlRecord& record)
{
    RegisterParty row;
    // The contact ID is read directly instead of through partyText. An invalid value converts to
    // 0.
    row.contactID = record.value(ContactColumn::ID).toInt();
    row.EntityName = partyText(record, CompanyColumn::EntityName);
    row.ContactName = partyText(record, ContactColumn::ContactName);
    row.Phone = partyText(record, ContactColumn::Phone);
    row.Address1 = partyText(record, CompanyColumn::Address1);
    row.Address2 = partyText(record, CompanyColumn::Address2);
    row.City = partyText(record, CompanyColumn::City);
    row.Region = partyText(record, CompanyColumn::Region);
    row.Country = partyText(record, CompanyColumn::Country);
    row.PostalCode = partyText(record, CompanyColumn::PostalCode);
    row.ContactInfo = partyText(record, CompanyColumn::ContactInfo);
    row.LocalAirport = partyText(record, CompanyColumn::LocalAirport);
    return row;
}

PartyFields partyFieldsOf(const data::RecordSet& header, Party party)
{
    namespace P = PartyColumnSuffix;
    // Each party column is read as text, so a null column becomes an empty string.
    const auto v = [&](const QString& field) { return header.value(column(party, field)).toString(); };
    return {v(P::Company), v(P::Name),    v(P::Phone),   v(P::Address1),  v(P::Address2),
            v(P::City),    v(P::Region),  v(P::Country), v(P::PostalCode)};
}

PartyPrefixes partyPrefixesFrom(const data::Settings& settings)
{
    PartyPrefixes prefixes;
    // The struct's default is passed to GetDomainString as the fallback.
    prefixes.contact = settings.GetDomainString(QStringLiteral("Contact Prefix"), prefixes.contact);
    prefixes.phone = settings.GetDomainString(QStringLiteral("Phone Abbreviation"), prefixes.phone);
    return prefixes;
}

QString joinParts(const QString& first, const QString& separator, const QString& second)
{
    const QString a = first.trimmed();
    const QString b = second.trimmed();
    // E.g. (" Leeds ", "  ", " LS1 ") gives "Leeds  LS1", ("", ", ", "Unit 4") gives "Unit 4", and
    // two blank parts give an empty string.
    if (!a.isEmpty() && !b.isEmpty())
        return a + separator + b;
    return a.isEmpty() ? b : a;
}

QString ComposePartyBlock(const PartyFields& f, const PartyPrefixes& prefixes)
{
    const QString twoBlanks = QStringLiteral("  ");
    // The parts are joined left to right, so a missing part drops out without leaving doubled
    // separators. E.g. City "Leeds", empty Region, PostalCode "LS1" and Country "UK" give "Leeds
    // LS1  UK".
    const QString place =
        joinParts(joinParts(joinParts(f.City, twoBlanks, f.Region), twoBlanks, f.PostalCode), twoBlanks, f.Country);
    // The prefix is added only for a name that is not blank, so a missing contact leaves no lone
    // "Attn:".
    const QString contact =
        f.Name.trimmed().isEmpty() ? QString() : prefixes.contact + QLatin1Char(' ') + f.Name.trimmed();
    const QString phone =
        f.Phone.trimmed().isEmpty() ? QString() : prefixes.phone + QLatin1Char(' ') + f.Phone.trimmed();
    // All four entries are kept even when empty, so the block always has four lines separated by
    // three CR LF pairs.
    const QStringList lines{f.Company.trimmed(), joinParts(f.Address1, QStringLiteral(", "), f.Address2), place,
                            joinParts(contact, QStringLiteral(", "), phone)};
    return lines.join(QStringLiteral("\r\n"));
}

void copyRegisterIntoHeader(data::RecordSet& header, Party party, const RegisterParty& row, bool contactInfo)
{
    // Every column is overwritten, with empty strings too, so nothing from a previously chosen
    // party remains.
    header.setValue(column(party, PartyColumnSuffix::ContactID), row.contactID);
    header.setValue(column(party, PartyColumnSuffix::Company), row.EntityName);
    header.setValue(column(party, PartyColumnSuffix::Name), row.ContactName);
    header.setValue(column(party, PartyColumnSuffix::Phone), row.Phone);
    header.setValue(column(party, PartyColumnSuffix::Address1), row.Address1);
    header.setValue(column(party, PartyColumnSuffix::Address2), row.Address2);
    header.setValue(column(party, PartyColumnSuffix::City), row.City);
    header.setValue(column(party, PartyColumnSuffix::Region), row.Region);
    header.setValue(column(party, PartyColumnSuffix::Country), row.Country);
    header.setValue(column(party, PartyColumnSuffix::PostalCode), row.PostalCode);
    const QString contactInfoColumn = column(party, PartyColumnSuffix::ContactInfo);
    // ContactInfo is copied only for the consignee, only when asked for, and only when the header
    // has that column; otherwise the header's value stays as it was.
    if (party == Party::Consignee && contactInfo && header.hasField(contactInfoColumn))
        header.setValue(contactInfoColumn, row.ContactInfo.trimmed());
}

std::optional<QString> addressMismatch(data::Connection& customer, const data::RecordSet& header, Party party)
{
    const QVariant contactID = header.value(column(party, PartyColumnSuffix::ContactID));
    // A header with no stored contact has nothing to compare with, so it counts as matching.
    if (data::isNullValue(contactID))
        return std::nullopt;
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT EntityName, Address1, Address2, City, Region, Country, PostalCode, ContactName, Phone "
                       "FROM Entity INNER JOIN EntityContact ON Entity.ID = EntityContact.EntityID "
                       "WHERE EntityContact.ID = ?"),
        {contactID.toInt()});
    if (!query.next())
        return std::nullopt;
    const QSqlRecord row = query.record();
    // A second row means the contact ID did not pick out exactly one company and contact, which
    // counts as matching, as no row does.
    if (query.next())
        return std::nullopt;   // not exactly one row: nothing to compare with
    namespace P = PartyColumnSuffix;
    // These nine pairs cover what copyRegisterIntoHeader writes, apart from the contact ID and
    // ContactInfo.
    const std::pair<const QString&, const QString&> pairs[] = {
        {CompanyColumn::EntityName, P::Company}, {CompanyColumn::Address1, P::Address1},
        {CompanyColumn::Address2, P::Address2},  {CompanyColumn::City, P::City},
        {CompanyColumn::Region, P::Region},      {CompanyColumn::Country, P::Country},
        {CompanyColumn::PostalCode, P::PostalCode}, {ContactColumn::ContactName, P::Name},
        {ContactColumn::Phone, P::Phone}};
    for (const auto& [registerField, partyField] : pairs) {
        // Both sides are trimmed before comparing, so "Leeds " matches "Leeds", but a difference
        // in letter case counts as a mismatch. The first field that differs decides, and the
        // message names only the party, not the field.
        if (row.value(registerField).toString().trimmed()
            != header.value(column(party, partyField)).toString().trimmed()) {
            if (party == Party::Shipper)
                return QStringLiteral("The shipper address on this declaration does not match that \r\n"
                                      "which is stored in the database listing of shippers.  If you \r\n"
                                      "wish to use the most up-to-date address, use the ellipsis \r\n"
                                      "button to the right of the Shipper dropdown list.");
            return QStringLiteral("The Consignee address on this declaration does not match that \r\n"
                                  "which is stored in the database listing of Consignees.  If you \r\n"
                                  "wish to use the most up-to-date address, use the ellipsis \r\n"
                                  "button to the right of the Consignee dropdown list.");
        }
    }
    return std::nullopt;
}

void CheckAddressCurrent(data::Connection& customer, const data::RecordSet& header, Prompter& prompter)
{
    for (const Party party : {Party::Shipper, Party::Consignee}) {
        if (const std::optional<QString> mismatch = addressMismatch(customer, header, party)) {
            prompter.ShowInfo(*mismatch);
            return;
        }
    }
}

} // namespace vantrel::companies
