#pragma once
// The "&All Packed In One..." and "&Overpack" menus of the air window's
// lines: when each menu is available, the six items of its sub-menu with
// their captions, hints, visibility and enabling (set each time the sub-menu
// opens), and how the lines grid marks the lines of the open group.

#include "core/air/air_window_rules.h"

#include "core/air/group_lines.h"

#include <QString>

#include <array>
#include <vector>

namespace vantrel::air {


// The items in menu order.
enum class GroupMenuItem { New = 0, OpenAndEdit = 1, Clear = 2, AddItem = 3, RemoveItem = 4, ViewLabels = 5 };
inline constexpr int kGroupMenuItemCount = 6;

// "&All Packed In One..." / "&Overpack".
QString GroupMenuCaption(GroupKind kind);

// The all-packed-in-one menu only on "&DG Details" while no overpack is open;
// the overpack menu only there while no all-packed-in-one is open.
bool GroupMenuAvailable(GroupKind kind, AirPage page, bool allPackedInOneOpen, bool overpackOpen);

// What the sub-menu depends on, for one kind of group. Group numbers are
// those of the lines' AllPackedInOne or Overpack column; NoGroup for none.
struct GroupMenuFacts {
    int selectedRows = 0;                  // selected rows of the lines grid
    int focusedGroup = 32767;              // the focused row's group (NoGroup without a focused row)
    bool sameGroup = false;                // every selected row is in the focused row's group
    int openGroup = 32767;                 // the window's open group of this kind
    bool browsing = true;                  // the current line is not being edited or inserted
    // Which of New and Open and Edit opened the open group; a group opened
    // any other way (reopened for the user by another operation) counts as
    // opened by Open and Edit.
    GroupMenuItem openedBy = GroupMenuItem::OpenAndEdit;
};

struct GroupMenuEntry {
    QString caption;
    QString hint;
    bool visible = true;
    bool enabled = false;
};

struct GroupMenu {
    std::array<GroupMenuEntry, kGroupMenuItemCount> items;
    const GroupMenuEntry& item(GroupMenuItem which) const { return items[std::size_t(which)]; }
};

GroupMenu GroupMenuOf(GroupKind kind, const GroupMenuFacts& facts);

// "same": every selected row's group equals the focused row's group. False
// when nothing is selected.
bool SameGroup(const std::vector<int>& selectedGroups, int focusedGroup);

// How the lines grid marks a line: on yellow when it is in the open
// all-packed-in-one, on sky blue when it is in the open overpack.
enum class GroupHighlight { None, OpenAllPackedInOne, OpenOverpack };
GroupHighlight GroupHighlightOf(int lineAllPackedInOne, int lineOverpack, int openAllPackedInOne, int openOverpack);

} // namespace vantrel::air
