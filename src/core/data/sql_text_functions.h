#pragma once
// The semantics of the SQL text functions, shared by the SQLite registration
// and the tests that hold the PostgreSQL functions to the same results.
// A null argument is std::nullopt.

#include <QString>

#include <optional>

namespace vantrel::data {

using OptionalText = std::optional<QString>;

// NULL gives ''; otherwise the value trimmed of blanks, with the separator in
// front when the value is not empty and the separator is not NULL.
QString ConCat(const OptionalText& value, const OptionalText& separator);

// NULLs become ''; both sides trimmed; left + separator + right when both are
// non-empty, otherwise left + right.
QString ConCatWithSeparator(const OptionalText& left, const OptionalText& separator, const OptionalText& right);

// The false result when the length is 0, otherwise the true result.
OptionalText IfEmpty(std::optional<long long> length, const OptionalText& whenNotEmpty, const OptionalText& whenEmpty);

// The true result when the flag is not 0, otherwise the false result (a NULL flag is not "not 0").
OptionalText IIF(std::optional<long long> flag, const OptionalText& whenTrue, const OptionalText& whenFalse);

// NULL gives ''; otherwise the trimmed value, followed by a degree sign and C when not empty.
QString FormatFlashPoint(const OptionalText& value);

// Blanks trimmed from both ends (only blanks, as the database's own trimming does).
QString trimBlanks(const QString& text);

} // namespace vantrel::data
