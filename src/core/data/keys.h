#pragma once
// New keys and line positions for the customer database. Each is taken
// inside a write transaction from KeySequences, so two workstations never get
// the same one; a key never goes below the highest one already stored.

#include <QString>

namespace vantrel::data {

class Connection;

// The tables of the register and of security whose integer keys the program
// issues. A declaration's key is issued by its table's name (nextTableKey):
// the modes name their own tables.
enum class KeyedTable { Users, UserRoles, Entity, EntityContact };

// A number issued per row of another table: the next value of column among
// the rows of table whose scopeColumn holds the scope (and that meet the
// condition stored, the program's own SQL), higher than any such row has had.
struct ScopedSequence {
    QString table;
    QString column;
    QString scopeColumn;
    QString stored;
};

int nextKey(Connection& connection, KeyedTable table);

// The next ID of a table keyed by the program (a mode's declaration table).
// The name is the program's own constant, never user input.
int nextTableKey(Connection& connection, const QString& table);

// The next SortOrder of a declaration's lines in lineTable, whose column
// keyColumn names the declaration: higher than any it has had.
int nextLineSortOrder(Connection& connection, const QString& lineTable, const QString& keyColumn, int declarationID);

// The next number of a scoped sequence. Issued like the keys, so two writers
// never get the same number; inside a caller's transaction the number goes
// back with it when that rolls back.
int nextScopedNumber(Connection& connection, const ScopedSequence& sequence, int scope);

inline int GetNextUserID(Connection& c) { return nextKey(c, KeyedTable::Users); }
inline int GetNextUserRoleID(Connection& c) { return nextKey(c, KeyedTable::UserRoles); }
inline int GetNextEntityID(Connection& c) { return nextKey(c, KeyedTable::Entity); }
inline int GetNextContactID(Connection& c) { return nextKey(c, KeyedTable::EntityContact); }

} // namespace vantrel::data
