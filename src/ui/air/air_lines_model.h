#pragma once
// The goods lines of an air declaration as its grids show them: the columns
// of the line record set, and the texts no column holds as such ("PSN_NOS":
// the PSN with its technical name and details, "ClassOrDivision": the class
// with its subrisks, "TransportType": the transport type's description).

#include "ui/data/record_table_model.h"

#include <QColor>

#include <functional>
#include <vector>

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
    // Lines of the open all-packed-in-one show on yellow, those of the open
    // overpack on sky blue (NoGroup: none open).
    void setOpenGroups(int allPackedInOne, int overpack);
    static QColor allPackedInOneColour();
    static QColor overpackColour();

    // Sizes them for a view: the two long texts share the width, the others
    // fit their content, and rows grow with a PSN of several lines.
    static void layoutLineColumns(QTableView* view);

    // The sort orders of the lines selected in a view of the model, in order.
    static std::vector<int> selectedSortOrders(const QTableView& view, const data::RecordSet& lines);

private:
    QVariant background(int row) const;

    std::function<QString(int)> m_describeType;
    int m_openAllPackedInOne = 32767;   // NoGroup
    int m_openOverpack = 32767;
};

} // namespace vantrel::ui
