#pragma once
// "Role Maintenance": the roles, the permissions there are, and those granted
// to the selected role. A permission is granted with its "Assign" button and
// withdrawn with the Delete button of the granted list (a moment later, once
// the grid has let go of the row). The rules are security/roles.h's.

#include "core/security/roles.h"
#include "ui/shell/base_mdi_child_form.h"

#include <QList>

class QPushButton;
class QSplitter;
class QTableWidget;
class QTimer;

namespace vantrel::ui {

class RoleWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit RoleWindow(const ChildFormContext& context, QWidget* parent = nullptr);

    data::RecordSet* MainDataSet() override { return nullptr; }
    bool IsDataEmpty() override { return m_roles.isEmpty(); }
    // The main window's Add and Delete do nothing here: the grids' buttons add and delete.
    void AddRecord() override {}
    void DeleteRecord() override {}
    void UpdateRefreshAction(QAction* action) override;
    void RestoreSplitters() override;
    void RefreshData() override;

    QTableWidget* RoleGrid() const { return m_roleGrid; }
    QTableWidget* PermissionGrid() const { return m_permissionGrid; }
    QTableWidget* RolePermissionGrid() const { return m_rolePermissionGrid; }
    QPushButton* AppendRoleButton() const { return m_appendRole; }
    QPushButton* DeleteRolePermissionButton() const { return m_deleteRolePermission; }
    QTimer* RoleDeleteTimer() const { return m_roleDelete; }

    // The selected role's ID, 0 for none or one not stored yet.
    int selectedRoleID() const;
    // "Assign" of the permission in that row of the permission grid.
    void assignPermission(int permissionRow);
    // Deletes the selected role (refused with a message while users have it).
    void deleteSelectedRole();
    // The Delete button of the granted list: withdraws that permission 100 ms later.
    void deleteSelectedRolePermission();

private:
    void loadRoles(int selectID);
    void loadRolePermissions();
    void roleEdited(int row);
    void withdrawPending();

    QList<security::Role> m_roles;
    QList<security::PermissionEntry> m_permissions;
    QList<security::PermissionEntry> m_granted;
    int m_pendingRevoke = -1;            // the permission the timer withdraws
    int m_pendingRole = 0;
    bool m_loading = false;
    QSplitter* m_splitter = nullptr;
    QSplitter* m_gridSplitter = nullptr;
    QTableWidget* m_roleGrid = nullptr;
    QTableWidget* m_permissionGrid = nullptr;
    QTableWidget* m_rolePermissionGrid = nullptr;
    QPushButton* m_appendRole = nullptr;
    QPushButton* m_deleteRole = nullptr;
    QPushButton* m_deleteRolePermission = nullptr;
    QTimer* m_roleDelete = nullptr;
};

} // namespace vantrel::ui
