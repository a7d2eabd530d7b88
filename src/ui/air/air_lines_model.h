#pragma once
// The goods lines of an air declaration as its grids show them: the columns
// of the line record set, and the texts no column holds as such ("PSN_NOS":
// the PSN with its technical name and details, "ClassOrDivision": the class
// with its subrisks, "TransportType": the transport type's description).

#include "data/record_table_model.h"

#include <functional>

class QTableView;

namespace vantrel::ui {

class AirLinesModel : public RecordTableModel {
    Q_OBJECT

public:
    // describeType gives the description of a transport type ID.
    AirLinesModel(data::RecordSet& lines, std::function<QString(int)> describeType, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grids' eight columns: UN number, PSN, class, packing group, quantity
    // and type of packing, packing instruction, authorization, transport type.
    void useLineColumns();
    // Sizes them for a view: the two long texts share the width, the others
    // fit their content, and rows grow with a PSN of several lines.
    static void layoutLineColumns(QTableView* view);

private:
    std::function<QString(int)> m_describeType;
};

} // namespace vantrel::ui
