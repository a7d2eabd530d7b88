#pragma once
// New keys and line positions for the customer database. Each is taken
// inside a write transaction from KeySequences, so two workstations never get
// the same one; a key never goes below the highest one already stored.

class QString;

namespace vantrel::data {

class Connection;

// The tables of the register and of security whose integer keys the program
// issues. A declaration's key is issued by its table's name (nextTableKey):
// the modes name their own tables.
enum class KeyedTable { Users, UserRoles, Entity, EntityContact };

// The groups of air lines (their columns AllPackedInOne and Overpack), whose
// numbers are issued per declaration.
enum class GroupKind { AllPackedInOne, Overpack };

int nextKey(Connection& connection, KeyedTable table);

// The next ID of a table keyed by the program (a mode's declaration table).
// The name is the program's own constant, never user input.
int nextTableKey(Connection& connection, const QString& table);

// The next SortOrder of a declaration's lines in lineTable, whose column
// keyColumn names the declaration: higher than any it has had.
int nextLineSortOrder(Connection& connection, const QString& lineTable, const QString& keyColumn, int declarationID);

// The next all-packed-in-one or overpack number of a declaration: 1 for its
// first group, then higher than any the declaration's lines have had. Issued
// like the keys, so two writers never get the same number; inside a caller's
// transaction the number goes back with it when that rolls back. RuleError
// once the numbers reach 32767, which marks a line in no group.
int nextGroupNumber(Connection& connection, GroupKind column, int declarationID);

inline int GetNextUserID(Connection& c) { return nextKey(c, KeyedTable::Users); }
inline int GetNextUserRoleID(Connection& c) { return nextKey(c, KeyedTable::UserRoles); }
inline int GetNextEntityID(Connection& c) { return nextKey(c, KeyedTable::Entity); }
inline int GetNextContactID(Connection& c) { return nextKey(c, KeyedTable::EntityContact); }
inline int GetNextIATA_AllPackedInOne(Connection& c, int id) { return nextGroupNumber(c, GroupKind::AllPackedInOne, id); }
inline int GetNextIATA_Overpack(Connection& c, int id) { return nextGroupNumber(c, GroupKind::Overpack, id); }

} // namespace vantrel::data
