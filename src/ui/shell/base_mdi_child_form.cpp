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
    QList<QSplitter*> result;
    for (QSplitter* splitter : form->findChildren<QSplitter*>())
        if (!splitter->objectName().isEmpty())
            result.append(splitter);
    return result;
}

} // namespace

TBaseMDIChildForm::TBaseMDIChildForm(const ChildFormContext& context, QWidget* parent)
    : QWidget(parent),
      m_prompter(context.prompter),
      m_customer(context.customer),
      m_user(context.user),
      m_settings(context.customer, context.user.ID),
      m_windowName(context.windowName),
      m_reports(context.reports)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (objectName().isEmpty())
        setObjectName(m_windowName);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("BasePopup"));
    const ChildPopupActions& a = context.popupActions;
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

TBaseMDIChildForm::~TBaseMDIChildForm() = default;

// --- Frame and layout ---------------------------------------------------------

QMdiSubWindow* TBaseMDIChildForm::ShowIn(QMdiArea* area)
{
    QMdiSubWindow* frame = area->addSubWindow(this);
    RestoreLayout();
    frame->show();
    return frame;
}

QWidget* TBaseMDIChildForm::frameWidget() const
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return frame;
    return const_cast<TBaseMDIChildForm*>(this);
}

QSize TBaseMDIChildForm::screenSize() const
{
    QScreen* screen = frameWidget()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

void TBaseMDIChildForm::RestoreLayout()
{
    m_layoutRestored = true;
    const WindowGeometry geometry = readWindowGeometry(m_settings, m_windowName, screenSize());
    QWidget* frame = frameWidget();
    frame->move(geometry.left, geometry.top);
    frame->resize(geometry.width, geometry.height);
    RestoreSplitters();
}

void TBaseMDIChildForm::showEvent(QShowEvent* event)
{
    if (!m_layoutRestored)
        RestoreLayout();
    QWidget::showEvent(event);
}

std::optional<int> TBaseMDIChildForm::splitterPercent(const QSplitter* splitter)
{
    return splitterShare(splitter->sizes());
}

void TBaseMDIChildForm::setSplitterPercent(QSplitter* splitter, int percent)
{
    if (splitter->count() >= 2)
        splitter->setSizes(splitterLengthsForShare(splitter->sizes(), percent));
}

void TBaseMDIChildForm::letPanesShrink(QSplitter* splitter)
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
            if (area->isWindow() || area->window() != pane->window())
                continue;   // a drop-down list's pop-up
            bool nested = false;
            for (QWidget* w = area->parentWidget(); w && w != pane && !nested; w = w->parentWidget())
                nested = qobject_cast<QAbstractScrollArea*>(w) != nullptr;
            if (nested)
                continue;   // it scrolls with the control around it
            if (vertical && area->minimumHeight() == 0)
                area->setMinimumHeight(1);
            else if (!vertical && area->minimumWidth() == 0)
                area->setMinimumWidth(1);
        }
    }
}

void TBaseMDIChildForm::RestoreSplitters()
{
    for (QSplitter* splitter : namedSplitters(this)) {
        letPanesShrink(splitter);
        const std::optional<int> percent =
            readSplitterPercent(m_settings, m_windowName, splitter->objectName(), splitterPercent(splitter));
        if (percent)
            setSplitterPercent(splitter, *percent);
    }
}

void TBaseMDIChildForm::SaveLayout()
{
    QWidget* frame = frameWidget();
    data::Transaction transaction(m_customer);
    if (!frame->isMaximized()) {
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

void TBaseMDIChildForm::ShowDataError(const std::exception& error, DataErrorKind kind)
{
    ShowDataError(errorMessageOf(error), kind);
}

void TBaseMDIChildForm::ShowDataError(const QString& errorMessage, DataErrorKind kind)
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

bool TBaseMDIChildForm::HasDeleteRight() const
{
    return HasAnyRight(FRights, m_user.Permissions);
}

bool TBaseMDIChildForm::HasAddRight() const
{
    return HasAnyRight(FRights, m_user.Permissions);
}

bool TBaseMDIChildForm::HasEditRight() const
{
    return HasAnyRight(FRights, m_user.Permissions);
}

data::RecordState TBaseMDIChildForm::DataState()
{
    data::RecordSet* dataset = MainDataSet();
    return dataset ? dataset->state() : data::RecordState::Inactive;
}

bool TBaseMDIChildForm::HasUnsavedChanges()
{
    data::RecordSet* dataset = MainDataSet();
    return dataset && dataset->isActive() && dataset->isEditing() && dataset->modified();
}

bool TBaseMDIChildForm::IsDataEmpty()
{
    data::RecordSet* dataset = MainDataSet();
    return !dataset || !dataset->isActive() || dataset->isEmpty();
}

void TBaseMDIChildForm::ChildClosed(QWidget* dialog)
{
    // Only the dialog this window tracks: another window's closing must not
    // make it forget a dialog that is still open.
    if (!dialog || FOpenDialog == dialog)
        FOpenDialog = nullptr;
}

bool TBaseMDIChildForm::HandleError(QObject* sender, const QString& message)
{
    Q_UNUSED(sender);
    return askToCloseAfterError(m_prompter, message);
}

void TBaseMDIChildForm::UpdateCloneAction(QAction* action)
{
    action->setEnabled(false);
}

void TBaseMDIChildForm::UpdateNewAction(QAction* action)
{
    action->setEnabled(false);
}

void TBaseMDIChildForm::UpdateAddAction(QAction* action)
{
    action->setEnabled(!HasUnsavedChanges() && HasAddRight() && AddAllowed());
}

void TBaseMDIChildForm::UpdateEditAction(QAction* action)
{
    action->setVisible(FEditVisible);
    action->setEnabled(!HasUnsavedChanges() && HasEditRight() && EditAllowed());
}

void TBaseMDIChildForm::UpdateDeleteAction(QAction* action)
{
    action->setEnabled(!HasUnsavedChanges() && HasDeleteRight() && DeleteAllowed() && !IsDataEmpty());
    action->setText(QStringLiteral("&Delete"));
    action->setToolTip(QString());
    action->setStatusTip(QString());
}

void TBaseMDIChildForm::UpdateSearchAction(QAction* action)
{
    action->setEnabled(FSearchEnabled);
}

void TBaseMDIChildForm::UpdatePrintAction(QAction* action)
{
    Q_UNUSED(action);
}

void TBaseMDIChildForm::UpdateRefreshAction(QAction* action)
{
    data::RecordSet* dataset = MainDataSet();
    action->setEnabled(dataset && dataset->isActive());
}

void TBaseMDIChildForm::Search(QObject* sender)
{
    Q_UNUSED(sender);
}

void TBaseMDIChildForm::AddRecord()
{
    data::RecordSet* dataset = MainDataSet();
    if (dataset && dataset->isActive() && SaveChanges())
        dataset->insert();
}

void TBaseMDIChildForm::EditRecord()
{
    data::RecordSet* dataset = MainDataSet();
    if (dataset && dataset->state() == data::RecordState::Browse)
        dataset->edit();
}

void TBaseMDIChildForm::DeleteRecord()
{
    data::RecordSet* dataset = MainDataSet();
    if (dataset && dataset->state() == data::RecordState::Browse && !dataset->isEmpty())
        dataset->remove();
}

void TBaseMDIChildForm::CancelChanges()
{
    data::RecordSet* dataset = MainDataSet();
    if (dataset && dataset->isActive() && dataset->isEditing())
        dataset->cancel();
}

void TBaseMDIChildForm::Print()
{
    DoPrint();
}

void TBaseMDIChildForm::PrintDocument(PrintedDocument document)
{
    Q_UNUSED(document);
    DoPrint();
}

bool TBaseMDIChildForm::SaveChanges()
{
    LockWindowUpdates();
    bool saved = true;
    try {
        data::RecordSet* dataset = MainDataSet();
        if (dataset && dataset->isActive() && dataset->modified() && dataset->isEditing()) {
            dataset->post();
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

void TBaseMDIChildForm::RefreshData()
{
    data::RecordSet* dataset = MainDataSet();
    if (dataset && dataset->isActive())
        dataset->refresh();
}

void TBaseMDIChildForm::LockWindowUpdates()
{
    if (FLockCount == 0)
        setUpdatesEnabled(false);
    ++FLockCount;
}

void TBaseMDIChildForm::UnlockWindowUpdates()
{
    if (FLockCount <= 0)
        return;
    if (FLockCount == 1)
        setUpdatesEnabled(true);
    --FLockCount;
}

// --- Closing ----------------------------------------------------------------------

bool TBaseMDIChildForm::CloseQuery()
{
    if (FPrintInProgress) {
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
            FSaveOnClose = true;
            if (!SaveChanges())
                return false;
            break;
        case MessageButton::No:
            // Discarded now, so that a second question (the main window asks
            // every child before closing them) finds nothing to ask about.
            CancelChanges();
            break;
        default:
            return false;
        }
    }
    if (FOpenDialog) {
        FOpenDialog->close();
        if (FOpenDialog && FOpenDialog->isVisible())
            return false;
    }
    return true;
}

void TBaseMDIChildForm::FinishClose()
{
    if (m_ownerForm)
        m_ownerForm->ChildClosed(this);
    data::setTag(this, nullptr);
    for (QObject* control : findChildren<QObject*>())
        if (data::tagOf(control))
            data::setTag(control, nullptr);
    SaveLayout();
}

void TBaseMDIChildForm::closeEvent(QCloseEvent* event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    FinishClose();
    event->accept();
}

// --- Pop-up menu ------------------------------------------------------------------

QTableView* TBaseMDIChildForm::FocusedGrid() const
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        focused = focusWidget();
    for (QWidget* w = focused; w && w != this; w = w->parentWidget())
        if (auto* grid = qobject_cast<QTableView*>(w))
            return grid;
    return nullptr;
}

namespace {

bool fitsColumnsToWidth(const QTableView* grid)
{
    const QHeaderView* header = grid->horizontalHeader();
    if (header->count() == 0)
        return false;
    for (int i = 0; i < header->count(); ++i)
        if (header->sectionResizeMode(i) != QHeaderView::Stretch)
            return false;
    return true;
}

} // namespace

void TBaseMDIChildForm::UpdatePopup()
{
    QTableView* grid = FocusedGrid();
    m_autoSizeItem->setEnabled(grid != nullptr);
    m_bestFitItem->setEnabled(grid != nullptr);
    m_autoSizeItem->setChecked(grid && fitsColumnsToWidth(grid));
}

void TBaseMDIChildForm::AutoSizeColumns()
{
    QTableView* grid = FocusedGrid();
    if (!grid)
        return;
    grid->horizontalHeader()->setSectionResizeMode(fitsColumnsToWidth(grid) ? QHeaderView::Interactive
                                                                             : QHeaderView::Stretch);
    m_autoSizeItem->setChecked(fitsColumnsToWidth(grid));
}

void TBaseMDIChildForm::BestFitColumns()
{
    QTableView* grid = FocusedGrid();
    if (!grid)
        return;
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->resizeColumnsToContents();
    m_autoSizeItem->setChecked(false);
}

void TBaseMDIChildForm::contextMenuEvent(QContextMenuEvent* event)
{
    UpdatePopup();
    m_popup->exec(event->globalPos());
    event->accept();
}

} // namespace vantrel::ui
