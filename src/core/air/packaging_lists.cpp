/*
 * Reads from the reference database, for one dangerous good, transport type and packing group, the
 * packaging lists of a goods line, plus its air packing-group rows and subsidiary risks.
 * ReadPackagingLists binds the same three values to one query shape. listSql builds that shape,
 * and the inner, outer and single variants specialise it. Each query runs through readList, which
 * turns rows into PackagingRow with innerRow or outerRow and attaches the display text. A failed
 * list query is handled per list, so the other lists still load and the failure comes back as a
 * message instead of being thrown.
 */
#include "core/air/packaging_lists.h"

#include "core/air/packaging_texts.h"
#include "core/data/connection.h"
#include "core/base/app_info.h"
#include "core/base/errors.h"

#include <QSqlQuery>

namespace vantrel::air {

namespace {

// The joins every list shares: the packaging's instruction is the packing
// group's, which must be a known IATA instruction (not a 49 CFR section), for
// the dangerous good's UN number; grouped by the selected columns (a
// packaging listed twice shows once).
QString listSql(const QString& columns, const QString& packagingTables, const QString& packagingJoin,
                const QString& orderBy)
{
    // The three placeholders are, in order, DGRegs.ID, the trimmed packing group and the transport
    // type, and every caller must bind its values in that order. orderBy may only name columns
    // from the selected list, since the result is grouped by it.
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + packagingTables
           + QStringLiteral(", IATA_PackingGroup, DGRegs, IATA_PackingInstructions WHERE ") + packagingJoin
           + QStringLiteral(" AND IATA_PackingGroup.PI_Identifier = IATA_PackingInstructions.Identifier"
                            " AND IATA_PackingGroup.DGRegID = DGRegs.ID"
                            " AND DGRegs.ID = ? AND TRIM(IATA_PackingGroup.PackingGroup) = ?"
                            " AND IATA_PackingGroup.TransportTypeID = ? AND IATA_PackingGroup.Source = 'IATA'")
           + QStringLiteral(" GROUP BY ") + columns + QStringLiteral(" ORDER BY ") + orderBy;
}

QString innersSql()
{
    // Columns 0 to 4 are read back by position in innerRow, so their order here and there must
    // match. The inner's maximum is IATA_Inners.MaxQty for that instruction and UN number, not the
    // packing group's figure.
    return listSql(QStringLiteral("PackagingInners.Identifier, IATA_Inners.MaxQty, PackagingInners.PackageType, "
                                  "IATA_PackingGroup.UnitOfMeasure, IATA_PackingGroup.PI_Identifier"),
                   QStringLiteral("PackagingInners, IATA_Inners"),
                   QStringLiteral("PackagingInners.Identifier = IATA_Inners.InnerIdentifier"
                                  " AND IATA_Inners.PI_Identifier = IATA_PackingGroup.PI_Identifier"
                                  " AND DGRegs.UN_Number = IATA_Inners.UN_Number"),
                   QStringLiteral("PackagingInners.Identifier"));
}

// Outers and singles share one query and differ only in the IsSingle test: false keeps rows with
// IsSingle = 0, true keeps those with a non-zero flag. Singles sort by packing instruction first,
// then identifier. Columns 0 to 6 match the positions outerRow reads.
QString outersSql(bool singles)
{
    return listSql(QStringLiteral("PackagingOuters.Identifier, PackagingOuters.PackageTypeSingular, "
                                  "PackagingOuters.PackageTypePlural, PackagingOuters.FullPackageDescription, "
                                  "IATA_PackingGroup.MaxQtyPerPackage, IATA_PackingGroup.UnitOfMeasure, "
                                  "IATA_PackingGroup.PI_Identifier"),
                   QStringLiteral("PackagingOuters, IATA_Outers"),
                   QStringLiteral("PackagingOuters.Identifier = IATA_Outers.OuterIdentifier"
                                  " AND IATA_Outers.PI_Identifier = IATA_PackingGroup.PI_Identifier"
                                  " AND DGRegs.UN_Number = IATA_Outers.UN_Number AND IATA_Outers.IsSingle ")
                       + (singles ? QStringLiteral("<> 0") : QStringLiteral("= 0")),
                   singles ? QStringLiteral("IATA_PackingGroup.PI_Identifier, PackagingOuters.Identifier")
                           : QStringLiteral("PackagingOuters.Identifier"));
}

std::optional<double> numberOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    // SQL NULL yields no figure. Otherwise the value is read as text, so " 60 " gives 60.0, and a
    // non-numeric text also gives no figure rather than 0.
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// Only a row with a figure gets the bracketed maximum; a negative figure still counts as a figure
// here.
QString rowText(const PackagingRow& row)
{
    if (row.maximum)
        return PackagingRowText(row.identifier, row.packageType, *row.maximum, row.unit);
    return row.identifier + QStringLiteral(" - ") + row.packageType;
}

// The query's name sits on its own line above the database error's message.
Message listError(const QString& queryName, const Error& error)
{
    Message message;
    message.kind = MessageKind::Error;
    message.text = queryName + QLatin1Char('\n') + error.message();
    message.caption = kApplicationTitle + QStringLiteral(" Exception");
    return message;
}

// Runs one list's query; a failure leaves the list empty and adds its message.
template <typename ReadRow>
void readList(const data::Connection& reference, const QString& queryName, const QString& sql,
              const QVariantList& values, std::vector<PackagingRow>& list, std::vector<Message>& errors,
              ReadRow readRow)
{
    try {
        QSqlQuery query = reference.exec(sql, values);
        std::vector<PackagingRow> rows;
        while (query.next()) {
            PackagingRow row = readRow(query);
            row.text = rowText(row);
            rows.push_back(std::move(row));
        }
        // Rows are gathered in a local vector and moved in only after the whole result is read, so
        // the target list never keeps a partial result of this call.
        list = std::move(rows);
    } catch (const DatabaseError& error) {
        // Only DatabaseError is caught here; any other exception leaves this function, and
        // ReadPackagingLists then reads none of the remaining lists.
        list.clear();
        errors.push_back(listError(queryName, error));
    }
}

PackagingRow innerRow(const QSqlQuery& query)
{
    PackagingRow row;
    row.identifier = query.value(0).toString().trimmed();
    row.maximum = numberOf(query.value(1));
    row.packageType = query.value(2).toString().trimmed();
    row.unit = query.value(3).toString().trimmed();
    row.packingInstruction = query.value(4).toString().trimmed();
    return row;
}

PackagingRow outerRow(const QSqlQuery& query)
{
    PackagingRow row;
    row.identifier = query.value(0).toString().trimmed();
    row.singular = query.value(1).toString().trimmed();
    row.plural = query.value(2).toString().trimmed();
    row.fullDescription = query.value(3).toString().trimmed();
    // packageType is set to the full description so that rowText shows it for outers and singles,
    // the way PackageType is shown for inners.
    row.packageType = row.fullDescription;
    row.maximum = numberOf(query.value(4));
    row.unit = query.value(5).toString().trimmed();
    row.packingInstruction = query.value(6).toString().trimmed();
    return row;
}

} // namespace

QString PackingGroupKey(const QString& packingGroup)
{
    const QString trimmed = packingGroup.trimmed();
    // A null result becomes an empty, non-null string, so the bound value matches groups stored as
    // "" rather than being sent as a null value.
    return trimmed.isNull() ? QStringLiteral("") : trimmed;
}

PackagingLists ReadPackagingLists(const data::Connection& reference, int dgID, int transportType,
                                  const QString& packingGroup, bool inAllPackedInOne)
{
    PackagingLists lists;
    // One value list serves all three queries, in the order listSql's placeholders expect.
    const QVariantList values{dgID, PackingGroupKey(packingGroup), transportType};
    readList(reference, QStringLiteral("InnersQuery"), innersSql(), values, lists.inners, lists.errors, innerRow);
    // Returning here leaves outersOffered and singlesOffered false, and outers and singles empty.
    if (inAllPackedInOne)
        return lists;   // the outer packaging of the group is chosen when the group is closed
    lists.outersOffered = true;
    readList(reference, QStringLiteral("OutersQuery"), outersSql(false), values, lists.outers, lists.errors, outerRow);
    // For transport type 1 the singles query is never run, so singlesOffered stays false and
    // singles stays empty.
    if (transportType == 1)
        return lists;
    lists.singlesOffered = true;
    readList(reference, QStringLiteral("SinglesQuery"), outersSql(true), values, lists.singles, lists.errors, outerRow);
    return lists;
}

std::vector<AirPackingGroupRow> ReadAirPackingGroups(const data::Connection& reference, int dgID,
                                                     const QString& packingGroup)
{
    // Unlike the list queries, this one has no Source filter and no transport-type condition, so
    // rows of every source and transport type come back, ordered by transport type.
    QSqlQuery query = reference.exec(
        QStringLiteral("SELECT TransportTypeID, PI_Identifier, MaxQtyPerPackage, UnitOfMeasure, Source FROM IATA_PackingGroup "
                       "WHERE DGRegID = ? AND TRIM(PackingGroup) = ? ORDER BY TransportTypeID"),
        {dgID, PackingGroupKey(packingGroup)});
    std::vector<AirPackingGroupRow> rows;
    while (query.next()) {
        AirPackingGroupRow row;
        row.transportTypeID = query.value(0).toInt();
        row.packingInstruction = query.value(1).toString().trimmed();
        // Kept as a QVariant so that a null MaxQtyPerPackage stays distinguishable from 0.
        row.maxQtyPerPackage = query.value(2);
        row.unitOfMeasure = query.value(3).toString().trimmed();
        row.source = refdata::ReferenceSourceOf(query.value(4).toString());
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList ReadSubrisks(const data::Connection& reference, int dgID)
{
    // The rows are per packing group: each risk once, at its first place.
    QSqlQuery query = reference.exec(
        QStringLiteral("SELECT TRIM(Subrisk) FROM DGRegSubrisk WHERE DGRegID = ? AND TRIM(Subrisk) <> '' "
                       "GROUP BY TRIM(Subrisk) ORDER BY MIN(SortOrder), TRIM(Subrisk)"),
        {dgID});
    // Blank risks are dropped by the query, and each trimmed risk sorts by its smallest SortOrder.
    // For example, " 6.1" at 2, "8" at 3 and "6.1" at 5 give "6.1" then "8".
    QStringList subrisks;
    while (query.next())
        subrisks << query.value(0).toString();
    return subrisks;
}

} // namespace vantrel::air
