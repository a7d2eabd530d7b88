#include "core/declaration/declaration_kind.h"

#include "core/base/errors.h"

namespace vantrel::declaration {

namespace {

// The structured party columns every declaration header has, with both
// contact IDs: a clone carries the parties as they were picked.
QStringList partyHeaderColumns()
{
    QStringList columns;
    for (const char* party : {"Shipper", "Consignee"}) {
        const QString p = QLatin1String(party);
        for (const char* field : {"ContactID", "Company", "Name", "Phone", "Address1", "Address2", "City", "Region",
                                  "Country", "PostalCode"})
            columns << p + QLatin1String(field);
    }
    return columns;
}

// Constants, not objects built at start-up: the kinds may be asked for while
// other files' objects are built, before this file's would be.
constexpr QLatin1String kModifiedNotSaved(
    "This shipper's declaration has been modified, but not saved.  The\r\nchanges will have to be saved before the "
    "clone operation can proceed.");
constexpr QLatin1String kNoDetailLines(
    "The clone operation cannot proceed because there\r\nare no detail lines for this shipper's declaration.");

constexpr QLatin1String kPackedLineColumns("UN_Number, PSN, TechnicalName, QtyAndPackingType, DGClass, Subrisk");

// Deleting lines where no grouping goes with them.
constexpr QLatin1String kDeleteLines("You have selected %1 rows for deletion.  Continue?");
constexpr QLatin1String kDeleteLine("Delete the selected row?");

QString deleteQuestionFor(const char* mode)
{
    return QStringLiteral("Please confirm that you wish to delete this %1 Shipper's Declaration.").arg(QLatin1String(mode));
}

DeclarationKind makeAir()
{
    DeclarationKind k{.mode = TransportMode::Air};
    k.name = QStringLiteral("Air");
    k.headerTable = QStringLiteral("ShipDecIATA");
    k.lineTable = QStringLiteral("ShipDecIATA_Detail");
    k.lineKeyColumn = QStringLiteral("ShipDecIATA_ID");
    // Lines of one overpack, and of one all-packed-in-one, stand together.
    k.lineOrder = QStringLiteral("Overpack, AllPackedInOne, SortOrder");
    k.headerKey = data::KeyedTable::ShipDecIATA;
    k.lineSortOrder = data::LineTable::IATA;
    k.childTables = {QStringLiteral("OverpackNumbers")};
    k.documentColumn = QStringLiteral("Waybill");
    k.documentCaption = QStringLiteral("Waybill");
    k.searchDateColumn = QStringLiteral("SignedOn");
    k.searchLineColumns = kPackedLineColumns;
    k.shipperPermission = security::upIATA_Shipper;
    k.signerPermission = security::upIATA_Signer;
    k.settingsPrefix = QStringLiteral("IATA_");
    k.reportName = QStringLiteral("ShipDecIATA");
    k.logoFile = QStringLiteral("ICAO_CorpLogo.bmp");
    k.documentTitle = QStringLiteral("IATA Shipper's Declaration");
    k.checkTitle = QStringLiteral("Acceptance Check");
    k.checkRejects = QStringLiteral("An airline's acceptance clerk would reject this declaration. Correct the errors before you print it.");
    k.checkQueries = QStringLiteral("An airline's acceptance clerk may query this declaration.");
    k.cloneHeaderColumns = QStringList{QStringLiteral("DepartureAirport"), QStringLiteral("DestinationAirport"),
                                       QStringLiteral("Shipper"), QStringLiteral("Consignee"), QStringLiteral("CAO"),
                                       QStringLiteral("AddHandlingInfo"), QStringLiteral("EmergencyContactInfo"),
                                       QStringLiteral("EmergencyRegistrant")}
                           + partyHeaderColumns();
    k.cloneUnsavedMessage = kModifiedNotSaved;
    k.cloneNoLinesMessage = kNoDetailLines;
    k.deleteQuestion = deleteQuestionFor("Air");
    k.deleteLinesQuestion = QStringLiteral("You have selected %1 rows for deletion. If the rows\r\nmake up part of an "
                                           "All packed in one or an overpack,\r\nit will be cleared.\r\nWould you "
                                           "like to continue?");
    k.deleteLineQuestion = QStringLiteral("Delete the selected row?  If the row makes up\r\npart of an All packed in "
                                          "one or an overpack,\r\nit will be cleared.\r\nWould you like to continue?");
    return k;
}

DeclarationKind makeOcean()
{
    DeclarationKind k{.mode = TransportMode::Ocean};
    k.name = QStringLiteral("Ocean");
    k.headerTable = QStringLiteral("ShipDecIMO");
    k.lineTable = QStringLiteral("ShipDecIMO_Detail");
    k.lineKeyColumn = QStringLiteral("ShipDecIMO_ID");
    k.lineOrder = QStringLiteral("SortOrder");
    k.headerKey = data::KeyedTable::ShipDecIMO;
    k.lineSortOrder = data::LineTable::IMO;
    k.documentColumn = QStringLiteral("BookingNo");
    k.documentCaption = QStringLiteral("Booking No.");
    k.searchDateColumn = QStringLiteral("SignedOn");
    k.searchLineColumns = kPackedLineColumns;
    k.shipperPermission = security::upIMO_Shipper;
    k.signerPermission = security::upIMO_Signer;
    k.settingsPrefix = QStringLiteral("IMO_");
    k.reportName = QStringLiteral("ShipDecIMO");
    k.logoFile = QStringLiteral("ICAO_CorpLogo.bmp");
    k.documentTitle = QStringLiteral("IMO Dangerous Goods Declaration");
    k.checkTitle = QStringLiteral("Check Before Printing");
    k.checkRejects = QStringLiteral("An ocean carrier would reject this declaration. Correct the errors before you print it.");
    k.checkQueries = QStringLiteral("An ocean carrier may query this declaration.");
    k.cloneHeaderColumns = QStringList{QStringLiteral("Shipper"), QStringLiteral("Consignee"),
                                       QStringLiteral("ShipsName"), QStringLiteral("VoyageNo"),
                                       QStringLiteral("PortOfLoading"), QStringLiteral("PortOfDischarge"),
                                       QStringLiteral("PackerName"), QStringLiteral("PackerCompany"),
                                       QStringLiteral("PackerSignedAt"), QStringLiteral("PackerSignedOn"),
                                       QStringLiteral("ContainerType"), QStringLiteral("ContainerNo"),
                                       QStringLiteral("SealNo"), QStringLiteral("AddHandlingInfo"),
                                       QStringLiteral("EmergencyContactInfo"),
                                       QStringLiteral("EmergencyRegistrant")}
                           + partyHeaderColumns();
    k.cloneUnsavedMessage = kModifiedNotSaved;
    k.cloneRefusesLineEdits = true;
    k.cloneNoLinesMessage = kNoDetailLines;
    k.deleteQuestion = deleteQuestionFor("Ocean");
    k.deleteLinesQuestion = kDeleteLines;
    k.deleteLineQuestion = kDeleteLine;
    return k;
}

DeclarationKind makeRoad()
{
    DeclarationKind k{.mode = TransportMode::Road};
    k.name = QStringLiteral("Road");
    k.headerTable = QStringLiteral("ShipDecCFR");
    k.lineTable = QStringLiteral("ShipDecCFR_Detail");
    k.lineKeyColumn = QStringLiteral("ShipDecCFR_ID");
    k.lineOrder = QStringLiteral("SortOrder");
    k.headerKey = data::KeyedTable::ShipDecCFR;
    k.lineSortOrder = data::LineTable::CFR;
    k.documentColumn = QStringLiteral("BillOfLadingNo");
    k.documentCaption = QStringLiteral("Bill of Lading");
    k.searchDateColumn = QStringLiteral("ShipDate");
    k.searchesSigner = false;
    // Road lines carry their description whole in PSN and no packing text.
    k.searchLineColumns = QStringLiteral("UN_Number, PSN, NULL, NULL, DGClass, Subrisk");
    k.shipperPermission = security::upCFR_Shipper;
    k.signerPermission = security::upCFR_Signer;
    k.emergencyNumberAlwaysRequired = true;
    k.settingsPrefix = QStringLiteral("CFR_");
    k.reportName = QStringLiteral("ShipDecCFR");
    k.logoFile = QStringLiteral("CFR_CorpLogo.bmp");
    k.documentTitle = QStringLiteral("Bill of Lading for Dangerous Goods");
    k.checkTitle = QStringLiteral("Check Before Printing");
    k.checkRejects = QStringLiteral("A carrier or a roadside inspector would reject this bill of lading. Correct the errors before you print it.");
    k.checkQueries = QStringLiteral("A carrier or a roadside inspector may query this bill of lading.");
    k.cloneHeaderColumns = QStringList{QStringLiteral("Shipper"), QStringLiteral("Consignee")} + partyHeaderColumns();
    k.cloneUnsavedMessage = QStringLiteral(
        "Unable to clone this Shipper's Declaration because there are still changes to be saved.  Please save or "
        "cancel the changes before attempting to clone the declaration.");
    k.deleteQuestion = deleteQuestionFor("Road");
    k.deleteLinesQuestion = kDeleteLines;
    k.deleteLineQuestion = kDeleteLine;
    return k;
}

} // namespace

const DeclarationKind& airKind()
{
    static const DeclarationKind kind = makeAir();
    return kind;
}

const DeclarationKind& oceanKind()
{
    static const DeclarationKind kind = makeOcean();
    return kind;
}

const DeclarationKind& roadKind()
{
    static const DeclarationKind kind = makeRoad();
    return kind;
}

const DeclarationKind& declarationKind(TransportMode mode)
{
    switch (mode) {
    case TransportMode::Air: return airKind();
    case TransportMode::Ocean: return oceanKind();
    case TransportMode::Road: return roadKind();
    }
    throw UsageError(QStringLiteral("Unknown transport mode %1.").arg(int(mode)));
}

QString clonedByText(const QString& logonID)
{
    return QStringLiteral("CLONED BY ") + logonID;
}

} // namespace vantrel::declaration
