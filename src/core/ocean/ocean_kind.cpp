/*
 * Builds the ocean declaration's descriptor: its tables and key columns, permissions, captions,
 * clone and delete texts, and the printing and preference options the shared declaration code
 * reads. makeOceanKind fills the fields in one pass, and oceanKind keeps the result in a
 * function-local static. Every caller therefore shares one constant instance.
 */
#include "core/ocean/ocean_kind.h"

#include "core/ocean/ocean_columns.h"

namespace vantrel::ocean {

namespace {

declaration::DeclarationKind makeOceanKind()
{
    using namespace declaration;
    using namespace KindColumn;
    using namespace OceanKindColumn;
    DeclarationKind k;
    k.mode = TransportMode::Ocean;
    k.name = QStringLiteral("Ocean");
    k.commandName = QStringLiteral("ocean");
    k.settingsPrefix = QStringLiteral("IMO_");
    k.shortName = QStringLiteral("IMO");
    k.referenceMode = TransportMode::Ocean;
    k.referencePrefix = QStringLiteral("IMO");
    k.shipperPermission = security::upIMO_Shipper;
    k.signerPermission = security::upIMO_Signer;
    k.headerTable = QStringLiteral("ShipDecIMO");
    k.lineTable = QStringLiteral("ShipDecIMO_Detail");
    // Lines are tied to their header by ShipDecIMO_ID and ordered by SortOrder, the same keys that
    // the description and label queries of this mode use.
    k.lineKeyColumn = ShipDecIMO_ID;
    k.lineOrder = SortOrder;
    k.documentColumn = BookingNo;
    k.documentCaption = QStringLiteral("Booking No.");
    k.searchDateColumn = SignedOn;
    k.searchLineColumns = packedLineSearchColumns();
    k.hubDocumentCaption = QStringLiteral("Booking #:");
    k.hubQuantityColumn = QtyAndPackingType;
    k.reportName = QStringLiteral("ShipDecIMO");
    k.logoFile = QStringLiteral("ICAO_CorpLogo.bmp");
    k.documentTitle = QStringLiteral("IMO Dangerous Goods Declaration");
    k.checkTitle = QStringLiteral("Check Before Printing");
    k.checkRejects = QStringLiteral("An ocean carrier would reject this declaration. Correct the errors before you print it.");
    k.checkQueries = QStringLiteral("An ocean carrier may query this declaration.");
    // The columns named here leave out BookingNo, RefNumber, SignedOn and the signatory columns;
    // partyHeaderColumns() appends its own list to these.
    k.cloneHeaderColumns = columnList({Shipper, Consignee, ShipsName, VoyageNo, PortOfLoading, PortOfDischarge,
                                       PackerName, PackerCompany, PackerSignedAt, PackerSignedOn, ContainerType,
                                       ContainerNo, SealNo, AddHandlingInfo, EmergencyContactInfo, EmergencyRegistrant,
                                       // The carrier, the sailing and the container's receipt go
                                       // with the vessel and container as the copy carries them.
                                       Carrier, SailingOn, Destination, ShippingMarks, TareMass, TotalGrossMass,
                                       HaulierName, VehicleRegNo})
                           + partyHeaderColumns();
    k.cloneUnsavedMessage = cloneModifiedNotSavedMessage();
    k.cloneRefusesLineEdits = true;
    k.cloneNoLinesMessage = cloneNoDetailLinesMessage();
    // The question is built from k.name, so the name must already be set when this line runs.
    k.deleteQuestion = deleteDeclarationQuestion(k.name);
    k.deleteLinesQuestion = deleteLinesQuestionText();
    k.deleteLineQuestion = deleteLineQuestionText();
    k.offersBookingCopy = true;
    k.offersHatching = true;
    k.printsLabels = true;
    k.autoPrintsLabels = true;
    k.preferences.tab = QStringLiteral("IMO");
    k.preferences.menuName = QStringLiteral("IMO");
    k.preferences.emergencyPrompt = QStringLiteral(
        "Emergency contact information can be added to the Additional Handling Information area of the shipper's "
        "declaration automatically.  If you would like this done, type in your information below and check the box "
        "to have this included.");
    k.preferences.includeCaption = QStringLiteral("Include this text by default in the printout.");
    k.preferences.offersAppendDescription = true;
    return k;
}

} // namespace

const declaration::DeclarationKind& oceanKind()
{
    // The static is initialised once, on the first call; C++11 makes that initialisation
    // thread-safe, and later calls return the same object.
    static const declaration::DeclarationKind kind = makeOceanKind();
    return kind;
}

} // namespace vantrel::ocean
