/*
 * Builds an AirDeclarationRecord from the open declaration. ReadAirDeclarationRecord saves first,
 * then copies each header column into its field. It fills each party through partyOf with
 * ShipperColumns or ConsigneeColumns. It then walks every row of the lines record set through
 * AirLineView into a RecordLine. Null counts stay empty optionals instead of becoming 0, so
 * comparing two records tells an unset count from a typed zero.
 */
#include "core/air/air_declaration_record.h"

#include "core/air/air_columns.h"
#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/base/errors.h"
#include "core/data/record_set.h"

namespace vantrel::air {

namespace {

// Reads the nine columns as strings in RecordParty's field order. The brace list relies on
// PartyColumns keeping that same order, so reordering either struct quietly swaps values between
// fields.
RecordParty partyOf(const data::RecordSet& header, const PartyColumns& c)
{
    const auto v = [&](const QString& column) { return header.value(column).toString(); };
    return {v(c.company), v(c.contact), v(c.phone), v(c.address1), v(c.address2),
            v(c.city),    v(c.region),  v(c.country), v(c.postalCode)};
}

// Gives nothing for a null column and the integer otherwise. A non-numeric value reads as
// QVariant::toInt gives it, which is 0.
std::optional<int> wholeOrNothing(const QVariant& value)
{
    return data::isNullValue(value) ? std::nullopt : std::optional<int>(value.toInt());
}

} // namespace

const PartyColumns& ShipperColumns()
{
    namespace H = declaration::HeaderColumn;
    // Built once on the first call; the function-local static keeps the returned reference valid
    // for the rest of the program.
    static const PartyColumns columns{H::ShipperCompany, H::ShipperName,    H::ShipperPhone,
                                      H::ShipperAddress1, H::ShipperAddress2, H::ShipperCity,
                                      H::ShipperRegion,  H::ShipperCountry, H::ShipperPostalCode};
    return columns;
}

const PartyColumns& ConsigneeColumns()
{
    namespace H = declaration::HeaderColumn;
    static const PartyColumns columns{H::ConsigneeCompany, H::ConsigneeName,    H::ConsigneePhone,
                                      H::ConsigneeAddress1, H::ConsigneeAddress2, H::ConsigneeCity,
                                      H::ConsigneeRegion,  H::ConsigneeCountry, H::ConsigneePostalCode};
    return columns;
}

AirDeclarationRecord ReadAirDeclarationRecord(AirDeclaration& declaration)
{
    // Pending edits are posted before anything is read, so the record matches what the record sets
    // hold after the save. A missing header or an id of 0 then stops the read with RuleError.
    declaration.Save();
    if (!declaration.hasHeader() || declaration.id() == 0)
        throw RuleError(QStringLiteral("There is no stored air declaration to read."));
    const data::RecordSet& header = declaration.header();
    AirDeclarationRecord record;
    record.id = declaration.id();
    record.refNumber = header.value(AirHeaderColumn::RefNumber).toString();
    record.waybill = header.value(AirHeaderColumn::Waybill).toString();
    record.departureAirport = header.value(AirHeaderColumn::DepartureAirport).toString();
    record.destinationAirport = header.value(AirHeaderColumn::DestinationAirport).toString();
    // Any nonzero value counts as cargo aircraft only; a null reads as 0 and so gives false.
    record.cargoAircraftOnly = header.value(AirHeaderColumn::CAO).toInt() != 0;
    record.handlingInfo = header.value(AirHeaderColumn::AddHandlingInfo).toString();
    record.emergencyContact = header.value(AirHeaderColumn::EmergencyContactInfo).toString();
    record.emergencyRegistrant = header.value(AirHeaderColumn::EmergencyRegistrant).toString();
    record.shipper = partyOf(header, ShipperColumns());
    record.consignee = partyOf(header, ConsigneeColumns());
    record.signatory = header.value(AirHeaderColumn::Signatory).toString();
    record.signatoryTitle = header.value(AirHeaderColumn::SignatoryTitle).toString();
    // The air header names the signatory's company only where a later step gave it the column.
    if (header.hasField(AirHeaderColumn::SignatoryCompany))
        record.signatoryCompany = header.value(AirHeaderColumn::SignatoryCompany).toString();
    record.signedAt = header.value(AirHeaderColumn::SignedAt).toString();
    record.signedOn = header.value(AirHeaderColumn::SignedOn).toDate();

    const data::RecordSet& lines = declaration.lines();
    // Rows are read by index in the record set's own order, so the record's lines follow whatever
    // order the lines set holds.
    for (int row = 0; row < lines.recordCount(); ++row) {
        const AirLineView line(lines, row);
        RecordLine r;
        r.unNumber = line.unNumber();
        r.psn = line.psn();
        r.technicalName = line.technicalName();
        r.dgClass = line.dgClass();
        r.subrisk = line.subrisk();
        r.packingGroup = line.packingGroup();
        r.transportType = line.transportType();
        r.packingInstruction = line.packingInstruction();
        r.authorization = line.authorization();
        r.qtyAndPackingType = line.qtyAndPackingType();
        r.innerIdentifier = line.innerIdentifier();
        r.outerIdentifier = line.outerIdentifier();
        r.singleIdentifier = line.singleIdentifier();
        r.innersPerOuter = line.noOfInnersPerOuter();
        r.qtyPerInner = line.qtyPerInner();
        r.outers = line.noOfOuters();
        r.unit = line.unitOfMeasure();
        r.allPackedInOne = line.allPackedInOne();
        // The package and overpack counts have no named reader on AirLineView, so they are read
        // raw, and a null becomes nothing instead of 0.
        r.allPackedInOnes = wholeOrNothing(line.value(AirLineColumn::NoOfAllPackedInOnes));
        r.overpack = line.overpack();
        r.overpackDesc = line.text(AirLineColumn::OverpackDesc);
        r.overpackQty = wholeOrNothing(line.value(AirLineColumn::OverpackQty));
        record.lines.push_back(r);
    }
    return record;
}

} // namespace vantrel::air
