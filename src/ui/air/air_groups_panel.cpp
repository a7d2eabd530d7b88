/*
 * Provides the All Packed In One and Overpack menus for the air declaration's lines: one tool
 * button per group kind, with the same sub-menu also added to the lines' pop-up. The entries are
 * recomputed from air::GroupMenuOf whenever a menu is about to show and again before a command
 * runs, so captions and states follow the lines, selection, edit state and open groups. A command
 * stores a pending line edit, runs the air operation under the error guard, then refreshes the
 * open-group marks in the lines model and signals. m_openedByNew remembers the group each kind's
 * New created.
 */
#include "ui/air/air_groups_panel.h"

#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/air/all_packed_in_one.h"
#include "core/air/overpack.h"
#include "core/data/record_set.h"
#include "ui/air/air_lines_model.h"
#include "ui/air/all_labels_form.h"
#include "ui/air/gui_group_dialogs.h"
#include "ui/shell/error_guard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace vantrel::ui {

using air::GroupKind;
using air::GroupMenuItem;

namespace {

// The menu, button, action and m_openedByNew arrays are all indexed by the kind's enum value
// through groupSlot.
constexpr GroupKind kGroupKinds[] = {GroupKind::AllPackedInOne, GroupKind::Overpack};

std::size_t groupSlot(GroupKind kind)
{
    return std::size_t(kind);
}

// "AllPackedInOneNewAction", "OverpackRemoveItemAction" and so on.
QString groupActionObjectName(GroupKind kind, GroupMenuItem item)
{
    // Indexed by the GroupMenuItem value, so this order must match the enum's order.
    static const char* const kItemNames[air::kGroupMenuItemCount] = {"New",     "OpenAndEdit", "Clear",
                                                                       "AddItem", "RemoveItem",  "ViewLabels"};
    return QLatin1String(kind == GroupKind::AllPackedInOne ? "AllPackedInOne" : "Overpack")
           + QLatin1String(kItemNames[std::size_t(item)]) + QLatin1String("Action");
}

} // namespace

AirGroupsPanel::AirGroupsPanel(Context context, QWidget* parent) : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("GroupMenuBar"));
    auto* barLayout = new QHBoxLayout(this);
    barLayout->setContentsMargins(0, 0, 0, 0);
    QMenu& popup = m_context.linePopup;
    // The separator is collected in m_popupItems together with the two sub-menu actions added
    // below.
    m_popupItems.append(popup.addSeparator());
    for (const GroupKind kind : kGroupKinds) {
        const bool packedInOne = kind == GroupKind::AllPackedInOne;
        auto* menu = new QMenu(air::GroupMenuCaption(kind), this);
        menu->setObjectName(packedInOne ? QStringLiteral("AllPackedInOneMenu") : QStringLiteral("OverpackMenu"));
        menu->setToolTipsVisible(true);
        for (int i = 0; i < air::kGroupMenuItemCount; ++i) {
            const auto item = GroupMenuItem(i);
            // Captions are left empty here; UpdateGroupMenu sets text, tips, visibility and
            // enablement each time the menu is about to show.
            QAction* action = menu->addAction(QString());
            action->setObjectName(groupActionObjectName(kind, item));
            // ViewLabels is set apart from the group operations by a separator inserted before it.
            if (item == GroupMenuItem::ViewLabels)
                menu->insertSeparator(action);
            // Each action captures its kind and item, so a single handler serves every action of
            // both menus.
            connect(action, &QAction::triggered, this, [this, kind, item] { RunGroupCommand(kind, item); });
            m_groupActions[groupSlot(kind)][std::size_t(i)] = action;
        }
        connect(menu, &QMenu::aboutToShow, this, [this, kind] { UpdateGroupMenu(kind); });
        m_groupMenus[groupSlot(kind)] = menu;

        auto* button = new QToolButton(this);
        button->setObjectName(packedInOne ? QStringLiteral("AllPackedInOneButton") : QStringLiteral("OverpackButton"));
        button->setText(air::GroupMenuCaption(kind));
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMenu(menu);
        barLayout->addWidget(button);
        m_groupButtons[groupSlot(kind)] = button;

        // The same sub-menu in the lines' pop-up, shown over the lines only.
        popup.addMenu(menu);
        m_popupItems.append(menu->menuAction());
    }
    barLayout->addStretch();

    // The pop-up offers a menu only where its button would be enabled.
    connect(&popup, &QMenu::aboutToShow, this, [this] {
        for (const GroupKind kind : kGroupKinds)
            m_groupMenus[groupSlot(kind)]->menuAction()->setEnabled(groupMenuAvailable(kind));
    });
    // The buttons follow the lines, the selection and the open groups.
    air::AirDeclaration* declaration = &m_context.declaration;
    const data::RecordSet& lines = declaration->lines();
    // Resets, header reloads and line changes can change which groups are open, so they run the
    // full refresh. Current-row, edit-state and selection changes only re-enable the buttons.
    connect(&lines, &data::RecordSet::rowsReset, this, &AirGroupsPanel::refreshGroups);
    connect(&lines, &data::RecordSet::currentChanged, this, &AirGroupsPanel::updateGroupButtons);
    connect(&lines, &data::RecordSet::stateChanged, this, &AirGroupsPanel::updateGroupButtons);
    connect(declaration, &air::AirDeclaration::headerReloaded, this, &AirGroupsPanel::refreshGroups);
    connect(declaration, &air::AirDeclaration::linesChanged, this, &AirGroupsPanel::refreshGroups);
    connect(m_context.linesGrid.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AirGroupsPanel::updateGroupButtons);
}

AirGroupsPanel::~AirGroupsPanel() = default;

bool AirGroupsPanel::guarded(const std::function<void()>& action)
{
    // Returns runGuarded's result; settleLineEdit relies on it to stop a command whose pending
    // edit could not be stored.
    return runGuarded(m_context.prompter, action);
}

// --- What the menus depend on ------------------------------------------------------------------------

int AirGroupsPanel::openGroup(GroupKind kind) const
{
    const air::AirDeclaration& d = m_context.declaration;
    return kind == GroupKind::AllPackedInOne ? d.openAllPackedInOne() : d.openOverpack();
}

int AirGroupsPanel::lineGroup(int row, GroupKind kind) const
{
    const data::RecordSet& lines = m_context.declaration.lines();
    // An inactive record set or a row out of range, such as -1 for no current row, reads as no
    // group.
    if (!lines.isActive() || row < 0 || row >= lines.recordCount())
        return air::NoGroup;
    const air::AirLineView line(lines, row);
    return kind == GroupKind::AllPackedInOne ? line.allPackedInOne() : line.overpack();
}

air::GroupMenuFacts AirGroupsPanel::groupMenuFacts(GroupKind kind) const
{
    const data::RecordSet& lines = m_context.declaration.lines();
    air::GroupMenuFacts f;
    // The focused row is the record set's current row, while the selected rows come from the
    // grid's selection and may not include it.
    const int focusedRow = lines.isActive() ? lines.currentIndex() : -1;
    f.focusedGroup = lineGroup(focusedRow, kind);
    std::vector<int> selectedGroups;
    for (const QModelIndex& index : m_context.linesGrid.selectionModel()->selectedRows())
        selectedGroups.push_back(lineGroup(index.row(), kind));
    f.selectedRows = int(selectedGroups.size());
    // Without a current row sameGroup is false; otherwise air::SameGroup decides it from the
    // selected rows' groups and the focused row's group.
    f.sameGroup = focusedRow >= 0 && air::SameGroup(selectedGroups, f.focusedGroup);
    f.openGroup = openGroup(kind);
    f.browsing = !lines.isEditing();
    // The open group counts as opened by New only while it is the very group New created; any
    // other open group is treated as opened by Open and Edit.
    f.openedBy = f.openGroup != air::NoGroup && m_openedByNew[groupSlot(kind)] == f.openGroup
                     ? GroupMenuItem::New
                     : GroupMenuItem::OpenAndEdit;
    return f;
}

bool AirGroupsPanel::groupMenuAvailable(GroupKind kind) const
{
    const air::AirDeclaration& d = m_context.declaration;
    // Availability depends on the current page and on whether each kind has an open group, not on
    // the selection.
    return air::GroupMenuAvailable(kind, m_context.currentPage(), d.openAllPackedInOne() != air::NoGroup,
                                   d.openOverpack() != air::NoGroup);
}

void AirGroupsPanel::UpdateGroupMenu(GroupKind kind)
{
    const air::GroupMenu menu = air::GroupMenuOf(kind, groupMenuFacts(kind));
    const bool available = groupMenuAvailable(kind);
    for (int i = 0; i < air::kGroupMenuItemCount; ++i) {
        const air::GroupMenuEntry& entry = menu.items[std::size_t(i)];
        QAction* action = m_groupActions[groupSlot(kind)][std::size_t(i)];
        action->setText(entry.caption);
        // Without a hint, the tooltip is the caption with its & accelerator markers removed, so
        // "&New" shows as "New".
        action->setToolTip(entry.hint.isEmpty() ? QString(entry.caption).remove(QLatin1Char('&')) : entry.hint);
        action->setStatusTip(entry.hint);
        action->setVisible(entry.visible);
        // An entry is enabled only when its own state allows it and the whole menu is available.
        action->setEnabled(available && entry.enabled);
    }
}

void AirGroupsPanel::updateGroupButtons()
{
    for (const GroupKind kind : kGroupKinds)
        if (QToolButton* button = m_groupButtons[groupSlot(kind)])
            button->setEnabled(groupMenuAvailable(kind));
}

// --- The commands ------------------------------------------------------------------------------------

void AirGroupsPanel::RunGroupCommand(GroupKind kind, GroupMenuItem item)
{
    // The menu is recomputed first, so an action whose displayed state is out of date runs only if
    // it is visible and enabled now.
    UpdateGroupMenu(kind);
    const QAction* action = m_groupActions[groupSlot(kind)][std::size_t(item)];
    if (!action->isVisible() || !action->isEnabled())
        return;
    if (item == GroupMenuItem::ViewLabels) {
        const int open = openGroup(kind);
        const data::RecordSet& lines = m_context.declaration.lines();
        // Labels are shown for the kind's open group, else for the current line's group; NoGroup
        // shows nothing.
        showGroupLabels(kind, open != air::NoGroup ? open : lineGroup(lines.currentIndex(), kind));
        return;
    }
    // ViewLabels has already returned without touching the edit. Every other command needs the
    // edit settled, and stops when storing it fails.
    if (!settleLineEdit())
        return;
    // refreshGroups and commandRun follow even when the guarded operation fails, so the menus
    // match whatever state the operation left.
    guarded([&] { runGroupOperation(kind, item); });
    refreshGroups();
    emit commandRun();
}

bool AirGroupsPanel::settleLineEdit()
{
    // The operations work on the stored lines and read them again: a change
    // typed into the current line is stored first, an untouched edit dropped.
    data::RecordSet& lines = m_context.declaration.lines();
    if (!lines.isActive() || !lines.isEditing())
        return true;
    return guarded([&lines] {
        if (lines.modified())
            lines.post();
        else
            lines.cancel();
    });
}

void AirGroupsPanel::runGroupOperation(GroupKind kind, GroupMenuItem item)
{
    air::AirDeclaration& d = m_context.declaration;
    // The dialogs are a GuiGroupDialogs built on first use and then kept, unless m_groupDialogs
    // was set beforehand.
    if (!m_groupDialogs && !m_ownGroupDialogs)
        m_ownGroupDialogs = std::make_unique<GuiGroupDialogs>(&m_context.owner, m_context.prompter, m_context.settings);
    air::GroupDialogs& dialogs = m_groupDialogs ? *m_groupDialogs : *m_ownGroupDialogs;
    // The selected lines' sort orders are read before the operation, which may change the lines.
    const std::vector<int> selected = AirLinesModel::selectedSortOrders(m_context.linesGrid, d.lines());
    const bool open = openGroup(kind) != air::NoGroup;
    const bool packedInOne = kind == GroupKind::AllPackedInOne;
    switch (item) {
    case GroupMenuItem::New:
    case GroupMenuItem::OpenAndEdit:
        // While a group is open, New and Open and Edit both close it.
        if (open) {
            // Both read Close while the group is open.
            if (packedInOne)
                air::CloseAllPackedInOne(d, dialogs);
            else
                air::CloseOverpack(d, dialogs);
        } else if (item == GroupMenuItem::New) {
            const int created = packedInOne ? air::NewAllPackedInOne(d, selected) : air::NewOverpack(d, selected);
            // New's group is remembered only when it is left open under the returned number;
            // refreshGroups forgets it once another group is open.
            if (created > 0 && openGroup(kind) == created)
                m_openedByNew[groupSlot(kind)] = created;
        } else if (packedInOne) {
            air::OpenAllPackedInOne(d, selected);
        } else {
            // Unlike All Packed In One, Open for an overpack is given one sort order read through
            // an AirLineView over the lines, not the selection.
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
    case GroupMenuItem::ViewLabels:
        break;
    }
}

void AirGroupsPanel::refreshGroups()
{
    // A group opened by anything but "New" shows "Open and Edit" as its Close item.
    for (const GroupKind kind : kGroupKinds)
        if (m_openedByNew[groupSlot(kind)] != openGroup(kind))
            m_openedByNew[groupSlot(kind)] = air::NoGroup;
    const air::AirDeclaration& d = m_context.declaration;
    // Both open groups, NoGroup where none is open, go to the lines model before the buttons are
    // updated and groupsChanged is emitted.
    m_context.linesModel.setOpenGroups(d.openAllPackedInOne(), d.openOverpack());
    updateGroupButtons();
    emit groupsChanged();
}

void AirGroupsPanel::showGroupLabels(GroupKind kind, int group)
{
    if (group == air::NoGroup)
        return;
    // A viewer set in m_viewGroupLabels replaces the default label summary.
    if (m_viewGroupLabels) {
        m_viewGroupLabels(kind, group);
        return;
    }
    const air::LabelScope scope =
        kind == GroupKind::AllPackedInOne ? air::LabelScope::AllPackedInOne : air::LabelScope::Overpack;
    const air::AirDeclaration& d = m_context.declaration;
    // The summary gets the declaration's customer and id, with the label scope matching the group
    // kind.
    guarded([&] { ShowLabelSummary(&m_context.owner, m_context.prompter, m_context.iataDM, d.customer(), d.id(), scope, group); });
}

} // namespace vantrel::ui
