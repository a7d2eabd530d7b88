#pragma once
// The text functions that stored SQL calls (ConCat, ConCatWithSeparator,
// IfEmpty, IIF, FormatFlashPoint). PostgreSQL databases hold them as
// functions of their own; SQLite connections get them from the program,
// with FoldCase, the Unicode case folding of searches (core/data/case_folding.h).

class QSqlDatabase;

namespace vantrel::data {

// Registers the functions on an open SQLite connection; throws DatabaseError
// when the driver gives no handle to register them on.
void registerSqliteFunctions(const QSqlDatabase& database);

} // namespace vantrel::data
