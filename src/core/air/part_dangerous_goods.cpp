/*
 * Lists the air dangerous-goods entries that a part names, with one query that matches UN number
 * and PSN and handles the packing group by switching between an inner and a left join. The rows
 * come back in the DG search's own form.
 */
#include "core/air/part_dangerous_goods.h"

#include "core/air/packaging_lists.h"
#include "core/data/connection.h"
#include "core/data/search_condition.h"

#include <QSqlQuery>

#include <iterator>

namespace vantrel::air {

std::vector<DgSearchRow> DGsOfPart(const data::Connection& reference, const PartNumberRow& part)
{
    if (!PartNamesDG(part))
        return {};
    const QString group = part.packingGroup.trimmed();
    QVariantList values{UnNumberDigits(part.unNumber), part.psn.trimmed()};
    QString groupCondition;
    QString join;
    if (group.isEmpty()) {
        // No group named: the rows without a group, and entries without air rows.
        join = QStringLiteral("LEFT JOIN");
        groupCondition = QStringLiteral("COALESCE(TRIM(B.PackingGroup), '') = ''");
    } else {
        join = QStringLiteral("INNER JOIN");
        groupCondition = QStringLiteral("TRIM(B.PackingGroup) = ?");
        // Appended after the UN number and PSN because its placeholder is the last one in the
        // WHERE clause; the order of values must follow the order of the question marks.
        values << group;
    }
    // The first arg fills %1 and %2, then the second fills %3 with the row limit; GROUP BY folds
    // the copies that the two joins can make of one entry and group.
    QSqlQuery query = reference.exec(
        QStringLiteral("SELECT A.ID, A.UN_Number, A.PSN, A.Description, A.DGClass, B.PackingGroup, A.ERInfo, "
                       "S.Subrisks, A.NOS FROM IATADG A %1 IATA_PackingGroup B ON A.ID = B.DGRegID "
                       "LEFT JOIN IATA_SubrisksCSV S ON S.DGRegID = A.ID "
                       "WHERE A.UN_Number = ? AND A.PSN = ? AND %2 "
                       "GROUP BY A.ID, A.PSN, A.DGClass, A.UN_Number, B.PackingGroup, A.Description, A.ERInfo, "
                       "A.NOS, S.Subrisks ORDER BY A.UN_Number, A.ID, B.PackingGroup LIMIT %3")
            .arg(join, groupCondition)
            .arg(kDgSearchRowLimit),
        values);
    std::vector<DgSearchRow> rows;
    while (query.next())
        rows.push_back(readDgSearchRow(query));
    return rows;
}

} // namespace vantrel::air
