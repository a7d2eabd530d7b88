#pragma once
// The "&All Packed In One..." and "&Overpack" menus of the air window's
// "&DG Details" page: two menu buttons above the lines grid and the same
// sub-menus in the lines pop-up. Their items are set each time a sub-menu
// opens; the commands run the grouping operations on the selected lines.

#include "core/air/air_window_rules.h"
#include "core/air/group_dialogs.h"
#include "core/air/group_menu.h"
#include "core/data/settings.h"

#include <QList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTableView;
class QToolButton;

namespace vantrel {
class Prompter;
}

namespace vantrel::air {
class AirDeclaration;
class AirReferenceLists;
} // namespace vantrel::air

namespace vantrel::ui {

class AirLinesModel;

class AirGroupsPanel : public QWidget {
    Q_OBJECT

public:
    // What the panel works with: the window's declaration and lines grid, the
    // pop-up its sub-menus join, and the page the window shows (the menus are
    // available on "&DG Details" only).
    struct Context {
        QWidget& owner;   // the window the dialogs and the labels summary belong to
        air::AirDeclaration& declaration;
        const air::AirReferenceLists& iataDM;
        Prompter& prompter;
        data::Settings settings;
        QTableView& linesGrid;
        AirLinesModel& linesModel;
        QMenu& linePopup;
        std::function<air::AirPage()> currentPage;
    };

    // The window deletes the panel first when it closes: the panel follows
    // the declaration's record sets and the grid, which go before the window's children.
    explicit AirGroupsPanel(Context context, QWidget* parent = nullptr);
    ~AirGroupsPanel() override;

    // Sets the sub-menu's items for the selection, the focused line and the
    // open group, as happens each time it opens.
    void UpdateGroupMenu(air::GroupKind kind);
    // An item of a sub-menu, as a click runs it; nothing when it is not available.
    void RunGroupCommand(air::GroupKind kind, air::GroupMenuItem item);
    // The dialogs the grouping commands ask through; nullptr: the panel's own.
    void SetGroupDialogs(air::GroupDialogs* dialogs) { m_groupDialogs = dialogs; }
    // Shows the labels summary of one all-packed-in-one or overpack.
    using GroupLabelsViewer = std::function<void(air::GroupKind kind, int group)>;
    void SetGroupLabelsViewer(GroupLabelsViewer viewer) { m_viewGroupLabels = std::move(viewer); }

    // The pop-up items the panel added (shown over the lines only).
    const QList<QAction*>& popupItems() const { return m_popupItems; }

    // The open groups' marks, the menus' buttons; then groupsChanged.
    void refreshGroups();

Q_SIGNALS:
    // The open groups or the lines' locks may have changed: the window's
    // pages and packing controls follow.
    void groupsChanged();
    // A command ran: the packaging lists differ for a line in a package.
    void commandRun();

private:
    int openGroup(air::GroupKind kind) const;
    int lineGroup(int row, air::GroupKind kind) const;
    air::GroupMenuFacts groupMenuFacts(air::GroupKind kind) const;
    bool groupMenuAvailable(air::GroupKind kind) const;
    bool settleLineEdit();
    bool guarded(const std::function<void()>& action);
    void runGroupOperation(air::GroupKind kind, air::GroupMenuItem item);
    void updateGroupButtons();
    void showGroupLabels(air::GroupKind kind, int group);

    Context m_context;
    std::array<QToolButton*, 2> m_groupButtons{};
    std::array<QMenu*, 2> m_groupMenus{};
    std::array<std::array<QAction*, air::kGroupMenuItemCount>, 2> m_groupActions{};
    QList<QAction*> m_popupItems;
    // The group of each kind that "New" opened (NoGroup when the open one was opened otherwise).
    std::array<int, 2> m_openedByNew{32767, 32767};   // NoGroup
    std::unique_ptr<air::GroupDialogs> m_ownGroupDialogs;
    air::GroupDialogs* m_groupDialogs = nullptr;
    GroupLabelsViewer m_viewGroupLabels;
};

} // namespace vantrel::ui
