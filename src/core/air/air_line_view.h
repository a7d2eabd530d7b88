#pragma once
// Named reads of an air goods line (ShipDecIATA_Detail): the current row of
// the lines record set, or one row of it. Texts as stored (trimmed where the
// column is of fixed width), numbers parsed, nothing for a null; a line in no
// group reads NoGroup.

#include "core/air/air_columns.h"
#include "core/declaration/row_view.h"

#include <QString>

#include <optional>

namespace vantrel::air {

class AirLineView : public declaration::RowView {
public:
    // The current row (row -1), or the row of that index.
    explicit AirLineView(const data::RecordSet& lines, int row = -1) : RowView(lines, row) {}

    int sortOrder() const { return value(AirLineColumn::SortOrder).toInt(); }
    int dgRegID() const { return value(AirLineColumn::DGRegID).toInt(); }
    QString unNumber() const { return trimmed(AirLineColumn::UN_Number); }
    QString psn() const { return text(AirLineColumn::PSN); }
    QString technicalName() const { return text(AirLineColumn::TechnicalName); }
    QString userDetail() const { return text(AirLineColumn::UserDetail); }
    QString dgClass() const { return trimmed(AirLineColumn::DGClass); }
    QString subrisk() const { return trimmed(AirLineColumn::Subrisk); }
    QString packingGroup() const { return trimmed(AirLineColumn::PackingGroup); }
    // 1 limited quantity, 2 passenger and cargo, 3 cargo aircraft only; nothing when not chosen.
    std::optional<int> transportType() const;
    QString packingInstruction() const { return trimmed(AirLineColumn::PackingInstruction); }
    // The packing instructions the line allows for each transport type.
    QString ltdQtyPI() const { return trimmed(AirLineColumn::LtdQtyPI); }
    QString paxPI() const { return trimmed(AirLineColumn::PAX_PI); }
    QString caoPI() const { return trimmed(AirLineColumn::CAO_PI); }
    QString qtyAndPackingType() const { return text(AirLineColumn::QtyAndPackingType); }
    QString authorization() const { return text(AirLineColumn::AuthorizationColumn); }
    QString innerIdentifier() const { return trimmed(AirLineColumn::InnerIdentifier); }
    QString outerIdentifier() const { return trimmed(AirLineColumn::OuterIdentifier); }
    QString singleIdentifier() const { return trimmed(AirLineColumn::SingleIdentifier); }
    QString unitOfMeasure() const { return trimmed(AirLineColumn::UnitOfMeasure); }
    // The counts and the quantity typed for the packing; nothing for a null.
    std::optional<int> noOfInnersPerOuter() const { return wholeNumber(AirLineColumn::NoOfInnersPerOuter); }
    std::optional<double> qtyPerInner() const;
    std::optional<int> noOfOuters() const { return wholeNumber(AirLineColumn::NoOfOuters); }
    int allPackedInOne() const { return groupOf(AirLineColumn::AllPackedInOne); }
    int overpack() const { return groupOf(AirLineColumn::Overpack); }

private:
    int groupOf(const QString& column) const;
};

} // namespace vantrel::air
