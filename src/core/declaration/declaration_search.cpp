#include "core/declaration/declaration_search.h"

#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/header_view.h"

#include "core/data/connection.h"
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
    if (!criteria.date || !criteria.date->isValid())
        return condition;

    const QDate day = *criteria.date;
    const QString& column = kind.searchDateColumn;
    QString dateSql;
    QVariantList dateValues;
    switch (criteria.dateMatch) {
    case DateMatch::On:
        dateSql = QStringLiteral(" %1 >= ? AND %1 < ?").arg(column);
        dateValues = {day, day.addDays(1)};
        break;
    case DateMatch::Before:
        dateSql = QStringLiteral(" %1 < ?").arg(column);
        dateValues = {day};
        break;
    case DateMatch::After:
        dateSql = QStringLiteral(" %1 >= ?").arg(column);
        dateValues = {day.addDays(1)};
        break;
    }
    if (condition.isEmpty())
        return {dateSql, dateValues};
    condition.sql = QStringLiteral(" (") + condition.sql + QStringLiteral(" ) AND") + dateSql;
    condition.values += dateValues;
    return condition;
}

// The header columns of a result, in the order run() reads them.
QString resultColumns(const DeclarationKind& kind)
{
    return QStringLiteral("ID, %1, VTLNumber, CustRef, RefNumber, AddRefInfo, Signatory, SignedAt, %2, Shipper, Consignee")
        .arg(kind.documentColumn, kind.searchDateColumn);
}

QString resultSql(const DeclarationKind& kind)
{
    return QStringLiteral("SELECT %1 FROM %2 LEFT JOIN %3 ON ID = %4")
        .arg(resultColumns(kind), kind.headerTable, kind.lineTable, kind.lineKeyColumn);
}

// Newest change first; declarations never changed or never signed after the
// others whichever way the database sorts empty values.
QString resultGroupAndOrder(const DeclarationKind& kind)
{
    return QStringLiteral(" GROUP BY %1, %2.UpdatedOn"
                          " ORDER BY CASE WHEN %2.UpdatedOn IS NULL THEN 1 ELSE 0 END, %2.UpdatedOn DESC,"
                          " CASE WHEN %3 IS NULL THEN 1 ELSE 0 END, %3 DESC, ID DESC")
        .arg(resultColumns(kind), kind.headerTable, kind.searchDateColumn);
}

} // namespace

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
    return {};
}

QStringList dateMatchCaptions()
{
    return {dateMatchCaption(DateMatch::On), dateMatchCaption(DateMatch::Before), dateMatchCaption(DateMatch::After)};
}

bool DeclarationSearchCriteria::canSearch() const
{
    if (date && date->isValid())
        return true;
    for (const Row& row : rows)
        if (!row.text.trimmed().isEmpty())
            return true;
    return false;
}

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
    return run({});
}

std::vector<DeclarationSearchRow> DeclarationSearch::run(const data::SqlCondition& condition)
{
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE") + condition.sql;
    QSqlQuery query = m_customer.exec(resultSql(m_kind) + where + resultGroupAndOrder(m_kind), condition.values);
    std::vector<DeclarationSearchRow> rows;
    while (query.next()) {
        DeclarationSearchRow row;
        row.id = query.value(0).toInt();
        row.documentNumber = query.value(1).toString();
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
        rows.push_back(std::move(row));
    }
    m_condition = condition;
    return rows;
}

std::vector<DeclarationSearchLine> DeclarationSearch::lines(int declarationID) const
{
    if (!m_condition)
        return {};
    QString where = QStringLiteral(" WHERE %1 = ?").arg(m_kind.lineKeyColumn);
    QVariantList values{declarationID};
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
        line.declarationID = query.value(0).toInt();
        line.unNumber = query.value(1).toString().trimmed();
        // A line without a technical name shows its PSN alone.
        const QString technicalName = query.value(3).toString().trimmed();
        line.psn = query.value(2).toString();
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
