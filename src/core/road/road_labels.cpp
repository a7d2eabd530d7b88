/*
 * Builds the label print job for a road declaration from what is stored in the database: the
 * header row gives shipper and consignee, and each line with a UN number and a non-blank IsDG
 * value gives one item. The item text comes from RoadLabelText and the hazard label codes from
 * LabelCodesOfLine, fed with the line's class, subrisk, number and flags. Because only stored rows
 * are read, pending header edits are saved before the query.
 */
#include "core/road/road_labels.h"

#include "core/data/connection.h"
#include "core/declaration/label_content.h"
#include "core/road/road_declaration.h"

#include <QSqlQuery>

namespace vantrel::road {

QString RoadLabelText(const QString& description, const QString& idNumber)
{
    const QString number = idNumber.trimmed();
    QString text = description.trimmed();
    // Windows line breaks become the two-blank separator of a composed description; a lone "\n" is
    // left as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    if (!number.isEmpty())
        text.remove(number, Qt::CaseInsensitive);
    return text.trimmed() + declaration::kLabelLineBreak + number;
}

declaration::LabelJob RoadLabelItems(RoadDeclaration& declaration)
{
    if (declaration.header().isEditing())
        declaration.Save();
    declaration::LabelJob job;
    // An ID of zero or less means the declaration is still not stored, even after the save above.
    if (declaration.id() <= 0)
        return job;
    job.mode = TransportMode::Road;
    job.declarationID = declaration.id();
    QSqlQuery header = declaration.customer().exec(QStringLiteral("SELECT Shipper, Consignee FROM ShipDecCFR WHERE ID = ?"),
                                                   {declaration.id()});
    if (header.next()) {
        job.shipper = header.value(0).toString().trimmed();
        job.consignee = header.value(1).toString().trimmed();
    }
    QSqlQuery lines = declaration.customer().exec(
        QStringLiteral("SELECT UN_Number, PSN, DGClass, Subrisk, IsLtdQty, IsMarPol FROM ShipDecCFR_Detail "
                       "WHERE TRIM(COALESCE(UN_Number, '')) <> '' "
                       "AND TRIM(COALESCE(IsDG, '')) <> '' AND ShipDecCFR_ID = ? ORDER BY SortOrder"),
        {declaration.id()});
    while (lines.next()) {
        declaration::LabelItem item;
        item.text = RoadLabelText(lines.value(1).toString(), lines.value(0).toString());
        // Each item starts with a count of one label.
        item.props.SetLabelCount(1);
        declaration::LineLabelFacts facts;
        facts.transport = declaration::LabelTransport::Road;
        facts.dgClass = lines.value(2).toString();
        facts.subrisk = lines.value(3).toString();
        facts.unNumber = lines.value(0).toString();
        facts.limitedQuantity = lines.value(4).toInt() != 0;
        facts.marinePollutant = lines.value(5).toInt() != 0;
        item.hazardLabel = declaration::LabelCodesOfLine(facts);
        job.items.push_back(item);
    }
    return job;
}

} // namespace vantrel::road
