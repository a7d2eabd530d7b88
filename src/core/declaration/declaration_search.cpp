/*
 * Searches the stored declarations of one kind. It offers the kind's search fields, turns the
 * typed rows and the date box into a condition, and reads result rows from the header left-joined
 * to its lines. Because of the join, a condition on a line column matches a header that has any
 * matching line; GROUP BY then folds that header's repeated rows back into one. DeclarationSearch
 * keeps the last condition it ran, so that lines() can show only the matching lines of a chosen
 * declaration. forEachRow reads the same order in pages, and each page continues after the last
 * row's UpdatedOn, search date and ID instead of at an offset.
 */
#include "core/declaration/declaration_search.h"

#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/header_view.h"

#include "core/data/connection.h"
#include "core/data/timestamp_key.h"
#include "core/base/errors.h"

#include <QDateTime>
#include <QSqlQuery>

namespace vantrel::declaration {

namespace {

// The rows' condition and the date's, each starting with a blank, without
// " WHERE"; the rows' condition in parentheses when the date follows it, so
// that an OR between the rows does not swallow the date.
data::SqlCondition conditionBody(data::Dialect dialect, const DeclarationKind& kind,
                                 const DeclarationSearchCriteria& criteria,
                                 const std::vector<DeclarationSearchField>& fields)
{
    // Rows with no field chosen (negative) or with blank text are skipped. A field number past the
    // list is a UsageError, since the indexes refer to the field list built for the same kind and
    // mode.
    std::vector<data::SearchCriterion> rows;
    for (const DeclarationSearchCriteria::Row& row : criteria.rows) {
        if (row.field < 0 || row.text.trimmed().isEmpty())
            continue;
        if (row.field >= int(fields.size()))
            throw UsageError(QStringLiteral("There is no search field number %1.").arg(row.field));
        const DeclarationSearchField& field = fields[size_t(row.field)];
        rows.push_back({field.column, row.text, field.numeric});
    }
    data::SqlCondition condition = data::buildSearchCondition(dialect, rows, criteria.joiner, criteria.match);
    // A missing or invalid date leaves the rows' condition unchanged, and that condition may be
    // empty.
    if (!criteria.date || !criteria.date->isValid())
        return condition;

    const QDate day = *criteria.date;
    const QString& column = kind.searchDateColumn;
    QString dateSql;
    QVariantList dateValues;
    switch (criteria.dateMatch) {
    // The whole day is a half-open range, so a timestamp column matches at any time that day: day
    // D gives column >= D AND column < D+1.
    case DateMatch::On:
        dateSql = QStringLiteral(" %1 >= ? AND %1 < ?").arg(column);
        dateValues = {day, day.addDays(1)};
        break;
    case DateMatch::Before:
        dateSql = QStringLiteral(" %1 < ?").arg(column);
        dateValues = {day};
        break;
    // After starts at the next day, so the chosen day itself is excluded, just as Before excludes
    // it.
    case DateMatch::After:
        dateSql = QStringLiteral(" %1 >= ?").arg(column);
        dateValues = {day.addDays(1)};
        break;
    }
    // With no row condition the date stands alone. Otherwise the result reads " (a OR b ) AND col
    // >= ?", with the date's values appended after the rows' values in placeholder order.
    if (condition.isEmpty())
        return {dateSql, dateValues};
    condition.sql = QStringLiteral(" (") + condition.sql + QStringLiteral(" ) AND") + dateSql;
    condition.values += dateValues;
    return condition;
}

// The header columns of a result, in the order run() reads them.
QString resultColumns(const DeclarationKind& kind)
{
    // run() and rowOf() read these by position, 0 to 10; readPage adds its two sort keys at 11 and
    // 12, so a column added here shifts those indexes.
    return QStringLiteral("ID, %1, VTLNumber, CustRef, RefNumber, AddRefInfo, Signatory, SignedAt, %2, Shipper, Consignee")
        .arg(kind.documentColumn, kind.searchDateColumn);
}

QString resultSql(const DeclarationKind& kind)
{
    // ID and the line key column are written unqualified, so each must name a column of only one
    // of the two tables. LEFT JOIN keeps declarations that have no lines.
    return QStringLiteral("SELECT %1 FROM %2 LEFT JOIN %3 ON ID = %4")
        .arg(resultColumns(kind), kind.headerTable, kind.lineTable, kind.lineKeyColumn);
}

// Newest change first; declarations never changed or never signed after the
// others whichever way the database sorts empty values.
QString resultGroupAndOrder(const DeclarationKind& kind)
{
    // Grouping by every selected column collapses the join's one row per line into one row per
    // declaration. Each CASE places nulls last explicitly, and ID DESC breaks the remaining ties,
    // so the order is total, which the paging in rowsAfter depends on.
    return QStringLiteral(" GROUP BY %1, %2.UpdatedOn"
                          " ORDER BY CASE WHEN %2.UpdatedOn IS NULL THEN 1 ELSE 0 END, %2.UpdatedOn DESC,"
                          " CASE WHEN %3 IS NULL THEN 1 ELSE 0 END, %3 DESC, ID DESC")
        .arg(resultColumns(kind), kind.headerTable, kind.searchDateColumn);
}

// A row read from a result's statement (the columns of resultColumns).
DeclarationSearchRow rowOf(const QSqlQuery& query)
{
    DeclarationSearchRow row;
    row.id = query.value(0).toInt();
    row.documentNumber = query.value(1).toString();
    // A null VTL number leaves the field unset rather than 0.
    if (!query.value(2).isNull())
        row.vtlNumber = query.value(2).toInt();
    row.custRef = query.value(3).toString();
    row.refNumber = query.value(4).toString();
    row.addRefInfo = query.value(5).toString();
    row.signatory = query.value(6).toString();
    row.signedAt = query.value(7).toString();
    row.signedOn = dateOfValue(query.value(8));
    row.shipper = query.value(9).toString();
    row.consignee = query.value(10).toString();
    return row;
}

// The rows that come after a row in the result's order (resultGroupAndOrder):
// a later change, or none; at the same change a later search date, or none;
// at both the same a lower key. A value the row lacks (null) sorts last.
data::SqlCondition rowsAfter(data::Dialect dialect, const DeclarationKind& kind, const QVariant& updatedKey,
                             const QVariant& dateKey, int id)
{
    // Mirrors the three sort keys. Example: the last row had UpdatedOn U, date D and ID 40; the
    // next rows are those with UpdatedOn null or below U, or equal to U with a date that is null,
    // below D, or equal to D with an ID below 40.
    const QString placeholder = data::timestampKeyPlaceholder(dialect);
    const QString updated = kind.headerTable + QStringLiteral(".") + HeaderColumn::UpdatedOn;
    const QString& date = kind.searchDateColumn;
    data::SqlCondition byDate;
    // The last row had no date; since nulls sort after every date, only rows also without a date
    // and with a lower ID can follow.
    if (dateKey.isNull()) {
        byDate = {QStringLiteral("%1 IS NULL AND ID < ?").arg(date), {id}};
    } else {
        byDate = {QStringLiteral("(%1 IS NULL OR %1 < %2 OR (%1 = %2 AND ID < ?))").arg(date, placeholder),
                  {dateKey, dateKey, id}};
    }
    // Likewise, after a row with no UpdatedOn, only rows without one can follow, ordered by the
    // date part.
    if (updatedKey.isNull())
        return {QStringLiteral("%1 IS NULL AND ").arg(updated) + byDate.sql, byDate.values};
    // The updated key is bound twice, for < and =, then the date part's values, matching the order
    // of the placeholders.
    QVariantList values{updatedKey, updatedKey};
    values += byDate.values;
    return {QStringLiteral("(%1 IS NULL OR %1 < %2 OR (%1 = %2 AND %3))").arg(updated, placeholder, byDate.sql), values};
}

} // namespace

// A criteria row's field number is an index into this list. Operations mode inserts Customer Ref.
// and VTL Number (numeric) after the document field, which shifts every later index by two.
std::vector<DeclarationSearchField> DeclarationSearchFields(const DeclarationKind& kind, bool operationsMode)
{
    std::vector<DeclarationSearchField> fields{{kind.documentCaption, kind.documentColumn}};
    if (operationsMode) {
        fields.push_back({QStringLiteral("Customer Ref."), HeaderColumn::CustRef});
        fields.push_back({QStringLiteral("VTL Number"), HeaderColumn::VTLNumber, true});
    }
    fields.insert(fields.end(), {
                                    {QStringLiteral("Shipper's Ref. No."), HeaderColumn::RefNumber},
                                    {QStringLiteral("Add. Ref. No."), HeaderColumn::AddRefInfo},
                                    {QStringLiteral("PSN"), LineColumn::PSN},
                                    {QStringLiteral("UN Number"), LineColumn::UN_Number},
                                    {QStringLiteral("Class"), LineColumn::DGClass},
                                });
    if (kind.searchesSigner)
        fields.insert(fields.end(), {
                                        {QStringLiteral("Signer"), HeaderColumn::Signatory},
                                        {QStringLiteral("Signed at"), HeaderColumn::SignedAt},
                                    });
    fields.insert(fields.end(), {
                                    {QStringLiteral("Consignee Info"), HeaderColumn::Consignee},
                                    {QStringLiteral("Shipper Info"), HeaderColumn::Shipper},
                                });
    return fields;
}

QString dateMatchCaption(DateMatch match)
{
    switch (match) {
    case DateMatch::On: return QStringLiteral("On this date");
    case DateMatch::Before: return QStringLiteral("Before this date");
    case DateMatch::After: return QStringLiteral("After this date");
    }
    // Reached only for a value outside the three cases; it gives an empty caption.
    return {};
}

QStringList dateMatchCaptions()
{
    return {dateMatchCaption(DateMatch::On), dateMatchCaption(DateMatch::Before), dateMatchCaption(DateMatch::After)};
}

// True when the date is valid or any row has text. A row that has text but no field (-1) still
// counts here, although conditionBody drops it.
bool DeclarationSearchCriteria::canSearch() const
{
    if (date && date->isValid())
        return true;
    for (const Row& row : rows)
        if (!row.text.trimmed().isEmpty())
            return true;
    return false;
}

// The same condition that search() builds, with " WHERE" prefixed for callers that append it to
// their own statement; empty criteria give an empty condition and no WHERE.
data::SqlCondition DeclarationSearchCondition(data::Dialect dialect, const DeclarationKind& kind,
                                              const DeclarationSearchCriteria& criteria, bool operationsMode)
{
    data::SqlCondition condition =
        conditionBody(dialect, kind, criteria, DeclarationSearchFields(kind, operationsMode));
    if (!condition.isEmpty())
        condition.sql = QStringLiteral(" WHERE") + condition.sql;
    return condition;
}

DeclarationSearch::DeclarationSearch(const data::Connection& customer, const DeclarationKind& kind,
                                     bool operationsMode)
    : m_customer(customer),
      m_kind(kind),
      m_fields(DeclarationSearchFields(kind, operationsMode))
{
}

std::vector<DeclarationSearchRow> DeclarationSearch::search(const DeclarationSearchCriteria& criteria)
{
    return run(conditionBody(m_customer.dialect(), m_kind, criteria, m_fields));
}

std::vector<DeclarationSearchRow> DeclarationSearch::showAll()
{
    // The empty condition is still stored, so lines() then shows every line of a chosen
    // declaration.
    return run({});
}

std::vector<DeclarationSearchRow> DeclarationSearch::run(const data::SqlCondition& condition)
{
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE") + condition.sql;
    QSqlQuery query = m_customer.exec(resultSql(m_kind) + where + resultGroupAndOrder(m_kind), condition.values);
    std::vector<DeclarationSearchRow> rows;
    while (query.next())
        rows.push_back(rowOf(query));
    // Set only once the rows are read, so lines() filters by the condition of the last completed
    // search.
    m_condition = condition;
    return rows;
}

void DeclarationSearch::forEachRow(const std::optional<DeclarationSearchCriteria>& criteria,
                                   const std::function<void(const DeclarationSearchRow&)>& take, int pageSize)
{
    // No criteria means every declaration.
    const data::SqlCondition condition =
        criteria ? conditionBody(m_customer.dialect(), m_kind, *criteria, m_fields) : data::SqlCondition{};
    m_condition = condition;
    std::optional<Cursor> after;
    for (;;) {
        Cursor last;
        const std::vector<DeclarationSearchRow> page = readPage(condition, after, pageSize, last);
        for (const DeclarationSearchRow& row : page)
            take(row);
        // A short page ends the loop; a last page of exactly pageSize rows costs one more query
        // that returns none. pageSize must be above zero, since a page of 0 rows is never shorter
        // than 0.
        if (int(page.size()) < pageSize)
            return;
        // The next page's rowsAfter starts strictly after this page's last row.
        after = last;
    }
}

std::vector<DeclarationSearchRow> DeclarationSearch::readPage(const data::SqlCondition& condition,
                                                              const std::optional<Cursor>& after, int count, Cursor& last)
{
    const data::Dialect dialect = m_customer.dialect();
    QStringList parts;
    QVariantList values;
    if (!condition.isEmpty()) {
        // The condition is parenthesised so its ORs stay apart from the cursor's AND.
        parts << QStringLiteral("(") + condition.sql + QStringLiteral(" )");
        values += condition.values;
    }
    if (after) {
        const data::SqlCondition next = rowsAfter(dialect, m_kind, after->updatedKey, after->dateKey, after->id);
        parts << next.sql;
        values += next.values;
    }
    const QString where = parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    // The two sort keys are selected after the eleven result columns, at positions 11 and 12, in
    // the form rowsAfter compares them with.
    const QString keys = QStringLiteral(", %1, %2")
                             .arg(data::timestampKeySql(dialect, m_kind.headerTable + QStringLiteral(".") + HeaderColumn::UpdatedOn),
                                  data::timestampKeySql(dialect, m_kind.searchDateColumn));
    QString select = resultSql(m_kind);
    // Inserted before the first " FROM ", which is the one in resultSql's SELECT.
    select.insert(select.indexOf(QStringLiteral(" FROM ")), keys);
    QSqlQuery query = m_customer.exec(select + where + resultGroupAndOrder(m_kind) + QStringLiteral(" LIMIT %1").arg(count),
                                      values);
    std::vector<DeclarationSearchRow> rows;
    while (query.next()) {
        rows.push_back(rowOf(query));
        // last is overwritten on each row, so it ends as the page's last row; on an empty page the
        // caller's cursor keeps its value.
        last = Cursor{query.value(11), query.value(12), rows.back().id};
    }
    return rows;
}

std::vector<DeclarationSearchLine> DeclarationSearch::lines(int declarationID) const
{
    // Before any search has run there is no condition, and so no lines.
    if (!m_condition)
        return {};
    QString where = QStringLiteral(" WHERE %1 = ?").arg(m_kind.lineKeyColumn);
    QVariantList values{declarationID};
    // The stored condition limits the lines too: after a search by UN number only the lines with
    // that number show, while header-column parts of the condition match every line.
    if (!m_condition->isEmpty()) {
        where += QStringLiteral(" AND (") + m_condition->sql + QStringLiteral(" )");
        values += m_condition->values;
    }
    QSqlQuery query = m_customer.exec(QStringLiteral("SELECT %1, %2 FROM %3 INNER JOIN %4 ON ID = %1")
                                          .arg(m_kind.lineKeyColumn, m_kind.searchLineColumns, m_kind.headerTable,
                                               m_kind.lineTable)
                                          + where + QStringLiteral(" ORDER BY ") + m_kind.lineOrder,
                                      values);
    std::vector<DeclarationSearchLine> lines;
    while (query.next()) {
        DeclarationSearchLine line;
        // The indexes follow searchLineColumns after the key: 1 UN number, 2 PSN, 3 technical
        // name, 4 quantity text, 5 class, 6 subsidiary risk. A NULL that a mode puts in place of a
        // column reads as an empty string.
        line.declarationID = query.value(0).toInt();
        line.unNumber = query.value(1).toString().trimmed();
        // A line without a technical name shows its PSN alone.
        const QString technicalName = query.value(3).toString().trimmed();
        line.psn = query.value(2).toString();
        // The PSN and the technical name are joined with one space: PSN "A" with technical name
        // "B" gives "A B".
        if (!technicalName.isEmpty())
            line.psn += QLatin1Char(' ') + technicalName;
        line.qtyAndPackingType = query.value(4).toString();
        line.dgClass = query.value(5).toString().trimmed();
        line.subrisk = query.value(6).toString().trimmed();
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace vantrel::declaration
