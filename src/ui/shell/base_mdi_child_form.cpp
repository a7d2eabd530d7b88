/*
 * Implements the shared behaviour of working windows. The constructor builds the pop-up menu from
 * the main window's actions. The frame and splitter layout is restored from per-user settings on
 * the first show and written back in one transaction on close. The record commands act on whatever
 * MainDataSet returns, each checking it for null and for its state first. Closing runs closeEvent,
 * then CloseQuery, then FinishClose, and the update lock uses one counter so that nested locks
 * freeze painting only once.
 */
#include "ui/shell/base_mdi_child_form.h"

#include "core/data/tag_objects.h"
#include "core/data/transaction.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/shell/unhandled_error.h"
#include "ui/shell/error_guard.h"
#include "core/shell/window_layout.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QTableView>


namespace vantrel::ui {

namespace {

// Every splitter of the window that has a name to store its share under.
QList<QSplitter*> namedSplitters(const QWidget* form)
{
    // Only named splitters count, because the name forms part of the setting key; unnamed ones are
    // neither restored nor saved.
    QList<QSplitter*> result;
    for (QSplitter* splitter : form->findChildren<QSplitter*>())
        if (!splitter->objectName().isEmpty())
            result.append(splitter);
    return result;
}

} // namespace

ChildWindow::ChildWindow(const ChildFormContext& context, QWidget* parent)
    : QWidget(parent),
      m_prompter(context.prompter),
      m_customer(context.customer),
      m_user(context.user),
      m_settings(context.customer, context.user.ID),
      m_windowName(context.windowName),
      m_reports(context.reports)
{
    // An accepted close deletes the form.
    setAttribute(Qt::WA_DeleteOnClose);
    if (objectName().isEmpty())
        setObjectName(m_windowName);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("BasePopup"));
    const ChildPopupActions& a = context.popupActions;
    // Null actions are skipped, while the separators are always added.
    auto addIf = [this](QAction* action) {
        if (action)
            m_popup->addAction(action);
    };
    addIf(a.cut);
    addIf(a.copy);
    addIf(a.paste);
    addIf(a.undo);
    m_popup->addSeparator();
    addIf(a.cancel);
    addIf(a.save);
    addIf(a.add);
    addIf(a.edit);
    addIf(a.remove);
    m_popup->addSeparator();
    m_autoSizeItem = m_popup->addAction(QStringLiteral("Auto-size Columns"));
    m_autoSizeItem->setObjectName(QStringLiteral("AutoSizeColumnsItem"));
    m_autoSizeItem->setCheckable(true);
    connect(m_autoSizeItem, &QAction::triggered, this, [this] { AutoSizeColumns(); });
    m_bestFitItem = m_popup->addAction(QStringLiteral("Best Fit Columns"));
    m_bestFitItem->setObjectName(QStringLiteral("BestFitColumnsItem"));
    connect(m_bestFitItem, &QAction::triggered, this, [this] { BestFitColumns(); });
}

ChildWindow::~ChildWindow() = default;

// --- Frame and layout ---------------------------------------------------------

QMdiSubWindow* ChildWindow::ShowIn(QMdiArea* area)
{
    // The form joins the sub-window before RestoreLayout, so frameWidget returns the sub-window
    // and the stored geometry goes to it.
    QMdiSubWindow* frame = area->addSubWindow(this);
    RestoreLayout();
    frame->show();
    return frame;
}

QWidget* ChildWindow::frameWidget() const
{
    // Only a QMdiSubWindow that is the direct parent counts as the frame.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return frame;
    return const_cast<ChildWindow*>(this);
}

QSize ChildWindow::screenSize() const
{
    QScreen* screen = frameWidget()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Falls back to 1024 × 768 when no screen is known.
    return screen ? screen->size() : QSize(1024, 768);
}

QRect ChildWindow::availableArea() const
{
    // Inside a visible MDI area, frame positions are relative to the area, hence the origin (0, 0)
    // and the viewport's size.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = frame->mdiArea(); area && area->isVisible())
            return QRect(QPoint(0, 0), area->viewport()->size());
    QScreen* screen = frameWidget()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QSize ChildWindow::frameDecoration() const
{
    QWidget* frame = frameWidget();
    if (frame == this)
        return QSize(0, 0);
    const QMargins margins = frame->contentsMargins();
    // E.g. margins left 4, right 4, top 30 and bottom 4 give 8 × 34.
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void ChildWindow::RestoreLayout()
{
    // Set first so that showEvent does not restore the layout a second time.
    m_layoutRestored = true;
    // The size the form asks for: the one its constructor gave it, else its
    // layout's; the frame adds its title bar and borders.
    const QSize wanted = (testAttribute(Qt::WA_Resized) ? size() : sizeHint()) + frameDecoration();
    placeFrame(wanted, readStoredWindowGeometry(m_settings, m_windowName));
    RestoreSplitters();
}

void ChildWindow::PlaceFrame(const QRect& wanted)
{
    // Only the top and left of the wanted rectangle go in as the remembered position, with zero
    // width and height; its size goes in as the wanted size.
    placeFrame(wanted.size(), WindowGeometry{wanted.top(), wanted.left(), 0, 0});
}

void ChildWindow::placeFrame(const QSize& wanted, const std::optional<WindowGeometry>& remembered)
{
    QWidget* frame = frameWidget();
    // The larger of the layout's minimum hint and the explicit minimum, plus the frame's
    // decoration.
    const QSize minimum = minimumSizeHint().expandedTo(minimumSize()) + frameDecoration();
    const QRect available = availableArea();
    const WindowGeometry geometry = chooseWindowGeometry(wanted, minimum, remembered, available.size());
    // Geometry is relative to the available area, whose origin can be non-zero (a screen's
    // available area).
    frame->move(available.left() + geometry.left, available.top() + geometry.top);
    frame->resize(geometry.width, geometry.height);
}

void ChildWindow::showEvent(QShowEvent* event)
{
    // Restores the layout only when neither ShowIn nor a direct call has done it already.
    if (!m_layoutRestored)
        RestoreLayout();
    QWidget::showEvent(event);
}

std::optional<int> ChildWindow::splitterPercent(const QSplitter* splitter)
{
    return splitterShare(splitter->sizes());
}

void ChildWindow::setSplitterPercent(QSplitter* splitter, int percent)
{
    // With fewer than two panes there is no share to set.
    if (splitter->count() >= 2)
        splitter->setSizes(splitterLengthsForShare(splitter->sizes(), percent));
}

void ChildWindow::letPanesShrink(QSplitter* splitter)
{
    // A splitter gives no pane less than the pane's minimum, and a pane is
    // as tall (or wide) as its grids and text boxes ask to be: let them
    // scroll instead, so that the pane can be as small as its other controls.
    // A minimum the window set itself stays.
    const bool vertical = splitter->orientation() == Qt::Vertical;
    for (int i = 0; i < splitter->count(); ++i) {
        QWidget* pane = splitter->widget(i);
        QList<QAbstractScrollArea*> areas = pane->findChildren<QAbstractScrollArea*>();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(pane))
            areas.append(area);
        for (QAbstractScrollArea* area : areas) {
            // Skips scroll areas that belong to another top-level window.
            if (area->isWindow() || area->window() != pane->window())
                continue;   // a drop-down list's pop-up
            bool nested = false;
            // Walks up only as far as the pane, looking for an enclosing scroll area.
            for (QWidget* w = area->parentWidget(); w && w != pane && !nested; w = w->parentWidget())
                nested = qobject_cast<QAbstractScrollArea*>(w) != nullptr;
            if (nested)
                continue;   // it scrolls with the control around it
            // In Qt layouts a non-zero minimum replaces the minimum size hint, so 1 lets the area
            // shrink to one pixel; any minimum already set is left alone.
            if (vertical && area->minimumHeight() == 0)
                area->setMinimumHeight(1);
            else if (!vertical && area->minimumWidth() == 0)
                area->setMinimumWidth(1);
        }
    }
}

void ChildWindow::RestoreSplitters()
{
    for (QSplitter* splitter : namedSplitters(this)) {
        letPanesShrink(splitter);
        // The stored share is read with the current share as the default.
        const std::optional<int> percent =
            readSplitterPercent(m_settings, m_windowName, splitter->objectName(), splitterPercent(splitter));
        if (percent)
            setSplitterPercent(splitter, *percent);
    }
}

void ChildWindow::SaveLayout()
{
    QWidget* frame = frameWidget();
    // All geometry and splitter writes go into one transaction, committed at the end.
    data::Transaction transaction(m_customer);
    // A maximized frame leaves the stored geometry as it was.
    if (!frame->isMaximized()) {
        // A minimized frame is first shown normally, so that x, y, width and height describe its
        // normal geometry.
        if (frame->isMinimized())
            frame->showNormal();
        WindowGeometry geometry;
        geometry.top = frame->y();
        geometry.left = frame->x();
        geometry.width = frame->width();
        geometry.height = frame->height();
        writeWindowGeometry(m_settings, m_windowName, geometry);
    }
    for (QSplitter* splitter : namedSplitters(this))
        if (const std::optional<int> percent = splitterPercent(splitter))
            writeSplitterPercent(m_settings, m_windowName, splitter->objectName(), *percent);
    transaction.commit();
}

// --- Record commands ------------------------------------------------------------

void ChildWindow::ShowDataError(const std::exception& error, DataErrorKind kind)
{
    ShowDataError(errorMessageOf(error), kind);
}

void ChildWindow::ShowDataError(const QString& errorMessage, DataErrorKind kind)
{
    QString text;
    switch (kind) {
    case DataErrorKind::Modify:
        text = QStringLiteral("Unable to modify record due to the following error:");
        break;
    case DataErrorKind::Add:
        text = QStringLiteral("Unable to add record due to the following error:");
        break;
    case DataErrorKind::Delete:
        text = QStringLiteral("Unable to delete record due to the following error:");
        break;
    }
    m_prompter.ShowError(text, errorMessage);
}

bool ChildWindow::HasDeleteRight() const
{
    return HasAnyRight(m_formRights, m_user.Permissions);
}

bool ChildWindow::HasAddRight() const
{
    return HasAnyRight(m_formRights, m_user.Permissions);
}

bool ChildWindow::HasEditRight() const
{
    return HasAnyRight(m_formRights, m_user.Permissions);
}

data::RecordState ChildWindow::DataState()
{
    data::RecordSet* dataset = MainDataSet();
    return dataset ? dataset->state() : data::RecordState::Inactive;
}

bool ChildWindow::HasUnsavedChanges()
{
    data::RecordSet* dataset = MainDataSet();
    return dataset && dataset->isActive() && dataset->isEditing() && dataset->modified();
}

bool ChildWindow::IsDataEmpty()
{
    data::RecordSet* dataset = MainDataSet();
    return !dataset || !dataset->isActive() || dataset->isEmpty();
}

// A null dialog clears the tracked dialog unconditionally.
void ChildWindow::ChildClosed(QWidget* dialog)
{
    // Only the dialog this window tracks: another window's closing must not
    // make it forget a dialog that is still open.
    if (!dialog || m_openDialog == dialog)
        m_openDialog = nullptr;
}

bool ChildWindow::HandleError(QObject* sender, const QString& message)
{
    Q_UNUSED(sender);
    return askToCloseAfterError(m_prompter, message);
}

void ChildWindow::UpdateCloneAction(QAction* action)
{
    // The base window offers neither Clone nor New.
    action->setEnabled(false);
}

void ChildWindow::UpdateNewAction(QAction* action)
{
    action->setEnabled(false);
}

void ChildWindow::UpdateAddAction(QAction* action)
{
    // Add stays disabled while unsaved edits are pending.
    action->setEnabled(!HasUnsavedChanges() && HasAddRight() && AddAllowed());
}

void ChildWindow::UpdateEditAction(QAction* action)
{
    action->setVisible(m_editVisible);
    action->setEnabled(!HasUnsavedChanges() && HasEditRight() && EditAllowed());
}

void ChildWindow::UpdateDeleteAction(QAction* action)
{
    // Delete additionally needs at least one record.
    action->setEnabled(!HasUnsavedChanges() && HasDeleteRight() && DeleteAllowed() && !IsDataEmpty());
    action->setText(QStringLiteral("&Delete"));
    action->setToolTip(QString());
    action->setStatusTip(QString());
}

void ChildWindow::UpdateSearchAction(QAction* action)
{
    action->setEnabled(m_searchEnabled);
}

void ChildWindow::UpdatePrintAction(QAction* action)
{
    Q_UNUSED(action);
}

void ChildWindow::UpdateRefreshAction(QAction* action)
{
    data::RecordSet* dataset = MainDataSet();
    action->setEnabled(dataset && dataset->isActive());
}

void ChildWindow::Search(QObject* sender)
{
    Q_UNUSED(sender);
}

void ChildWindow::AddRecord()
{
    data::RecordSet* dataset = MainDataSet();
    // Pending edits are posted first; if saving fails, no record is inserted.
    if (dataset && dataset->isActive() && SaveChanges())
        dataset->insert();
}

void ChildWindow::EditRecord()
{
    data::RecordSet* dataset = MainDataSet();
    // Edit starts only from browse state.
    if (dataset && dataset->state() == data::RecordState::Browse)
        dataset->edit();
}

void ChildWindow::DeleteRecord()
{
    data::RecordSet* dataset = MainDataSet();
    if (dataset && dataset->state() == data::RecordState::Browse && !dataset->isEmpty())
        dataset->remove();
}

void ChildWindow::CancelChanges()
{
    data::RecordSet* dataset = MainDataSet();
    if (dataset && dataset->isActive() && dataset->isEditing())
        dataset->cancel();
}

bool ChildWindow::DiscardChanges()
{
    // With nothing to discard it returns false without asking.
    if (!HasUnsavedChanges() && DataState() != data::RecordState::Edit && DataState() != data::RecordState::Insert)
        return false;
    // The default answer is No, which keeps the changes.
    if (!m_prompter.AskYesNo(DiscardQuestion(), QStringLiteral("Discard Changes"), false))
        return false;
    CancelChanges();
    return true;
}

void ChildWindow::Print()
{
    DoPrint();
}

void ChildWindow::PrintDocument(PrintedDocument document)
{
    Q_UNUSED(document);
    DoPrint();
}

bool ChildWindow::SaveChanges()
{
    // Both the normal and the exception path unlock once, keeping the lock count balanced.
    LockWindowUpdates();
    bool saved = true;
    try {
        data::RecordSet* dataset = MainDataSet();
        if (dataset && dataset->isActive() && dataset->modified() && dataset->isEditing()) {
            dataset->post();
            // Re-reads the record after posting it.
            dataset->refresh();
        }
    } catch (const std::exception& error) {
        saved = false;
        UnlockWindowUpdates();
        m_prompter.ShowInfo(errorMessageOf(error));
        return saved;
    }
    UnlockWindowUpdates();
    return saved;
}

void ChildWindow::RefreshData()
{
    data::RecordSet* dataset = MainDataSet();
    if (dataset && dataset->isActive())
        dataset->refresh();
}

void ChildWindow::LockWindowUpdates()
{
    // E.g. two locks bring the count to 2; the first unlock leaves 1 and painting frozen, and the
    // second re-enables painting at 0.
    if (m_lockCount == 0)
        setUpdatesEnabled(false);
    ++m_lockCount;
}

void ChildWindow::UnlockWindowUpdates()
{
    // Extra unlocks are ignored, so the count never goes below zero.
    if (m_lockCount <= 0)
        return;
    if (m_lockCount == 1)
        setUpdatesEnabled(true);
    --m_lockCount;
}

// --- Closing ----------------------------------------------------------------------

bool ChildWindow::CloseQuery()
{
    if (m_printInProgress) {
        m_prompter.ShowWarning(QStringLiteral("Unable to close until print job completes"),
                               QStringLiteral("Warning"));
        return false;
    }
    if (HasUnsavedChanges()) {
        Message question;
        question.kind = MessageKind::Question;
        question.text = QStringLiteral("You have unsaved changes on the form you\n"
                                       "are closing.  Do you wish to save them now?");
        question.caption = QStringLiteral("Save Changes");
        question.buttons = {MessageButton::Yes, MessageButton::No, MessageButton::Cancel};
        question.defaultButton = MessageButton::Yes;
        switch (m_prompter.prompt(question)) {
        case MessageButton::Yes:
            // Records that the user chose to save while closing.
            m_saveOnClose = true;
            // A failed save keeps the window open.
            if (!SaveChanges())
                return false;
            break;
        case MessageButton::No:
            // Discarded now, so that a second question (the main window asks
            // every child before closing them) finds nothing to ask about.
            CancelChanges();
            break;
        // Cancel, or any other answer, refuses the close.
        default:
            return false;
        }
    }
    if (m_openDialog) {
        m_openDialog->close();
        // m_openDialog is a QPointer, so a dialog that deleted itself on close reads as null here
        // and does not block.
        if (m_openDialog && m_openDialog->isVisible())
            return false;
    }
    return true;
}

void ChildWindow::FinishClose()
{
    if (m_ownerForm)
        m_ownerForm->ChildClosed(this);
    // Clears the tag of the form and of every child control that holds one.
    data::setTag(this, nullptr);
    for (QObject* control : findChildren<QObject*>())
        if (data::tagOf(control))
            data::setTag(control, nullptr);
    SaveLayout();
}

void ChildWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps both the form and its frame open.
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    FinishClose();
    event->accept();
}

// --- Pop-up menu ------------------------------------------------------------------

QTableView* ChildWindow::FocusedGrid() const
{
    // The application's focus widget counts only if it lies inside this window; otherwise the
    // window's own focus widget is used.
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        focused = focusWidget();
    // Walks up the parents, so an editor open inside a grid still finds that grid.
    for (QWidget* w = focused; w && w != this; w = w->parentWidget())
        if (auto* grid = qobject_cast<QTableView*>(w))
            return grid;
    return nullptr;
}

namespace {

bool fitsColumnsToWidth(const QTableView* grid)
{
    const QHeaderView* header = grid->horizontalHeader();
    // A header with no columns counts as not fitting.
    if (header->count() == 0)
        return false;
    for (int i = 0; i < header->count(); ++i)
        if (header->sectionResizeMode(i) != QHeaderView::Stretch)
            return false;
    return true;
}

} // namespace

void ChildWindow::UpdatePopup()
{
    QTableView* grid = FocusedGrid();
    m_autoSizeItem->setEnabled(grid != nullptr);
    m_bestFitItem->setEnabled(grid != nullptr);
    m_autoSizeItem->setChecked(grid && fitsColumnsToWidth(grid));
}

void ChildWindow::AutoSizeColumns()
{
    QTableView* grid = FocusedGrid();
    if (!grid)
        return;
    // Toggles the mode: if all columns stretch, they become interactive; otherwise they all
    // stretch.
    grid->horizontalHeader()->setSectionResizeMode(fitsColumnsToWidth(grid) ? QHeaderView::Interactive
                                                                             : QHeaderView::Stretch);
    m_autoSizeItem->setChecked(fitsColumnsToWidth(grid));
}

void ChildWindow::BestFitColumns()
{
    QTableView* grid = FocusedGrid();
    if (!grid)
        return;
    // Interactive first, because stretching would override the widths computed from the content.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->resizeColumnsToContents();
    m_autoSizeItem->setChecked(false);
}

void ChildWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // Refreshes the items for the currently focused grid before the menu shows.
    UpdatePopup();
    m_popup->exec(event->globalPos());
    event->accept();
}

} // namespace vantrel::ui
