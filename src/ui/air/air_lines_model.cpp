/*
 * Serves the goods lines record set to the grids through RecordTableModel. It adds three computed
 * texts under field names no record column holds, and a background that marks the lines of the
 * open all-packed-in-one or overpack. setOpenGroups stores the two open group numbers and repaints
 * every background, and background asks GroupHighlightOf which colour a row takes. useLineColumns
 * fixes the column order that layoutLineColumns relies on when it stretches columns 1 and 4.
 * selectedSortOrders turns a view's selected rows into sorted sort orders.
 */
#include "ui/air/air_lines_model.h"

#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/air/group_menu.h"
#include "core/air/line_display.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace vantrel::ui {

AirLinesModel::AirLinesModel(data::RecordSet& lines, std::function<QString(int)> describeType, QObject* parent)
    : RecordTableModel(lines, parent), m_describeType(std::move(describeType))
{
}

QVariant AirLinesModel::data(const QModelIndex& index, int role) const
{
    // Background is answered before the display checks and for any column, so the whole row takes
    // the group's colour; rows at or past rowCount fall through to the base model.
    if (role == Qt::BackgroundRole && index.isValid() && index.row() < rowCount())
        return background(index.row());
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()
        || index.column() >= columns().size())
        return RecordTableModel::data(index, role);
    // The column's field name picks the computed texts; every other field, the plain record
    // columns included, falls through to the base model at the end.
    const QString& field = columns().at(index.column()).field;
    const air::AirLineView line(records(), index.row());
    if (field == QLatin1String("PSN_NOS"))
        return air::PsnNos(line.psn(), line.technicalName(), line.userDetail());
    if (field == QLatin1String("ClassOrDivision"))
        return air::ClassOrDivision(line.dgClass(), line.subrisk());
    if (field == QLatin1String("TransportType")) {
        const std::optional<int> type = line.transportType();
        // A line with no transport type yet, or a model built without a describer, shows an empty
        // cell rather than the bare ID.
        if (!type || !m_describeType)
            return QVariant();
        return m_describeType(*type);
    }
    return RecordTableModel::data(index, role);
}

QColor AirLinesModel::allPackedInOneColour()
{
    return QColor(255, 255, 0);
}

QColor AirLinesModel::overpackColour()
{
    return QColor(166, 202, 240);
}

void AirLinesModel::setOpenGroups(int allPackedInOne, int overpack)
{
    // Unchanged groups emit nothing, so repeated refreshes don't repaint the grid.
    if (allPackedInOne == m_openAllPackedInOne && overpack == m_openOverpack)
        return;
    m_openAllPackedInOne = allPackedInOne;
    m_openOverpack = overpack;
    // index(0, 0) is only valid with at least one row and column, so an empty set emits nothing;
    // only the background role is reported as changed.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QVariant AirLinesModel::background(int row) const
{
    // With neither group open no colour can apply, so the row's record is not read.
    if (m_openAllPackedInOne == air::NoGroup && m_openOverpack == air::NoGroup)
        return QVariant();
    const air::AirLineView line(records(), row);
    // GroupHighlightOf compares the line's two group numbers with the open ones and gives one
    // highlight; None leaves the view's default background.
    switch (air::GroupHighlightOf(line.allPackedInOne(), line.overpack(), m_openAllPackedInOne, m_openOverpack)) {
    case air::GroupHighlight::OpenAllPackedInOne:
        return allPackedInOneColour();
    case air::GroupHighlight::OpenOverpack:
        return overpackColour();
    case air::GroupHighlight::None:
        break;
    }
    return QVariant();
}

void AirLinesModel::useLineColumns()
{
    namespace AirLineColumn = air::AirLineColumn;
    // The PSN_NOS, ClassOrDivision and TransportType fields are the names data() computes; the
    // others are line record columns shown as they are.
    setColumns({
        {AirLineColumn::UN_Number, QStringLiteral("UN Number"), true},
        {QStringLiteral("PSN_NOS"), QStringLiteral("PSN"), true},
        {QStringLiteral("ClassOrDivision"), QStringLiteral("Class or Division (Subrisk)"), true},
        {AirLineColumn::PackingGroup, QStringLiteral("Packing Group"), true},
        {AirLineColumn::QtyAndPackingType, QStringLiteral("Quantity and Type of Packing"), true},
        {AirLineColumn::PackingInstruction, QStringLiteral("Packing Inst."), true},
        {AirLineColumn::AuthorizationColumn, QStringLiteral("Authorization"), true},
        {QStringLiteral("TransportType"), QStringLiteral("Transport Type"), true},
    });
}

void AirLinesModel::layoutLineColumns(QTableView* view)
{
    QHeaderView* header = view->horizontalHeader();
    // Columns 1 and 4 are the PSN and the quantity and type of packing in the order useLineColumns
    // sets, so that order and this layout must change together.
    for (int column = 0; column < header->count(); ++column)
        header->setSectionResizeMode(column, column == 1 || column == 4 ? QHeaderView::Stretch
                                                                        : QHeaderView::ResizeToContents);
    // A caption wider than its stretched column goes on two lines instead of being cut.
    header->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(int(Qt::TextWordWrap)));
    // Room for two caption lines plus 8 pixels, e.g. a line spacing of 15 gives a header at least
    // 38 pixels high.
    header->setMinimumHeight(2 * header->fontMetrics().lineSpacing() + 8);
    view->setWordWrap(true);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

Qt::ItemFlags AirLinesModel::flags(const QModelIndex& index) const
{
    // The grids show the lines; the packing controls and dialogs change them.
    return RecordTableModel::flags(index) & ~Qt::ItemIsEditable;
}

std::vector<int> AirLinesModel::selectedSortOrders(const QTableView& view, const data::RecordSet& lines)
{
    std::vector<int> sortOrders;
    // An inactive set gives an empty list without asking the view's selection.
    if (!lines.isActive())
        return sortOrders;
    for (const QModelIndex& index : view.selectionModel()->selectedRows())
        if (index.row() < lines.recordCount())
            sortOrders.push_back(air::AirLineView(lines, index.row()).sortOrder());
    // Sorted ascending whatever the order of selection, e.g. rows with sort orders 5, 2 and 9 give
    // {2, 5, 9}.
    std::sort(sortOrders.begin(), sortOrders.end());
    return sortOrders;
}

} // namespace vantrel::ui
