#pragma once
// The lines of an ocean declaration as its two grids show them. The summary
// on the declaration page is read-only: the "LTD QTY" mark, the marine
// pollutant tick, UN number, the name with its technical name and details,
// class, packing group, packing and segregation. The grid of "&DG Details"
// is typed into: its two ticks are stored at once, the typed columns go
// through the line rules of the declaration, and the UN number, name,
// class and packing group only on an empty row.

#include "ui/data/record_table_model.h"

class QTableView;

namespace vantrel::ocean {
class OceanDeclaration;
}

namespace vantrel::ui {

class OceanLinesModel : public RecordTableModel {
    Q_OBJECT

public:
    enum class Kind { Summary, Details };

    OceanLinesModel(ocean::OceanDeclaration& declaration, Kind kind, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Long captions on two lines, so that narrow columns show them whole.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Sizes the columns of a view of this model.
    void layoutColumns(QTableView* view) const;

signals:
    // A line was stored through a tick or a typed cell.
    void linePosted();

private:
    ocean::OceanDeclaration& m_declaration;
    Kind m_kind;
};

} // namespace vantrel::ui
