#include "core/ocean/ocean_line_view.h"

#include "core/data/record_set.h"

namespace vantrel::ocean {

bool OceanLineView::exists() const
{
    if (!m_lines.isActive() || m_lines.isEmpty())
        return false;
    return m_row < 0 || m_row < m_lines.recordCount();
}

QVariant OceanLineView::value(const QString& column) const
{
    if (!exists())
        return {};
    return m_row < 0 ? m_lines.value(column) : m_lines.valueAt(m_row, column);
}

bool OceanLineView::isNull(const QString& column) const
{
    return data::isNullValue(value(column));
}

bool OceanLineView::isBlank(const QString& column) const
{
    const QVariant v = value(column);
    return data::isNullValue(v) || v.toString().trimmed().isEmpty();
}

QString OceanLineView::shippingName() const
{
    return psn().section(QLatin1Char('\n'), 0, 0).trimmed();
}

std::optional<QString> OceanLineView::corrosiveType() const
{
    const QVariant answer = value(OceanLineColumn::CorrosiveType);
    if (data::isNullValue(answer))
        return std::nullopt;
    return answer.toString().trimmed();
}

std::optional<int> OceanLineView::wholeNumber(const QString& column) const
{
    const QVariant number = value(column);
    if (data::isNullValue(number))
        return std::nullopt;
    return number.toInt();
}

std::optional<bool> OceanLineView::flag(const QString& column) const
{
    const QVariant answer = value(column);
    if (data::isNullValue(answer))
        return std::nullopt;
    return answer.toInt() != 0;
}

} // namespace vantrel::ocean
