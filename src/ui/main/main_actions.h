#pragma once
// The main window's action list: the edit commands and the record commands
// it forwards to the active child window.

#include <QObject>
#include <QString>

class QAction;

namespace vantrel::ui {

// The status-line hint of an item: its caption without the "&" of its
// accelerator and without a trailing "...".
QString StatusHintOf(const QString& caption);

struct MainActions {
    QAction* EditCutCmd = nullptr;
    QAction* EditCopyCmd = nullptr;
    QAction* EditPasteCmd = nullptr;
    QAction* EditUndoCmd = nullptr;
    QAction* EditRedoCmd = nullptr;
    QAction* EditSelectAllCmd = nullptr;
    QAction* CancelAction = nullptr;
    QAction* SaveAction = nullptr;
    QAction* AddAction = nullptr;
    QAction* EditAction = nullptr;
    QAction* DeleteAction = nullptr;
    QAction* SearchAction = nullptr;
    QAction* NewAction = nullptr;
    QAction* CloneAction = nullptr;
    QAction* RefreshDataAction = nullptr;
    QAction* PrintShipDecAction = nullptr;
    QAction* PrintShipDecDefAction = nullptr;
    QAction* PreviewShipDecDefAction = nullptr;
    QAction* PrintERFAction = nullptr;

    // Creates every action as a child of owner, named, captioned and with its shortcut.
    static MainActions create(QObject* owner);

    // The record actions as they stand with no child window to answer for them.
    void resetRecordActions() const;
};

} // namespace vantrel::ui
