#pragma once
// An air declaration as one value: the header's parties, waybill, airports,
// handling information and signature, and every goods line with its packing
// and groups. The one reader of a declaration that the ONE Record export, its
// import and the print archive share.

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vantrel::air {

class AirDeclaration;

struct RecordParty {
    QString company;
    QString contact;
    QString phone;
    QString address1;
    QString address2;
    QString city;
    QString region;
    QString country;
    QString postalCode;

    bool operator==(const RecordParty&) const = default;
};

// The header columns of a party, in the order of RecordParty's fields.
struct PartyColumns {
    QString company, contact, phone, address1, address2, city, region, country, postalCode;
};
const PartyColumns& ShipperColumns();
const PartyColumns& ConsigneeColumns();

struct RecordLine {
    QString unNumber;
    QString psn;
    QString technicalName;
    QString dgClass;
    QString subrisk;
    QString packingGroup;
    std::optional<int> transportType;   // 1 limited quantity, 2 passenger and cargo, 3 cargo aircraft only
    QString packingInstruction;
    QString authorization;
    QString qtyAndPackingType;
    QString innerIdentifier;
    QString outerIdentifier;
    QString singleIdentifier;
    std::optional<int> innersPerOuter;
    std::optional<double> qtyPerInner;
    std::optional<int> outers;
    QString unit;
    int allPackedInOne = 0;             // NoGroup when in none
    std::optional<int> allPackedInOnes; // how many such packages (the group's lines)
    int overpack = 0;                   // NoGroup when in none
    QString overpackDesc;
    std::optional<int> overpackQty;

    bool operator==(const RecordLine&) const = default;
};

struct AirDeclarationRecord {
    int id = 0;
    QString refNumber;
    QString waybill;
    QString departureAirport;
    QString destinationAirport;
    bool cargoAircraftOnly = false;
    QString handlingInfo;
    QString emergencyContact;       // the 24-hour emergency number as typed
    QString emergencyRegistrant;    // who registered with the emergency response provider
    RecordParty shipper;
    RecordParty consignee;
    QString signatory;
    QString signatoryTitle;
    QString signatoryCompany;
    QString signedAt;
    QDate signedOn;
    std::vector<RecordLine> lines;

    bool operator==(const AirDeclarationRecord&) const = default;
};

// The open declaration as its record sets hold it (pending edits posted
// first); RuleError when there is no stored declaration.
AirDeclarationRecord ReadAirDeclarationRecord(AirDeclaration& declaration);

} // namespace vantrel::air
