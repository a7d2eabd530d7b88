#pragma once
// The shipper and consignee blocks of a declaration: the company and contact
// copied from the register into the declaration's party columns, the text
// composed from them for print and search, and the check that a stored copy
// still matches the register.

#include <QString>

#include <optional>

class QSqlRecord;

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Connection;
class RecordSet;
class Settings;
}

namespace vantrel::companies {

enum class Party { Shipper, Consignee };

// "Shipper" or "Consignee": the prefix of the party's columns (ShipperCompany …).
QString partyPrefix(Party party);

// One company and contact as the register gives them (OpenEntityContact).
struct RegisterParty {
    int contactID = 0;
    QString EntityName, ContactName, Phone, Address1, Address2, City, Region, Country, PostalCode,
        ContactInfo, LocalAirport;
};
RegisterParty registerPartyFrom(const QSqlRecord& record);

// The party's nine columns on a declaration.
struct PartyFields {
    QString Company, Name, Phone, Address1, Address2, City, Region, Country, PostalCode;
};
PartyFields partyFieldsOf(const data::RecordSet& header, Party party);

// The prefixes of the block's last line: domain settings "Contact Prefix"
// (default "Attn:") and "Phone Abbreviation" (default "Ph.").
struct PartyPrefixes {
    QString contact = QStringLiteral("Attn:");
    QString phone = QStringLiteral("Ph.");
};
PartyPrefixes partyPrefixesFrom(const data::Settings& settings);

// Two parts trimmed and joined by the separator when both are non-blank,
// otherwise the non-blank one (or empty).
QString joinParts(const QString& first, const QString& separator, const QString& second);

// The block: the company; address 1 and 2 joined by ", "; city, region,
// postal code and country joined by two blanks; the contact ("Attn: name")
// and phone ("Ph. number") joined by ", ". Lines joined by CR LF; a line
// whose parts are all empty stays as an empty line.
QString ComposePartyBlock(const PartyFields& fields, const PartyPrefixes& prefixes);

// Copies the register's company and contact into the header's party columns
// (the header must be in edit or insert): contact ID, company, contact name,
// phone, address, city, region, country, postal code; with contactInfo (the
// consignee's flag) also ConsigneeContactInfo. The block is not composed here.
void copyRegisterIntoHeader(data::RecordSet& header, Party party, const RegisterParty& row, bool contactInfo);

// The mismatch message of a stored party, or nothing when the copy matches
// the register. A contact that the register does not hold exactly once
// (deleted, or no contact) counts as matching.
std::optional<QString> addressMismatch(data::Connection& customer, const data::RecordSet& header, Party party);

// Compares the shipper, then (when the shipper matched) the consignee, and
// shows the first mismatch message. Nothing is changed.
void CheckAddressCurrent(data::Connection& customer, const data::RecordSet& header, Prompter& prompter);

} // namespace vantrel::companies
