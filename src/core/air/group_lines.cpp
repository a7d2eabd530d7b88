/*
 * Reads the groups of a declaration's lines from ShipDecIATA_Detail and issues new group numbers
 * for the declaration. Selected sort orders are de-duplicated and bound into an IN list that
 * Placeholders builds, after the declaration ID. The rows come back keyed by sort order and are
 * returned in the caller's order. A NULL group column reads as NoGroup. The segregation table is
 * read once and wrapped in a lookup function that keeps it alive.
 */
#include "core/air/group_lines.h"

#include "core/air/air_columns.h"
#include "core/air/air_declaration.h"
#include "core/data/connection.h"
#include "core/data/keys.h"
#include "core/data/record_set.h"
#include "core/base/errors.h"

#include <QSqlQuery>

#include <map>
#include <memory>
#include <set>

namespace vantrel::air {

QString GroupColumnName(GroupKind kind)
{
    return kind == GroupKind::AllPackedInOne ? AirLineColumn::AllPackedInOne : AirLineColumn::Overpack;
}

int nextGroupNumber(data::Connection& customer, GroupKind kind, int declarationID)
{
    // 32767 marks a line in no group: it never counts as a used number.
    const QString column = GroupColumnName(kind);
    const int value = data::nextScopedNumber(
        customer, {QStringLiteral("ShipDecIATA_Detail"), column, AirLineColumn::ShipDecIATA_ID, column + QLatin1String(" < 32767")},
        declarationID);
    // 32767 itself is the no-group mark, so issuing it or any higher number would make a new group
    // look like no group.
    if (value >= 32767)
        throw RuleError(kind == GroupKind::AllPackedInOne
                            ? QStringLiteral("No further all packed in one can be numbered on this declaration.")
                            : QStringLiteral("No further overpack can be numbered on this declaration."));
    return value;
}

int RequireStoredDeclaration(const AirDeclaration& declaration)
{
    // The change right is checked before the ID, so a user without it gets that error even for an
    // unsaved header. An ID of 0 or less means the header was never stored.
    declaration.requireChangeRight();
    const int declarationID = declaration.id();
    if (declarationID <= 0)
        throw RuleError(QStringLiteral("The shipper's declaration must be saved before its lines can be grouped."));
    return declarationID;
}

void CancelPendingLineEdit(AirDeclaration& declaration)
{
    data::RecordSet& lines = declaration.lines();
    if (lines.isActive() && lines.isEditing())
        lines.cancel();
}

QString Placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

std::vector<LineGroups> ReadLineGroups(const data::Connection& customer, int declarationID,
                                       const std::vector<int>& sortOrders)
{
    // Duplicates are dropped and the first occurrence is kept: selecting 5, 2, 5 asks for 5 and 2,
    // in that order.
    std::vector<int> wanted;
    std::set<int> seen;
    for (const int sortOrder : sortOrders)
        if (seen.insert(sortOrder).second)
            wanted.push_back(sortOrder);
    if (wanted.empty())
        throw RuleError(QStringLiteral("Select the lines of the declaration to group."));
    // The declaration ID fills the first ? and the sort orders fill the IN list, matching the
    // order of the placeholders in the statement.
    QVariantList values{declarationID};
    for (const int sortOrder : wanted)
        values << sortOrder;
    QSqlQuery query = customer.exec(QStringLiteral("SELECT SortOrder, AllPackedInOne, Overpack FROM ShipDecIATA_Detail "
                                                   "WHERE ShipDecIATA_ID = ? AND SortOrder IN (")
                                        + Placeholders(int(wanted.size())) + QLatin1Char(')'),
                                    values);
    std::map<int, LineGroups> found;
    const auto group = [](const QVariant& value) { return data::isNullValue(value) ? NoGroup : value.toInt(); };
    // The map is keyed by SortOrder, so a sort order read on several rows keeps the last one.
    while (query.next())
        found[query.value(0).toInt()] = {query.value(0).toInt(), group(query.value(1)), group(query.value(2))};
    std::vector<LineGroups> lines;
    // The result follows the selection's order, not the query's. The first selected sort order
    // without a row throws.
    for (const int sortOrder : wanted) {
        const auto it = found.find(sortOrder);
        if (it == found.end())
            throw RuleError(QStringLiteral("The declaration %1 has no line %2.").arg(declarationID).arg(sortOrder));
        lines.push_back(it->second);
    }
    return lines;
}

std::vector<int> GroupSortOrders(const data::Connection& customer, int declarationID, GroupKind kind, int group)
{
    QSqlQuery query = customer.exec(QStringLiteral("SELECT SortOrder FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? "
                                                   "AND ")
                                        + GroupColumnName(kind)
                                        + QStringLiteral(" = ? ORDER BY AllPackedInOne, SortOrder"),
                                    {declarationID, group});
    std::vector<int> sortOrders;
    while (query.next())
        sortOrders.push_back(query.value(0).toInt());
    return sortOrders;
}

std::function<QString(const QString&)> ReadSegregation(const data::Connection& reference)
{
    // The returned lambda captures the shared table, so the table outlives this call. Classes are
    // keyed trimmed, and a class listed twice keeps its last Disallowed text.
    auto table = std::make_shared<std::map<QString, QString>>();
    QSqlQuery query = reference.exec(QStringLiteral("SELECT DGClass, Disallowed FROM IATA_Segregation"));
    while (query.next())
        (*table)[query.value(0).toString().trimmed()] = query.value(1).toString().trimmed();
    return [table](const QString& dgClass) {
        const auto it = table->find(dgClass.trimmed());
        return it == table->end() ? QString() : it->second;
    };
}

} // namespace vantrel::air
