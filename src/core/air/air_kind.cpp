/*
 * Describes the air mode once. makeAirKind fills a DeclarationKind with the tables, columns,
 * captions, permissions, messages and print options that the shared declaration code reads.
 * airKind builds it on first use and hands out that same instance afterwards, so every caller sees
 * identical values.
 */
#include "core/air/air_kind.h"

#include "core/air/air_columns.h"

namespace vantrel::air {

namespace {

declaration::DeclarationKind makeAirKind()
{
    using namespace declaration;
    using namespace KindColumn;
    using namespace AirKindColumn;
    DeclarationKind k;
    k.mode = TransportMode::Air;
    k.name = QStringLiteral("Air");
    k.commandName = QStringLiteral("air");
    k.settingsPrefix = QStringLiteral("IATA_");
    k.shortName = QStringLiteral("IATA");
    k.referenceMode = TransportMode::Air;
    k.referencePrefix = QStringLiteral("IATA");
    k.shipperPermission = security::upIATA_Shipper;
    k.signerPermission = security::upIATA_Signer;
    k.headerTable = QStringLiteral("ShipDecIATA");
    k.lineTable = QStringLiteral("ShipDecIATA_Detail");
    k.lineKeyColumn = ShipDecIATA_ID;
    // childTables and childRowNames are kept as parallel lists of one entry each: the name
    // describes the rows of the table at the same index, so the two lists must change together.
    k.childTables = {QStringLiteral("OverpackNumbers")};
    k.childRowNames = {QStringLiteral("an overpack's marks")};
    // Lines of one overpack, and of one all-packed-in-one, stand together.
    k.lineOrder = columnList({Overpack, AllPackedInOne, SortOrder}).join(QLatin1String(", "));
    k.documentColumn = Waybill;
    k.documentCaption = QStringLiteral("Waybill");
    k.searchDateColumn = SignedOn;
    k.searchLineColumns = packedLineSearchColumns();
    k.hubDocumentCaption = QStringLiteral("AWB #:");
    k.hubQuantityColumn = QtyAndPackingType;
    k.reportName = QStringLiteral("ShipDecIATA");
    k.logoFile = QStringLiteral("ICAO_CorpLogo.bmp");
    k.documentTitle = QStringLiteral("IATA Shipper's Declaration");
    k.checkTitle = QStringLiteral("Acceptance Check");
    k.checkRejects = QStringLiteral("An airline's acceptance clerk would reject this declaration. Correct the errors before you print it.");
    k.checkQueries = QStringLiteral("An airline's acceptance clerk may query this declaration.");
    // The waybill, reference number and signature columns are not in this list, and neither is the
    // signing date.
    k.cloneHeaderColumns = columnList({DepartureAirport, DestinationAirport, Shipper, Consignee, CAO,
                                       AddHandlingInfo, EmergencyContactInfo, EmergencyRegistrant})
                           + partyHeaderColumns();
    k.cloneUnsavedMessage = cloneModifiedNotSavedMessage();
    k.cloneNoLinesMessage = cloneNoDetailLinesMessage();
    k.deleteQuestion = deleteDeclarationQuestion(k.name);
    // %1 is left for the number of selected rows. The \r\n pairs break the question into the lines
    // it is shown on.
    k.deleteLinesQuestion = QStringLiteral("You have selected %1 rows for deletion. If the rows\r\nmake up part of an "
                                           "All packed in one or an overpack,\r\nit will be cleared.\r\nWould you "
                                           "like to continue?");
    k.deleteLineQuestion = QStringLiteral("Delete the selected row?  If the row makes up\r\npart of an All packed in "
                                          "one or an overpack,\r\nit will be cleared.\r\nWould you like to continue?");
    k.offersTsca = true;
    k.offersBookingCopy = true;
    k.offersHatching = true;
    k.printsLabels = true;
    k.autoPrintsLabels = true;
    k.printsFedExWaybill = true;
    k.emergencyFormDocument = QStringLiteral("Air Waybill");
    k.preferences.tab = QStringLiteral("ICAO");
    k.preferences.menuName = QStringLiteral("ICAO");
    k.preferences.emergencyPrompt = QStringLiteral(
        "If you would like emergency contact information to be added to the \"Additional Handling Information\" "
        "area of the shipper's declaration, type it in here.");
    k.preferences.includeCaption = QStringLiteral("Include above text by default in the shipper's dec.");
    k.preferences.offersAppendDescription = true;
    return k;
}

} // namespace

const declaration::DeclarationKind& airKind()
{
    // A function-local static: the language runs its initialisation once, even with concurrent
    // first calls, and every call returns the same reference.
    static const declaration::DeclarationKind kind = makeAirKind();
    return kind;
}

} // namespace vantrel::air
