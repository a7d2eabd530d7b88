#pragma once
// New keys for the customer database. Each key is taken inside a write
// transaction from KeySequences, so two workstations never get the same one;
// a key never goes below the highest one already stored in its table.

namespace vantrel::data {

class Connection;

// The tables whose integer keys the program issues.
enum class KeyedTable { Users };

int nextKey(Connection& connection, KeyedTable table);

// Next free Users.ID.
inline int GetNextUserID(Connection& connection) { return nextKey(connection, KeyedTable::Users); }

} // namespace vantrel::data
