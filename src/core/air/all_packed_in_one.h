#pragma once
// All packed in one: several dangerous goods of an air declaration packed
// together in one outer packaging (or several identical such packages). The
// operations of the "&All Packed In One..." menu on the declaration's lines.
// Messages and questions go through the declaration's prompter; every
// operation that writes several rows runs in one transaction, so a failure
// leaves the package as it was.

#include <vector>

namespace vantrel::air {

class AirDeclaration;
class GroupDialogs;

// Each operation needs a saved header (RuleError otherwise), cancels a
// pending edit of the current line (closing posts it instead: it counts with
// its values) and re-reads the lines when it changed them.

// "New All packed in one...": issues the next number, makes it the open
// package and moves the selected lines that are in no package into it (their
// outer or single packaging, number of outers and quantity texts are
// cleared). A selected line of an overpack other than the open one asks
// whether to open that overpack first (Yes opens it; no package is created;
// run again, the package is made inside the open overpack). While an
// overpack is open, a line of another overpack is refused with its message.
// Returns the new package's number, or 0 when none was created. RuleError
// while a package is open.
int NewAllPackedInOne(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders);

// "Add Item to All Packed In One...": the selected lines join the open package
// (losing their outer packaging and texts). A line of another overpack is
// skipped with its message, and the rest go on after the "continue"
// question; a line of another package is refused (RuleError) before anything changes.
void AddToAllPackedInOne(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders);

// "Remove Item from All Packed In One...": the selected lines leave the open
// package; a package left without lines is no longer open.
void RemoveFromAllPackedInOne(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders);

// "Clear All Packed In One..." (and closing the window on Yes): every line
// of the open package is released; none is open afterwards.
void ClearAllPackedInOne(AirDeclaration& declaration);

// "Open and Edit All packed in one...": the selected lines' package becomes
// the open one and its lines get their own quantity texts back. False (with
// the message shown) when the lines are not all of one package.
bool OpenAllPackedInOne(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders);

// "Close All packed in one...": transport types, quantities, segregation, at
// least two lines, the Q value, then the outer packaging every line allows
// (asked through the dialogs); the last line gets "All packed in one " + the
// packaging (+ " X " + count) and the Q text. False (package still open)
// when a check refused or the dialog was cancelled; RuleError for an outer
// packaging the lines do not all allow, or a text beyond the 300 characters
// of the column. The count and the text are written in one transaction.
bool CloseAllPackedInOne(AirDeclaration& declaration, GroupDialogs& dialogs);

} // namespace vantrel::air
