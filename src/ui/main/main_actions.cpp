/*
 * Builds the main window's shared QAction set and works out each action's status-line hint from
 * its caption. create makes every action once, as a child of the owner, with an object name equal
 * to its member name, so a lookup by name such as findChild finds it. resetRecordActions puts the
 * record commands back to disabled, plain captions when no child window answers for them.
 */
#include "ui/main/main_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QRegularExpression>

namespace vantrel::ui {

// Works on a copy. The lookahead drops each & that is not followed by another &, so "Cu&t" becomes
// "Cut"; in "A&&B" the first & stays and the second goes, giving "A&B". A trailing "..." is then
// cut and the rest trimmed, so "Search..." gives "Search" and "Refresh " gives "Refresh".
QString StatusHintOf(const QString& caption)
{
    QString hint = caption;
    hint.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    hint.replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (hint.endsWith(QStringLiteral("...")))
        hint.chop(3);
    return hint.trimmed();
}

namespace {

// The owner becomes the QObject parent, so the action lives as long as the owner does; the empty
// default key sequence leaves the action without a shortcut.
QAction* makeAction(QObject* owner, const char* name, const QString& caption,
                    const QKeySequence& shortcut = {})
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setStatusTip(StatusHintOf(caption));
    return action;
}

// Unlike makeAction, this sets the tool tip and the status tip to the same given hint instead of
// deriving one from the caption.
void reset(QAction* action, const QString& caption, const QString& hint)
{
    action->setEnabled(false);
    action->setText(caption);
    action->setToolTip(hint);
    action->setStatusTip(hint);
}

} // namespace

MainActions MainActions::create(QObject* owner)
{
    MainActions a;
    a.EditCutCmd = makeAction(owner, "EditCutCmd", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    a.EditCopyCmd = makeAction(owner, "EditCopyCmd", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    a.EditPasteCmd = makeAction(owner, "EditPasteCmd", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    a.EditUndoCmd = makeAction(owner, "EditUndoCmd", QStringLiteral("&Undo"), QKeySequence::Undo);
    a.EditRedoCmd = makeAction(owner, "EditRedoCmd", QStringLiteral("&Redo"), QKeySequence::Redo);
    a.EditSelectAllCmd = makeAction(owner, "EditSelectAllCmd", QStringLiteral("Select &All"));
    // Throwing every unsaved change away is a command of its own, with its own question and no shortcut.
    a.CancelAction = makeAction(owner, "CancelAction", QStringLiteral("Cancel"));
    a.SaveAction = makeAction(owner, "SaveAction", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    a.AddAction = makeAction(owner, "AddAction", QStringLiteral("&Add"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    a.EditAction = makeAction(owner, "EditAction", QStringLiteral("&Edit"), QKeySequence(Qt::CTRL | Qt::Key_E));
    // Hidden from the start; updateRecordActions still sets its state through the active child.
    a.EditAction->setVisible(false);
    a.DeleteAction = makeAction(owner, "DeleteAction", QStringLiteral("&Delete DG Detail Line..."),
                                QKeySequence(Qt::CTRL | Qt::Key_Delete));
    a.SearchAction = makeAction(owner, "SearchAction", QStringLiteral("Search..."));
    a.NewAction = makeAction(owner, "NewAction", QStringLiteral("&New Shipper's Declaration"));
    a.CloneAction = makeAction(owner, "CloneAction", QStringLiteral("Clone Shipper's Declaration"));
    a.RefreshDataAction = makeAction(owner, "RefreshDataAction", QStringLiteral("Refresh "));
    // Only this one carries the standard Print shortcut; PrintShipDecDefAction below shares its
    // caption without one.
    a.PrintShipDecAction = makeAction(owner, "PrintShipDecAction", QStringLiteral("Print Shipper's Declaration..."),
                                      QKeySequence::Print);
    a.PrintShipDecDefAction = makeAction(owner, "PrintShipDecDefAction", QStringLiteral("Print Shipper's Declaration..."));
    a.PreviewShipDecDefAction = makeAction(owner, "PreviewShipDecDefAction", QStringLiteral("PreviewShipDecDefAction"));
    a.PrintERFAction = makeAction(owner, "PrintERFAction", QStringLiteral("Print Emergency Response Form"));
    return a;
}

// The const covers only the struct of pointers, while the actions themselves change. Captions go
// back to short forms, so "&New Shipper's Declaration" becomes "&New". The print and refresh
// actions are only disabled and keep their captions, and the edit commands are left untouched.
void MainActions::resetRecordActions() const
{
    reset(NewAction, QStringLiteral("&New"), QStringLiteral("New"));
    reset(AddAction, QStringLiteral("&Add"), QStringLiteral("Add"));
    reset(CancelAction, QStringLiteral("&Cancel"), QStringLiteral("Cancel Changes"));
    reset(SaveAction, QStringLiteral("&Save"), QStringLiteral("Save Changes"));
    reset(EditAction, QStringLiteral("&Edit"), QStringLiteral("Edit"));
    reset(DeleteAction, QStringLiteral("&Delete"), QStringLiteral("Delete Record"));
    reset(SearchAction, QStringLiteral("&Search..."), QStringLiteral("Search"));
    reset(CloneAction, QStringLiteral("Clone Shipper's Declaration"),
          QStringLiteral("Clone the currently displayed shipper's declaration"));
    for (QAction* action : {PrintShipDecAction, PrintShipDecDefAction, PreviewShipDecDefAction, PrintERFAction,
                            RefreshDataAction})
        action->setEnabled(false);
}

} // namespace vantrel::ui
