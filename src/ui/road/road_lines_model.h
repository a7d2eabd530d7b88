#pragma once
// The lines of a road declaration as the lines grid shows them: the units,
// the hazardous-materials mark, the description, the limited-quantity and
// marine pollutant ticks, the flash point, quantity, weight, rate and
// charges. A cell typed into is stored through the declaration's line rules
// and posted; the limited-quantity tick is read-only on lines whose entry
// allows no limited quantity, the marine pollutant tick on lines of other
// goods and on UN3077 and UN3082 (always marine pollutants); a dangerous
// good never answered shows it half ticked.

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
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The longer captions on two lines, so that the description keeps its width.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Sizes the columns for a view: the description takes the width left,
    // rows grow with descriptions of several lines.
    static void layoutColumns(QTableView* view);

private:
    bool ltdQtyPermitted(int row) const;
    bool marinePollutantAnswerable(int row) const;
    road::RoadDeclaration& m_declaration;
};

} // namespace vantrel::ui
