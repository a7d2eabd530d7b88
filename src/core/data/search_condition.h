#pragma once
// The condition of the search pages: a few criterion rows (a column from the
// page's fixed field list and the text typed for it), one joiner between the
// rows and one match mode for all of them. The result is a SQL fragment with
// ? placeholders and the values to bind, so typed text never becomes SQL:
// an apostrophe is just part of a value, and "%" and "_" are matched as the
// characters they are (the pattern escapes them for LIKE ... ESCAPE '\').
//
// Matching ignores case over all of Unicode: the column and the value are
// both compared case-folded (core/data/case_folding.h), so "müller" finds
// "MÜLLER". Number columns are compared as text (CAST first), which both
// SQLite and PostgreSQL accept.

#include "core/data/dialect.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace vantrel::data {

enum class MatchMode { AnyPart = 0, FromStart = 1, EntireField = 2 };
enum class Joiner { And = 0, Or = 1 };

// "Match any part of field", "Match from start of field", "Match entire field".
QString matchModeCaption(MatchMode mode);
QStringList matchModeCaptions();
// "AND", "OR".
QString joinerText(Joiner joiner);

struct SearchCriterion {
    QString column;          // a plain identifier, optionally table-qualified ("A.PSN"); empty: no field chosen
    QString text;            // as typed; blank: the row takes no part
    bool numeric = false;    // the column holds numbers: compared as text
};

struct SqlCondition {
    QString sql;             // " FoldCase(PSN) LIKE FoldCase(?) ESCAPE '\' AND ..."; empty when no row is filled
    QVariantList values;     // one per ?, in order
    bool isEmpty() const { return sql.isEmpty(); }
};

// True when the text can stand in SQL as a column name: letters, digits and
// "_", not starting with a digit, with at most one "table." in front.
bool isPlainIdentifier(const QString& column);

// The text a criterion is compared with: trimmed and case-folded (foldCase).
QString criterionText(const QString& typed);

// The longest search text: SQLite refuses longer LIKE patterns (50,000 bytes
// of UTF-8), and no field holds that much.
inline constexpr int kMaxSearchTextLength = 10000;

// RuleError unless the text (trimmed) is short enough to be searched for.
void requireSearchableText(const QString& text);

// The value bound for a criterion's text (already trimmed and case-folded):
// "%text%" (any part) or "text%" (from start) with "\", "%" and "_" escaped by
// "\"; the text itself for the entire field.
QString matchValue(const QString& text, MatchMode mode);

// The condition of the filled rows (those with a column and a non-blank
// text), in row order, for a database of the dialect: per row
// " F(column) LIKE F(?) ESCAPE '\'" or " F(column) = F(?)", where F is the
// dialect's folding (FoldCase on SQLite, LOWER on PostgreSQL), rows joined by
// " AND " or " OR ". Throws UsageError when a filled row's column is not a
// plain identifier, RuleError when a text is too long (requireSearchableText).
SqlCondition buildSearchCondition(Dialect dialect, const std::vector<SearchCriterion>& rows, Joiner joiner,
                                  MatchMode mode);

} // namespace vantrel::data
