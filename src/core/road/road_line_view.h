#pragma once
// Named reads of a road line of the bill of lading (ShipDecCFR_Detail): the
// current row of the lines record set, or one row of it. Codes trimmed,
// texts as stored, flags and numbers parsed; nothing for a null where a null
// means "never answered". A column the set does not have reads as null.

#include "core/declaration/header_columns.h"
#include "core/road/road_columns.h"
#include "core/road/road_placards.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace vantrel::data {
class RecordSet;
}

namespace vantrel::road {

class RoadLineView {
public:
    // The current row (row -1), or the row of that index.
    explicit RoadLineView(const data::RecordSet& lines, int row = -1) : m_lines(lines), m_row(row) {}

    bool exists() const;
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    QString trimmed(const QString& column) const { return text(column).trimmed(); }
    bool isNull(const QString& column) const;

    int sortOrder() const { return value(declaration::LineColumn::SortOrder).toInt(); }
    // The entry of the hazardous materials table; nothing for a line typed by hand.
    std::optional<int> dgRegID() const;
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
    // Whether the clerk said the goods are a marine pollutant; nothing when never answered.
    std::optional<bool> isMarinePollutant() const;
    // The state the clerk gave (kLiquidState, kSolidState); nothing when never asked.
    std::optional<PhysicalState> physicalState() const;
    bool inBulk() const { return value(RoadLineColumn::PackingTypeID).toInt() == kBulkPackingType; }

private:
    const data::RecordSet& m_lines;
    int m_row;
};

} // namespace vantrel::road
