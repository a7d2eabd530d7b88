#pragma once
// Comparisons that ignore letter case fold both sides over all of Unicode, so
// that "müller" finds "MÜLLER GmbH" and "ÅNGSTRÖM" finds "Ångström".
//
// SQLite's own LOWER changes only the letters A to Z: SQLite connections get
// the function FoldCase from the program instead (registered with the other
// SQL functions), which folds as foldCase() does. PostgreSQL's LOWER folds
// every letter in a UTF-8 database with a UTF-8 locale (C.UTF-8 or a
// language's); under the plain C locale it, too, changes only A to Z.

#include "core/data/dialect.h"

#include <QString>

namespace vantrel::data {

// The name SQLite connections know the folding function by.
inline constexpr char kFoldCaseFunction[] = "FoldCase";

// The text with its case folded (QString::toCaseFolded): what FoldCase gives.
QString foldCase(const QString& text);

// The SQL expression that folds `expression` (a column, "?" or any other
// expression of text): "FoldCase(expression)" on SQLite,
// "LOWER(expression)" on PostgreSQL. Compare a folded column with a folded
// value: foldCaseSql(d, "Name") + " LIKE " + foldCaseSql(d, "?").
QString foldCaseSql(Dialect dialect, const QString& expression);

} // namespace vantrel::data
