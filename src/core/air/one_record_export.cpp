// The writing side of the ONE Record document.

#include "core/air/one_record.h"
#include "core/air/one_record_terms.h"

#include "core/air/air_declaration.h"
#include "core/base/errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace vantrel::air {

namespace {

using namespace one_record;

// Every node gets its @type as a cargo term. The @id is written only when one is given, so nested
// parts such as addresses stay anonymous objects that the reader reaches through their parent
// rather than by identifier.
QJsonObject node(const QString& type, const QString& id = {})
{
    QJsonObject object;
    if (!id.isEmpty())
        object.insert(QStringLiteral("@id"), id);
    object.insert(QStringLiteral("@type"), QString(kCargoPrefix + type));
    return object;
}

// Empty texts are left out entirely. The reader's text lookup gives an empty string for an absent
// property, so a blank field comes back blank.
void putText(QJsonObject& object, const QString& property, const QString& text)
{
    if (!text.isEmpty())
        object.insert(kCargoPrefix + property, text);
}

// A JSON-LD value object that pairs the literal with its XSD datatype; the reader's literal()
// unwraps @value from such objects.
QJsonObject typed(const QJsonValue& value, const QString& datatype)
{
    return QJsonObject{{QStringLiteral("@value"), value}, {QStringLiteral("@type"), datatype}};
}

// A bare object holding only @id. The reader treats an object whose only key is @id as a link and
// replaces it with the node of that identifier.
QJsonObject reference(const QString& id)
{
    return QJsonObject{{QStringLiteral("@id"), id}};
}

// A CodeListElement carrying the text under the given property, used for region, country and
// packaging type codes.
QJsonObject codeElement(const QString& property, const QString& text)
{
    QJsonObject element = node(QStringLiteral("CodeListElement"));
    element.insert(kCargoPrefix + property, text);
    return element;
}

QJsonObject location(const QString& name, const QString& type = {})
{
    QJsonObject place = node(QStringLiteral("Location"));
    putText(place, QStringLiteral("locationName"), name);
    putText(place, QStringLiteral("locationType"), type);
    return place;
}

// Writes the path Organization, basedAtLocation, Location, address, Address that the reader's
// partyFrom walks back. The address node is written even when every part of it is blank.
QJsonObject organization(const RecordParty& party)
{
    QJsonObject company = node(QStringLiteral("Organization"));
    putText(company, QStringLiteral("name"), party.company);
    if (!party.contact.isEmpty()) {
        QJsonObject person = node(QStringLiteral("Person"));
        putText(person, QStringLiteral("name"), party.contact);
        company.insert(kCargoPrefix + QStringLiteral("contactPersons"), person);
    }
    if (!party.phone.isEmpty()) {
        QJsonObject phone = node(QStringLiteral("ContactDetail"));
        putText(phone, QStringLiteral("textualValue"), party.phone);
        company.insert(kCargoPrefix + QStringLiteral("contactDetails"), phone);
    }
    QJsonObject address = node(QStringLiteral("Address"));
    QJsonArray street;
    // Blank street lines are dropped. With address1 empty and address2 "Dock 4", the array holds
    // only "Dock 4", which reads back as the first address line.
    for (const QString& line : {party.address1, party.address2})
        if (!line.isEmpty())
            street.append(line);
    if (!street.isEmpty())
        address.insert(kCargoPrefix + QStringLiteral("streetAddressLines"), street);
    putText(address, QStringLiteral("cityName"), party.city);
    putText(address, QStringLiteral("textualPostCode"), party.postalCode);
    if (!party.region.isEmpty())
        address.insert(kCargoPrefix + QStringLiteral("regionCode"), codeElement(QStringLiteral("code"), party.region));
    if (!party.country.isEmpty())
        address.insert(kCargoPrefix + QStringLiteral("country"),
                       codeElement(QStringLiteral("codeDescription"), party.country));
    QJsonObject based = node(QStringLiteral("Location"));
    based.insert(kCargoPrefix + QStringLiteral("address"), address);
    company.insert(kCargoPrefix + QStringLiteral("basedAtLocation"), based);
    return company;
}

// The role goes in as an IRI reference built from the participant prefix; the reader recovers the
// role as the part after the last '#'.
QJsonObject party(const QString& role, const QJsonObject& details)
{
    QJsonObject p = node(QStringLiteral("Party"));
    p.insert(kCargoPrefix + QStringLiteral("partyRole"), reference(kParticipantPrefix + role));
    p.insert(kCargoPrefix + QStringLiteral("partyDetails"), details);
    return p;
}

QJsonObject packagingType(const QString& identifier)
{
    QJsonObject type = node(QStringLiteral("PackagingType"));
    type.insert(kCargoPrefix + QStringLiteral("typeCode"), codeElement(QStringLiteral("code"), identifier));
    return type;
}

// The reader uses this node's UN number, packing group and name to find the air entry again, and
// compares its class and subrisk with the list.
QJsonObject product(const RecordLine& line)
{
    QJsonObject p = node(QStringLiteral("ProductDg"));
    putText(p, QStringLiteral("unNumber"), line.unNumber);
    putText(p, QStringLiteral("properShippingName"), line.psn);
    putText(p, QStringLiteral("technicalName"), line.technicalName);
    putText(p, QStringLiteral("hazardClassificationId"), line.dgClass);
    putText(p, QStringLiteral("additionalHazardClassificationId"), line.subrisk);
    // A packing group with no code gives no packagingDangerLevelCode; the reader then leaves the
    // line's packing group at its default.
    const QString group = PackingGroupCode(line.packingGroup);
    if (!group.isEmpty())
        p.insert(kCargoPrefix + QStringLiteral("packagingDangerLevelCode"),
                 reference(kPackingGroupPrefix + group));
    putText(p, QStringLiteral("packingInstructionNumber"), line.packingInstruction);
    putText(p, QStringLiteral("authorizationInformation"), line.authorization);
    return p;
}

// The 24-hour emergency contact every item of the declaration names.
QJsonObject emergencyContact(const AirDeclarationRecord& record)
{
    QJsonObject person = node(QStringLiteral("Person"));
    putText(person, QStringLiteral("name"), record.emergencyRegistrant);
    if (!record.emergencyContact.isEmpty()) {
        QJsonObject phone = node(QStringLiteral("ContactDetail"));
        putText(phone, QStringLiteral("textualValue"), record.emergencyContact);
        person.insert(kCargoPrefix + QStringLiteral("contactDetails"), phone);
    }
    return person;
}

// The item's @id is the piece's @id with "-item" appended. The emergency contact is repeated on
// every item, and the reader keeps the first one it finds.
QJsonObject item(const RecordLine& line, const QString& id, const AirDeclarationRecord& record)
{
    QJsonObject i = node(QStringLiteral("ItemDg"), id + QStringLiteral("-item"));
    i.insert(kCargoPrefix + QStringLiteral("ofProduct"), product(line));
    if (!record.emergencyContact.isEmpty() || !record.emergencyRegistrant.isEmpty())
        i.insert(kCargoPrefix + QStringLiteral("emergencyContact"), emergencyContact(record));
    // The quantity goes under whatever property QuantityPropertyOf picks for the unit. A unit with
    // a unit code becomes a unit IRI; any other unit text is kept as textualValue, so the reader
    // can restore it verbatim.
    if (line.qtyPerInner || !line.unit.isEmpty()) {
        const QuantityProperty where = QuantityPropertyOf(line.unit);
        QJsonObject value = node(QStringLiteral("Value"));
        if (line.qtyPerInner)
            value.insert(kCargoPrefix + QStringLiteral("numericalValue"),
                         typed(*line.qtyPerInner, kXsdPrefix + QStringLiteral("double")));
        if (!where.unitCode.isEmpty())
            value.insert(kCargoPrefix + QStringLiteral("unit"), reference(kUnitPrefix + where.unitCode));
        else
            putText(value, QStringLiteral("textualValue"), line.unit);
        i.insert(kCargoPrefix + where.property, value);
    }
    return i;
}

// Writes one PieceDg per goods line. With an inner packaging, the item sits in a nested Piece
// whose slac is the number of inners per outer; otherwise the item sits directly in the line
// piece.
QJsonObject linePiece(const RecordLine& line, const QString& id, const QString& declarationID,
                      const AirDeclarationRecord& record)
{
    QJsonObject piece = node(QStringLiteral("PieceDg"), id);
    piece.insert(kCargoPrefix + QStringLiteral("dgDeclaration"), reference(declarationID));
    putText(piece, QStringLiteral("goodsDescription"), line.qtyAndPackingType);
    // A single packaging identifier takes precedence over the outer one; either way it becomes the
    // piece's packaging type.
    const QString outer = line.singleIdentifier.isEmpty() ? line.outerIdentifier : line.singleIdentifier;
    if (!outer.isEmpty())
        piece.insert(kCargoPrefix + QStringLiteral("packagingType"), packagingType(outer));
    if (line.outers)
        piece.insert(kCargoPrefix + QStringLiteral("slac"), *line.outers);
    // Only the cargo-aircraft-only transport type is written, as the CAO handling code. The reader
    // derives the other transport types from the authorization and packing fields.
    if (line.transportType && *line.transportType == kCargoAircraftOnlyType)
        piece.insert(kCargoPrefix + QStringLiteral("specialHandlingCodes"),
                     reference(kHandlingPrefix + QStringLiteral("CAO")));
    if (!line.innerIdentifier.isEmpty()) {
        QJsonObject inner = node(QStringLiteral("Piece"), id + QStringLiteral("-inner"));
        inner.insert(kCargoPrefix + QStringLiteral("packagingType"), packagingType(line.innerIdentifier));
        if (line.innersPerOuter)
            inner.insert(kCargoPrefix + QStringLiteral("slac"), *line.innersPerOuter);
        inner.insert(kCargoPrefix + QStringLiteral("containedItems"), QJsonArray{item(line, id, record)});
        piece.insert(kCargoPrefix + QStringLiteral("containedPieces"), QJsonArray{inner});
    } else {
        piece.insert(kCargoPrefix + QStringLiteral("containedItems"), QJsonArray{item(line, id, record)});
    }
    return piece;
}

// A group piece under construction: its identifier, the references it contains, its slac count and
// its goods description.
struct GroupPiece {
    QString id;
    QJsonArray contained;
    std::optional<int> count;
    QString description;
};

} // namespace

QByteArray OneRecordDocument(const AirDeclarationRecord& record)
{
    // Every identifier derives from the record ID. For example, record 42 gives a declaration ID
    // ending in ":42", and its first line piece is that ID followed by "-line-1".
    const QString base = QStringLiteral("urn:vantrel:air-declaration:%1").arg(record.id);
    const QString declarationID = base;

    QJsonObject dec = node(QStringLiteral("DgDeclaration"), declarationID);
    putText(dec, QStringLiteral("shippingRefNo"), record.refNumber);
    putText(dec, QStringLiteral("handlingInformation"), record.handlingInfo);
    dec.insert(kCargoPrefix + QStringLiteral("aircraftLimitationInformation"),
               record.cargoAircraftOnly ? kCargoAircraftOnlyText : kPassengerAndCargoText);
    // Only the date is kept, with midnight appended to make an xsd:dateTime; the reader takes the
    // first ten characters back as the date.
    if (record.signedOn.isValid())
        dec.insert(kCargoPrefix + QStringLiteral("declarationDate"),
                   typed(record.signedOn.toString(Qt::ISODate) + QStringLiteral("T00:00:00"),
                         kXsdPrefix + QStringLiteral("dateTime")));
    if (!record.signedAt.isEmpty())
        dec.insert(kCargoPrefix + QStringLiteral("declarationPlace"), location(record.signedAt));
    if (!record.departureAirport.isEmpty())
        dec.insert(kCargoPrefix + QStringLiteral("departureLocation"),
                   location(record.departureAirport, kAirportType));
    if (!record.destinationAirport.isEmpty())
        dec.insert(kCargoPrefix + QStringLiteral("arrivalLocation"),
                   location(record.destinationAirport, kAirportType));

    // The shipper and consignee parties are always written, even when blank; the declarant party
    // is written only when a signatory is named.
    QJsonArray parties{party(QStringLiteral("SHP"), organization(record.shipper)),
                       party(QStringLiteral("CNE"), organization(record.consignee))};
    if (!record.signatory.isEmpty()) {
        QJsonObject signatory = node(QStringLiteral("Person"));
        putText(signatory, QStringLiteral("name"), record.signatory);
        putText(signatory, QStringLiteral("jobTitle"), record.signatoryTitle);
        if (!record.signatoryCompany.isEmpty()) {
            QJsonObject company = node(QStringLiteral("Organization"));
            putText(company, QStringLiteral("name"), record.signatoryCompany);
            signatory.insert(kCargoPrefix + QStringLiteral("associatedOrganization"), company);
        }
        parties.append(party(QStringLiteral("DCL"), signatory));
    }
    dec.insert(kCargoPrefix + QStringLiteral("involvedParties"), parties);

    if (!record.waybill.isEmpty()) {
        QJsonObject waybill = node(QStringLiteral("Waybill"));
        // SplitWaybill's prefix and number go into their own properties. Any remaining part goes
        // into an OtherIdentifier of type kWaybillIdentifierType, which the reader looks for to
        // rejoin the waybill.
        const WaybillParts parts = SplitWaybill(record.waybill);
        putText(waybill, QStringLiteral("waybillPrefix"), parts.prefix);
        putText(waybill, QStringLiteral("waybillNumber"), parts.number);
        if (!parts.other.isEmpty()) {
            QJsonObject other = node(QStringLiteral("OtherIdentifier"));
            putText(other, QStringLiteral("otherIdentifierType"), kWaybillIdentifierType);
            putText(other, QStringLiteral("textualValue"), parts.other);
            waybill.insert(kCargoPrefix + QStringLiteral("otherIdentifiers"), other);
        }
        QJsonObject shipment = node(QStringLiteral("Shipment"));
        shipment.insert(kCargoPrefix + QStringLiteral("waybill"), waybill);
        dec.insert(kCargoPrefix + QStringLiteral("issuedForShipment"), shipment);
    }

    QJsonArray graph{dec};
    // The groups in the order of their first line: all-packed-in-one packages
    // hold the line pieces; overpacks hold a package or a line piece once.
    std::vector<std::pair<int, GroupPiece>> packages;
    std::vector<std::pair<int, GroupPiece>> overpacks;
    // Finds a group by its stored number or appends a new one. The identifier passed in is used
    // only for a new group, so groups are numbered by first appearance: lines in packages 7, 3, 7
    // give package 7 the id "…-apio-1" and package 3 the id "…-apio-2".
    const auto groupOf = [](std::vector<std::pair<int, GroupPiece>>& groups, int number,
                            const QString& id) -> GroupPiece& {
        for (auto& [n, g] : groups)
            if (n == number)
                return g;
        groups.push_back({number, GroupPiece{id, {}, std::nullopt, {}}});
        return groups.back().second;
    };
    int lineNumber = 0;
    for (const RecordLine& line : record.lines) {
        const QString id = base + QStringLiteral("-line-%1").arg(++lineNumber);
        graph.append(linePiece(line, id, declarationID, record));
        // An overpack holds the outermost piece of the line: its package when it has one,
        // otherwise the line piece itself.
        QString outermost = id;
        if (line.allPackedInOne != NoGroup) {
            GroupPiece& package = groupOf(packages, line.allPackedInOne,
                                          base + QStringLiteral("-apio-%1").arg(packages.size() + 1));
            package.contained.append(reference(id));
            // When several lines of a group give a count or a description, the last non-empty one
            // wins.
            if (line.allPackedInOnes)
                package.count = line.allPackedInOnes;
            outermost = package.id;
        }
        if (line.overpack != NoGroup) {
            GroupPiece& overpack = groupOf(overpacks, line.overpack,
                                           base + QStringLiteral("-overpack-%1").arg(overpacks.size() + 1));
            // Without this test, an overpack holding a package of two lines would list that
            // package twice.
            if (!overpack.contained.contains(reference(outermost)))
                overpack.contained.append(reference(outermost));
            if (line.overpackQty)
                overpack.count = line.overpackQty;
            if (!line.overpackDesc.isEmpty())
                overpack.description = line.overpackDesc;
        }
    }
    // Group pieces link to the declaration just as line pieces do, but they carry a true
    // indicator, which the reader uses to tell them apart from goods lines.
    const auto groupPiece = [&](const GroupPiece& group, const QString& indicator) {
        QJsonObject piece = node(QStringLiteral("PieceDg"), group.id);
        piece.insert(kCargoPrefix + QStringLiteral("dgDeclaration"), reference(declarationID));
        piece.insert(kCargoPrefix + indicator, true);
        piece.insert(kCargoPrefix + QStringLiteral("containedPieces"), group.contained);
        if (group.count)
            piece.insert(kCargoPrefix + QStringLiteral("slac"), *group.count);
        putText(piece, QStringLiteral("goodsDescription"), group.description);
        graph.append(piece);
    };
    // All line pieces come before the group pieces in the graph, and packages come before
    // overpacks.
    for (const auto& [number, package] : packages)
        groupPiece(package, QStringLiteral("allPackedInOneIndicator"));
    for (const auto& [number, overpack] : overpacks)
        groupPiece(overpack, QStringLiteral("overpackIndicator"));

    // The context declares the prefixes; the reader expands prefixed keys and IRIs through
    // whatever prefixes the context lists.
    const QJsonObject context{{QStringLiteral("cargo"), kOneRecordCargo},
                              {QStringLiteral("codes"), kOneRecordCodes},
                              {QStringLiteral("xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema#")}};
    const QJsonObject document{{QStringLiteral("@context"), context}, {QStringLiteral("@graph"), graph}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QByteArray ExportOneRecord(AirDeclaration& declaration)
{
    // The record is read before the signature test so that the refusal can name the declaration's
    // ID.
    const AirDeclarationRecord record = ReadAirDeclarationRecord(declaration);
    if (!declaration.IsSigned())
        throw RuleError(kExportUnsigned.arg(record.id));
    return OneRecordDocument(record);
}

} // namespace vantrel::air
