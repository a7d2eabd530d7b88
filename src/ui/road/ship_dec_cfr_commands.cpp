// The record and print commands the main window routes to the road window,
// and opening a stored declaration.

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/documents_folder.h"
#include "core/data/record_set.h"
#include "core/data/tag_objects.h"
#include "core/declaration/header_columns.h"
#include "core/printing/road_print_run.h"
#include "core/road/road_declaration.h"
#include "core/road/road_new_declaration.h"
#include "core/security/access.h"
#include "ui/printing/window_print_run.h"
#include "ui/road/ship_dec_cfr.h"
#include "ui/declaration/declaration_window.h"
#include "ui/shell/error_guard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace vantrel::ui {

using road::RoadPage;

namespace {

// Answers the main window's record and print commands for the road declaration: which record set a
// command acts on, whether edits are pending, saving or cancelling them, loading, creating,
// cloning and deleting a declaration, and enabling each action. Loading and creating call
// SaveChanges first, and a failed save stops them. The Update*Action methods gather the window
// state through commandFacts and let RoadCommandsOf decide what is enabled. Printing commits
// pending edits before handing a print function to runDeclarationPrint, and the helper here copies
// a command's caption and hint onto an action.
void setCaption(QAction* action, const road::RoadCommandText& text)
{
    action->setText(text.caption);
    action->setToolTip(text.hint);
    action->setStatusTip(text.hint);
}

} // namespace

// Picks the record set the shared commands act on. On the declaration page it is the lines when
// keyboard focus is on the lines grid or any widget inside it, such as a cell editor, and the
// header otherwise. On any other page there is none, and commandFacts treats that null as open
// data.
data::RecordSet* TShipDecCFR::MainDataSet()
{
    if (m_page != RoadPage::Declaration)
        return nullptr;   // the search pages show results that are never edited
    const QWidget* focus = QApplication::focusWidget();
    const bool gridFocused = focus && (focus == m_linesGrid || m_linesGrid->isAncestorOf(focus));
    return gridFocused ? &m_declaration->lines() : &m_declaration->header();
}

// Reports the state of the first set found editing, the header checked before the lines; when
// neither is editing, the base window's state is used.
data::RecordState TShipDecCFR::DataState()
{
    for (data::RecordSet* set : {&m_declaration->header(), &m_declaration->lines()})
        if (set->isEditing())
            return set->state();
    return TBaseMDIChildForm::DataState();
}

// Counts a set only when it is open, in edit and marked modified, so an edit begun with no change
// yet is not an unsaved change.
bool TShipDecCFR::HasUnsavedChanges()
{
    for (data::RecordSet* set : {&m_declaration->header(), &m_declaration->lines()})
        if (set->isActive() && set->isEditing() && set->modified())
            return true;
    return false;
}

// Posts the lines before the header. When either post throws, it shows the error and returns
// false, so callers such as LoadDeclaration and NewDeclaration abandon their step.
bool TShipDecCFR::SaveChanges()
{
    // A carrier typed and not yet left is taken too.
    if (m_carrier && m_carrier->lineEdit()->isModified()) {
        // Clearing the flag before CarrierLeft writes the text means a later isModified check,
        // here or in the pending-edit handler, does not commit the same carrier again.
        m_carrier->lineEdit()->setModified(false);
        CarrierLeft();
    }
    try {
        data::RecordSet& lines = m_declaration->lines();
        data::RecordSet& header = m_declaration->header();
        if (lines.isActive() && lines.isEditing() && lines.modified())
            lines.post();
        // A new declaration nobody changed is not stored (a text typed and erased included).
        if (header.isActive() && header.isEditing() && header.modified()
            && !road::UnchangedNewDeclaration(header, m_newHeaderStart))
            header.post();
    } catch (const std::exception& e) {
        prompter().ShowInfo(errorMessageOf(e));
        return false;
    }
    return true;
}

// Cancels the lines, then the header, and lets guarded report any error. The party buttons and
// header controls are redrawn whether or not the cancel succeeded, so the ticks and carrier show
// the restored row.
void TShipDecCFR::CancelChanges()
{
    guarded([this] {
        data::RecordSet& lines = m_declaration->lines();
        data::RecordSet& header = m_declaration->header();
        if (lines.isActive() && lines.isEditing())
            lines.cancel();
        if (header.isActive() && header.isEditing())
            header.cancel();
    });
    updatePartyButtons();
    showHeaderControls();
}

// Reloads the current declaration from the store; an id of zero or less means none is loaded, and
// nothing happens. Through LoadDeclaration the pending edits are saved first.
void TShipDecCFR::RefreshData()
{
    const int id = m_declaration->id();
    if (id > 0)
        LoadDeclaration(id);
}

// Returns false without changing page when saving the current edits fails or the load throws; the
// declaration page is shown only after a successful load.
bool TShipDecCFR::LoadDeclaration(int declarationID)
{
    if (!SaveChanges())
        return false;
    try {
        m_declaration->LoadDeclaration(declarationID);
    } catch (const std::exception& e) {
        prompter().ShowInfo(errorMessageOf(e));
        return false;
    }
    showPageDirect(RoadPage::Declaration);
    return true;
}

void TShipDecCFR::NewDeclaration()
{
    if (!SaveChanges())
        return;
    // guarded returns false when creation threw, which leaves the current page in place.
    if (!guarded([this] { m_declaration->NewDeclaration(); }))
        return;
    showPageDirect(RoadPage::Declaration);
}

void TShipDecCFR::CloneCurrentDeclaration()
{
    int copy = 0;
    // The clone's id comes back from the call; only a positive id switches to the declaration
    // page.
    if (!guarded([&] { copy = m_declaration->CloneCurrentDeclaration(); }))
        return;
    if (copy > 0)
        showPageDirect(RoadPage::Declaration);
}

void TShipDecCFR::DeleteCurrentDeclaration()
{
    bool deleted = false;
    if (!guarded([&] { deleted = m_declaration->DeleteCurrentDeclaration(); }))
        return;
    // After a delete the window moves to the declaration search page, since no declaration remains
    // to show.
    if (deleted)
        showPageDirect(RoadPage::SearchDecs);
}

void TShipDecCFR::DeleteRecord()
{
    // Acts only on the declaration page while the first line tab is shown, the same rule
    // UpdateDeleteAction applies.
    if (m_page != RoadPage::Declaration || m_linePages->currentIndex() != 0)
        return;
    const QWidget* focus = QApplication::focusWidget();
    const bool gridFocused = focus && (focus == m_linesGrid || m_linesGrid->isAncestorOf(focus));
    // With focus outside the lines grid, Delete removes the whole declaration.
    if (!gridFocused) {
        DeleteCurrentDeclaration();
        return;
    }
    data::RecordSet& lines = m_declaration->lines();
    if (!lines.isActive() || lines.isEmpty())
        return;
    // The current line is identified by its SortOrder value, not by its row index.
    const int sortOrder = lines.value(declaration::LineColumn::SortOrder).toInt();
    guarded([&] { m_declaration->DeleteLines({sortOrder}); });
}

void TShipDecCFR::AddRecord()
{
    // Saves first, then appends an empty line.
    if (SaveChanges())
        AppendFreeLine();
}

void TShipDecCFR::Search(QObject* sender)
{
    Q_UNUSED(sender);
    // The search the caption names: the company picker, or the dangerous goods.
    switch (declarationSearchOf(*this, road::kSearchShippers, road::kSearchConsignees, road::kSearchDangerousGoods)) {
    case DeclarationSearch::Shippers:
        OpenCompanyPicker(companies::Party::Shipper);
        break;
    case DeclarationSearch::Consignees:
        OpenCompanyPicker(companies::Party::Consignee);
        break;
    case DeclarationSearch::DangerousGoods:
        ChangePage(RoadPage::SearchDgs);
        break;
    case DeclarationSearch::None:
        break;
    }
}

bool TShipDecCFR::HasAddRight() const
{
    // Add, edit and delete all rest on this one permission: changing road declarations for the
    // current user.
    return security::allows(currentUser().Permissions, security::Operation::ChangeDeclarations, TransportMode::Road);
}

bool TShipDecCFR::HasEditRight() const
{
    return HasAddRight();
}

bool TShipDecCFR::HasDeleteRight() const
{
    return HasAddRight();
}

// Snapshots what the enabling rules read: the page, whether the page's set is open and editing,
// unsaved changes, the delete right, the header id, and the line count, which is zero while the
// lines are closed.
road::RoadCommandFacts TShipDecCFR::commandFacts()
{
    road::RoadCommandFacts f;
    f.page = m_page;
    if (data::RecordSet* set = MainDataSet()) {
        f.pageDataOpen = set->isActive();
        f.pageDataEditing = set->isEditing();
    } else {
        f.pageDataOpen = true;   // a search page's result
    }
    f.unsavedChanges = HasUnsavedChanges();
    f.deleteRight = HasDeleteRight();
    f.headerID = m_declaration->id();
    const data::RecordSet& lines = m_declaration->lines();
    f.lineCount = lines.isActive() ? lines.recordCount() : 0;
    return f;
}

void TShipDecCFR::UpdateNewAction(QAction* action)
{
    setCaption(action, road::RoadNewCommandText());
    action->setEnabled(road::RoadCommandsOf(commandFacts()).newDeclaration);
}

void TShipDecCFR::UpdateAddAction(QAction* action)
{
    TBaseMDIChildForm::UpdateAddAction(action);
    // Starts from the base window's decision and can only narrow it with the road rules.
    action->setEnabled(action->isEnabled() && road::RoadCommandsOf(commandFacts()).add);
}

void TShipDecCFR::UpdateDeleteAction(QAction* action)
{
    setCaption(action, road::RoadDeleteCommandText());
    // Delete is also refused while a tab other than the line details is shown, matching the guard
    // in DeleteRecord.
    action->setEnabled(DeleteAllowed() && road::RoadCommandsOf(commandFacts()).deleteRecord
                       && m_linePages->currentIndex() == 0);
}

void TShipDecCFR::UpdateCloneAction(QAction* action)
{
    setCaption(action, road::RoadCloneCommandText());
    action->setEnabled(road::RoadCommandsOf(commandFacts()).clone);
}

void TShipDecCFR::UpdateSearchAction(QAction* action)
{
    updateDeclarationSearchAction(*this, action, &road::RoadSearchHint, FSearchEnabled);
}

void TShipDecCFR::UpdatePrintAction(QAction* action)
{
    action->setEnabled(road::RoadCommandsOf(commandFacts()).print);
}

// --- Printing -----------------------------------------------------------------------------------


void TShipDecCFR::DoPrint()
{
    // Commits edits still held in controls, such as an unfinished carrier text, so that they are
    // in the data being printed.
    postPendingEdits(*m_declaration);
}

void TShipDecCFR::Print()
{
    // An Error raised by the base preparation is shown as a warning and stops the print before any
    // dialog opens.
    try {
        TBaseMDIChildForm::Print();
    } catch (const Error& error) {
        prompter().ShowWarning(error.message());
        return;
    }
    // The print function is passed as a lambda, so the declaration is read only when the print
    // runs, with the services runDeclarationPrint supplies.
    runDeclarationPrint(*this, m_printDialogs, m_lastPrint,
                        {[this](const printing::PrintServices& services) {
                             return printing::PrintRoadDeclaration(*m_declaration, services);
                         },
                         {}, false});
}

void TShipDecCFR::PrintDocument(int kind)
{
    // Only document kind 1, the emergency forms, is handled here; any other kind is ignored.
    if (kind != 1)
        return;
    try {
        DoPrint();
    } catch (const Error& error) {
        prompter().ShowWarning(error.message());
        return;
    }
    runDeclarationPrint(*this, m_printDialogs, m_lastPrint,
                        {[this](const printing::PrintServices& services) {
                             return printing::PrintRoadEmergencyForms(*m_declaration, services);
                         },
                         {}, false});
}

} // namespace vantrel::ui
