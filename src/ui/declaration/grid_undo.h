#pragma once
// The edits made in a grid's cells, kept on the declaration window's undo
// stack: the delegate of every grid the window builds notes each cell the
// user changes (typed into or ticked) with its value before and after, and
// Undo puts the value before back through the grid's model, so that the
// mode's rules for the cell run as they did for the edit.

#include <QPointer>
#include <QStyledItemDelegate>
#include <QUndoCommand>
#include <QVariant>

class QUndoStack;

namespace vantrel::ui {

// One cell's edit: the model's value in the role before and after it.
class CellEditCommand : public QUndoCommand {
public:
    CellEditCommand(const QModelIndex& index, int role, QVariant before, QVariant after);

    void undo() override;
    void redo() override;

private:
    void put(const QVariant& value);

    QAbstractItemModel* m_model;
    int m_row;
    int m_column;
    int m_role;
    QVariant m_before;
    QVariant m_after;
    bool m_done = true;   // pushed after the edit happened: the first redo does nothing
};

// The grid's delegate that notes every cell edit on the stack.
class UndoableCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    UndoableCellDelegate(QUndoStack& stack, QObject* parent);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // The editor of a cell being typed into, or nullptr.
    QWidget* openEditor() const { return m_openEditor; }

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    void note(const QModelIndex& index, int role, const QVariant& before) const;

    QUndoStack& m_stack;
    mutable QPointer<QWidget> m_openEditor;
};

} // namespace vantrel::ui
