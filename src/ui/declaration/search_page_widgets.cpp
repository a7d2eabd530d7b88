/*
 * Small factories for the search pages. Each creates its widget with the given object name and
 * parent, so the parent owns it and code can find it by name.
 */
#include "ui/declaration/search_page_widgets.h"

#include "core/data/search_condition.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace vantrel::ui {

QTableView* resultGrid(const QString& name, QStandardItemModel* model, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QComboBox* joinerCombo(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems({data::joinerText(data::Joiner::And), data::joinerText(data::Joiner::Or)});
    return box;
}

QComboBox* matchCombo(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(data::matchModeCaptions());
    return box;
}

QPushButton* pageButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QList<QStandardItem*> itemsOf(const QStringList& texts)
{
    QList<QStandardItem*> items;
    // Each item is created here. The caller adds the row to a model, which then owns the items.
    for (const QString& text : texts)
        items << new QStandardItem(text);
    return items;
}

WaitCursor::WaitCursor()
{
    // Override cursors stack. Each WaitCursor restores only the cursor it set, also when a search
    // throws. Copying is deleted so that the restore can never run twice.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace vantrel::ui
