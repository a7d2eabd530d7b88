#include "core/road/road_dg_search.h"

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/refdata/id_numbers.h"

#include <QSqlQuery>

namespace vantrel::road {

namespace {

const QStringList kColumns{QStringLiteral("A.UN_Number"), QStringLiteral("A.PSN"), QStringLiteral("A.Description")};

// Subrisks per entry and group come from the same view the road entries read.
const QString kSelect = QStringLiteral(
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
    row.entry.idNumber = idNumber.isEmpty() ? QStringLiteral("UN") + row.unNumber : idNumber;
    return row;
}

} // namespace

const QStringList& RoadDgSearchCaptions()
{
    static const QStringList captions{QStringLiteral("UN Number"), QStringLiteral("PSN"), QStringLiteral("Description")};
    return captions;
}

RoadDgSearchResult SearchRoadDGs(const data::Connection& reference, const std::array<RoadDgCriterion, 2>& criteria,
                                 data::Joiner joiner, data::MatchMode match)
{
    std::vector<data::SearchCriterion> rows;
    for (const RoadDgCriterion& c : criteria) {
        if (c.text.trimmed().isEmpty())
            continue;
        if (c.field < 0 || c.field >= kColumns.size())
            throw UsageError(QStringLiteral("Unknown search field %1.").arg(c.field));
        const QString text = c.field == 0 ? refdata::UnNumberDigits(c.text) : c.text;
        rows.push_back({kColumns.at(c.field), text, false});
    }
    RoadDgSearchResult result;
    const data::SqlCondition condition = data::buildSearchCondition(reference.dialect(), rows, joiner, match);
    if (condition.isEmpty())
        return result;
    QSqlQuery query = reference.exec(kSelect + QStringLiteral("WHERE (") + condition.sql
                                         + QStringLiteral(") ORDER BY A.UN_Number, A.ID, B.PackingGroup LIMIT ")
                                         + QString::number(kRoadDgRowLimit),
                                     condition.values);
    while (query.next())
        result.rows.push_back(rowOf(query));
    result.limitReached = int(result.rows.size()) >= kRoadDgRowLimit;
    return result;
}

std::vector<RoadDgRow> RoadDGsOfPart(const data::Connection& reference, const QString& unNumber, const QString& psn,
                                     const QString& packingGroup)
{
    QSqlQuery query = reference.exec(
        kSelect + QStringLiteral("WHERE A.UN_Number = ? AND A.PSN = ? AND COALESCE(B.PackingGroup, '') = ? "
                                 "ORDER BY A.UN_Number, A.ID LIMIT ")
            + QString::number(kRoadDgRowLimit),
        {refdata::UnNumberDigits(unNumber), psn.trimmed(), packingGroup.trimmed()});
    std::vector<RoadDgRow> rows;
    while (query.next())
        rows.push_back(rowOf(query));
    return rows;
}

} // namespace vantrel::road
