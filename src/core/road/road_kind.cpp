/*
 * Builds the one DeclarationKind that describes a road bill of lading: its header and line tables
 * with their key and order columns, settings and reference prefixes, shipper and signer
 * permissions, captions, report and logo names, and preference texts. makeRoadKind fills every
 * field in one pass. roadKind keeps the result in a function-local static, so it is built on first
 * use and every caller gets the same instance.
 */
#include "core/road/road_kind.h"

#include "core/declaration/header_columns.h"
#include "core/road/road_columns.h"

namespace vantrel::road {

namespace {

declaration::DeclarationKind makeRoadKind()
{
    using namespace declaration;
    using namespace KindColumn;
    using namespace RoadKindColumn;
    DeclarationKind k;
    k.mode = TransportMode::Road;
    // The name is set first because deleteDeclarationQuestion below is built from it.
    k.name = QStringLiteral("Road");
    k.commandName = QStringLiteral("road");
    k.settingsPrefix = QStringLiteral("CFR_");
    k.shortName = QStringLiteral("CFR");
    k.referenceMode = TransportMode::Road;
    k.referencePrefix = QStringLiteral("CFR");
    k.shipperPermission = security::upCFR_Shipper;
    k.signerPermission = security::upCFR_Signer;
    k.headerTable = QStringLiteral("ShipDecCFR");
    k.lineTable = QStringLiteral("ShipDecCFR_Detail");
    // Lines belong to a header through ShipDecCFR_ID, the column the label query filters on with
    // the declaration's ID.
    k.lineKeyColumn = ShipDecCFR_ID;
    k.lineOrder = SortOrder;
    // The bill of lading number is the document column, captioned "Bill of Lading" here and "BoL
    // #:" on the hub.
    k.documentColumn = BillOfLadingNo;
    k.documentCaption = QStringLiteral("Bill of Lading");
    k.searchDateColumn = ShipDate;
    k.searchesSigner = false;
    // Road lines carry their description whole in PSN and no packing text.
    k.searchLineColumns = QStringLiteral("UN_Number, PSN, NULL, NULL, DGClass, Subrisk");
    k.hubDocumentCaption = QStringLiteral("BoL #:");
    k.hubQuantityColumn = NoOfUnits;
    k.emergencyNumberAlwaysRequired = true;
    k.reportName = QStringLiteral("ShipDecCFR");
    k.logoFile = QStringLiteral("CFR_CorpLogo.bmp");
    k.documentTitle = QStringLiteral("Bill of Lading for Dangerous Goods");
    k.checkTitle = QStringLiteral("Check Before Printing");
    k.checkRejects = QStringLiteral("A carrier or a roadside inspector would reject this bill of lading. Correct the errors before you print it.");
    k.checkQueries = QStringLiteral("A carrier or a roadside inspector may query this bill of lading.");
    // A clone copies Shipper and Consignee plus the party columns shared by all modes.
    k.cloneHeaderColumns = columnList({Shipper, Consignee}) + partyHeaderColumns();
    k.cloneUnsavedMessage = QStringLiteral(
        "Unable to clone this Shipper's Declaration because there are still changes to be saved.  Please save or "
        "cancel the changes before attempting to clone the declaration.");
    k.deleteQuestion = deleteDeclarationQuestion(k.name);
    k.deleteLinesQuestion = deleteLinesQuestionText();
    k.deleteLineQuestion = deleteLineQuestionText();
    k.printsLabels = true;
    k.preferences.tab = QStringLiteral("Road");
    k.preferences.menuName = QStringLiteral("CFR");
    k.preferences.emergencyPrompt = QStringLiteral(
        "An Emergency Response contact number can be automatically added to the Shipper's Declaration.  If you would "
        "like this done, type in your information below and check the box to have this included.  (You can alter "
        "this information on each individual Shipper's Declaration when it is first made up.)");
    k.preferences.includeCaption = QStringLiteral("Include this text by default in the printout.");
    return k;
}

} // namespace

const declaration::DeclarationKind& roadKind()
{
    // C++ initialises this static once, even when several threads call roadKind at the same time.
    static const declaration::DeclarationKind kind = makeRoadKind();
    return kind;
}

} // namespace vantrel::road
