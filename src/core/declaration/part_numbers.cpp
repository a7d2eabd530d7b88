/*
 * Reads the shipper's part numbers from the customer database and tells whether a part names a
 * dangerous good. SearchPartNumbers builds a condition with the shared search builder that matches
 * any part of PartNo. It runs one query over a fixed column list and fills one PartNumberRow per
 * result row.
 */
#include "core/declaration/part_numbers.h"

#include "core/data/connection.h"
#include "core/data/search_condition.h"
#include "core/declaration/part_number_columns.h"

#include <QSqlQuery>

#include <iterator>

namespace vantrel::declaration {

namespace {

// The order of these columns must match the field pointers in SearchPartNumbers, which copy values
// by position.
const QString kPartColumns = QStringLiteral(
    "PartNo, ManuPartNo, MatlCode, ManuName, UNNumber, PSN, TechnicalName, Class, Subrisk, PackingGroup, "
    "FlashPoint, NetExpWt");

} // namespace

std::vector<PartNumberRow> SearchPartNumbers(const data::Connection& customer, const QString& text)
{
    const data::SqlCondition condition =
        data::buildSearchCondition(customer.dialect(), {{PartNumberColumn::PartNo, text, false}}, data::Joiner::And,
                                   data::MatchMode::AnyPart);
    // When the builder gives no condition, no WHERE is added and every row of PartNumber is read;
    // otherwise the condition's values are bound as parameters.
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE") + condition.sql;
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT ") + kPartColumns + QStringLiteral(" FROM PartNumber") + where
            + QStringLiteral(" ORDER BY PartNo"),
        condition.values);
    std::vector<PartNumberRow> parts;
    while (query.next()) {
        PartNumberRow part;
        // Pointer i receives query column i, so this list and kPartColumns must keep the same
        // order.
        QString* const fields[] = {&part.partNo, &part.manuPartNo, &part.matlCode, &part.manuName,
                                   &part.unNumber, &part.psn, &part.technicalName, &part.dgClass,
                                   &part.subrisk, &part.packingGroup, &part.flashPoint, &part.netExpWt};
        for (int i = 0; i < int(std::size(fields)); ++i)
            *fields[i] = query.value(i).toString();
        parts.push_back(std::move(part));
    }
    return parts;
}

bool PartNamesDG(const PartNumberRow& part)
{
    // Blanks alone count as empty, so a part whose UN number is only spaces names no dangerous
    // good.
    return !part.unNumber.trimmed().isEmpty() && !part.psn.trimmed().isEmpty();
}

} // namespace vantrel::declaration
