// The record commands the main window routes to the air window, with their
// captions, hints and availability, and opening a stored declaration.

#include "core/air/air_declaration.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/declaration/declaration_window.h"
#include "core/security/access.h"

#include "ui/shell/error_guard.h"
#include "ui/companies/ship_con_form.h"
#include "core/data/record_set.h"
#include "core/data/tag_objects.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>

namespace vantrel::ui {

using air::AirPage;

namespace {

void setCaption(QAction* action, const air::CommandText& text)
{
    action->setText(text.caption);
    action->setToolTip(text.hint);
    action->setStatusTip(text.hint);
}

} // namespace

// --- The datasets of the pages ---------------------------------------------------------------

data::RecordSet* TShipDecIATA::MainDataSet()
{
    switch (m_page) {
    case AirPage::Declaration: {
        const QWidget* focus = QApplication::focusWidget();
        const bool gridFocused = focus && (focus == m_summaryGrid || m_summaryGrid->isAncestorOf(focus));
        return gridFocused ? &m_declaration->lines() : &m_declaration->header();
    }
    case AirPage::DgDetails:
        return &m_declaration->lines();
    default:
        // The search pages show results that are never edited.
        return nullptr;
    }
}

data::RecordState TShipDecIATA::DataState()
{
    // Whichever of the two sets is being changed is what Cancel would undo.
    for (data::RecordSet* set : {&m_declaration->header(), &m_declaration->lines()})
        if (set->isEditing())
            return set->state();
    return TBaseMDIChildForm::DataState();
}

bool TShipDecIATA::HasUnsavedChanges()
{
    // A change of either set counts wherever the user is: nothing may be lost on closing.
    for (data::RecordSet* set : {&m_declaration->header(), &m_declaration->lines()})
        if (set->isActive() && set->isEditing() && set->modified())
            return true;
    return false;
}

bool TShipDecIATA::SaveChanges()
{
    // A value typed into a box is taken when the focus leaves it.
    if (m_page == AirPage::Declaration && isVisible()) {
        if (m_waybill->hasFocus())
            m_refNumber->setFocus();
        else
            m_waybill->setFocus();
    }
    if (m_page == AirPage::DgDetails) {
        // A number typed into a packing box and not yet left is taken too.
        const std::pair<QLineEdit*, void (TShipDecIATA::*)(const QString&)> boxes[] = {
            {m_innersPerOuter, &TShipDecIATA::EnterInnersPerOuter},
            {m_quantity, &TShipDecIATA::EnterQuantity},
            {m_packages, &TShipDecIATA::EnterPackages}};
        for (const auto& [box, enter] : boxes)
            if (box->isModified()) {
                box->setModified(false);
                (this->*enter)(box->text());
            }
    }
    LockWindowUpdates();
    bool saved = true;
    try {
        data::RecordSet& lines = m_declaration->lines();
        data::RecordSet& header = m_declaration->header();
        if (lines.isActive() && lines.isEditing() && lines.modified())
            lines.post();
        if (header.isActive() && header.isEditing() && header.modified())
            header.post();
    } catch (const std::exception& e) {
        saved = false;
        UnlockWindowUpdates();
        prompter().ShowInfo(errorMessageOf(e));
        return false;
    }
    UnlockWindowUpdates();
    return saved;
}

void TShipDecIATA::CancelChanges()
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
    if (m_page == AirPage::DgDetails)
        refreshPackingPanel();
}

void TShipDecIATA::RefreshData()
{
    const int id = m_declaration->id();
    if (id > 0)
        LoadDeclaration(id);
}

bool TShipDecIATA::LoadDeclaration(int declarationID)
{
    // What was typed into the open declaration is kept first.
    if (!SaveChanges())
        return false;
    try {
        m_declaration->LoadDeclaration(declarationID);
    } catch (const std::exception& e) {
        prompter().ShowInfo(errorMessageOf(e));
        return false;
    }
    showPageDirect(AirPage::Declaration);
    return true;
}

// --- Commands ---------------------------------------------------------------------------------

void TShipDecIATA::NewDeclaration()
{
    // Starting anew must not throw away what was typed into the open declaration.
    if (!SaveChanges())
        return;
    if (!guarded([this] { m_declaration->NewDeclaration(); }))
        return;
    showPageDirect(AirPage::Declaration);
}

void TShipDecIATA::CloneCurrentDeclaration()
{
    int copy = 0;
    if (!guarded([&] { copy = m_declaration->CloneCurrentDeclaration(); }))
        return;
    if (copy > 0)
        showPageDirect(AirPage::Declaration);
}

void TShipDecIATA::DeleteCurrentDeclaration()
{
    bool deleted = false;
    if (!guarded([&] { deleted = m_declaration->DeleteCurrentDeclaration(); }))
        return;
    if (deleted)
        showPageDirect(AirPage::Declaration);
}

void TShipDecIATA::DeleteRecord()
{
    if (m_page != AirPage::DgDetails)
        return;
    const std::vector<int> sortOrders = selectedSortOrders();
    if (sortOrders.empty())
        return;
    guarded([&] { m_declaration->DeleteLines(sortOrders); });
}

void TShipDecIATA::AddRecord()
{
    ChangePage(AirPage::SearchDgs);
}

void TShipDecIATA::Search(QObject* sender)
{
    Q_UNUSED(sender);
    // The search the caption names: the company picker, or the dangerous goods.
    switch (declarationSearchOf(*this, air::kSearchShippers, air::kSearchConsignees, air::kSearchDangerousGoods)) {
    case DeclarationSearch::Shippers:
        OpenCompanyPicker(companies::Party::Shipper);
        break;
    case DeclarationSearch::Consignees:
        OpenCompanyPicker(companies::Party::Consignee);
        break;
    case DeclarationSearch::DangerousGoods:
        ChangePage(AirPage::SearchDgs);
        break;
    case DeclarationSearch::None:
        break;
    }
}

bool TShipDecIATA::HasAddRight() const
{
    return security::allows(currentUser().Permissions, security::Operation::ChangeDeclarations, TransportMode::Air);
}

bool TShipDecIATA::HasEditRight() const
{
    return HasAddRight();
}

bool TShipDecIATA::HasDeleteRight() const
{
    return HasAddRight();
}

bool TShipDecIATA::CanPrintLabels()
{
    return air::AirCommandsOf(commandFacts()).labels;
}

air::AirCommandFacts TShipDecIATA::commandFacts()
{
    const data::RecordSet& header = m_declaration->header();
    const data::RecordSet& lines = m_declaration->lines();
    air::AirCommandFacts f;
    f.page = m_page;
    if (data::RecordSet* set = MainDataSet()) {
        f.pageDataOpen = set->isActive();
        f.pageDataEditing = set->isEditing();
    } else {
        f.pageDataOpen = true;   // a search page's result
    }
    f.unsavedChanges = HasUnsavedChanges();
    f.addRight = HasAddRight();
    f.deleteRight = HasDeleteRight();
    f.selectedLineRows = selectedLineRows();
    f.headerHasRecord = header.isActive() && !header.isEmpty();
    f.headerID = m_declaration->id();
    f.lineCount = lines.isActive() ? lines.recordCount() : 0;
    f.allPackedInOneOpen = m_declaration->openAllPackedInOne() != air::NoGroup;
    f.overpackOpen = m_declaration->openOverpack() != air::NoGroup;
    return f;
}

void TShipDecIATA::UpdateNewAction(QAction* action)
{
    setCaption(action, air::NewCommandText());
    action->setEnabled(air::AirCommandsOf(commandFacts()).newDeclaration);
}

void TShipDecIATA::UpdateAddAction(QAction* action)
{
    setCaption(action, air::AddCommandText());
    action->setEnabled(AddAllowed() && air::AirCommandsOf(commandFacts()).add);
}

void TShipDecIATA::UpdateDeleteAction(QAction* action)
{
    setCaption(action, air::DeleteCommandText());
    action->setEnabled(DeleteAllowed() && air::AirCommandsOf(commandFacts()).deleteLines);
}

void TShipDecIATA::UpdateCloneAction(QAction* action)
{
    setCaption(action, air::CloneCommandText());
    action->setEnabled(air::AirCommandsOf(commandFacts()).clone);
}

void TShipDecIATA::UpdateSearchAction(QAction* action)
{
    const QWidget* focus = QApplication::focusWidget();
    const air::SearchCommand command =
        air::SearchCommandOf(focus && isAncestorOf(focus) ? data::FindSearchTarget(focus) : data::SearchTarget{});
    action->setText(command.caption);
    action->setToolTip(command.hint);
    action->setStatusTip(command.hint);
    action->setEnabled(command.enabled && FSearchEnabled);
}

void TShipDecIATA::UpdatePrintAction(QAction* action)
{
    action->setEnabled(air::AirCommandsOf(commandFacts()).print);
}

} // namespace vantrel::ui
