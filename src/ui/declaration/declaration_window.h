#pragma once
// The base of the declaration windows of every mode. It holds one
// declaration at a time and does what every mode does the same way: the
// pages and their changes, the shipper and consignee blocks with the company
// picker and the recently used lists, the record commands the main window
// routes to the window (save, cancel, new, open, clone, delete, search, the
// rights and the commands' availability), printing through the print run of
// the mode, and closing. A mode names what tells it apart in its
// DeclarationWindowDescriptor, builds its own pages and answers the few
// virtuals below with its own rules; it never repeats what is here.

#include "core/companies/party_block.h"
#include "core/printing/print_run.h"
#include "ui/companies/entity_selection.h"
#include "ui/shell/base_mdi_child_form.h"

#include <QAbstractItemView>
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QUndoStack;
class QVBoxLayout;

namespace vantrel::declaration {
class Declaration;
struct DeclarationKind;
struct DeclarationSettings;
} // namespace vantrel::declaration

namespace vantrel::ui {

class AuditList;
class DeclarationSearchPage;
class DgSearchPage;
class OperationsFields;
class PartNumberPage;
class PartyBlock;
class RecordTableModel;
class SigningPanel;
class CompanyWindow;

struct DeclarationCommandText {
    QString caption;
    QString hint;

    // The caption and hint of a mode's command text.
    template <class Text>
    static DeclarationCommandText of(const Text& text)
    {
        return {text.caption, text.hint};
    }
};

// What tells one mode's window from another's where the shared code needs to know.
struct DeclarationWindowDescriptor {
    QString caption;               // the window's title
    QSize initialSize;
    // The tabs of the pages the shared code shows; -1 where the mode has no such page.
    int declarationPage = 0;
    int linesPage = -1;            // the lines with their details ("&DG Details")
    int searchDecsPage = -1;
    int searchDgsPage = -1;
    int partNumbersPage = -1;
    int pageAfterDelete = 0;       // shown once the declaration was deleted
    // The captions of the search tags of the parties and the lines.
    QString searchShippers;
    QString searchConsignees;
    QString searchDangerousGoods;
    // The hint of a search caption; the empty caption is "nothing to search".
    std::function<QString(const QString& caption)> searchHint;
    DeclarationCommandText newCommand;
    DeclarationCommandText addCommand;   // an empty caption leaves the main window's own
    DeclarationCommandText deleteCommand;
    DeclarationCommandText cloneCommand;
    bool beepOnFailedLoad = false;
};

// Which record commands the mode's rules allow at the moment.
struct DeclarationCommandStates {
    bool newDeclaration = false;
    bool add = false;
    bool deleteLines = false;
    bool clone = false;
    bool print = false;            // printing, its preview and the emergency response forms
    bool labels = false;

    // The states of a mode's rules that name them alike (labels left off).
    template <class Commands>
    static DeclarationCommandStates of(const Commands& commands)
    {
        DeclarationCommandStates states;
        states.newDeclaration = commands.newDeclaration;
        states.add = commands.add;
        states.deleteLines = commands.deleteLines;
        states.clone = commands.clone;
        states.print = commands.print;
        return states;
    }
};

// The dataset of the page shown: open (a search page's result is), and being edited.
struct PageDataState {
    bool open = false;
    bool editing = false;
};

// The declaration page as the modes start it: the page with its column and
// the row whose left holds the parties' tabs.
struct DeclarationPageFrame {
    QWidget* page = nullptr;
    QVBoxLayout* layout = nullptr;
    QHBoxLayout* top = nullptr;
};

// Removes and deletes every tab of the tabs.
void deleteAllTabs(QTabWidget& tabs);

// What a page change involves, as the mode's rules plan it.
struct PageChangeSteps {
    QString cancelNewQuestion;     // asked instead of saving: Yes cancels the new declaration
    bool saveFirst = false;        // a failed save keeps the page
    bool saveAnyway = false;       // the page changes whatever the save gives
    QString warning;               // shown after the change
};

// Why a part's pending edits are committed.
enum class CommitOccasion {
    Save,         // the declaration is saved (or printed, or the window closed with Yes)
    LineChange,   // the clerk selects another goods line
};

// What a part that cannot commit says: "<what> is not complete, so it cannot
// be stored" and, on a line change, that the line stays selected; then <how>.
QString incompleteEntryText(CommitOccasion occasion, const QString& what, const QString& how);
// The caption of that message.
QString incompleteEntryCaption(CommitOccasion occasion);

// A part of a window (a page, a panel, a box) that holds what the clerk typed
// before it reaches the declaration's record sets. Save commits every part
// first; closing asks while any part holds something. A part that holds
// input for the current goods line is committed too before another line
// becomes the current one: what it cannot commit keeps the line selected.
struct PendingEdits {
    // Something typed is not yet in the record sets.
    std::function<bool()> pending;
    // Puts it there; false refuses the save (or the line change), the reason
    // shown through the prompter.
    std::function<bool(CommitOccasion)> commit;
    // Forgets it: the changes are discarded. Nothing: nothing is kept apart.
    std::function<void()> discard;
    // What it holds is for the current goods line.
    bool ofCurrentLine = false;
};

class DeclarationWindow : public ChildWindow, public EntitySelectionOwner {
    Q_OBJECT

public:
    // The open modes of the declaration windows.
    enum OpenMode { omNewDeclaration = 1, omSearchAndOpen = 6 };

    ~DeclarationWindow() override;

    int openMode() const { return m_openMode; }

    // --- The record-command contract ---------------------------------------
    data::RecordSet* MainDataSet() override;
    data::RecordState DataState() override;
    bool HasUnsavedChanges() override;
    bool SaveChanges() override;
    void CancelChanges() override;
    void RefreshData() override;
    void NewDeclaration() override;
    void CloneCurrentDeclaration() override;
    void DeleteCurrentDeclaration() override;
    bool CanDeleteDeclaration() override { return HasDeleteRight(); }
    void DeleteRecord() override;
    void AddRecord() override;
    void Search(QObject* sender) override;
    bool CanPrintLabels() override;
    // The rights of the window: a role that may change declarations of the mode.
    bool HasAddRight() const override;
    bool HasEditRight() const override;
    bool HasDeleteRight() const override;
    void UpdateNewAction(QAction* action) override;
    void UpdateAddAction(QAction* action) override;
    void UpdateDeleteAction(QAction* action) override;
    void UpdateCloneAction(QAction* action) override;
    void UpdateSearchAction(QAction* action) override;
    void UpdatePrintAction(QAction* action) override;
    bool CloseQuery() override;
    QString DiscardQuestion() const override;

    // --- Pending edits and undo ----------------------------------------------------
    // Every part of every page commits what was typed into it (a grid's open
    // cell, a box not yet left, a panel's entries); false when a part refused.
    bool commitPendingEdits();
    // Some part holds typed values the record sets do not have yet.
    bool hasPendingEdits();
    // Before another goods line becomes the current one: the parts holding
    // input for the current line commit it; false (the reason shown) keeps the line.
    bool commitLineEdits();
    // The edits of the window's grids, one stack for the window.
    QUndoStack* undoStack() const { return m_undoStack; }
    bool CanUndo() override;
    bool CanRedo() override;
    void Undo() override;
    void Redo() override;

    // --- Printing ----------------------------------------------------------------
    // The declaration after the output options, and what goes with it.
    void Print() override;
    // The emergency response forms on their own (a declaration asked for here prints nothing).
    void PrintDocument(PrintedDocument document) override;
    // The dialogs the print runs ask through; nullptr (the default): the window's own.
    void SetPrintDialogs(printing::PrintDialogs* dialogs) { m_printDialogs = dialogs; }
    // What the last print run did.
    const printing::PrintResult& LastPrintResult() const { return m_lastPrint; }

    // The company register hands over a pick: type 1 shipper, 2 consignee.
    void AcceptEntitySelection(int entityType, const QSqlRecord& selection, int entityID, int contactID) override;

    // Opens a stored declaration on the declaration page; false (the reason
    // shown) when it cannot be opened, the window unchanged.
    bool LoadDeclaration(int declarationID);

    QTabWidget* PageControl() const { return m_pages; }

    // --- Parties -------------------------------------------------------------
    PartyBlock* partyBlock(companies::Party party) const;
    QTabWidget* PartyTabs() const { return m_partyTabs; }
    // "...": the company register as picker, on the party's contact.
    CompanyWindow* OpenCompanyPicker(companies::Party party);
    CompanyWindow* CompanyPicker() const;

    // --- Declaration page ----------------------------------------------------------
    SigningPanel* signingPanel() const { return m_signingPanel; }
    OperationsFields* operationsFields() const { return m_operations; }
    AuditList* HistoryList() const { return m_auditList; }
    QPlainTextEdit* HandlingInfoEdit() const { return m_handlingInfo; }
    // A text box bound to a header column, or nullptr.
    QLineEdit* headerEdit(const QString& column) const;

    // --- Searches ------------------------------------------------------------------
    DeclarationSearchPage* decSearchPage() const { return m_decSearchPage; }
    DgSearchPage* dgSearchPage() const { return m_dgSearchPage; }
    // Nullptr for a mode without part numbers.
    PartNumberPage* partNumberPage() const { return m_partPage; }

protected:
    DeclarationWindow(const ChildFormContext& context, const declaration::DeclarationKind& kind,
                      DeclarationWindowDescriptor descriptor, int openMode, QWidget* parent);

    // The mode's declaration becomes the window's (it lives as long as the window).
    template <class D>
    D* adoptDeclaration(std::unique_ptr<D> declaration)
    {
        D* adopted = declaration.get();
        m_ownDeclaration = std::move(declaration);
        return adopted;
    }
    declaration::Declaration& openDeclaration() const { return *m_ownDeclaration; }
    const declaration::DeclarationKind& kind() const { return m_kind; }
    const DeclarationWindowDescriptor& descriptor() const { return m_descriptor; }
    // The settings of the kind, as stored now.
    declaration::DeclarationSettings readSettings() const;

    // --- Building (the mode builds its pages with these, then calls start) ------------
    // The declaration page with the parties' tabs (three parts of the row's width) at the top left.
    DeclarationPageFrame buildDeclarationPageFrame();
    // The shipper and consignee tabs.
    QTabWidget* buildPartyTabs(QWidget* parent);
    // "Searc&h Decs".
    DeclarationSearchPage* buildDeclarationSearchPage();
    // A grid of the record sets: rows are selected whole, the model follows the current row.
    QTableView* buildGrid(RecordTableModel* model, const QString& name, QAbstractItemView::SelectionMode selection,
                          QAbstractItemView::EditTriggers edits, QWidget* parent);
    // The lines ("Dangerous Goods") beside the history ("History") on the
    // declaration page; the grid becomes the declaration page's grid.
    QTabWidget* buildSummaryTabs(RecordTableModel* model, const std::function<void(QTableView*)>& layoutColumns,
                                 QWidget* parent);
    // The declaration's "History" and "Printed Copies" pages, added to the tabs.
    void addRecordPages(QTabWidget* tabs);
    // " Additional Handling Information", as many lines high as given.
    QWidget* buildHandlingInfo(int lines, QWidget* parent);
    // A text box bound to the header column, as many characters long as the column holds.
    QLineEdit* boundLine(const QString& column, QWidget* parent);
    // The emergency response rows every mode has, added to the form: the
    // 24-hour emergency response number and the registrant with the
    // emergency response provider (name or contract number).
    void addEmergencyResponseRows(QFormLayout* form, QWidget* panel);
    // The pages in the order of their tabs, with their captions.
    void setPages(const std::vector<std::pair<QWidget*, QString>>& pages);
    // Follows the declaration, fills the recently used lists and opens the
    // window as its open mode says.
    void start();

    // --- Pages ---------------------------------------------------------------
    int currentPage() const { return m_page; }
    PageDataState pageDataState();
    // A page change as the user asks for it (the tab). True when the page changed.
    bool changePage(int page);
    // Shows the page without the questions of a page change.
    void showPageDirect(int page);

    // --- What a mode adds ---------------------------------------------------
    // Enables the tabs for the declaration's state (setTabStates helps).
    virtual void updatePages() = 0;
    virtual PageChangeSteps pageChangeSteps(int from, int to) = 0;
    // A page was shown; the base's enters the search pages.
    virtual void pageEntered(int page);
    virtual DeclarationCommandStates commandStates() = 0;
    // Runs the print of the declaration or of the emergency response forms
    // with the window's dialogs, pending edits posted.
    virtual void runPrint(PrintedDocument document) = 0;
    // The header was opened or replaced.
    virtual void headerReloaded();
    // The lines were reopened, or a line was posted or deleted.
    virtual void linesChanged();
    virtual void currentLineChanged() = 0;
    // The signatory of the header, shown.
    virtual void showSignatory();
    // The mode's own controls that follow the header row.
    virtual void showHeaderControls() {}
    // The header was posted, cancelled or closed.
    virtual void headerSettled() {}
    // The parties' tabs were drawn again.
    virtual void partiesShown() {}
    // More signals of the declaration the mode follows (before it is opened).
    virtual void followDeclaration() {}
    // A part of a page joins the window's commit of pending edits.
    void addPendingEdits(PendingEdits part);
    // False keeps a header from being stored (a new one nobody changed).
    virtual bool headerWorthStoring() { return true; }
    // Another declaration is open (new, loaded, cloned or after a deletion).
    virtual void declarationReplaced() {}
    // The sort orders of the lines selected on the lines page.
    virtual std::vector<int> selectedSortOrders() const { return {}; }
    // Lines were deleted.
    virtual void linesDeleted(const std::vector<int>& sortOrders) { Q_UNUSED(sortOrders); }
    // Work still open in the window, cleared before it closes; false keeps it open.
    virtual bool clearOpenWork() { return true; }

    // Posts the header, then the line being edited.
    void DoPrint() override;
    void showEvent(QShowEvent* event) override;

    // Enables (and shows) the tabs without it counting as the user's page change.
    void setTabStates(const std::vector<bool>& enabled, const std::vector<bool>& visible = {});
    void updatePartyButtons();
    // The declaration page's grid has the focus.
    bool declarationGridFocused() const;
    void showError(const QString& text);
    // Runs the action; an error it raises is shown, and false returned.
    bool guarded(const std::function<void()>& action);
    void storeLists();

    ChildPopupActions m_popupActions;
    QTabWidget* m_pages = nullptr;
    bool m_changingPage = false;
    QTabWidget* m_partyTabs = nullptr;
    std::array<PartyBlock*, 2> m_party{};
    SigningPanel* m_signingPanel = nullptr;
    OperationsFields* m_operations = nullptr;
    AuditList* m_auditList = nullptr;
    QPlainTextEdit* m_handlingInfo = nullptr;
    // The grid of the declaration page whose focus makes the lines the page's data.
    QTableView* m_declarationGrid = nullptr;
    // The transport document's number: the focus goes there once the parties are picked.
    QLineEdit* m_documentEdit = nullptr;
    DeclarationSearchPage* m_decSearchPage = nullptr;
    DgSearchPage* m_dgSearchPage = nullptr;
    PartNumberPage* m_partPage = nullptr;
    printing::PrintDialogs* m_printDialogs = nullptr;
    printing::PrintResult m_lastPrint;

private:
    void pageTabChanged(int index);
    // A party was picked: the focus moves on to what the declaration needs next.
    void moveOnFromParty(companies::Party party);

    const declaration::DeclarationKind& m_kind;
    DeclarationWindowDescriptor m_descriptor;
    int m_openMode;
    std::unique_ptr<declaration::Declaration> m_ownDeclaration;
    int m_page = 0;
    bool m_shownOnce = false;
    QPointer<CompanyWindow> m_picker;
    QList<QLineEdit*> m_headerEdits;
    std::vector<PendingEdits> m_pendingParts;
    bool m_committing = false;   // the parts are committing: their own line moves pass
    QUndoStack* m_undoStack = nullptr;
};

} // namespace vantrel::ui
