/*
 * Builds the two reference texts shown for one list entry in one packing group. It runs one query
 * for the special provisions and one for the packing instructions on the reference connection.
 * Each result row is appended as newline-terminated lines, so every row contributes a fixed number
 * of lines in query order.
 */
#include "core/road/road_reference_texts.h"

#include "core/data/connection.h"

#include <QSqlQuery>

namespace vantrel::road {

RoadReferenceTexts RoadReferenceTextsOf(const data::Connection& reference, int dgRegID, const QString& packingGroup)
{
    RoadReferenceTexts texts;
    // The group is trimmed here and the column is trimmed in SQL, so blanks on either side never
    // stop a match.
    const QString group = packingGroup.trimmed();
    const QString newline = QStringLiteral("\n");

    // The provision text of the first road row of that identifier.
    QSqlQuery provisions = reference.exec(
        QStringLiteral("SELECT A.SpecialProvision, (SELECT MIN(B.Provision) FROM SpecialProvisions B "
                       "WHERE B.TransportModeID = 3 AND B.Identifier = A.SpecialProvision) "
                       "FROM CFR_SpecialProvisions A WHERE A.DGRegID = ? AND TRIM(A.PackingGroup) = ? "
                       "ORDER BY A.SpecialProvision"),
        {dgRegID, group});
    while (provisions.next())
        texts.specialProvisions += provisions.value(0).toString().trimmed() + newline
                                   + provisions.value(1).toString().trimmed() + newline;

    // Inner joins drop any packing row whose kind of packaging or whose instruction is missing
    // from its joined table, so such rows add no lines at all.
    QSqlQuery instructions = reference.exec(
        QStringLiteral("SELECT B.Description, C.Identifier, C.Content FROM CFR_PackingType A "
                       "INNER JOIN CFR_PackingTypes B ON A.PackingTypeID = B.ID "
                       "INNER JOIN CFR_PackingInstructions C ON A.PI_Identifier = C.Identifier "
                       "WHERE A.DGRegID = ? AND TRIM(A.PackingGroup) = ? ORDER BY B.Description, C.Identifier"),
        {dgRegID, group});
    while (instructions.next())
        texts.packingInstructions += instructions.value(0).toString().trimmed() + newline
                                     + instructions.value(1).toString().trimmed() + newline
                                     + instructions.value(2).toString().trimmed() + newline;
    // An entry with no matching rows yields both texts empty.
    return texts;
}

} // namespace vantrel::road
