/*
 * Reads the shipper's part numbers from the customer database and looks up the air dangerous goods
 * a part names in the reference database. SearchPartNumbers fills each row from the columns of
 * kPartColumns by position. PartNamesDG decides whether DGsOfPart queries at all, and DGsOfPart
 * reads each result row by column index.
 */
#include "core/air/part_numbers.h"

#include "core/air/packaging_lists.h"
#include "core/data/connection.h"
#include "core/data/search_condition.h"

#include <QSqlQuery>

#include <iterator>

namespace vantrel::air {

namespace {

// SearchPartNumbers assigns fields by position in this list, so a column added or moved here must
// have its field moved to the same place.
const QString kPartColumns = QStringLiteral(
    "PartNo, ManuPartNo, MatlCode, ManuName, UNNumber, PSN, TechnicalName, Class, Subrisk, PackingGroup, "
    "FlashPoint, NetExpWt");

} // namespace

std::vector<PartNumberRow> SearchPartNumbers(const data::Connection& customer, const QString& text)
{
    const data::SqlCondition condition = data::buildSearchCondition(
        {{QStringLiteral("PartNo"), text, false}}, data::Joiner::And, data::MatchMode::AnyPart);
    // An empty condition leaves out the WHERE clause, so every part is listed.
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE") + condition.sql;
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT ") + kPartColumns + QStringLiteral(" FROM PartNumber") + where
            + QStringLiteral(" ORDER BY PartNo"),
        condition.values);
    std::vector<PartNumberRow> parts;
    while (query.next()) {
        PartNumberRow part;
        QString* const fields[] = {&part.partNo, &part.manuPartNo, &part.matlCode, &part.manuName,
                                   &part.unNumber, &part.psn, &part.technicalName, &part.dgClass,
                                   &part.subrisk, &part.packingGroup, &part.flashPoint, &part.netExpWt};
        // Column i of the query goes to field i; a NULL column gives an empty string.
        for (int i = 0; i < int(std::size(fields)); ++i)
            *fields[i] = query.value(i).toString();
        parts.push_back(std::move(part));
    }
    return parts;
}

bool PartNamesDG(const PartNumberRow& part)
{
    // Whitespace alone counts as blank, so a part with " " as UN number lists nothing.
    return !part.unNumber.trimmed().isEmpty() && !part.psn.trimmed().isEmpty();
}

std::vector<DgSearchRow> DGsOfPart(const data::Connection& reference, const PartNumberRow& part)
{
    if (!PartNamesDG(part))
        return {};
    const QString group = part.packingGroup.trimmed();
    QVariantList values{UnNumberDigits(part.unNumber), part.psn.trimmed()};
    QString groupCondition;
    QString join;
    // With no group, the left join keeps entries that have no packing-group row; their NULL group
    // becomes '' through COALESCE and passes along with the blank groups. With a group, the inner
    // join drops any entry that lacks a matching row.
    if (group.isEmpty()) {
        // No group named: the rows without a group, and entries without air rows.
        join = QStringLiteral("LEFT JOIN");
        groupCondition = QStringLiteral("COALESCE(TRIM(B.PackingGroup), '') = ''");
    } else {
        join = QStringLiteral("INNER JOIN");
        groupCondition = QStringLiteral("TRIM(B.PackingGroup) = ?");
        // Goes after the UN number and PSN, matching the order of the placeholders.
        values << group;
    }
    QSqlQuery query = reference.exec(
        QStringLiteral("SELECT A.ID, A.PSN, A.DGClass, A.UN_Number, B.PackingGroup, S.Subrisks, A.Description, "
                       "A.ERInfo, A.NOS FROM IATADG A %1 IATA_PackingGroup B ON A.ID = B.DGRegID "
                       "LEFT JOIN IATA_SubrisksCSV S ON S.DGRegID = A.ID "
                       "WHERE A.UN_Number = ? AND A.PSN = ? AND %2 "
                       "GROUP BY A.ID, A.PSN, A.DGClass, A.UN_Number, B.PackingGroup, A.Description, A.ERInfo, "
                       "A.NOS, S.Subrisks ORDER BY A.UN_Number, A.ID, B.PackingGroup LIMIT %3")
            .arg(join, groupCondition)
            .arg(kDgSearchRowLimit),
        values);
    std::vector<DgSearchRow> rows;
    while (query.next()) {
        DgSearchRow row;
        // The indexes follow this SELECT list: ID, PSN, DGClass, UN_Number, PackingGroup,
        // Subrisks, Description, ERInfo, NOS. Reordering the list needs the same change here.
        row.id = query.value(0).toInt();
        row.psn = query.value(1).toString();
        row.dgClass = query.value(2).toString();
        row.unNumber = query.value(3).toString();
        row.packingGroup = query.value(4).toString();
        row.subrisks = query.value(5).toString();
        row.description = query.value(6).toString();
        row.erInfo = query.value(7);
        // A NULL NOS gives 0.
        row.nos = query.value(8).toInt();
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace vantrel::air
