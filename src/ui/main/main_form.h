#pragma once
// The frame of the program: menus, tool bar and action list; every working
// window is a child of its MDI area, and the record commands go to the
// active child.

#include "core/base/transport_mode.h"
#include "core/printing/report_setup.h"
#include "core/security/dg_user.h"
#include "ui/main/main_actions.h"
#include "core/shell/menu_gating.h"

#include <QMainWindow>
#include <QList>
#include <QPointer>

#include <map>
#include <memory>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;

namespace vantrel {
class Prompter;
namespace data {
class DataModule;
}
} // namespace vantrel

namespace vantrel::ui {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(data::DataModule& dataModule, Prompter& prompter, const security::LogonUser& user,
              QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return m_mdiArea; }
    data::DataModule& dataModule() { return m_dataModule; }
    Prompter& prompter() { return m_prompter; }
    const security::LogonUser& currentUser() const { return m_user; }
    const MainActions& actions() const { return m_actions; }
    QToolButton* printLabelsButton() const { return m_printLabelsButton; }

    // The active child window as the menus see it: none, a mode's
    // declaration window, or another window.
    ActiveChild activeChildWindow() const;
    // The object name of a mode's item of "Create New Declaration" ("New")
    // or "Search/Open Existing Declaration" ("Open"): "NewAirItem".
    static QString modeItemName(const char* prefix, TransportMode mode);

    // What opening "&File" and "System" does: enable and show their items
    // for the current user and the active child.
    void applyFileMenuGating();
    void applySystemMenuGating();
    // The action-list update: edit commands from the focused control, record
    // commands from the active child (or reset without one).
    void updateActions();

    // The active working window, or nullptr.
    class ChildWindow* activeChild() const;

    // A menu item by its object name (for the windows that wire them, and tests).
    QAction* menuItem(const QString& name) const;
    // False for an item whose window is still to come: it is not shown.
    static bool isAvailable(const QString& itemName);

    // "View Shippers/Consignees": the single maintenance instance of the
    // company register, created on first use, with "Both" selected and the
    // type filter applied each time.
    class CompanyWindow* showCompanyWindow();
    // "Users" and "Roles": their single windows, made on first use.
    class UserWindow* showUserWindow();
    class RoleWindow* showRoleWindow();
    // "Change Password": the user's own logon password. True when changed.
    bool changePassword();

    // What every declaration window is created with: the prompter, the
    // customer database, the user, its form name, the edit actions, the reports.
    struct ChildFormContext declarationContext(const QString& formName);
    // "Create New Declaration" and "Search/Open Existing Declaration" of a
    // mode: a new window of the mode in that open mode
    // (DeclarationWindow::OpenMode), on its first page. Nullptr when it could
    // not be created (the reason shown) or the mode has no window.
    class DeclarationWindow* showDeclarationWindow(TransportMode mode, int openMode);

    // For the declaration search hub (declaration modes: 1 air, 2 ocean, 3
    // road): a new window of the mode in the search-and-open mode with the
    // stored declaration loaded, or that copy of it. Nullptr when the mode
    // has no window yet or the declaration could not be opened.
    class ChildWindow* OpenDeclaration(TransportMode mode, int declarationID);
    class ChildWindow* CloneDeclaration(TransportMode mode, int declarationID);

    // "Va Rera Dazeziz...": the declaration search hub, a single window
    // brought to the front when it is open.
    class SearchHubWindow* showStartupForm();
    // At start: the hub when the installation's "Show Startup Form" is set.
    void showStartupFormIfSet();

    // Help: the help window on a page ("air.html", "labels.html#sheets"); a
    // message naming the folder looked in when there are no help pages.
    void showHelp(const QString& page);
    // F1: the page of the window at work (a dialog, the active child window,
    // or this one).
    void showContextHelp();
    // The help pages' folder; empty: where the program finds them.
    void setHelpFolder(const QString& folder) { m_helpFolder = folder; }

    // Gives the visible items of a menu a mnemonic each, no letter twice.
    static void giveDistinctMnemonics(QMenu* menu);

    // An error that no window handled. Returns true when the program is to end.
    bool handleUnhandledError(const QString& message);

    // The help window, while it is open.
    class HelpWindow* helpWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void connectForwarding();
    void buildToolBar();
    void hideItemsStillToCome();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption);
    void updateEditCommands();
    void updateRecordActions();
    void updateWindowMenu();
    void updateModeShortcuts();

    data::DataModule& m_dataModule;
    Prompter& m_prompter;
    security::LogonUser m_user;
    QMdiArea* m_mdiArea;
    MainActions m_actions;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_systemMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowListItems;   // the Window menu's list of open windows
    QString m_helpFolder;
    QPointer<class HelpWindow> m_help;
    QToolBar* m_toolBar = nullptr;
    QToolButton* m_printLabelsButton = nullptr;
    QPointer<class CompanyWindow> m_companyWindow;   // cleared when that window is destroyed
    QPointer<class UserWindow> m_userWindow;
    QPointer<class RoleWindow> m_roleWindow;
    QPointer<class SearchHubWindow> m_startupForm;
    // What each mode's windows share, by mode number (the air reference lists).
    std::map<int, std::unique_ptr<class ModeWindowShared>> m_modeShared;
    printing::ReportSetup m_reports;                  // the report project the print commands run
};

} // namespace vantrel::ui
