/*
 * Builds the SQL text and bound values that search the register. The search is a case-folded LIKE
 * on company name and contact name with a pattern from containsPattern, joined to a type condition
 * taken from the filter. buildSearchCondition emits only the parts that apply, while
 * companyListQuery returns one fixed statement per dialect and switches its parts off through the
 * values.
 */
#include "core/companies/company_search.h"

#include "core/companies/company_columns.h"
#include "core/data/case_folding.h"
#include "core/data/search_condition.h"

namespace vantrel::companies {

QString containsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    // "50%_off" becomes "%50\%\_off%": each backslash marks the next character as plain for ESCAPE
    // '\'.
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

namespace {

// "F(column) LIKE F(?) ESCAPE '\'" with the dialect's case folding F.
QString foldedLike(data::Dialect dialect, const QString& column)
{
    return data::foldCaseSql(dialect, column) + QStringLiteral(" LIKE ")
           + data::foldCaseSql(dialect, QStringLiteral("?")) + QStringLiteral(" ESCAPE '\\'");
}

} // namespace

SearchCondition buildSearchCondition(data::Dialect dialect, const QString& searchText, TypeFilter filter)
{
    SearchCondition condition;
    const QString text = searchText.trimmed();
    QString typeCondition;
    if (filter == TypeFilter::Shippers)
        typeCondition = QStringLiteral(" EntityTypeID = 1 ");
    else if (filter == TypeFilter::Consignees)
        typeCondition = QStringLiteral(" EntityTypeID = 2 ");
    QString textCondition;
    if (!text.isEmpty()) {
        // Only non-blank text is checked and matched; blank text adds no condition and no values.
        data::requireSearchableText(text);
        textCondition = QLatin1Char('(') + foldedLike(dialect, CompanyColumn::EntityName) + QStringLiteral(" OR ")
                        + foldedLike(dialect, ContactColumn::ContactName) + QLatin1Char(')');
        const QString pattern = containsPattern(text);
        // One pattern for each of the two LIKE tests.
        condition.values = {pattern, pattern};
    }
    // AND goes only between two present parts. With neither part, the clause is a single blank so
    // that callers can still append it to a statement.
    if (!typeCondition.isEmpty() && !textCondition.isEmpty())
        condition.whereClause = QStringLiteral(" WHERE ") + typeCondition + QStringLiteral(" AND ") + textCondition;
    else if (!typeCondition.isEmpty() || !textCondition.isEmpty())
        condition.whereClause = QStringLiteral(" WHERE ") + typeCondition + textCondition;
    else
        condition.whereClause = QStringLiteral(" ");
    return condition;
}

CompanyListQuery companyListQuery(data::Dialect dialect, TypeFilter filter, const QString& searchText)
{
    // 0 stands for Both: "? = 0" then holds and the type test is skipped.
    const int type = filter == TypeFilter::Shippers ? 1 : filter == TypeFilter::Consignees ? 2 : 0;
    const QString text = searchText.trimmed();
    // Blank text binds an empty, non-null string so that "? = ''" holds and every company of the
    // type passes. Other text binds the pattern to all three of its places.
    const QString pattern = text.isEmpty() ? QString(QLatin1String("")) : containsPattern(text);
    return {QStringLiteral("SELECT * FROM Entity WHERE (? = 0 OR EntityTypeID = ?) AND (? = '' OR ID IN ("
                           "SELECT EntityContact.EntityID FROM EntityContact INNER JOIN Entity AS Company "
                           "ON Company.ID = EntityContact.EntityID "
                           "WHERE ")
                + foldedLike(dialect, QStringLiteral("Company.EntityName")) + QStringLiteral(" OR ")
                + foldedLike(dialect, QStringLiteral("EntityContact.ContactName"))
                + QStringLiteral(")) ORDER BY EntityName"),
            {type, type, pattern, pattern, pattern}};
}

int typeForNewCompany(TypeFilter filter)
{
    // Both also gives 2.
    return filter == TypeFilter::Shippers ? 1 : 2;
}

} // namespace vantrel::companies
