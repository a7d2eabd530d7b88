#include "ui/air/air_lines_model.h"

#include "core/air/air_declaration.h"
#include "core/air/group_menu.h"
#include "core/air/line_display.h"

#include <QHeaderView>
#include <QTableView>

namespace vantrel::ui {

AirLinesModel::AirLinesModel(data::RecordSet& lines, std::function<QString(int)> describeType, QObject* parent)
    : RecordTableModel(lines, parent), m_describeType(std::move(describeType))
{
}

QVariant AirLinesModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::BackgroundRole && index.isValid() && index.row() < rowCount())
        return background(index.row());
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()
        || index.column() >= columns().size())
        return RecordTableModel::data(index, role);
    const QString& field = columns().at(index.column()).field;
    const data::RecordSet& lines = records();
    const auto text = [&](const char* column) { return lines.valueAt(index.row(), QLatin1String(column)).toString(); };
    if (field == QLatin1String("PSN_NOS"))
        return air::PsnNos(text("PSN"), text("TechnicalName"), text("UserDetail"));
    if (field == QLatin1String("ClassOrDivision"))
        return air::ClassOrDivision(text("DGClass"), text("Subrisk"));
    if (field == QLatin1String("TransportType")) {
        const QVariant type = lines.valueAt(index.row(), QStringLiteral("IATA_TransportTypeID"));
        if (data::isNullValue(type) || !m_describeType)
            return QVariant();
        return m_describeType(type.toInt());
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
    if (allPackedInOne == m_openAllPackedInOne && overpack == m_openOverpack)
        return;
    m_openAllPackedInOne = allPackedInOne;
    m_openOverpack = overpack;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QVariant AirLinesModel::background(int row) const
{
    if (m_openAllPackedInOne == air::NoGroup && m_openOverpack == air::NoGroup)
        return QVariant();
    const data::RecordSet& lines = records();
    const auto group = [&](const char* column) {
        const QVariant value = lines.valueAt(row, QLatin1String(column));
        return data::isNullValue(value) ? air::NoGroup : value.toInt();
    };
    switch (air::GroupHighlightOf(group("AllPackedInOne"), group("Overpack"), m_openAllPackedInOne, m_openOverpack)) {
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
    setColumns({
        {QStringLiteral("UN_Number"), QStringLiteral("UN Number"), true},
        {QStringLiteral("PSN_NOS"), QStringLiteral("PSN"), true},
        {QStringLiteral("ClassOrDivision"), QStringLiteral("Class or Division (Subrisk)"), true},
        {QStringLiteral("PackingGroup"), QStringLiteral("Packing Group"), true},
        {QStringLiteral("QtyAndPackingType"), QStringLiteral("Quantity and Type of Packing"), true},
        {QStringLiteral("PackingInstruction"), QStringLiteral("Packing Inst."), true},
        {QStringLiteral("AuthorizationColumn"), QStringLiteral("Authorization"), true},
        {QStringLiteral("TransportType"), QStringLiteral("Transport Type"), true},
    });
}

void AirLinesModel::layoutLineColumns(QTableView* view)
{
    QHeaderView* header = view->horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        header->setSectionResizeMode(column, column == 1 || column == 4 ? QHeaderView::Stretch
                                                                        : QHeaderView::ResizeToContents);
    view->setWordWrap(true);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

Qt::ItemFlags AirLinesModel::flags(const QModelIndex& index) const
{
    // The grids show the lines; the packing controls and dialogs change them.
    return RecordTableModel::flags(index) & ~Qt::ItemIsEditable;
}

} // namespace vantrel::ui
