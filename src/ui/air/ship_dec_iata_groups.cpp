// The "&All Packed In One..." and "&Overpack" menus of the "&DG Details"
// page (two menu buttons above the lines grid, and the same sub-menus in the
// lines pop-up): their items, set each time a sub-menu opens, and the
// commands, which run the grouping operations on the selected lines.

#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "ui/air/air_lines_model.h"
#include "ui/air/all_labels_form.h"
#include "core/air/all_packed_in_one.h"
#include "ui/air/gui_group_dialogs.h"
#include "core/air/overpack.h"
#include "ui/air/ship_dec_iata.h"
#include "core/data/record_set.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantrel::ui {

using air::GroupKind;
using air::GroupMenuItem;

namespace {

// The two group kinds, in the order of their buttons and of their sub-menus in the pop-up.
constexpr GroupKind kKinds[] = {GroupKind::AllPackedInOne, GroupKind::Overpack};

std::size_t slot(GroupKind kind)
{
    // The kind's enumerator value indexes the per-kind arrays of menus, actions, buttons and
    // groups opened by New.
    return std::size_t(kind);
}

// "AllPackedInOneNewAction", "OverpackRemoveItemAction" and so on.
QString groupActionObjectName(GroupKind kind, GroupMenuItem item)
{
    // The names follow GroupMenuItem's order, because the item's value is the index.
    static const char* const kItemNames[air::kGroupMenuItemCount] = {"New",     "OpenAndEdit", "Clear",
                                                                       "AddItem", "RemoveItem",  "ViewLabels"};
    return QLatin1String(kind == GroupKind::AllPackedInOne ? "AllPackedInOne" : "Overpack")
           + QLatin1String(kItemNames[std::size_t(item)]) + QLatin1String("Action");
}

} // namespace

// Builds a bar holding one tool button per group kind and puts it above the lines grid; each
// button's menu is also added to the lines pop-up. The actions start without captions, because
// UpdateGroupMenu sets them each time a menu opens.
void TShipDecIATA::buildGroupMenus(QVBoxLayout* linesLayout, QMenu* popup)
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("GroupMenuBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    // The separator is recorded with the menu actions in m_linePopupItems, the pop-up items that
    // are shown over the lines only.
    m_linePopupItems.append(popup->addSeparator());
    for (const GroupKind kind : kKinds) {
        const bool packedInOne = kind == GroupKind::AllPackedInOne;
        auto* menu = new QMenu(air::GroupMenuCaption(kind), this);
        menu->setObjectName(packedInOne ? QStringLiteral("AllPackedInOneMenu") : QStringLiteral("OverpackMenu"));
        menu->setToolTipsVisible(true);
        for (int i = 0; i < air::kGroupMenuItemCount; ++i) {
            const auto item = GroupMenuItem(i);
            QAction* action = menu->addAction(QString());
            action->setObjectName(groupActionObjectName(kind, item));
            // "View Labels" is set apart from the editing items by a separator before it.
            if (item == GroupMenuItem::ViewLabels)
                menu->insertSeparator(action);
            // The slot captures only the kind and the item; RunGroupCommand checks the menu state
            // again before acting.
            connect(action, &QAction::triggered, this, [this, kind, item] { RunGroupCommand(kind, item); });
            m_groupActions[slot(kind)][std::size_t(i)] = action;
        }
        connect(menu, &QMenu::aboutToShow, this, [this, kind] { UpdateGroupMenu(kind); });
        m_groupMenus[slot(kind)] = menu;

        auto* button = new QToolButton(bar);
        button->setObjectName(packedInOne ? QStringLiteral("AllPackedInOneButton") : QStringLiteral("OverpackButton"));
        button->setText(air::GroupMenuCaption(kind));
        // InstantPopup opens the menu on any click on the button, since the button has no action
        // of its own.
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMenu(menu);
        barLayout->addWidget(button);
        m_groupButtons[slot(kind)] = button;

        // The same sub-menu in the lines' pop-up, shown over the lines only.
        popup->addMenu(menu);
        m_linePopupItems.append(menu->menuAction());
    }
    barLayout->addStretch();
    // Index 0 puts the bar above everything already in the lines layout.
    linesLayout->insertWidget(0, bar);

    // The pop-up offers a menu only where its button would be enabled.
    connect(popup, &QMenu::aboutToShow, this, [this] {
        // Availability depends on the current page and on which groups are open.
        for (const GroupKind kind : kKinds)
            m_groupMenus[slot(kind)]->menuAction()->setEnabled(groupMenuAvailable(kind));
    });
    // The buttons follow the lines, the selection and the open groups.
    const data::RecordSet& lines = m_declaration->lines();
    // A reset of the rows needs the full group refresh; a move or a change of edit state only
    // changes which buttons are enabled.
    connect(&lines, &data::RecordSet::rowsReset, this, &TShipDecIATA::refreshGroups);
    connect(&lines, &data::RecordSet::currentChanged, this, &TShipDecIATA::updateGroupButtons);
    connect(&lines, &data::RecordSet::stateChanged, this, &TShipDecIATA::updateGroupButtons);
    connect(m_declaration, &air::AirDeclaration::headerReloaded, this, &TShipDecIATA::refreshGroups);
    connect(m_declaration, &air::AirDeclaration::linesChanged, this, &TShipDecIATA::refreshGroups);
    connect(m_linesGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TShipDecIATA::updateGroupButtons);
}

// --- What the menus depend on ------------------------------------------------------------------------

int TShipDecIATA::openGroup(GroupKind kind) const
{
    return kind == GroupKind::AllPackedInOne ? m_declaration->openAllPackedInOne() : m_declaration->openOverpack();
}

int TShipDecIATA::lineGroup(int row, GroupKind kind) const
{
    const data::RecordSet& lines = m_declaration->lines();
    // An inactive set or an out-of-range row gives air::NoGroup; for example, a current index of
    // -1 when there is no record.
    if (!lines.isActive() || row < 0 || row >= lines.recordCount())
        return air::NoGroup;
    const air::AirLineView line(lines, row);
    return kind == GroupKind::AllPackedInOne ? line.allPackedInOne() : line.overpack();
}

air::GroupMenuFacts TShipDecIATA::groupMenuFacts(GroupKind kind) const
{
    const data::RecordSet& lines = m_declaration->lines();
    air::GroupMenuFacts f;
    // With inactive lines the focused row is -1, which lineGroup turns into air::NoGroup.
    const int focusedRow = lines.isActive() ? lines.currentIndex() : -1;
    f.focusedGroup = lineGroup(focusedRow, kind);
    std::vector<int> selectedGroups;
    for (const QModelIndex& index : m_linesGrid->selectionModel()->selectedRows())
        selectedGroups.push_back(lineGroup(index.row(), kind));
    f.selectedRows = int(selectedGroups.size());
    // The selection counts as one group only when there is a focused row and air::SameGroup
    // matches the selected lines' groups with the focused line's group.
    f.sameGroup = focusedRow >= 0 && air::SameGroup(selectedGroups, f.focusedGroup);
    f.openGroup = openGroup(kind);
    f.browsing = !lines.isEditing();
    // New is reported as the opener only when the open group is the one this window recorded when
    // New created it; otherwise OpenAndEdit is reported, and that item serves as the group's
    // Close.
    f.openedBy = f.openGroup != air::NoGroup && m_openedByNew[slot(kind)] == f.openGroup ? GroupMenuItem::New
                                                                                        : GroupMenuItem::OpenAndEdit;
    return f;
}

bool TShipDecIATA::groupMenuAvailable(GroupKind kind) const
{
    return air::GroupMenuAvailable(kind, CurrentPage(), m_declaration->openAllPackedInOne() != air::NoGroup,
                                   m_declaration->openOverpack() != air::NoGroup);
}

void TShipDecIATA::UpdateGroupMenu(GroupKind kind)
{
    const air::GroupMenu menu = air::GroupMenuOf(kind, groupMenuFacts(kind));
    const bool available = groupMenuAvailable(kind);
    for (int i = 0; i < air::kGroupMenuItemCount; ++i) {
        const air::GroupMenuEntry& entry = menu.items[std::size_t(i)];
        QAction* action = m_groupActions[slot(kind)][std::size_t(i)];
        action->setText(entry.caption);
        // Without a hint, the tooltip is the caption without its '&' marks; for example, "&New"
        // becomes "New".
        action->setToolTip(entry.hint.isEmpty() ? QString(entry.caption).remove(QLatin1Char('&')) : entry.hint);
        action->setStatusTip(entry.hint);
        action->setVisible(entry.visible);
        // An item is enabled only when the whole menu is available and the air rules enable the
        // entry.
        action->setEnabled(available && entry.enabled);
    }
}

void TShipDecIATA::updateGroupButtons()
{
    for (const GroupKind kind : kKinds)
        if (QToolButton* button = m_groupButtons[slot(kind)])
            button->setEnabled(groupMenuAvailable(kind));
}

// --- The commands ------------------------------------------------------------------------------------

void TShipDecIATA::RunGroupCommand(GroupKind kind, GroupMenuItem item)
{
    // The menu is worked out again, so a command triggered after the state changed since the menu
    // opened is checked against the current state; a hidden or disabled item does nothing.
    UpdateGroupMenu(kind);
    const QAction* action = m_groupActions[slot(kind)][std::size_t(item)];
    if (!action->isVisible() || !action->isEnabled())
        return;
    if (item == GroupMenuItem::ViewLabels) {
        const int open = openGroup(kind);
        const data::RecordSet& lines = m_declaration->lines();
        // The labels are those of the open group; with none open, those of the current line's
        // group; air::NoGroup shows nothing.
        showGroupLabels(kind, open != air::NoGroup ? open : lineGroup(lines.currentIndex(), kind));
        return;
    }
    // If storing or dropping the pending line edit fails, the operation is not run.
    if (!settleLineEdit())
        return;
    // guarded reports a failing operation; the refresh runs either way, so the view follows
    // whatever the declaration now holds.
    guarded([&] { runGroupOperation(kind, item); });
    refreshGroups();
    // The packaging lists differ for a line in a package.
    if (CurrentPage() == air::AirPage::DgDetails)
        refreshPackingPanel();
}

bool TShipDecIATA::settleLineEdit()
{
    // The operations work on the stored lines and read them again: a change
    // typed into the current line is stored first, an untouched edit dropped.
    data::RecordSet& lines = m_declaration->lines();
    // With inactive lines or no edit in progress there is nothing to settle.
    if (!lines.isActive() || !lines.isEditing())
        return true;
    return guarded([&lines] {
        if (lines.modified())
            lines.post();
        else
            lines.cancel();
    });
}

void TShipDecIATA::runGroupOperation(GroupKind kind, GroupMenuItem item)
{
    air::AirDeclaration& d = *m_declaration;
    // Dialogs set from outside are used when present; otherwise the window's own GUI dialogs are
    // created on first use and kept.
    if (!m_groupDialogs && !m_ownGroupDialogs)
        m_ownGroupDialogs = std::make_unique<GuiGroupDialogs>(this, prompter(), settings());
    air::GroupDialogs& dialogs = m_groupDialogs ? *m_groupDialogs : *m_ownGroupDialogs;
    // The selection is read after the pending edit has been settled, before any operation changes
    // the lines.
    const std::vector<int> selected = selectedSortOrders();
    const bool open = openGroup(kind) != air::NoGroup;
    const bool packedInOne = kind == GroupKind::AllPackedInOne;
    switch (item) {
    case GroupMenuItem::New:
    case GroupMenuItem::OpenAndEdit:
        if (open) {
            // Both read Close while the group is open.
            if (packedInOne)
                air::CloseAllPackedInOne(d, dialogs);
            else
                air::CloseOverpack(d, dialogs);
        } else if (item == GroupMenuItem::New) {
            const int created = packedInOne ? air::NewAllPackedInOne(d, selected) : air::NewOverpack(d, selected);
            // The group is recorded as opened by New only when the call gave a positive number and
            // that group is now the open one; for example, NewOverpack returning 3 while
            // openOverpack() is 3.
            if (created > 0 && openGroup(kind) == created)
                m_openedByNew[slot(kind)] = created;
        } else if (packedInOne) {
            air::OpenAllPackedInOne(d, selected);
        } else {
            // An overpack is opened from the current line's sort order, not from the selection.
            air::OpenOverpack(d, air::AirLineView(d.lines()).sortOrder());
        }
        break;
    case GroupMenuItem::Clear:
        if (packedInOne)
            air::ClearAllPackedInOne(d);
        else
            air::ClearOverpack(d);
        break;
    case GroupMenuItem::AddItem:
        if (packedInOne)
            air::AddToAllPackedInOne(d, selected);
        else
            air::AddToOverpack(d, selected);
        break;
    case GroupMenuItem::RemoveItem:
        if (packedInOne)
            air::RemoveFromAllPackedInOne(d, selected);
        else
            air::RemoveFromOverpack(d, selected);
        break;
    // "View Labels" is handled in RunGroupCommand before this operation runs.
    case GroupMenuItem::ViewLabels:
        break;
    }
}

void TShipDecIATA::refreshGroups()
{
    // Before the lines page exists there is no model to update.
    if (!m_linesModel)
        return;
    // A group opened by anything but "New" shows "Open and Edit" as its Close item.
    for (const GroupKind kind : kKinds)
        if (m_openedByNew[slot(kind)] != openGroup(kind))
            m_openedByNew[slot(kind)] = air::NoGroup;
    // The model gets both open group numbers.
    m_linesModel->setOpenGroups(m_declaration->openAllPackedInOne(), m_declaration->openOverpack());
    updateGroupButtons();
    // Which pages can be reached may depend on the open groups, so they are updated as well.
    updatePages();
    // A line of a closed group is locked; one of the open group is not.
    if (CurrentPage() == air::AirPage::DgDetails)
        refreshPackingControls();
}

void TShipDecIATA::showGroupLabels(GroupKind kind, int group)
{
    if (group == air::NoGroup)
        return;
    // A viewer set from outside takes the place of the label summary form.
    if (m_viewGroupLabels) {
        m_viewGroupLabels(kind, group);
        return;
    }
    const air::LabelScope scope =
        kind == GroupKind::AllPackedInOne ? air::LabelScope::AllPackedInOne : air::LabelScope::Overpack;
    // The summary is limited to this group and kind, and guarded reports any failure.
    guarded([&] { ShowLabelSummary(this, prompter(), m_iataDM, customer(), m_declaration->id(), scope, group); });
}

} // namespace vantrel::ui
