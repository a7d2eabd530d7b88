/*
 * Holds the shared pieces that the mode descriptors are built from: party column lists, the search
 * columns of packed lines, the clone and delete texts, and the document number of a clone. It also
 * finds a registered kind by its transport mode. The message texts are constexpr Latin-1 constants
 * that are converted to QString on each call, so a kind that is built while another file's statics
 * are being initialised still gets its text.
 */
#include "core/declaration/declaration_kind.h"

#include "core/base/errors.h"
#include "core/declaration/header_columns.h"

namespace vantrel::declaration {

namespace {

// Constants, not objects built at start-up: the kinds may be asked for while
// other files' objects are built, before this file's would be.
constexpr QLatin1String kModifiedNotSaved(
    "This shipper's declaration has been modified, but not saved.  The\r\nchanges will have to be saved before the "
    "clone operation can proceed.");
constexpr QLatin1String kNoDetailLines(
    "The clone operation cannot proceed because there\r\nare no detail lines for this shipper's declaration.");
// %1 stays in the text: the kind's user fills it with the number of selected rows.
constexpr QLatin1String kDeleteLines("You have selected %1 rows for deletion.  Continue?");
constexpr QLatin1String kDeleteLine("Delete the selected row?");

} // namespace

// Each Latin-1 name becomes a QString, in the order given; an empty list gives an empty
// QStringList.
QStringList columnList(std::initializer_list<QLatin1StringView> columns)
{
    QStringList list;
    for (QLatin1StringView column : columns)
        list << QString(column);
    return list;
}

QStringList partyHeaderColumns()
{
    using namespace KindColumn;
    // The shipper's columns come first, then the consignee's; each party starts with its contact
    // ID.
    return columnList({ShipperContactID, ShipperCompany, ShipperName, ShipperPhone, ShipperAddress1, ShipperAddress2,
                       ShipperCity, ShipperRegion, ShipperCountry, ShipperPostalCode, ConsigneeContactID,
                       ConsigneeCompany, ConsigneeName, ConsigneePhone, ConsigneeAddress1, ConsigneeAddress2,
                       ConsigneeCity, ConsigneeRegion, ConsigneeCountry, ConsigneePostalCode});
}

QString packedLineSearchColumns()
{
    return QStringLiteral("UN_Number, PSN, TechnicalName, QtyAndPackingType, DGClass, Subrisk");
}

QString cloneModifiedNotSavedMessage()
{
    return kModifiedNotSaved;
}

QString cloneNoDetailLinesMessage()
{
    return kNoDetailLines;
}

QString deleteDeclarationQuestion(const QString& modeName)
{
    return QStringLiteral("Please confirm that you wish to delete this %1 Shipper's Declaration.").arg(modeName);
}

QString deleteLinesQuestionText()
{
    return kDeleteLines;
}

QString deleteLineQuestionText()
{
    return kDeleteLine;
}

// A linear walk over declarationKinds(): the first kind whose mode matches is returned. A mode
// with no kind throws UsageError, with the mode's number in the message, instead of yielding a
// reference.
const DeclarationKind& declarationKind(TransportMode mode)
{
    for (const DeclarationKind* kind : declarationKinds())
        if (kind->mode == mode)
            return *kind;
    throw UsageError(QStringLiteral("Unknown transport mode %1.").arg(int(mode)));
}

QString clonedByText(const QString& logonID)
{
    return QStringLiteral("CLONED BY ") + logonID;
}

} // namespace vantrel::declaration
