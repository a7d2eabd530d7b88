#pragma once
// The frame of the program: menus, tool bar and action list; every working
// window is a child of its MDI area, and the record commands go to the
// active child.

#include "security/dg_user.h"
#include "shell/main_actions.h"
#include "shell/menu_gating.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;

namespace vantrel {
class Prompter;
namespace data {
class TMainDM;
}
} // namespace vantrel

namespace vantrel::ui {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(data::TMainDM& dataModule, Prompter& prompter, const security::TDGUser& user,
              QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdiArea; }
    data::TMainDM& dataModule() { return m_dataModule; }
    Prompter& prompter() { return m_prompter; }
    const security::TDGUser& currentUser() const { return m_user; }
    const MainActions& actions() const { return m_actions; }
    QToolButton* printLabelsButton() const { return m_printLabelsButton; }

    // The kind of the active child window, for the menus.
    ActiveChildKind activeChildKind() const;

    // What opening "&File" and "System" does: enable and show their items
    // for the current user and the active child.
    void applyFileMenuGating();
    void applySystemMenuGating();
    // The action-list update: edit commands from the focused control, record
    // commands from the active child (or reset without one).
    void updateActions();

    // The active working window, or nullptr.
    class TBaseMDIChildForm* activeChild() const;

    // A menu item by its object name (for the windows that wire them, and tests).
    QAction* menuItem(const QString& name) const;

    // "View Shippers/Consignees": the single maintenance instance of the
    // company register, created on first use, with "Both" selected and the
    // type filter applied each time.
    class TShipConForm* showCompanyWindow();

    // An error that no window handled. Returns true when the program is to end.
    bool handleUnhandledError(const QString& message);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void connectForwarding();
    void buildToolBar();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption);
    void updateEditCommands();

    data::TMainDM& m_dataModule;
    Prompter& m_prompter;
    security::TDGUser m_user;
    QMdiArea* m_mdiArea;
    MainActions m_actions;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_systemMenu = nullptr;
    QToolBar* m_toolBar = nullptr;
    QToolButton* m_printLabelsButton = nullptr;
    QPointer<class TShipConForm> m_companyWindow;   // cleared when that window is destroyed
};

// The question asked about an error that no window handled; true unless the
// user answers No (No is the default button).
bool askToCloseAfterError(Prompter& prompter, const QString& message);

} // namespace vantrel::ui
