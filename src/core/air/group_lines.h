#pragma once
// What the all-packed-in-one and overpack operations read about a
// declaration's lines: which groups the selected lines belong to, the lines
// of one group, and the class segregation of the reference data.

#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

class AirDeclaration;

// The groups of air lines (their columns AllPackedInOne and Overpack), whose
// numbers are issued per declaration.
enum class GroupKind { AllPackedInOne, Overpack };

// The next all-packed-in-one or overpack number of a declaration: 1 for its
// first group, then higher than any the declaration's lines have had. Issued
// like the keys, so two writers never get the same number; inside a caller's
// transaction the number goes back with it when that rolls back. RuleError
// once the numbers reach 32767, which marks a line in no group.
int nextGroupNumber(data::Connection& customer, GroupKind kind, int declarationID);

// The column of a group kind ("AllPackedInOne", "Overpack").
QString GroupColumnName(GroupKind kind);

// One selected line and its groups (NoGroup when in none).
struct LineGroups {
    int sortOrder = 0;
    int allPackedInOne = 0;
    int overpack = 0;
};

// The declaration's ID; AccessError for a user who may not change it,
// RuleError when the header was never saved (a group
// is numbered per stored declaration).
int RequireStoredDeclaration(const AirDeclaration& declaration);

// Cancels a pending edit of the current line: the operation re-reads the lines.
void CancelPendingLineEdit(AirDeclaration& declaration);

// The selected lines in the order given, each once. RuleError naming a sort
// order the declaration does not have, or when nothing is selected.
std::vector<LineGroups> ReadLineGroups(const data::Connection& customer, int declarationID,
                                       const std::vector<int>& sortOrders);

// The sort orders of a group's lines in line order (all-packed-in-one, then sort order).
std::vector<int> GroupSortOrders(const data::Connection& customer, int declarationID, GroupKind kind, int group);

// "?, ?, ?" for an IN list of that many values.
QString Placeholders(int count);

// The Disallowed text of a class in the reference's IATA_Segregation (both
// trimmed); empty for a class it does not list.
std::function<QString(const QString&)> ReadSegregation(const data::Connection& reference);

} // namespace vantrel::air
