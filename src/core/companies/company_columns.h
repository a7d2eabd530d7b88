#pragma once
// The column names of the address book: the companies (Entity), their
// contacts (EntityContact), the company types (EntityTypes) and the customer
// reference types (CustRefTypes). Code outside the data layer names these
// columns only through these constants.

#include <QString>

namespace vantrel::companies {

namespace CompanyColumn {
inline const QString ID = QStringLiteral("ID");
inline const QString EntityTypeID = QStringLiteral("EntityTypeID");
inline const QString EntityName = QStringLiteral("EntityName");
inline const QString Address1 = QStringLiteral("Address1");
inline const QString Address2 = QStringLiteral("Address2");
inline const QString City = QStringLiteral("City");
inline const QString Region = QStringLiteral("Region");
inline const QString Country = QStringLiteral("Country");
inline const QString PostalCode = QStringLiteral("PostalCode");
inline const QString LocalAirport = QStringLiteral("LocalAirport");
// The emergency contact of the company.
inline const QString ContactInfo = QStringLiteral("ContactInfo");
inline const QString Info = QStringLiteral("Info");
} // namespace CompanyColumn

namespace ContactColumn {
inline const QString ID = QStringLiteral("ID");
inline const QString EntityID = QStringLiteral("EntityID");
inline const QString ContactName = QStringLiteral("ContactName");
inline const QString Title = QStringLiteral("Title");
inline const QString Phone = QStringLiteral("Phone");
inline const QString Mobile = QStringLiteral("Mobile");
inline const QString Fax = QStringLiteral("Fax");
inline const QString Email = QStringLiteral("Email");
} // namespace ContactColumn

namespace CompanyTypeColumn {
inline const QString ID = QStringLiteral("ID");
inline const QString EntityType = QStringLiteral("EntityType");
} // namespace CompanyTypeColumn

namespace CustRefTypeColumn {
inline const QString ID = QStringLiteral("ID");
inline const QString CustRefType = QStringLiteral("CustRefType");
} // namespace CustRefTypeColumn

// A declaration header names each party's columns by the party's prefix
// (Shipper, Consignee) and one of these: ShipperAddress1, ConsigneeContactID.
namespace PartyColumnSuffix {
inline const QString ContactID = QStringLiteral("ContactID");
inline const QString Company = QStringLiteral("Company");
inline const QString Name = QStringLiteral("Name");
inline const QString Phone = QStringLiteral("Phone");
inline const QString Address1 = QStringLiteral("Address1");
inline const QString Address2 = QStringLiteral("Address2");
inline const QString City = QStringLiteral("City");
inline const QString Region = QStringLiteral("Region");
inline const QString Country = QStringLiteral("Country");
inline const QString PostalCode = QStringLiteral("PostalCode");
// The consignee's only (ConsigneeContactInfo), on the air and ocean headers.
inline const QString ContactInfo = QStringLiteral("ContactInfo");
} // namespace PartyColumnSuffix

} // namespace vantrel::companies
