/*
 * Builds the state of the two grouping sub-menus and the grid highlighting from plain facts,
 * without touching the window. Text tables indexed by GroupMenuItem supply the captions and hints.
 * GroupMenuOf copies those texts and derives the enabling from GroupMenuFacts. While a group is
 * open, it turns New and Open and Edit into Close items, of which only one is visible. SameGroup
 * computes the facts' sameGroup flag, and GroupHighlightOf decides each line's colour.
 */
#include "core/air/group_menu.h"

#include "core/air/air_declaration.h"

#include <algorithm>

namespace vantrel::air {

// GroupMenuFacts spells its default open group as a literal; this ties that default to NoGroup at
// compile time.
static_assert(NoGroup == GroupMenuFacts{}.openGroup, "the facts start with no group");

namespace {

struct ItemTexts {
    const char* caption;
    const char* hint;
};

// Captions and hints in menu order.
constexpr ItemTexts kAllPackedInOneItems[kGroupMenuItemCount] = {
    {"New All packed in one...",
     "Create a new all packed in one... package.  Subsequent DG's will be automatically added to this package."},
    {"Open and Edit All packed in one...", "Open and edit the currently selected all packed in one... package."},
    {"Clear All Packed In One...", "Clear all items from all packed in one... package and remove it"},
    {"Add Item to All Packed In One...", "Add the currently selected line item(s) from the all-packed-in-one package."},
    {"Remove Item from All Packed In One...",
     "Remove the currently selected line item(s) from the all-packed-in-one package."},
    {"View All Packed In One... Labels", "View all labels correponding to the selected all packed in one..."},
};

// The rows follow GroupMenuItem's values, since GroupMenuOf indexes both tables by them. View
// Overpack Labels has no hint.
constexpr ItemTexts kOverpackItems[kGroupMenuItemCount] = {
    {"New Overpack", "Create a new overpack.  Subsequent DG's will be automatically added to this package."},
    {"Open and Edit Overpack", "Open and edit the currently selected overpack"},
    {"Clear Overpack", "Clear all items from overpack and remove it"},
    {"Add Item to Overpack", "Add the currently selected line item(s) from the overpack package."},
    {"Remove From Overpack", "Remove the currently selected line item(s) from the overpack package."},
    {"View Overpack Labels", ""},
};

QString closeCaption(GroupKind kind)
{
    return kind == GroupKind::AllPackedInOne ? QStringLiteral("Close All packed in one...")
                                             : QStringLiteral("Close Overpack");
}

} // namespace

QString GroupMenuCaption(GroupKind kind)
{
    return kind == GroupKind::AllPackedInOne ? QStringLiteral("&All Packed In One...") : QStringLiteral("&Overpack");
}

bool GroupMenuAvailable(GroupKind kind, AirPage page, bool allPackedInOneOpen, bool overpackOpen)
{
    if (page != AirPage::DgDetails)
        return false;
    return kind == GroupKind::AllPackedInOne ? !overpackOpen : !allPackedInOneOpen;
}

GroupMenu GroupMenuOf(GroupKind kind, const GroupMenuFacts& f)
{
    const ItemTexts* texts = kind == GroupKind::AllPackedInOne ? kAllPackedInOneItems : kOverpackItems;
    GroupMenu menu;
    for (int i = 0; i < kGroupMenuItemCount; ++i) {
        menu.items[std::size_t(i)].caption = QString::fromLatin1(texts[i].caption);
        menu.items[std::size_t(i)].hint = QString::fromLatin1(texts[i].hint);
    }
    const bool open = f.openGroup != NoGroup;
    const bool selected = f.selectedRows >= 1;
    const bool focusedInNone = f.focusedGroup == NoGroup;
    // Example: nothing is open, two rows are selected, and both they and the focused row are in no
    // group. New is then enabled and Open and Edit is not; with all of them in group 4 it is the
    // reverse. While a group is open and the line is browsed, Add needs a selection in no group
    // and Remove needs one in the open group. View Labels alone ignores browsing.
    const auto set = [&menu](GroupMenuItem which, bool enabled) { menu.items[std::size_t(which)].enabled = enabled; };

    set(GroupMenuItem::New, (open && f.browsing) || (!open && selected && focusedInNone && f.sameGroup));
    set(GroupMenuItem::OpenAndEdit, (open && f.browsing) || (!open && selected && !focusedInNone && f.sameGroup));
    set(GroupMenuItem::Clear, open && f.browsing);
    set(GroupMenuItem::AddItem, open && f.browsing && selected && f.sameGroup && focusedInNone);
    set(GroupMenuItem::RemoveItem, open && f.browsing && selected && f.sameGroup && f.focusedGroup == f.openGroup);
    set(GroupMenuItem::ViewLabels, open || (!focusedInNone && f.sameGroup));

    if (open) {
        // Both read Close; only the one that opened the group is shown.
        for (const GroupMenuItem which : {GroupMenuItem::New, GroupMenuItem::OpenAndEdit}) {
            GroupMenuEntry& entry = menu.items[std::size_t(which)];
            entry.caption = closeCaption(kind);
            // A group opened any other way counts as opened by Open and Edit, so its Close sits at
            // that position. The hidden item keeps its computed enabling.
            entry.visible = which == f.openedBy;
        }
    }
    return menu;
}

bool SameGroup(const std::vector<int>& selectedGroups, int focusedGroup)
{
    // Lines in no group compare equal too: a selection wholly in no group, with the focused row in
    // none, gives true.
    return !selectedGroups.empty()
           && std::all_of(selectedGroups.begin(), selectedGroups.end(),
                          [focusedGroup](int group) { return group == focusedGroup; });
}

GroupHighlight GroupHighlightOf(int lineAllPackedInOne, int lineOverpack, int openAllPackedInOne, int openOverpack)
{
    // Both NoGroup checks keep a line in no group from matching when no group is open, since both
    // values would be 32767. A line in both open groups gets the all-packed-in-one mark.
    if (openAllPackedInOne != NoGroup && lineAllPackedInOne == openAllPackedInOne)
        return GroupHighlight::OpenAllPackedInOne;
    if (openOverpack != NoGroup && lineOverpack == openOverpack)
        return GroupHighlight::OpenOverpack;
    return GroupHighlight::None;
}

} // namespace vantrel::air
