#pragma once
// The base of every working window. It gives each window the same life: it
// opens where the user left it (position, size and splitter shares, per
// user), refuses to close with unsaved changes unless the user decides, and
// offers a pop-up menu with the main window's edit commands and two grid
// column commands. Above all it is the contract through which the main
// window drives the record commands (New, Add, Edit, Save, Cancel, Delete,
// Search, Refresh, Clone, Print) and asks which of them are available.
//
// A child names its main dataset (MainDataSet), lists its rights (m_formRights)
// and sets the switches it supports in its constructor, and overrides the
// operations where its behaviour differs from the base.
//
// The window and its frame: the form is a plain QWidget and owns nothing of
// the MDI frame. The main window wraps it with ShowIn(mdiArea), which puts it
// into a QMdiSubWindow, places that frame from the stored layout and shows
// it. Position, size and the maximized state are the frame's (frameWidget());
// a form shown on its own (no QMdiSubWindow around it) is its own frame.
// Closing the frame closes the form first, and the form's close query decides
// for both. A closed form deletes itself (Qt::WA_DeleteOnClose); its
// QMdiSubWindow, which deletes itself on close as well, goes with it.

#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/printing/report_setup.h"
#include "core/security/dg_user.h"
#include "core/shell/form_rights.h"
#include "core/shell/window_layout.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <exception>
#include <optional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSplitter;
class QTableView;

namespace vantrel {
class Prompter;
namespace data {
class Connection;
}
} // namespace vantrel

namespace vantrel::ui {

// The main window's actions that the pop-up menu offers; any may be null.
struct ChildPopupActions {
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* undo = nullptr;
    QAction* cancel = nullptr;
    QAction* save = nullptr;
    QAction* add = nullptr;
    QAction* edit = nullptr;
    QAction* remove = nullptr;
};

// What a working window needs from the program; it outlives the window.
struct ChildFormContext {
    Prompter& prompter;
    data::Connection& customer;          // the customer database
    const security::LogonUser& user;       // the logged-on user
    QString windowName;                  // first part of the window's setting keys
    ChildPopupActions popupActions = {};
    printing::ReportSetup reports = {};    // the report project the print commands run
};

// The kinds of ShowDataError.
enum class DataErrorKind { Modify = 0, Add = 1, Delete = 2 };

// What a print of a window's record produces: the declaration (with what the
// output options add to it) or the emergency response forms on their own.
enum class PrintedDocument { Declaration, EmergencyForms };

class ChildWindow : public QWidget {
    Q_OBJECT

public:
    explicit ChildWindow(const ChildFormContext& context, QWidget* parent = nullptr);
    ~ChildWindow() override;

    // --- Frame and layout ---------------------------------------------------
    // Puts the form into a new sub-window of the area, restores the layout and shows it.
    QMdiSubWindow* ShowIn(QMdiArea* area);
    // The QMdiSubWindow around the form, or the form itself.
    QWidget* frameWidget() const;
    // The frame opens at the size the form asks for (or the size the user
    // left it at, while that still fits) inside the available area
    // (chooseWindowGeometry), then RestoreSplitters.
    // Runs by itself before the first show when nobody called it.
    void RestoreLayout();
    // The size of the screen the window is on.
    QSize screenSize() const;
    // Where the window may lie: the main window's work area (its own
    // coordinates) while it is shown, else the screen's available area.
    QRect availableArea() const;
    // Puts the frame at that place and size of the available area, as far as
    // the area has room, and no smaller than the form's minimum.
    void PlaceFrame(const QRect& wanted);

    // --- The record-command contract ----------------------------------------
    // Kind 0 "Unable to modify record...", 1 "...add...", 2 "...delete...",
    // a line break and the error's message; caption title + " Exception".
    virtual void ShowDataError(const std::exception& error, DataErrorKind kind);
    void ShowDataError(const QString& errorMessage, DataErrorKind kind);
    // Every QSplitter of the window gets its stored share (default: its
    // current one), at least 10 % for the first pane; its panes are let
    // shrink (letPanesShrink) so that it can.
    virtual void RestoreSplitters();
    // The window's main dataset, or nullptr.
    virtual data::RecordSet* MainDataSet() = 0;
    virtual bool HasDeleteRight() const;
    virtual bool HasAddRight() const;
    virtual bool HasEditRight() const;
    // The main dataset's state; Inactive without one.
    virtual data::RecordState DataState();
    virtual bool AddAllowed() const { return m_addAllowed; }
    virtual bool EditAllowed() const { return m_editAllowed; }
    virtual bool DeleteAllowed() const { return m_deleteAllowed; }
    // Main dataset active, in edit or insert state, and modified.
    virtual bool HasUnsavedChanges();
    // No active main dataset, or one without records.
    virtual bool IsDataEmpty();
    // A window or dialog this window owns has closed.
    virtual void ChildClosed(QWidget* dialog);
    // Geometry (unless maximized) and splitter shares into the user settings.
    virtual void SaveLayout();
    virtual bool CanPrintLabels() { return false; }
    // An error no handler of the window caught; true when the program is to end.
    virtual bool HandleError(QObject* sender, const QString& message);
    virtual void UpdateCloneAction(QAction* action);
    virtual void UpdateNewAction(QAction* action);
    virtual void UpdateAddAction(QAction* action);
    virtual void UpdateEditAction(QAction* action);
    virtual void UpdateDeleteAction(QAction* action);
    virtual void UpdateSearchAction(QAction* action);
    virtual void UpdatePrintAction(QAction* action);
    virtual void UpdateRefreshAction(QAction* action);
    virtual void Search(QObject* sender);
    virtual void NewDeclaration() {}
    virtual void CloneCurrentDeclaration() {}
    virtual void AddRecord();
    virtual void EditRecord();
    virtual void DeleteRecord();
    virtual void DeleteCurrentDeclaration() {}
    // "Delete Shipper's Declaration" is open: the window shows a declaration
    // the user may delete. Without the right it is never offered.
    virtual bool CanDeleteDeclaration() { return false; }
    virtual void CancelChanges();
    // "Discard all changes": asks first, then CancelChanges; false when the
    // user kept the changes (or there were none).
    bool DiscardChanges();
    virtual QString DiscardQuestion() const
    {
        return QStringLiteral("Discard all changes made in this window since they were last saved?");
    }
    // The window's own undo history of the edits that are no text box's own
    // (a grid's cells); the default has none.
    virtual bool CanUndo() { return false; }
    virtual bool CanRedo() { return false; }
    virtual void Undo() {}
    virtual void Redo() {}
    virtual void Print();
    virtual void PrintDocument(PrintedDocument document);
    // Posts and re-reads a modified record; false (with the error shown as a
    // plain message, the record still in edit) when that fails.
    virtual bool SaveChanges();
    virtual void RefreshData();
    virtual void DoPrint() {}

    // The close questions (print job, unsaved changes, open dialog); true
    // when the window may close. After true nothing is left unsaved, so
    // asking again asks nothing.
    virtual bool CloseQuery();

    // --- State --------------------------------------------------------------
    const WindowRights& Rights() const { return m_formRights; }
    bool PrintInProgress() const { return m_printInProgress; }
    void SetPrintInProgress(bool printing) { m_printInProgress = printing; }
    QWidget* OpenDialog() const { return m_openDialog; }
    void SetOpenDialog(QWidget* dialog) { m_openDialog = dialog; }
    // The window that opened this one and hears of its closing, if any.
    void SetOwnerForm(ChildWindow* owner) { m_ownerForm = owner; }
    bool SaveOnClose() const { return m_saveOnClose; }
    bool SearchEnabled() const { return m_searchEnabled; }

    // Nested freezing of the window's painting: the first lock freezes it,
    // the unlock of the first lock releases it.
    void LockWindowUpdates();
    void UnlockWindowUpdates();
    int LockCount() const { return m_lockCount; }

    const QString& windowName() const { return m_windowName; }
    Prompter& prompter() const { return m_prompter; }
    data::Connection& customer() const { return m_customer; }
    const security::LogonUser& currentUser() const { return m_user; }
    const data::Settings& settings() const { return m_settings; }
    const printing::ReportSetup& reports() const { return m_reports; }

    // --- Pop-up menu ----------------------------------------------------------
    QMenu* BasePopup() const { return m_popup; }
    QAction* AutoSizeColumnsItem() const { return m_autoSizeItem; }
    QAction* BestFitColumnsItem() const { return m_bestFitItem; }
    // Enables the column items for a focused grid and checks "Auto-size
    // Columns" when that grid fits its columns to its width.
    void UpdatePopup();
    // The focused grid of this window, or nullptr.
    QTableView* FocusedGrid() const;
    // Toggles fitting the focused grid's columns to its width.
    void AutoSizeColumns();
    // Switches fitting off and sizes every column of the focused grid to its content.
    void BestFitColumns();

    // The first pane's share of the splitter in percent; nothing before it is laid out.
    static std::optional<int> splitterPercent(const QSplitter* splitter);
    static void setSplitterPercent(QSplitter* splitter, int percent);
    // Lets the grids and text boxes of the splitter's panes scroll down to
    // nothing along the splitter, so that no pane holds a share above the
    // minimum share up just by their size.
    static void letPanesShrink(QSplitter* splitter);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    WindowRights m_formRights;
    bool m_searchEnabled = false;
    bool m_addAllowed = false;
    bool m_editAllowed = false;
    bool m_deleteAllowed = false;
    bool m_editVisible = false;
    bool m_printInProgress = false;
    QPointer<QWidget> m_openDialog;
    bool m_saveOnClose = false;
    int m_lockCount = 0;

private:
    // The closing steps once the query allowed it: tell the owner, free the
    // tag objects of the controls, store the layout.
    void FinishClose();
    // The frame's title bar and borders around the form (none without a frame).
    QSize frameDecoration() const;
    // The frame's geometry by chooseWindowGeometry.
    void placeFrame(const QSize& wanted, const std::optional<WindowGeometry>& remembered);

    Prompter& m_prompter;
    data::Connection& m_customer;
    const security::LogonUser& m_user;
    data::Settings m_settings;
    QString m_windowName;
    printing::ReportSetup m_reports;
    QPointer<ChildWindow> m_ownerForm;
    bool m_layoutRestored = false;

    QMenu* m_popup = nullptr;
    QAction* m_autoSizeItem = nullptr;
    QAction* m_bestFitItem = nullptr;
};

} // namespace vantrel::ui
