#pragma once
// "User Administration": the users of the installation in a grid, the
// selected one in the boxes below it. Saving runs the rules of
// security::saveUser; the window only gathers what was typed.

#include "core/security/user_accounts.h"
#include "ui/shell/base_mdi_child_form.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vantrel::ui {

class UserWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit UserWindow(const ChildFormContext& context, QWidget* parent = nullptr);

    data::RecordSet* MainDataSet() override { return nullptr; }
    data::RecordState DataState() override;
    bool HasUnsavedChanges() override;
    bool IsDataEmpty() override { return m_users.isEmpty(); }
    void UpdateAddAction(QAction* action) override;
    void UpdateDeleteAction(QAction* action) override;
    void UpdateRefreshAction(QAction* action) override;
    void AddRecord() override;
    void DeleteRecord() override;
    void CancelChanges() override;
    bool SaveChanges() override;
    void RefreshData() override;

    QTableWidget* UserGrid() const { return m_grid; }
    // The box of a field by its object name ("LogonIDEdit", "LogonPasswordEdit", ...).
    QLineEdit* edit(const QString& name) const;
    QComboBox* RoleBox() const { return m_role; }
    QPlainTextEdit* CommentsMemo() const { return m_comments; }

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void loadUsers(int selectID);
    void showAccount(const security::UserAccount& account);
    void rowSelected();
    void markModified();
    void updateButtons();

    QList<security::UserAccount> m_users;
    security::UserAccount m_account;
    bool m_inserting = false;
    bool m_modified = false;
    bool m_logonPairEdited = false;
    bool m_signingPairEdited = false;
    bool m_loading = false;
    QTableWidget* m_grid = nullptr;
    QComboBox* m_role = nullptr;
    QPlainTextEdit* m_comments = nullptr;
    QList<QLineEdit*> m_edits;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
};

} // namespace vantrel::ui
