#pragma once
// Named reads of an ocean goods line (ShipDecIMO_Detail): the current row of
// the lines record set, one row of it, or one row of the printed form's data
// set. Texts as stored, trimmed where the
// column is of fixed width or the value is a code; numbers and flags parsed;
// nothing for a null where a null means "never given".

#include "core/declaration/row_view.h"
#include "core/ocean/ocean_columns.h"

#include <QString>

#include <optional>

namespace vantrel::printing {
struct ReportData;
}

namespace vantrel::ocean {

class OceanLineView : public declaration::RowView {
public:
    // The current row (row -1), or the row of that index.
    explicit OceanLineView(const data::RecordSet& lines, int row = -1) : RowView(lines, row) {}
    // The row of that index of a report's data set.
    OceanLineView(const printing::ReportData& data, int row);

    int sortOrder() const { return value(OceanLineColumn::SortOrder).toInt(); }
    // The entry of the dangerous goods list; nothing for a line typed by hand.
    std::optional<int> dgRegID() const { return wholeNumber(OceanLineColumn::DGRegID); }
    QString unNumber() const { return trimmed(OceanLineColumn::UN_Number); }
    QString psn() const { return text(OceanLineColumn::PSN); }
    // The name the line prints first: the PSN without the description appended below it.
    QString shippingName() const;
    QString technicalName() const { return text(OceanLineColumn::TechnicalName); }
    QString userDetail() const { return text(OceanLineColumn::UserDetail); }
    QString dgClass() const { return trimmed(OceanLineColumn::DGClass); }
    QString subrisk() const { return trimmed(OceanLineColumn::Subrisk); }
    QString packingGroup() const { return trimmed(OceanLineColumn::PackingGroup); }
    QString flashPoint() const { return text(OceanLineColumn::FlashPoint); }
    QString ems() const { return trimmed(OceanLineColumn::EmS); }
    QString qtyAndPackingType() const { return text(OceanLineColumn::QtyAndPackingType); }
    // The list's marine pollutant mark ("P": may be one).
    QString marPol() const { return trimmed(OceanLineColumn::MarPol); }
    // Whether the clerk said the goods are a marine pollutant; nothing when never answered.
    std::optional<bool> isMarinePollutant() const { return flag(OceanLineColumn::IsMarPol); }
    bool isLimitedQuantity() const { return flag(OceanLineColumn::IsLtdQty).value_or(false); }
    QString ltdQty() const { return trimmed(OceanLineColumn::LtdQty); }
    // The kind of limit the list gives; nothing when it gives none.
    std::optional<int> ltdQtyType() const { return wholeNumber(OceanLineColumn::LtdQtyType); }
    // The answer to a generic corrosive's question as stored ("BASE", "ACID", "N/A"); nothing when never asked.
    std::optional<QString> corrosiveType() const;
    QString explosivesSuffix() const { return trimmed(OceanLineColumn::ExplosivesSuffix); }
    int imoSegregationID() const { return wholeNumber(OceanLineColumn::IMO_SegregationID).value_or(0); }
    QString segregationClasses() const { return trimmed(OceanLineColumn::SegregationClasses); }
    // The vessel stowage codes of the entry ("25, 40").
    QString stowageCodes() const { return text(OceanLineColumn::Segregation); }
};

} // namespace vantrel::ocean
