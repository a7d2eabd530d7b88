// The record and print commands the main window routes to a declaration
// window of any mode, with their captions, hints and availability, and
// opening a stored declaration.

#include "ui/declaration/declaration_window.h"
#include "ui/declaration/findings_dialog.h"
#include "ui/declaration/grid_undo.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/data/tag_objects.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/security/access.h"
#include "ui/shell/error_guard.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <QUndoStack>

namespace vantrel::ui {

namespace {

void setCaption(QAction* action, const DeclarationCommandText& text)
{
    action->setText(text.caption);
    action->setToolTip(text.hint);
    action->setStatusTip(text.hint);
}

} // namespace

// --- The datasets of the pages ---------------------------------------------------------------

bool DeclarationWindow::declarationGridFocused() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && m_declarationGrid && (focus == m_declarationGrid || m_declarationGrid->isAncestorOf(focus));
}

PageDataState DeclarationWindow::pageDataState()
{
    PageDataState state;
    if (data::RecordSet* set = MainDataSet()) {
        state.open = set->isActive();
        state.editing = set->isEditing();
    } else {
        state.open = true;   // a search page's result
    }
    return state;
}

data::RecordSet* DeclarationWindow::MainDataSet()
{
    declaration::Declaration& d = openDeclaration();
    if (m_page == m_descriptor.declarationPage)
        return declarationGridFocused() ? &d.lines() : &d.header();
    if (m_page == m_descriptor.linesPage)
        return &d.lines();
    return nullptr;   // the search pages show results that are never edited
}

data::RecordState DeclarationWindow::DataState()
{
    // Whichever of the two sets is being changed is what Cancel would undo.
    for (data::RecordSet* set : {&openDeclaration().header(), &openDeclaration().lines()})
        if (set->isEditing())
            return set->state();
    return ChildWindow::DataState();
}

bool DeclarationWindow::HasUnsavedChanges()
{
    // A change of either set counts wherever the user is: nothing may be lost on closing.
    for (data::RecordSet* set : {&openDeclaration().header(), &openDeclaration().lines()})
        if (set->isActive() && set->isEditing() && set->modified())
            return true;
    return hasPendingEdits();
}

// --- Pending edits ------------------------------------------------------------------------------

void DeclarationWindow::addPendingEdits(PendingEdits part)
{
    m_pendingParts.push_back(std::move(part));
}

QString incompleteEntryText(CommitOccasion occasion, const QString& what, const QString& how)
{
    const QString refused = occasion == CommitOccasion::LineChange
                                ? QStringLiteral("%1 is not complete, so it cannot be stored, and the line stays selected. %2")
                                : QStringLiteral("%1 is not complete, so it cannot be stored. %2");
    return refused.arg(what, how);
}

QString incompleteEntryCaption(CommitOccasion occasion)
{
    return occasion == CommitOccasion::LineChange ? QStringLiteral("Another Goods Line") : QStringLiteral("Save");
}

bool DeclarationWindow::hasPendingEdits()
{
    // A grid cell still being typed into.
    for (const UndoableCellDelegate* cells : findChildren<UndoableCellDelegate*>())
        if (cells->openEditor())
            return true;
    for (const PendingEdits& part : m_pendingParts)
        if (part.pending && part.pending())
            return true;
    return false;
}

bool DeclarationWindow::commitPendingEdits()
{
    // A cell of a grid still being typed into is written first.
    for (UndoableCellDelegate* cells : findChildren<UndoableCellDelegate*>())
        if (QWidget* editor = cells->openEditor()) {
            emit cells->commitData(editor);
            emit cells->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    // A box that takes its value when it is left (a number, a date, an
    // editable list) is left and entered again.
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus) && focus->isVisible()) {
        focus->clearFocus();
        focus->setFocus();
    }
    QScopedValueRollback committing(m_committing, true);
    for (const PendingEdits& part : m_pendingParts)
        if (part.commit && !part.commit(CommitOccasion::Save))
            return false;
    return true;
}

bool DeclarationWindow::commitLineEdits()
{
    // A part moving to the line it holds input for, while it commits, passes.
    if (m_committing)
        return true;
    QScopedValueRollback committing(m_committing, true);
    for (const PendingEdits& part : m_pendingParts)
        if (part.ofCurrentLine && part.commit && part.pending && part.pending()
            && !part.commit(CommitOccasion::LineChange))
            return false;
    return true;
}

// --- Undo ---------------------------------------------------------------------------------------

bool DeclarationWindow::CanUndo()
{
    return m_undoStack->canUndo();
}

bool DeclarationWindow::CanRedo()
{
    return m_undoStack->canRedo();
}

void DeclarationWindow::Undo()
{
    if (commitPendingEdits())
        m_undoStack->undo();
}

void DeclarationWindow::Redo()
{
    if (commitPendingEdits())
        m_undoStack->redo();
}

QString DeclarationWindow::DiscardQuestion() const
{
    return QStringLiteral("Discard all changes made to this declaration since it was last saved?");
}

// --- Saving -------------------------------------------------------------------------------------

bool DeclarationWindow::SaveChanges()
{
    // What was typed anywhere in the window reaches the record sets first.
    if (!commitPendingEdits())
        return false;
    LockWindowUpdates();
    try {
        data::RecordSet& lines = openDeclaration().lines();
        data::RecordSet& header = openDeclaration().header();
        if (lines.isActive() && lines.isEditing() && lines.modified())
            lines.post();
        if (header.isActive() && header.isEditing() && header.modified() && headerWorthStoring())
            header.post();
    } catch (const std::exception& e) {
        UnlockWindowUpdates();
        prompter().ShowInfo(errorMessageOf(e));
        return false;
    }
    UnlockWindowUpdates();
    return true;
}

void DeclarationWindow::CancelChanges()
{
    guarded([this] {
        data::RecordSet& lines = openDeclaration().lines();
        data::RecordSet& header = openDeclaration().header();
        if (lines.isActive() && lines.isEditing())
            lines.cancel();
        if (header.isActive() && header.isEditing())
            header.cancel();
    });
    m_undoStack->clear();
    for (const PendingEdits& part : m_pendingParts)
        if (part.discard)
            part.discard();
    updatePartyButtons();
    showHeaderControls();
}

void DeclarationWindow::RefreshData()
{
    const int id = openDeclaration().id();
    if (id > 0)
        LoadDeclaration(id);
}

bool DeclarationWindow::LoadDeclaration(int declarationID)
{
    // What was typed into the open declaration is kept first.
    if (!SaveChanges())
        return false;
    try {
        openDeclaration().LoadDeclaration(declarationID);
    } catch (const std::exception& e) {
        if (m_descriptor.beepOnFailedLoad)
            QApplication::beep();
        prompter().ShowInfo(errorMessageOf(e));
        return false;
    }
    declarationReplaced();
    showPageDirect(m_descriptor.declarationPage);
    return true;
}

// --- Commands ---------------------------------------------------------------------------------

void DeclarationWindow::NewDeclaration()
{
    // Starting anew must not throw away what was typed into the open declaration.
    if (!SaveChanges())
        return;
    if (!guarded([this] { openDeclaration().NewDeclaration(); }))
        return;
    declarationReplaced();
    showPageDirect(m_descriptor.declarationPage);
}

void DeclarationWindow::CloneCurrentDeclaration()
{
    int copy = 0;
    if (!guarded([&] { copy = openDeclaration().CloneCurrentDeclaration(); }))
        return;
    if (copy <= 0)
        return;
    declarationReplaced();
    showPageDirect(m_descriptor.declarationPage);
}

void DeclarationWindow::DeleteCurrentDeclaration()
{
    bool deleted = false;
    if (!guarded([&] { deleted = openDeclaration().DeleteCurrentDeclaration(); }))
        return;
    if (!deleted)
        return;
    declarationReplaced();
    showPageDirect(m_descriptor.pageAfterDelete);
}

void DeclarationWindow::DeleteRecord()
{
    if (m_page != m_descriptor.linesPage)
        return;
    const std::vector<int> sortOrders = selectedSortOrders();
    if (sortOrders.empty())
        return;
    bool deleted = false;
    if (!guarded([&] { deleted = openDeclaration().DeleteLines(sortOrders); }))
        return;
    if (deleted)
        linesDeleted(sortOrders);
}

void DeclarationWindow::AddRecord()
{
    // The goods search of a mode that adds only to a stored declaration opens once it is stored.
    if (!m_pages->isTabEnabled(m_descriptor.searchDgsPage) && !SaveChanges())
        return;
    changePage(m_descriptor.searchDgsPage);
}

void DeclarationWindow::Search(QObject* sender)
{
    Q_UNUSED(sender);
    // The search the caption of the focused area names: the company picker, or the dangerous goods.
    QWidget* focus = QApplication::focusWidget();
    const data::SearchTarget target = data::FindSearchTarget(focus);
    if (!target.enabled || !isAncestorOf(focus))
        return;
    if (target.caption == m_descriptor.searchShippers)
        OpenCompanyPicker(companies::Party::Shipper);
    else if (target.caption == m_descriptor.searchConsignees)
        OpenCompanyPicker(companies::Party::Consignee);
    else if (target.caption == m_descriptor.searchDangerousGoods)
        changePage(m_descriptor.searchDgsPage);
}

bool DeclarationWindow::HasAddRight() const
{
    return security::allows(currentUser().Permissions, security::Operation::ChangeDeclarations, m_kind.mode);
}

bool DeclarationWindow::HasEditRight() const
{
    return HasAddRight();
}

bool DeclarationWindow::HasDeleteRight() const
{
    return HasAddRight();
}

bool DeclarationWindow::CanPrintLabels()
{
    return commandStates().labels;
}

void DeclarationWindow::UpdateNewAction(QAction* action)
{
    setCaption(action, m_descriptor.newCommand);
    action->setEnabled(commandStates().newDeclaration);
}

void DeclarationWindow::UpdateAddAction(QAction* action)
{
    if (!m_descriptor.addCommand.caption.isEmpty())
        setCaption(action, m_descriptor.addCommand);
    action->setEnabled(AddAllowed() && commandStates().add);
}

void DeclarationWindow::UpdateDeleteAction(QAction* action)
{
    setCaption(action, m_descriptor.deleteCommand);
    action->setEnabled(DeleteAllowed() && commandStates().deleteLines);
}

void DeclarationWindow::UpdateCloneAction(QAction* action)
{
    setCaption(action, m_descriptor.cloneCommand);
    action->setEnabled(commandStates().clone);
}

void DeclarationWindow::UpdateSearchAction(QAction* action)
{
    // The caption names the search of the focused area of the window.
    const QWidget* focus = QApplication::focusWidget();
    const data::SearchTarget target =
        focus && isAncestorOf(focus) ? data::FindSearchTarget(focus) : data::SearchTarget{};
    action->setText(target.enabled ? target.caption : QStringLiteral("Search..."));
    const QString hint = m_descriptor.searchHint(target.enabled ? target.caption : QString());
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setEnabled(target.enabled && m_searchEnabled);
}

void DeclarationWindow::UpdatePrintAction(QAction* action)
{
    action->setEnabled(commandStates().print);
}

// --- Printing -----------------------------------------------------------------------------------

void DeclarationWindow::DoPrint()
{
    // Posts the header and the lines where either is being edited.
    for (data::RecordSet* set : {&openDeclaration().header(), &openDeclaration().lines()})
        if (set->isActive() && set->isEditing())
            set->post();
}

void DeclarationWindow::Print()
{
    try {
        ChildWindow::Print();
    } catch (const Error& error) {
        prompter().ShowWarning(error.message());
        return;
    }
    // The check before printing, the same in every mode: "Go Back" (or an
    // error the user may not pass) stops the print before its output options.
    // Without a report project the print says so before anything is asked.
    if (PrintInProgress())
        return;
    if (reports().createEngine && !checkBeforePrinting(openDeclaration(), m_printDialogs, this)) {
        m_lastPrint = {};
        m_lastPrint.stopped = true;
        return;
    }
    runPrint(PrintedDocument::Declaration);
}

void DeclarationWindow::PrintDocument(PrintedDocument document)
{
    if (document != PrintedDocument::EmergencyForms)
        return;
    try {
        DoPrint();
    } catch (const Error& error) {
        prompter().ShowWarning(error.message());
        return;
    }
    runPrint(PrintedDocument::EmergencyForms);
}

} // namespace vantrel::ui
