#include "core/companies/party_block.h"

#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/base/prompter.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace vantrel::companies {

namespace {

QString partyText(const QSqlRecord& record, const char* field)
{
    const int at = record.indexOf(QLatin1String(field));
    return at < 0 ? QString() : record.value(at).toString();
}

QString column(Party party, const char* field)
{
    return partyPrefix(party) + QLatin1String(field);
}

} // namespace

QString partyPrefix(Party party)
{
    return party == Party::Shipper ? QStringLiteral("Shipper") : QStringLiteral("Consignee");
}

RegisterParty registerPartyFrom(const QSqlRecord& record)
{
    RegisterParty row;
    row.contactID = record.value(QStringLiteral("ID")).toInt();
    row.EntityName = partyText(record, "EntityName");
    row.ContactName = partyText(record, "ContactName");
    row.Phone = partyText(record, "Phone");
    row.Address1 = partyText(record, "Address1");
    row.Address2 = partyText(record, "Address2");
    row.City = partyText(record, "City");
    row.Region = partyText(record, "Region");
    row.Country = partyText(record, "Country");
    row.PostalCode = partyText(record, "PostalCode");
    row.ContactInfo = partyText(record, "ContactInfo");
    row.LocalAirport = partyText(record, "LocalAirport");
    return row;
}

PartyFields partyFieldsOf(const data::RecordSet& header, Party party)
{
    const auto v = [&](const char* field) { return header.value(column(party, field)).toString(); };
    return {v("Company"), v("Name"), v("Phone"), v("Address1"), v("Address2"),
            v("City"),    v("Region"), v("Country"), v("PostalCode")};
}

PartyPrefixes partyPrefixesFrom(const data::Settings& settings)
{
    PartyPrefixes prefixes;
    prefixes.contact = settings.GetDomainString(QStringLiteral("Contact Prefix"), prefixes.contact);
    prefixes.phone = settings.GetDomainString(QStringLiteral("Phone Abbreviation"), prefixes.phone);
    return prefixes;
}

QString joinParts(const QString& first, const QString& separator, const QString& second)
{
    const QString a = first.trimmed();
    const QString b = second.trimmed();
    if (!a.isEmpty() && !b.isEmpty())
        return a + separator + b;
    return a.isEmpty() ? b : a;
}

QString ComposePartyBlock(const PartyFields& f, const PartyPrefixes& prefixes)
{
    const QString twoBlanks = QStringLiteral("  ");
    const QString place =
        joinParts(joinParts(joinParts(f.City, twoBlanks, f.Region), twoBlanks, f.PostalCode), twoBlanks, f.Country);
    const QString contact =
        f.Name.trimmed().isEmpty() ? QString() : prefixes.contact + QLatin1Char(' ') + f.Name.trimmed();
    const QString phone =
        f.Phone.trimmed().isEmpty() ? QString() : prefixes.phone + QLatin1Char(' ') + f.Phone.trimmed();
    const QStringList lines{f.Company.trimmed(), joinParts(f.Address1, QStringLiteral(", "), f.Address2), place,
                            joinParts(contact, QStringLiteral(", "), phone)};
    return lines.join(QStringLiteral("\r\n"));
}

void copyRegisterIntoHeader(data::RecordSet& header, Party party, const RegisterParty& row, bool contactInfo)
{
    header.setValue(column(party, "ContactID"), row.contactID);
    header.setValue(column(party, "Company"), row.EntityName);
    header.setValue(column(party, "Name"), row.ContactName);
    header.setValue(column(party, "Phone"), row.Phone);
    header.setValue(column(party, "Address1"), row.Address1);
    header.setValue(column(party, "Address2"), row.Address2);
    header.setValue(column(party, "City"), row.City);
    header.setValue(column(party, "Region"), row.Region);
    header.setValue(column(party, "Country"), row.Country);
    header.setValue(column(party, "PostalCode"), row.PostalCode);
    if (party == Party::Consignee && contactInfo && header.hasField(QStringLiteral("ConsigneeContactInfo")))
        header.setValue(QStringLiteral("ConsigneeContactInfo"), row.ContactInfo.trimmed());
}

std::optional<QString> addressMismatch(data::Connection& customer, const data::RecordSet& header, Party party)
{
    const QVariant contactID = header.value(column(party, "ContactID"));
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
    if (query.next())
        return std::nullopt;   // not exactly one row: nothing to compare with
    const std::pair<const char*, const char*> pairs[] = {
        {"EntityName", "Company"}, {"Address1", "Address1"}, {"Address2", "Address2"},
        {"City", "City"},          {"Region", "Region"},     {"Country", "Country"},
        {"PostalCode", "PostalCode"}, {"ContactName", "Name"}, {"Phone", "Phone"}};
    for (const auto& [registerField, partyField] : pairs) {
        if (row.value(QLatin1String(registerField)).toString().trimmed()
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
