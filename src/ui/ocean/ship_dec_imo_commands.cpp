// The record, print and label commands the main window routes to the ocean
// window, with their captions, hints and availability, and opening a stored
// declaration.

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/documents_folder.h"
#include "core/data/record_set.h"
#include "core/data/tag_objects.h"
#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_labels.h"
#include "core/printing/ocean_print_run.h"
#include "core/security/access.h"
#include "ui/ocean/ship_dec_imo.h"
#include "ui/declaration/declaration_window.h"
#include "ui/printing/window_print_run.h"
#include "ui/shell/error_guard.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace vantrel::ui {

using ocean::OceanPage;
namespace C = ocean::OceanLineColumn;

namespace {

// The caption becomes the action's text, and the hint becomes both its tooltip and its status-bar
// tip, so the menu, the hover text and the status line say the same thing.
void setCaption(QAction* action, const ocean::OceanCommandText& text)
{
    action->setText(text.caption);
    action->setToolTip(text.hint);
    action->setStatusTip(text.hint);
}

} // namespace

// On the declaration page the set follows the focus: if the focus is on the summary grid or inside
// it, the commands act on the lines; otherwise they act on the header. The DG details page answers
// the lines, and every other page answers nullptr, which callers such as commandFacts check before
// use.
data::RecordSet* TShipDecIMO::MainDataSet()
{
    switch (m_page) {
    case OceanPage::Declaration: {
        const QWidget* focus = QApplication::focusWidget();
        // isAncestorOf also catches an editor opened inside a grid cell, because its focus widget
        // is a child of the grid rather than the grid itself.
        const bool gridFocused = focus && (focus == m_summaryGrid || m_summaryGrid->isAncestorOf(focus));
        return gridFocused ? &m_declaration->lines() : &m_declaration->header();
    }
    case OceanPage::DgDetails:
        return &m_declaration->lines();
    default:
        return nullptr;   // the search pages show results that are never edited
    }
}

// The header is asked before the lines. The first set found editing gives the state, and if
// neither is editing the base form's state is answered.
data::RecordState TShipDecIMO::DataState()
{
    for (data::RecordSet* set : {&m_declaration->header(), &m_declaration->lines()})
        if (set->isEditing())
            return set->state();
    return TBaseMDIChildForm::DataState();
}

// A set counts only when it is open, editing and modified, so a record put in edit with no change
// does not make the window unsaved.
bool TShipDecIMO::HasUnsavedChanges()
{
    for (data::RecordSet* set : {&m_declaration->header(), &m_declaration->lines()})
        if (set->isActive() && set->isEditing() && set->modified())
            return true;
    return false;
}

// Posts the lines before the header, each only when it is open, editing and modified. An exception
// from either post is shown and false is answered; if the lines fail, the header is left unposted.
// LoadDeclaration and NewDeclaration stop on false.
bool TShipDecIMO::SaveChanges()
{
    // A value typed into a box is taken when the focus leaves it.
    if (m_page == OceanPage::Declaration && isVisible()) {
        QLineEdit* booking = headerEdit(ocean::OceanHeaderColumn::BookingNo);
        QLineEdit* reference = headerEdit(ocean::OceanHeaderColumn::RefNumber);
        // Moving the focus between these two boxes makes whichever box holds a typed value finish
        // its edit before the posts: from the booking box the focus goes to the reference box,
        // from anywhere else to the booking box.
        if (booking && reference)
            (booking->hasFocus() ? reference : booking)->setFocus();
    }
    try {
        data::RecordSet& lines = m_declaration->lines();
        data::RecordSet& header = m_declaration->header();
        if (lines.isActive() && lines.isEditing() && lines.modified())
            lines.post();
        if (header.isActive() && header.isEditing() && header.modified())
            header.post();
    } catch (const std::exception& e) {
        prompter().ShowInfo(errorMessageOf(e));
        return false;
    }
    return true;
}

void TShipDecIMO::CancelChanges()
{
    // guarded reports a failure of either cancel, and the party buttons and the company box are
    // refreshed afterwards in any case so they show the record as it now stands.
    guarded([this] {
        data::RecordSet& lines = m_declaration->lines();
        data::RecordSet& header = m_declaration->header();
        if (lines.isActive() && lines.isEditing())
            lines.cancel();
        if (header.isActive() && header.isEditing())
            header.cancel();
    });
    updatePartyButtons();
    showSignatoryCompany();
}

void TShipDecIMO::RefreshData()
{
    const int id = m_declaration->id();
    // Only a stored declaration is reloaded; an id of zero or below is left as it is.
    if (id > 0)
        LoadDeclaration(id);
}

bool TShipDecIMO::LoadDeclaration(int declarationID)
{
    // Pending edits are saved first, and a failed save loads nothing. A failed load beeps, shows
    // the message and keeps the current page. On success the segregation list is rebuilt for the
    // loaded lines.
    if (!SaveChanges())
        return false;
    try {
        m_declaration->LoadDeclaration(declarationID);
    } catch (const std::exception& e) {
        QApplication::beep();
        prompter().ShowInfo(errorMessageOf(e));
        return false;
    }
    RebuildSegregation();
    showPageDirect(OceanPage::Declaration);
    return true;
}

void TShipDecIMO::NewDeclaration()
{
    if (!SaveChanges())
        return;
    // guarded answers false when the call threw; the segregation list and the page are then left
    // untouched.
    if (!guarded([this] { m_declaration->NewDeclaration(); }))
        return;
    RebuildSegregation();
    showPageDirect(OceanPage::Declaration);
}

void TShipDecIMO::CloneCurrentDeclaration()
{
    int copy = 0;
    if (!guarded([&] { copy = m_declaration->CloneCurrentDeclaration(); }))
        return;
    // The copy's id is answered. Only a positive id changes the window, so a clone that ends
    // without a copy and without an error leaves the page as it is.
    if (copy > 0) {
        // The copy's lines are asked the corrosive question again.
        RebuildSegregation();
        showPageDirect(OceanPage::Declaration);
    }
}

void TShipDecIMO::DeleteCurrentDeclaration()
{
    bool deleted = false;
    if (!guarded([&] { deleted = m_declaration->DeleteCurrentDeclaration(); }))
        return;
    // A delete that was refused without an error leaves the segregation list and the page as they
    // are.
    if (deleted) {
        RebuildSegregation();
        showPageDirect(OceanPage::Declaration);
    }
}

// Collects the sort orders of the selected grid rows, skipping rows past the record count. With no
// selection the current line is taken. The result is sorted: selecting rows with sort orders 30
// and then 10 gives {10, 30}. It is empty when the grid is missing or the lines are closed.
std::vector<int> TShipDecIMO::selectedSortOrders() const
{
    std::vector<int> sortOrders;
    const data::RecordSet& lines = m_declaration->lines();
    if (!m_linesGrid || !lines.isActive())
        return sortOrders;
    for (const QModelIndex& index : m_linesGrid->selectionModel()->selectedRows())
        if (index.row() < lines.recordCount())
            sortOrders.push_back(lines.valueAt(index.row(), C::SortOrder).toInt());
    if (sortOrders.empty() && lines.currentIndex() >= 0)
        sortOrders.push_back(lines.value(C::SortOrder).toInt());
    std::sort(sortOrders.begin(), sortOrders.end());
    return sortOrders;
}

void TShipDecIMO::DeleteRecord()
{
    // Only lines are deleted here, and only from the DG details page.
    if (m_page != OceanPage::DgDetails)
        return;
    const std::vector<int> sortOrders = selectedSortOrders();
    if (sortOrders.empty())
        return;
    bool deleted = false;
    if (!guarded([&] { deleted = m_declaration->DeleteLines(sortOrders); }))
        return;
    if (!deleted)
        return;
    // The deleted lines leave the segregation list; the rest is checked again.
    for (const int sortOrder : sortOrders) {
        // The segregation list is looked up by the sort order as text, so the number is converted
        // first. A position below zero means the line is not in the list.
        const int position = m_segregation->IndexOfSortOrder(QString::number(sortOrder));
        if (position >= 0)
            m_segregation->Delete(position);
    }
    RebuildSegregation();
}

void TShipDecIMO::AddRecord()
{
    // Lines are added from the dangerous-goods search page, so Add only moves there.
    ChangePage(OceanPage::SearchDgs);
}

void TShipDecIMO::Search(QObject* sender)
{
    Q_UNUSED(sender);
    // The search the caption names: the company picker, or the dangerous goods.
    switch (declarationSearchOf(*this, ocean::kSearchShippers, ocean::kSearchConsignees, ocean::kSearchDangerousGoods)) {
    case DeclarationSearch::Shippers:
        OpenCompanyPicker(companies::Party::Shipper);
        break;
    case DeclarationSearch::Consignees:
        OpenCompanyPicker(companies::Party::Consignee);
        break;
    case DeclarationSearch::DangerousGoods:
        ChangePage(OceanPage::SearchDgs);
        break;
    case DeclarationSearch::None:
        break;
    }
}

bool TShipDecIMO::HasAddRight() const
{
    // This single ocean change right also answers HasEditRight and HasDeleteRight.
    return security::allows(currentUser().Permissions, security::Operation::ChangeDeclarations, TransportMode::Ocean);
}

bool TShipDecIMO::HasEditRight() const
{
    return HasAddRight();
}

bool TShipDecIMO::HasDeleteRight() const
{
    return HasAddRight();
}

// Gathers the window's state for OceanCommandsOf. A search page has no record set and counts as
// open. With no selected rows but a current line, one row counts, matching selectedSortOrders, so
// Delete can act on the current line.
ocean::OceanCommandFacts TShipDecIMO::commandFacts()
{
    ocean::OceanCommandFacts f;
    f.page = m_page;
    if (data::RecordSet* set = MainDataSet()) {
        f.pageDataOpen = set->isActive();
        f.pageDataEditing = set->isEditing();
    } else {
        f.pageDataOpen = true;   // a search page's result
    }
    f.unsavedChanges = HasUnsavedChanges();
    f.readOnlyUser = currentUser().Permissions.contains(security::upReadOnly);
    f.addRight = HasAddRight();
    f.deleteRight = HasDeleteRight();
    f.selectedLineRows = m_linesGrid ? int(m_linesGrid->selectionModel()->selectedRows().size()) : 0;
    if (f.selectedLineRows == 0 && m_declaration->lines().isActive() && m_declaration->lines().currentIndex() >= 0)
        f.selectedLineRows = 1;
    f.headerID = m_declaration->id();
    const data::RecordSet& lines = m_declaration->lines();
    f.lineCount = lines.isActive() ? lines.recordCount() : 0;
    return f;
}

void TShipDecIMO::UpdateNewAction(QAction* action)
{
    setCaption(action, ocean::OceanNewCommandText());
    action->setEnabled(ocean::OceanCommandsOf(commandFacts()).newDeclaration);
}

void TShipDecIMO::UpdateAddAction(QAction* action)
{
    setCaption(action, ocean::OceanAddCommandText());
    // Add and Delete also need the base form's AddAllowed and DeleteAllowed; New and Clone follow
    // the ocean rules alone.
    action->setEnabled(AddAllowed() && ocean::OceanCommandsOf(commandFacts()).add);
}

void TShipDecIMO::UpdateDeleteAction(QAction* action)
{
    setCaption(action, ocean::OceanDeleteCommandText());
    action->setEnabled(DeleteAllowed() && ocean::OceanCommandsOf(commandFacts()).deleteLines);
}

void TShipDecIMO::UpdateCloneAction(QAction* action)
{
    setCaption(action, ocean::OceanCloneCommandText());
    action->setEnabled(ocean::OceanCommandsOf(commandFacts()).clone);
}

void TShipDecIMO::UpdateSearchAction(QAction* action)
{
    updateDeclarationSearchAction(*this, action, &ocean::OceanSearchHint, FSearchEnabled);
}

void TShipDecIMO::UpdatePrintAction(QAction* action)
{
    action->setEnabled(ocean::OceanCommandsOf(commandFacts()).print);
}

bool TShipDecIMO::CanPrintLabels()
{
    // Labels need a stored declaration, that is, an id above zero.
    return m_declaration->id() > 0;
}

declaration::LabelJob TShipDecIMO::LabelItems()
{
    declaration::LabelJob job;
    // If building the items throws, guarded reports it and the empty job is answered.
    guarded([&] { job = ocean::OceanLabelItems(*m_declaration); });
    return job;
}

// --- Printing -----------------------------------------------------------------------------------


void TShipDecIMO::DoPrint()
{
    // The pending edits of the declaration are posted, so the print reads the values as stored.
    postPendingEdits(*m_declaration);
}

void TShipDecIMO::Print()
{
    try {
        // An Error from the base print step is shown as a warning and nothing is printed.
        TBaseMDIChildForm::Print();
    } catch (const Error& error) {
        prompter().ShowWarning(error.message());
        return;
    }
    runDeclarationPrint(*this, m_printDialogs, m_lastPrint,
                        {[this](const printing::PrintServices& services) {
                             return printing::PrintOceanDeclaration(*m_declaration, services);
                         },
                         {}, false});
}

void TShipDecIMO::PrintDocument(int kind)
{
    // Only kind 1, the emergency forms, prints; any other kind is ignored. DoPrint posts first,
    // and an Error from it stops the print with a warning.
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
                             return printing::PrintOceanEmergencyForms(*m_declaration, services);
                         },
                         {}, false});
}

} // namespace vantrel::ui
