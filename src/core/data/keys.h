#pragma once
// New keys and line positions for the customer database. Each is taken
// inside a write transaction from KeySequences, so two workstations never get
// the same one; a key never goes below the highest one already stored.

namespace vantrel::data {

class Connection;

// The tables whose integer keys the program issues.
enum class KeyedTable { Users, UserRoles, Entity, EntityContact, ShipDecIATA, ShipDecIMO, ShipDecCFR };

// The goods-line tables whose SortOrder is issued per declaration.
enum class LineTable { IATA, IMO, CFR };

// The groups of air lines (their columns AllPackedInOne and Overpack), whose
// numbers are issued per declaration.
enum class GroupKind { AllPackedInOne, Overpack };

int nextKey(Connection& connection, KeyedTable table);

// The next SortOrder of a declaration's lines: higher than any it has had.
int nextLineSortOrder(Connection& connection, LineTable table, int declarationID);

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
inline int GetNextShipDecIATA_ID(Connection& c) { return nextKey(c, KeyedTable::ShipDecIATA); }
inline int GetNextShipDecIMO_ID(Connection& c) { return nextKey(c, KeyedTable::ShipDecIMO); }
inline int GetNextShipDecCFR_ID(Connection& c) { return nextKey(c, KeyedTable::ShipDecCFR); }
inline int GetIATA_LineItemSortOrder(Connection& c, int id) { return nextLineSortOrder(c, LineTable::IATA, id); }
inline int GetIMO_LineItemSortOrder(Connection& c, int id) { return nextLineSortOrder(c, LineTable::IMO, id); }
inline int GetCFR_LineItemSortOrder(Connection& c, int id) { return nextLineSortOrder(c, LineTable::CFR, id); }
inline int GetNextIATA_AllPackedInOne(Connection& c, int id) { return nextGroupNumber(c, GroupKind::AllPackedInOne, id); }
inline int GetNextIATA_Overpack(Connection& c, int id) { return nextGroupNumber(c, GroupKind::Overpack, id); }

} // namespace vantrel::data
