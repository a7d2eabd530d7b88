#include "core/road/road_line_view.h"

#include "core/data/record_set.h"

namespace vantrel::road {

bool RoadLineView::exists() const
{
    if (!m_lines.isActive() || m_lines.isEmpty())
        return false;
    return m_row < 0 || m_row < m_lines.recordCount();
}

QVariant RoadLineView::value(const QString& column) const
{
    if (!exists() || !m_lines.hasField(column))
        return {};
    return m_row < 0 ? m_lines.value(column) : m_lines.valueAt(m_row, column);
}

bool RoadLineView::isNull(const QString& column) const
{
    return data::isNullValue(value(column));
}

std::optional<int> RoadLineView::dgRegID() const
{
    const QVariant entry = value(declaration::LineColumn::DGRegID);
    if (data::isNullValue(entry))
        return std::nullopt;
    return entry.toInt();
}

std::optional<bool> RoadLineView::isMarinePollutant() const
{
    const QVariant answer = value(RoadLineColumn::IsMarPol);
    if (data::isNullValue(answer))
        return std::nullopt;
    return answer.toInt() == 1;
}

std::optional<PhysicalState> RoadLineView::physicalState() const
{
    const QVariant answer = value(RoadLineColumn::PhysicalState);
    if (data::isNullValue(answer))
        return std::nullopt;
    switch (answer.toInt()) {
    case kLiquidState: return PhysicalState::Liquid;
    case kSolidState: return PhysicalState::Solid;
    default: return PhysicalState::Unknown;
    }
}

} // namespace vantrel::road
