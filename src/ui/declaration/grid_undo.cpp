// The undoable cell edits of the declaration windows' grids.

#include "ui/declaration/grid_undo.h"

#include <QAbstractItemModel>
#include <QUndoStack>

namespace vantrel::ui {

// Stores the model, row and column instead of the QModelIndex, because a stored index can go stale
// once the model changes; put() checks the row and column again before writing.
CellEditCommand::CellEditCommand(const QModelIndex& index, int role, QVariant before, QVariant after)
    : m_model(const_cast<QAbstractItemModel*>(index.model())),
      m_row(index.row()),
      m_column(index.column()),
      m_role(role),
      m_before(std::move(before)),
      m_after(std::move(after))
{
    // The undo text names the column's header with its whitespace collapsed, so a header
    // "Gross\nWeight" gives "Edit of Gross Weight".
    const QString caption = m_model->headerData(m_column, Qt::Horizontal).toString().simplified();
    setText(QStringLiteral("Edit of %1").arg(caption));
}

void CellEditCommand::put(const QVariant& value)
{
    // If rows or columns were removed after the edit and the cell is now past the end, the step
    // does nothing.
    if (m_row >= m_model->rowCount() || m_column >= m_model->columnCount())
        return;
    const QModelIndex index = m_model->index(m_row, m_column);
    // A tick goes back as the check state it had, a typed cell as its value.
    m_model->setData(index, value, m_role);
}

void CellEditCommand::undo()
{
    // Undo writes the old value through setData, so the model applies its rules for the cell as it
    // did for the edit.
    put(m_before);
}

void CellEditCommand::redo()
{
    // QUndoStack::push calls redo at once, but the edit is already in the model by then; this
    // first call only clears the flag, and later redos write m_after.
    if (m_done) {
        m_done = false;
        return;
    }
    put(m_after);
}

UndoableCellDelegate::UndoableCellDelegate(QUndoStack& stack, QObject* parent)
    : QStyledItemDelegate(parent), m_stack(stack)
{
}

void UndoableCellDelegate::note(const QModelIndex& index, int role, const QVariant& before) const
{
    // The value is read after the base delegate has written, so it is what the model kept; if the
    // model refused the edit or the same text was retyped, it equals before and nothing is pushed.
    const QVariant after = index.data(role);
    if (after == before)
        return;
    // The stack takes ownership of the command.
    m_stack.push(new CellEditCommand(index, role, before, after));
}

QWidget* UndoableCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // m_openEditor is a QPointer, so it turns null by itself if the editor is deleted some other
    // way.
    m_openEditor = editor;
    return editor;
}

void UndoableCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // Cleared only when the recorded editor is the one being destroyed, so a newer editor stays
    // recorded.
    if (m_openEditor == editor)
        m_openEditor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void UndoableCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QVariant before = index.data(Qt::EditRole);
    QStyledItemDelegate::setModelData(editor, model, index);
    note(index, Qt::EditRole, before);
}

bool UndoableCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    // Read before the base handles the event; an invalid check state means the cell has no tick
    // box, so no command is noted.
    const QVariant before = index.data(Qt::CheckStateRole);
    const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
    if (handled && before.isValid())
        note(index, Qt::CheckStateRole, before);
    return handled;
}

} // namespace vantrel::ui
