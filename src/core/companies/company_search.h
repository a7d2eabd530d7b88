#pragma once
// The search of the company register: companies and their contacts whose
// company or contact name holds the search text, within a type filter. The
// text is matched literally (quotes, "%" and "_" are plain characters) and
// without regard to letter case, accented letters too (core/data/case_folding.h).

#include "core/data/dialect.h"

#include <QString>
#include <QVariantList>

namespace vantrel::companies {

// The filter of the register window: shippers, consignees, or both.
enum class TypeFilter { Shippers, Consignees, Both };

struct SearchCondition {
    QString whereClause;     // " WHERE ..." or a single blank
    QVariantList values;     // bound in order
};

// The condition over Entity joined with EntityContact, for a customer database of the dialect.
SearchCondition buildSearchCondition(data::Dialect dialect, const QString& searchText, TypeFilter filter);

// A LIKE pattern that matches the text anywhere, with "\" escaping the
// pattern characters of the text (use with ESCAPE '\').
QString containsPattern(const QString& text);

// The company list of the register window: the companies of the filter and,
// when the text is not blank, only those whose name or one of whose contacts'
// names holds it. The statement is the same for every filter and text of a
// dialect (so one record set can be reopened with new values); only the
// values change.
struct CompanyListQuery {
    QString sql;
    QVariantList values;
};
CompanyListQuery companyListQuery(data::Dialect dialect, TypeFilter filter, const QString& searchText = {});

// The type a new company gets under a filter: 1 (shipper) under Shippers, else 2.
int typeForNewCompany(TypeFilter filter);

} // namespace vantrel::companies
