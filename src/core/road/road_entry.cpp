/*
 * Reads road-list entries from the reference database, one row per entry and packing group,
 * through a shared select whose columns entryOf reads by position. entryOf also fills in the ID
 * number for each row. ReadRoadEntry picks a single row of one entry; RoadEntriesOf collects every
 * row of a UN number.
 */
#include "core/road/road_entry.h"

#include "core/data/connection.h"
#include "core/refdata/id_numbers.h"

#include <QSqlQuery>

namespace vantrel::road {

namespace {

const QString kEntrySelect = QStringLiteral(
    "SELECT A.ID, A.PSN, A.DGClass, A.NOS, COALESCE(B.PackingGroup, ''), B.LtdQty, S.Subrisks "
    "FROM CFRDG A LEFT JOIN CFR_PackingGroup B ON A.ID = B.DGRegID "
    "LEFT JOIN PG_SubrisksCSV S ON S.DGRegID = A.ID AND S.PackingGroup = COALESCE(B.PackingGroup, '') ");

RoadEntry entryOf(const data::Connection& reference, const QSqlQuery& row)
{
    RoadEntry entry;
    entry.id = row.value(0).toInt();
    // The select does not join DGRegs; the ID number comes from refdata::IdNumberOf for the
    // entry's ID instead.
    entry.idNumber = refdata::IdNumberOf(reference, entry.id);
    entry.psn = row.value(1).toString().trimmed();
    entry.dgClass = row.value(2).toString().trimmed();
    entry.nos = row.value(3).toInt() != 0;
    entry.packingGroup = row.value(4).toString().trimmed();
    entry.ltdQty = row.value(5).toString().trimmed();
    entry.subrisks = row.value(6).toString().trimmed();
    return entry;
}

} // namespace

std::optional<RoadEntry> ReadRoadEntry(const data::Connection& reference, int dgRegID,
                                       const std::optional<QString>& packingGroup)
{
    // Rows come ordered by packing group, so a request without a group gets the first one in that
    // order, e.g. "I" of "I" and "II".
    QSqlQuery query = reference.exec(kEntrySelect + QStringLiteral("WHERE A.ID = ? ORDER BY B.PackingGroup"), {dgRegID});
    while (query.next()) {
        RoadEntry entry = entryOf(reference, query);
        if (!packingGroup || packingGroup->trimmed().isEmpty())
            return entry;
        // The match is on the trimmed group in any case, so "ii" finds "II"; when no row matches,
        // the loop ends and nothing is returned.
        if (entry.packingGroup.compare(packingGroup->trimmed(), Qt::CaseInsensitive) == 0)
            return entry;
    }
    return std::nullopt;
}

std::vector<RoadEntry> RoadEntriesOf(const data::Connection& reference, const QString& unNumber)
{
    QSqlQuery query = reference.exec(kEntrySelect + QStringLiteral("WHERE A.UN_Number = ? ORDER BY A.ID, B.PackingGroup"),
                                     {refdata::UnNumberDigits(unNumber)});
    std::vector<RoadEntry> entries;
    while (query.next())
        entries.push_back(entryOf(reference, query));
    return entries;
}

} // namespace vantrel::road
