/*
 * Adds RoadLineView's constructor over a report's data set and the two reads that turn a stored
 * code into an optional answer, keeping "never answered" apart from an answer.
 */
#include "core/road/road_line_view.h"

#include "core/data/record_set.h"
#include "core/printing/report_engine.h"

namespace vantrel::road {

RoadLineView::RoadLineView(const printing::ReportData& data, int row)
    : RowView(data.columns, row >= 0 && row < int(data.rows.size()) ? &data.rows[size_t(row)] : nullptr)
{
}

std::optional<bool> RoadLineView::isMarinePollutant() const
{
    const QVariant answer = value(RoadLineColumn::IsMarPol);
    // A null reads as never answered; any stored value other than 1 reads as no.
    if (data::isNullValue(answer))
        return std::nullopt;
    return answer.toInt() == 1;
}

std::optional<PhysicalState> RoadLineView::physicalState() const
{
    const std::optional<int> answer = wholeNumber(RoadLineColumn::PhysicalState);
    if (!answer)
        return std::nullopt;
    switch (*answer) {
    case kLiquidState: return PhysicalState::Liquid;
    case kSolidState: return PhysicalState::Solid;
    // A number that is neither code gives Unknown rather than nothing.
    default: return PhysicalState::Unknown;
    }
}

} // namespace vantrel::road
