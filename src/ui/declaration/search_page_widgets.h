#pragma once
// The pieces the search pages of the declaration windows share: read-only
// result grids, named buttons, grid rows of plain texts and the hourglass.

#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace vantrel::ui {

// A read-only grid of whole rows, one selected at a time, without row headers.
QTableView* resultGrid(const QString& name, QStandardItemModel* model, QWidget* parent);

QPushButton* pageButton(const QString& name, const QString& caption, QWidget* parent);

// One grid row of texts.
QList<QStandardItem*> itemsOf(const QStringList& texts);

// The hourglass while a search runs.
struct WaitCursor {
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace vantrel::ui
