#pragma once
// The lines of a road declaration as the lines grid shows them: the units,
// the hazardous-materials mark, the description, the limited-quantity tick,
// the flash point, quantity, weight, rate and charges. A cell typed into is
// stored through the declaration's line rules and posted; the tick is read-only
// on lines whose entry allows no limited quantity.

#include "ui/data/record_table_model.h"

class QTableView;

namespace vantrel::road {
class RoadDeclaration;
}

namespace vantrel::ui {

class RoadLinesModel : public RecordTableModel {
    Q_OBJECT

public:
    RoadLinesModel(road::RoadDeclaration& declaration, QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Sizes the columns for a view: the description takes the width left,
    // rows grow with descriptions of several lines.
    static void layoutColumns(QTableView* view);

private:
    bool ltdQtyPermitted(int row) const;
    road::RoadDeclaration& m_declaration;
};

} // namespace vantrel::ui
