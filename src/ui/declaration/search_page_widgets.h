#pragma once
// The pieces the search pages of the declaration windows share: read-only
// result grids, named buttons, grid rows of plain texts and the hourglass.

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace vantrel::ui {

// A read-only grid of whole rows, one selected at a time, without row headers.
QTableView* resultGrid(const QString& name, QStandardItemModel* model, QWidget* parent);

QPushButton* pageButton(const QString& name, const QString& caption, QWidget* parent);

// The lists of the search criteria: how the rows are joined ("AND", "OR",
// in the order of data::Joiner) and how a text matches (data::MatchMode).
QComboBox* joinerCombo(const QString& name, QWidget* parent);
QComboBox* matchCombo(const QString& name, QWidget* parent);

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
