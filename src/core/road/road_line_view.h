#pragma once
// Named reads of a road line of the bill of lading (ShipDecCFR_Detail): the
// current row of the lines record set, one row of it, or one row of the
// printed bill's data set. Codes trimmed, texts as stored, flags and numbers
// parsed; nothing for a null where a null means "never answered".

#include "core/declaration/header_columns.h"
#include "core/declaration/row_view.h"
#include "core/road/road_columns.h"
#include "core/road/road_placards.h"

#include <QString>

#include <optional>

namespace vantrel::printing {
struct ReportData;
}

namespace vantrel::road {

class RoadLineView : public declaration::RowView {
public:
    // The current row (row -1), or the row of that index.
    explicit RoadLineView(const data::RecordSet& lines, int row = -1) : RowView(lines, row) {}
    // The row of that index of a report's data set.
    RoadLineView(const printing::ReportData& data, int row);

    int sortOrder() const { return value(declaration::LineColumn::SortOrder).toInt(); }
    // The entry of the hazardous materials table; nothing for a line typed by hand.
    std::optional<int> dgRegID() const { return wholeNumber(declaration::LineColumn::DGRegID); }
    // A line of hazardous materials: the "HM" column holds kHazardousMark (not
    // blank, nor the column's default "0" of a line stored by another program).
    bool isDangerousGood() const { return trimmed(RoadLineColumn::IsDG) == kHazardousMark; }
    QString unNumber() const { return trimmed(declaration::LineColumn::UN_Number); }
    QString dgClass() const { return trimmed(declaration::LineColumn::DGClass); }
    QString subrisk() const { return trimmed(declaration::LineColumn::Subrisk); }
    QString packingGroup() const { return trimmed(declaration::LineColumn::PackingGroup); }
    // The description of the bill of lading (the PSN column), as stored.
    QString description() const { return text(declaration::LineColumn::PSN); }
    QString noOfUnits() const { return trimmed(RoadLineColumn::NoOfUnits); }
    QString totalQty() const { return trimmed(RoadLineColumn::TotalQty); }
    QString weight() const { return trimmed(RoadLineColumn::Weight); }
    QString flashPoint() const { return trimmed(RoadLineColumn::FlashPoint); }
    bool isLimitedQuantity() const { return value(RoadLineColumn::IsLtdQty).toInt() == 1; }
    // Whether the entry allows a limited quantity.
    bool ltdQtyPermitted() const { return value(RoadLineColumn::LtdQtyPermitted).toInt() == 1; }
    // Whether the clerk said the goods are a marine pollutant (1); nothing when never answered.
    std::optional<bool> isMarinePollutant() const;
    // The state the clerk gave (kLiquidState, kSolidState); nothing when never asked.
    std::optional<PhysicalState> physicalState() const;
    bool inBulk() const { return value(RoadLineColumn::PackingTypeID).toInt() == kBulkPackingType; }
};

} // namespace vantrel::road
