#pragma once
// The two grids of the search hub: the found declarations, read a page at a
// time as the grid scrolls, and the goods lines of the current one.

#include "core/hub/declaration_hub.h"

#include <QAbstractTableModel>

#include <vector>

namespace vantrel::ui {

class HubResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ModeCol, RefCol, DateCol, DocCol, ShipperCol, ShipperContactCol, ConsigneeCol, ConsigneeContactCol,
                  ColumnCount };
    static constexpr int kPageSize = 200;

    explicit HubResultModel(hub::DeclarationHub& hub, QObject* parent = nullptr);

    // Starts the search and reads its first page.
    void search(const hub::DecSearchFilters& filters);
    // The caption of the document-number column ("AWB #:" etc. without the colon).
    void setDocumentCaption(const QString& caption);

    const hub::HubRow* rowAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    hub::DeclarationHub& m_hub;
    std::vector<hub::HubRow> m_rows;
    QString m_documentCaption;
};

class HubLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { UnCol, PgCol, ClassCol, SubRiskCol, PsnCol, QtyCol, ColumnCount };

    explicit HubLinesModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setLines(std::vector<hub::HubLine> lines);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<hub::HubLine> m_lines;
};

} // namespace vantrel::ui
