#include "companies/company_search.h"

namespace vantrel::companies {

QString containsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

SearchCondition buildSearchCondition(const QString& searchText, TypeFilter filter)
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
        textCondition = QStringLiteral("(LOWER(EntityName) LIKE LOWER(?) ESCAPE '\\' "
                                       "OR LOWER(ContactName) LIKE LOWER(?) ESCAPE '\\')");
        const QString pattern = containsPattern(text);
        condition.values = {pattern, pattern};
    }
    if (!typeCondition.isEmpty() && !textCondition.isEmpty())
        condition.whereClause = QStringLiteral(" WHERE ") + typeCondition + QStringLiteral(" AND ") + textCondition;
    else if (!typeCondition.isEmpty() || !textCondition.isEmpty())
        condition.whereClause = QStringLiteral(" WHERE ") + typeCondition + textCondition;
    else
        condition.whereClause = QStringLiteral(" ");
    return condition;
}

int typeForNewCompany(TypeFilter filter)
{
    return filter == TypeFilter::Shippers ? 1 : 2;
}

} // namespace vantrel::companies
