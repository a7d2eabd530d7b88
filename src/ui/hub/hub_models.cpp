/*
 * Two flat table models for the search hub, both answering only the display role. HubResultModel
 * keeps the rows of the current search read from the DeclarationHub, kPageSize at a time. search()
 * resets and reads the first batch, and the view pulls further batches through canFetchMore and
 * fetchMore until the hub reports its end. HubLinesModel holds one declaration's goods lines and
 * replaces them all in a single reset.
 */
#include "ui/hub/hub_models.h"

#include "core/base/date_text.h"

namespace vantrel::ui {

HubResultModel::HubResultModel(hub::DeclarationHub& hub, QObject* parent)
    : QAbstractTableModel(parent), m_hub(hub), m_documentCaption(QStringLiteral("AWB / Booking / BoL #"))
{
}

void HubResultModel::search(const hub::DecSearchFilters& filters)
{
    beginResetModel();
    // Cleared inside the reset, so the view never shows the old rows against the new search.
    m_rows.clear();
    m_hub.search(filters);
    // Example: 450 matches give 200 rows now, and 200 and then 50 more as the grid scrolls, after
    // which the hub is at its end.
    m_rows = m_hub.fetch(kPageSize);
    endResetModel();
}

void HubResultModel::setDocumentCaption(const QString& caption)
{
    m_documentCaption = caption;
    // Only the document column's caption changes, so only that section is announced.
    emit headerDataChanged(Qt::Horizontal, DocCol, DocCol);
}

const hub::HubRow* HubResultModel::rowAt(int row) const
{
    // Null for any row out of range, including the -1 of an invalid index. Callers use that as "no
    // current row".
    return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr;
}

int HubResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HubResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HubResultModel::data(const QModelIndex& index, int role) const
{
    const hub::HubRow* row = rowAt(index.row());
    if (!row || role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ModeCol: return row->modeName();
    case RefCol: return row->refNumber;
    // An invalid timestamp shows as an empty cell rather than a date.
    case DateCol: return row->signedOn.isValid() ? displayDate(row->signedOn.date()) : QString();
    case DocCol: return row->docNo;
    // Shows only the first line of a multi-line shipper or consignee text.
    case ShipperCol: return hub::HubRow::firstLine(row->shipper);
    case ShipperContactCol: return row->shipperContact;
    case ConsigneeCol: return hub::HubRow::firstLine(row->consignee);
    case ConsigneeContactCol: return row->consigneeContact;
    }
    return {};
}

QVariant HubResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ModeCol: return QStringLiteral("Mode");
    case RefCol: return QStringLiteral("Ref. #");
    case DateCol: return QStringLiteral("Date Signed");
    case DocCol: return m_documentCaption;
    case ShipperCol: return QStringLiteral("Shipper");
    case ShipperContactCol: return QStringLiteral("Shipper Contact");
    case ConsigneeCol: return QStringLiteral("Consignee");
    case ConsigneeContactCol: return QStringLiteral("Consignee Contact");
    }
    return {};
}

bool HubResultModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_hub.atEnd();
}

void HubResultModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    std::vector<hub::HubRow> more = m_hub.fetch(kPageSize);
    // An empty batch inserts nothing, since beginInsertRows needs a last row no lower than the
    // first.
    if (more.empty())
        return;
    // Example: with 200 rows held and 50 more fetched, rows 200 to 249 are inserted.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + more.size()) - 1);
    std::move(more.begin(), more.end(), std::back_inserter(m_rows));
    endInsertRows();
}

void HubLinesModel::setLines(std::vector<hub::HubLine> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int HubLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int HubLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HubLinesModel::data(const QModelIndex& index, int role) const
{
    // Checked here directly, since the lines model has no rowAt.
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= int(m_lines.size()))
        return {};
    const hub::HubLine& line = m_lines[size_t(index.row())];
    switch (index.column()) {
    case UnCol: return line.unNumber;
    case PgCol: return line.packingGroup;
    case ClassCol: return line.dgClass;
    case SubRiskCol: return line.subrisk;
    case PsnCol: return line.psn;
    case QtyCol: return line.qty;
    }
    return {};
}

QVariant HubLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case UnCol: return QStringLiteral("UN Number");
    case PgCol: return QStringLiteral("PG");
    case ClassCol: return QStringLiteral("Class");
    case SubRiskCol: return QStringLiteral("SubRisk");
    case PsnCol: return QStringLiteral("PSN");
    case QtyCol: return QStringLiteral("Packaging");
    }
    return {};
}

} // namespace vantrel::ui
