#pragma once
// The column names every declaration table of the three modes shares: the
// header columns of ShipDecIATA, ShipDecIMO and ShipDecCFR, and the line
// columns of their _Detail tables. A mode's own columns are in its folder
// (core/air/air_columns.h). Code outside the data layer names columns only
// through these constants and the views over the record sets.

#include <QLatin1StringView>
#include <QString>

namespace vantrel::declaration {

namespace HeaderColumn {
inline const QString ID = QStringLiteral("ID");
inline const QString RefNumber = QStringLiteral("RefNumber");
inline const QString AddRefInfo = QStringLiteral("AddRefInfo");
inline const QString VTLNumber = QStringLiteral("VTLNumber");
inline const QString VTLNumberSuffix = QStringLiteral("VTLNumberSuffix");
inline const QString CustRef = QStringLiteral("CustRef");
inline const QString CustRefTypeID = QStringLiteral("CustRefTypeID");
inline const QString Shipper = QStringLiteral("Shipper");
inline const QString Consignee = QStringLiteral("Consignee");
inline const QString ShipperContactID = QStringLiteral("ShipperContactID");
inline const QString ShipperCompany = QStringLiteral("ShipperCompany");
inline const QString ConsigneeContactID = QStringLiteral("ConsigneeContactID");
inline const QString ConsigneeCompany = QStringLiteral("ConsigneeCompany");
// The parties as they were picked from the register (a clone carries them).
inline const QString ShipperName = QStringLiteral("ShipperName");
inline const QString ShipperPhone = QStringLiteral("ShipperPhone");
inline const QString ShipperAddress1 = QStringLiteral("ShipperAddress1");
inline const QString ShipperAddress2 = QStringLiteral("ShipperAddress2");
inline const QString ShipperCity = QStringLiteral("ShipperCity");
inline const QString ShipperRegion = QStringLiteral("ShipperRegion");
inline const QString ShipperCountry = QStringLiteral("ShipperCountry");
inline const QString ShipperPostalCode = QStringLiteral("ShipperPostalCode");
inline const QString ConsigneeName = QStringLiteral("ConsigneeName");
inline const QString ConsigneePhone = QStringLiteral("ConsigneePhone");
inline const QString ConsigneeAddress1 = QStringLiteral("ConsigneeAddress1");
inline const QString ConsigneeAddress2 = QStringLiteral("ConsigneeAddress2");
inline const QString ConsigneeCity = QStringLiteral("ConsigneeCity");
inline const QString ConsigneeRegion = QStringLiteral("ConsigneeRegion");
inline const QString ConsigneeCountry = QStringLiteral("ConsigneeCountry");
inline const QString ConsigneePostalCode = QStringLiteral("ConsigneePostalCode");
inline const QString ConsigneeContactInfo = QStringLiteral("ConsigneeContactInfo");
// The consignee's address as the party block was last filled from the address book.
inline const QString AddHandlingInfo = QStringLiteral("AddHandlingInfo");
inline const QString EmergencyContactInfo = QStringLiteral("EmergencyContactInfo");
// The registrant of the 24-hour emergency response provider: name or contract number.
inline const QString EmergencyRegistrant = QStringLiteral("EmergencyRegistrant");
inline const QString Signatory = QStringLiteral("Signatory");
inline const QString SignatoryTitle = QStringLiteral("SignatoryTitle");
inline const QString SignatoryCompany = QStringLiteral("SignatoryCompany");
inline const QString SignedAt = QStringLiteral("SignedAt");
inline const QString SignedOn = QStringLiteral("SignedOn");
inline const QString UpdatedBy = QStringLiteral("UpdatedBy");
inline const QString UpdatedOn = QStringLiteral("UpdatedOn");
// The declaration's own key, drawn when it is first archived; a backup keeps it, a copy does not take it.
inline const QString DeclarationUid = QStringLiteral("DeclarationUid");
} // namespace HeaderColumn

namespace LineColumn {
inline const QString SortOrder = QStringLiteral("SortOrder");
inline const QString DGRegID = QStringLiteral("DGRegID");
inline const QString UN_Number = QStringLiteral("UN_Number");
inline const QString PSN = QStringLiteral("PSN");
inline const QString UserDetail = QStringLiteral("UserDetail");
inline const QString DGClass = QStringLiteral("DGClass");
inline const QString Subrisk = QStringLiteral("Subrisk");
inline const QString PackingGroup = QStringLiteral("PackingGroup");
inline const QString UpdatedBy = QStringLiteral("UpdatedBy");
inline const QString UpdatedOn = QStringLiteral("UpdatedOn");
} // namespace LineColumn

// The columns the modes' descriptors name, as constants of the compiler: a
// descriptor may be built before any file's objects are, even these headers'.
namespace KindColumn {
inline constexpr QLatin1StringView ShipperContactID{"ShipperContactID"};
inline constexpr QLatin1StringView ShipperCompany{"ShipperCompany"};
inline constexpr QLatin1StringView ShipperName{"ShipperName"};
inline constexpr QLatin1StringView ShipperPhone{"ShipperPhone"};
inline constexpr QLatin1StringView ShipperAddress1{"ShipperAddress1"};
inline constexpr QLatin1StringView ShipperAddress2{"ShipperAddress2"};
inline constexpr QLatin1StringView ShipperCity{"ShipperCity"};
inline constexpr QLatin1StringView ShipperRegion{"ShipperRegion"};
inline constexpr QLatin1StringView ShipperCountry{"ShipperCountry"};
inline constexpr QLatin1StringView ShipperPostalCode{"ShipperPostalCode"};
inline constexpr QLatin1StringView ConsigneeContactID{"ConsigneeContactID"};
inline constexpr QLatin1StringView ConsigneeCompany{"ConsigneeCompany"};
inline constexpr QLatin1StringView ConsigneeName{"ConsigneeName"};
inline constexpr QLatin1StringView ConsigneePhone{"ConsigneePhone"};
inline constexpr QLatin1StringView ConsigneeAddress1{"ConsigneeAddress1"};
inline constexpr QLatin1StringView ConsigneeAddress2{"ConsigneeAddress2"};
inline constexpr QLatin1StringView ConsigneeCity{"ConsigneeCity"};
inline constexpr QLatin1StringView ConsigneeRegion{"ConsigneeRegion"};
inline constexpr QLatin1StringView ConsigneeCountry{"ConsigneeCountry"};
inline constexpr QLatin1StringView ConsigneePostalCode{"ConsigneePostalCode"};
inline constexpr QLatin1StringView Shipper{"Shipper"};
inline constexpr QLatin1StringView Consignee{"Consignee"};
inline constexpr QLatin1StringView SignedOn{"SignedOn"};
inline constexpr QLatin1StringView SortOrder{"SortOrder"};
inline constexpr QLatin1StringView AddHandlingInfo{"AddHandlingInfo"};
inline constexpr QLatin1StringView EmergencyContactInfo{"EmergencyContactInfo"};
inline constexpr QLatin1StringView EmergencyRegistrant{"EmergencyRegistrant"};
} // namespace KindColumn

} // namespace vantrel::declaration
