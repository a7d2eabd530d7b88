/*
 * Role maintenance with three grids: roles, every permission with an Assign button, and the
 * permissions granted to the selected role. Each role's ID rides in the Qt::UserRole data of its
 * first cell, 0 for an appended row not yet saved. Editing a role cell saves the row and stores
 * the returned ID; selecting a role reloads its grants. m_loading silences the cellChanged and
 * selection handlers while the code itself fills cells. Removing a grant only records the role and
 * permission and starts a 100 ms single-shot timer; withdrawPending then revokes and reloads.
 */
#include "ui/security/role_form.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/shell/window_layout.h"
#include "ui/shell/error_guard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vantrel::ui {

namespace {

QTableWidget* grid(const char* name, const QStringList& captions, QWidget* parent)
{
    // An empty table with one column per caption, whole-row single selection, no row header and
    // the last column stretched.
    auto* table = new QTableWidget(0, int(captions.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(captions);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// A grid with its navigator buttons under it.
QWidget* withButtons(QTableWidget* table, const QList<QPushButton*>& buttons, QWidget* parent)
{
    // The table and buttons are reparented into the box so they are laid out with it. Stretch
    // factor 1 gives the table the spare height.
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    table->setParent(box);
    layout->addWidget(table, 1);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons) {
        button->setParent(box);
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    return box;
}

QPushButton* navigatorButton(const char* name, const QString& caption)
{
    // Created without a parent; withButtons gives it one.
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

RoleWindow::RoleWindow(const ChildFormContext& context, QWidget* parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("RoleForm"));
    setWindowTitle(QStringLiteral("Role Maintenance"));
    m_formRights.SetRights({security::upFullAccess});
    m_addAllowed = true;
    m_editAllowed = true;
    m_deleteAllowed = true;

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("RoleSplitter"));
    m_gridSplitter = new QSplitter(Qt::Vertical, m_splitter);
    m_gridSplitter->setObjectName(QStringLiteral("GridSplitter"));

    m_roleGrid = grid("RoleGrid", {QStringLiteral("User Role"), QStringLiteral("Description")}, this);
    // Any key starts editing a role cell; the two permission grids are read-only.
    m_roleGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    m_appendRole = navigatorButton("AppendRoleButton", QStringLiteral("Append"));
    m_deleteRole = navigatorButton("DeleteRoleButton", QStringLiteral("Delete"));
    m_gridSplitter->addWidget(withButtons(m_roleGrid, {m_appendRole, m_deleteRole}, m_gridSplitter));

    m_permissionGrid = grid("PermissionGrid",
                            {QStringLiteral("Assign"), QStringLiteral("Global Permission"), QStringLiteral("Description")},
                            this);
    m_permissionGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridSplitter->addWidget(withButtons(m_permissionGrid, {}, m_gridSplitter));

    m_rolePermissionGrid = grid("RolePermissionGrid", {QStringLiteral("List of Permissions\nGranted to this\nUser Role")}, this);
    m_rolePermissionGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_deleteRolePermission = navigatorButton("DeleteRolePermissionButton", QStringLiteral("Delete"));
    m_splitter->addWidget(withButtons(m_rolePermissionGrid, {m_deleteRolePermission}, m_splitter));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_splitter);

    m_roleDelete = new QTimer(this);
    m_roleDelete->setObjectName(QStringLiteral("RoleDelete"));
    m_roleDelete->setSingleShot(true);
    m_roleDelete->setInterval(100);
    connect(m_roleDelete, &QTimer::timeout, this, &RoleWindow::withdrawPending);

    connect(m_appendRole, &QPushButton::clicked, this, [this] {
        // m_loading covers the inserts so the cellChanged signals from setItem and setData do not
        // save an empty row. The new row's ID of 0 marks it unsaved until roleEdited stores the
        // saved ID.
        m_loading = true;
        const int row = m_roleGrid->rowCount();
        m_roleGrid->insertRow(row);
        m_roleGrid->setItem(row, 0, new QTableWidgetItem);
        m_roleGrid->setItem(row, 1, new QTableWidgetItem);
        m_roleGrid->item(row, 0)->setData(Qt::UserRole, 0);
        m_loading = false;
        m_roleGrid->setCurrentCell(row, 0);
        m_roleGrid->editItem(m_roleGrid->item(row, 0));
    });
    connect(m_deleteRole, &QPushButton::clicked, this, &RoleWindow::deleteSelectedRole);
    connect(m_deleteRolePermission, &QPushButton::clicked, this, &RoleWindow::deleteSelectedRolePermission);
    // Every cell change in the role grid goes through roleEdited, which saves the whole row.
    connect(m_roleGrid, &QTableWidget::cellChanged, this, [this](int row, int) { roleEdited(row); });
    connect(m_roleGrid, &QTableWidget::itemSelectionChanged, this, [this] {
        // Selection changes made while loading are ignored; loadRoles reloads the grants itself at
        // its end.
        if (!m_loading)
            loadRolePermissions();
    });

    m_permissions = security::readPermissions(customer());
    m_permissionGrid->setRowCount(int(m_permissions.size()));
    for (int r = 0; r < m_permissions.size(); ++r) {
        auto* assign = new QPushButton(QStringLiteral("Assign"), m_permissionGrid);
        assign->setObjectName(QStringLiteral("AssignButton%1").arg(m_permissions.at(r).ID));
        // Each button captures its row index into m_permissions, which is read once here, so the
        // index stays valid for the window's life.
        connect(assign, &QPushButton::clicked, this, [this, r] { assignPermission(r); });
        m_permissionGrid->setCellWidget(r, 0, assign);
        m_permissionGrid->setItem(r, 1, new QTableWidgetItem(m_permissions.at(r).Permission));
        m_permissionGrid->setItem(r, 2, new QTableWidgetItem(m_permissions.at(r).Description));
    }
    m_permissionGrid->resizeColumnsToContents();
    // With no permissions there is no cell widget and column 0 keeps its resized width.
    if (QWidget* first = m_permissionGrid->cellWidget(0, 0))
        m_permissionGrid->setColumnWidth(0, first->sizeHint().width() + 4);
    m_permissionGrid->resizeRowsToContents();

    loadRoles(0);
    resize(900, 600);
}

int RoleWindow::selectedRoleID() const
{
    // Gives 0 with no current row, no name item, or an unsaved appended row; callers treat 0 or
    // less as no role.
    const int row = m_roleGrid->currentRow();
    if (row < 0 || !m_roleGrid->item(row, 0))
        return 0;
    return m_roleGrid->item(row, 0)->data(Qt::UserRole).toInt();
}

void RoleWindow::loadRoles(int selectID)
{
    m_loading = true;
    m_roles = security::readRoles(customer());
    m_roleGrid->setRowCount(int(m_roles.size()));
    // If selectID matches no role the first row is selected; an empty list selects nothing.
    int selectRow = m_roles.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_roles.size(); ++r) {
        auto* name = new QTableWidgetItem(m_roles.at(r).UserRole);
        name->setData(Qt::UserRole, m_roles.at(r).ID);
        m_roleGrid->setItem(r, 0, name);
        m_roleGrid->setItem(r, 1, new QTableWidgetItem(m_roles.at(r).Description));
        if (m_roles.at(r).ID == selectID)
            selectRow = r;
    }
    m_roleGrid->resizeColumnToContents(0);
    if (selectRow >= 0)
        m_roleGrid->setCurrentCell(selectRow, 0);
    m_loading = false;
    // Called after m_loading is cleared, because the selection signals above were ignored.
    loadRolePermissions();
}

void RoleWindow::loadRolePermissions()
{
    const int roleID = selectedRoleID();
    // No role, or an unsaved one, gives an empty list without reading the database.
    m_granted = roleID > 0 ? security::readRolePermissions(customer(), roleID) : QList<security::PermissionEntry>{};
    m_rolePermissionGrid->setUpdatesEnabled(false);
    m_rolePermissionGrid->setRowCount(int(m_granted.size()));
    for (int r = 0; r < m_granted.size(); ++r)
        m_rolePermissionGrid->setItem(r, 0, new QTableWidgetItem(m_granted.at(r).Permission));
    m_rolePermissionGrid->setUpdatesEnabled(true);
    // Delete Role needs a saved role; deleting a grant needs at least one grant.
    m_deleteRole->setEnabled(roleID > 0);
    m_deleteRolePermission->setEnabled(!m_granted.isEmpty());
}

void RoleWindow::roleEdited(int row)
{
    // Ignores changes made by the code itself, and rows whose name item is not yet there.
    if (m_loading || !m_roleGrid->item(row, 0))
        return;
    security::Role role;
    role.ID = m_roleGrid->item(row, 0)->data(Qt::UserRole).toInt();
    role.UserRole = m_roleGrid->item(row, 0)->text();
    // The description cell may be missing; it is then saved as an empty string.
    role.Description = m_roleGrid->item(row, 1) ? m_roleGrid->item(row, 1)->text() : QString();
    // A role without a name is not stored.
    int id = 0;
    // If runGuarded reports an error or saveRole returns no ID above 0, the row keeps its old ID.
    if (!runGuarded(prompter(), [&] { id = security::saveRole(customer(), currentUser(), role); }) || id <= 0)
        return;
    m_loading = true;
    // Storing the returned ID makes a later edit update this role instead of adding another.
    // m_loading keeps the setData signal from saving again.
    m_roleGrid->item(row, 0)->setData(Qt::UserRole, id);
    m_loading = false;
    loadRolePermissions();
}

void RoleWindow::assignPermission(int permissionRow)
{
    const int roleID = selectedRoleID();
    // Without a saved role selected, or with an index outside the permission list, nothing is
    // assigned.
    if (roleID <= 0 || permissionRow < 0 || permissionRow >= m_permissions.size())
        return;
    // Assigning what the role has already changes nothing and says nothing.
    runGuarded(prompter(), [&] {
        security::grantPermission(customer(), currentUser(), roleID, m_permissions.at(permissionRow).ID);
    });
    // Reloaded after errors as well, so the grid shows what the database holds.
    loadRolePermissions();
}

void RoleWindow::deleteSelectedRole()
{
    const int roleID = selectedRoleID();
    if (roleID <= 0)
        return;
    try {
        security::deleteRole(customer(), currentUser(), roleID);
    } catch (const RuleError& error) {
        prompter().ShowInfo(error.message());
        return;
    } catch (const Error& error) {
        showErrorText(prompter(), error.message());
        return;
    }
    // After a delete the roles are reread and the first row is selected; an error leaves the grids
    // as they were.
    loadRoles(0);
}

void RoleWindow::deleteSelectedRolePermission()
{
    const int row = m_rolePermissionGrid->currentRow();
    if (row < 0 || row >= m_granted.size())
        return;
    // The pair is recorded now and revoked when the timer fires. A second click before then
    // overwrites the pair and restarts the timer, so only the last one is revoked.
    m_pendingRole = selectedRoleID();
    m_pendingRevoke = m_granted.at(row).ID;
    m_roleDelete->start();
}

void RoleWindow::withdrawPending()
{
    // A permission of -1 means nothing is pending.
    if (m_pendingRevoke < 0 || m_pendingRole <= 0)
        return;
    const int role = m_pendingRole;
    const int permission = m_pendingRevoke;
    // Cleared before revoking, so a later timeout cannot revoke the same permission twice.
    m_pendingRevoke = -1;
    m_rolePermissionGrid->setUpdatesEnabled(false);
    try {
        security::revokePermission(customer(), currentUser(), role, permission);
    } catch (const RuleError& error) {
        prompter().ShowInfo(error.message());
    } catch (const Error& error) {
        showErrorText(prompter(), error.message());
    }
    m_rolePermissionGrid->setUpdatesEnabled(true);
    // Reloaded whether or not the revoke succeeded.
    loadRolePermissions();
}

void RoleWindow::RestoreSplitters()
{
    // 81 % for the grids on the left, 41 % of them for the roles, until the
    // user moves them. Applied once the window has its size.
    ChildWindow::RestoreSplitters();
    // Each splitter's stored percent is read by its object name; without one, 81 or 41 is used.
    QTimer::singleShot(0, this, [this] {
        for (const auto& [splitter, share] : {std::pair{m_splitter, 81}, std::pair{m_gridSplitter, 41}}) {
            const std::optional<int> percent =
                readSplitterPercent(settings(), windowName(), splitter->objectName(), share);
            setSplitterPercent(splitter, percent.value_or(share));
        }
    });
}

void RoleWindow::UpdateRefreshAction(QAction* action)
{
    // Refresh is always available in this window.
    action->setEnabled(true);
}

void RoleWindow::RefreshData()
{
    // Rereads the roles and keeps the current role selected if it still exists; otherwise the
    // first row is selected.
    loadRoles(selectedRoleID());
}

} // namespace vantrel::ui
