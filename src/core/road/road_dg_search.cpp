/*
 * Searches the road list in the reference database through one SELECT that joins each table entry
 * to its packing groups, its subrisks for that group and its ID number. SearchRoadDGs hands the
 * select to the shared refdata search, which adds the criteria and calls back once per row.
 * RoadDGsOfPart appends its own WHERE clause for a shipper's part. Both map rows through rowOf,
 * which reads columns by position, so the select's column order and rowOf must change together.
 */
#include "core/road/road_dg_search.h"

#include "core/data/connection.h"
#include "core/refdata/id_numbers.h"

#include <QSqlQuery>

namespace vantrel::road {

namespace {

// Subrisks per entry and group come from the same view the road entries read.
const QString kDgSearchSelect = QStringLiteral(
    "SELECT A.ID, A.UN_Number, A.PSN, A.Description, A.DGClass, A.NOS, COALESCE(B.PackingGroup, ''), B.LtdQty, "
    "S.Subrisks, D.IDNumber "
    "FROM CFRDG A LEFT JOIN CFR_PackingGroup B ON A.ID = B.DGRegID "
    "LEFT JOIN PG_SubrisksCSV S ON S.DGRegID = A.ID AND S.PackingGroup = COALESCE(B.PackingGroup, '') "
    "LEFT JOIN DGRegs D ON D.ID = A.ID ");

RoadDgRow rowOf(const QSqlQuery& query)
{
    RoadDgRow row;
    row.entry.id = query.value(0).toInt();
    row.unNumber = query.value(1).toString().trimmed();
    row.entry.psn = query.value(2).toString().trimmed();
    row.description = query.value(3).toString().trimmed();
    row.entry.dgClass = query.value(4).toString().trimmed();
    row.entry.nos = query.value(5).toInt() != 0;
    row.entry.packingGroup = query.value(6).toString().trimmed();
    row.entry.ltdQty = query.value(7).toString().trimmed();
    row.entry.subrisks = query.value(8).toString().trimmed();
    const QString idNumber = query.value(9).toString().trimmed();
    // With no ID number from DGRegs, "UN" is put before the list's digits, e.g. "1090" gives
    // "UN1090"; an NA number is only ever read from DGRegs.
    row.entry.idNumber = idNumber.isEmpty() ? QStringLiteral("UN") + row.unNumber : idNumber;
    return row;
}

} // namespace

RoadDgSearchResult SearchRoadDGs(const data::Connection& reference, const std::array<RoadDgCriterion, 2>& criteria,
                                 data::Joiner joiner, data::MatchMode match)
{
    RoadDgSearchResult result;
    const int count = refdata::SearchDgList(reference, kDgSearchSelect, criteria, joiner, match,
                                            [&](const QSqlQuery& query) { result.rows.push_back(rowOf(query)); });
    // A count equal to the limit also sets limitReached, even when no further row existed.
    result.limitReached = count >= kRoadDgRowLimit;
    return result;
}

std::vector<RoadDgRow> RoadDGsOfPart(const data::Connection& reference, const QString& unNumber, const QString& psn,
                                     const QString& packingGroup)
{
    // The select ends in a blank so the WHERE clause can follow it. A blank packing group matches
    // the '' that COALESCE gives an entry without a group.
    QSqlQuery query = reference.exec(
        kDgSearchSelect + QStringLiteral("WHERE A.UN_Number = ? AND A.PSN = ? AND COALESCE(B.PackingGroup, '') = ? "
                                         "ORDER BY A.UN_Number, A.ID LIMIT ")
            + QString::number(kRoadDgRowLimit),
        {refdata::UnNumberDigits(unNumber), psn.trimmed(), packingGroup.trimmed()});
    std::vector<RoadDgRow> rows;
    while (query.next())
        rows.push_back(rowOf(query));
    return rows;
}

} // namespace vantrel::road
