#include "core/air/air_line_view.h"

#include "core/air/air_declaration.h"
#include "core/data/record_set.h"

namespace vantrel::air {

bool AirLineView::exists() const
{
    if (!m_lines.isActive() || m_lines.isEmpty())
        return false;
    return m_row < 0 || m_row < m_lines.recordCount();
}

QVariant AirLineView::value(const QString& column) const
{
    if (!exists())
        return {};
    return m_row < 0 ? m_lines.value(column) : m_lines.valueAt(m_row, column);
}

std::optional<double> AirLineView::number(const QString& column) const
{
    const QVariant v = value(column);
    if (data::isNullValue(v))
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<int> AirLineView::transportType() const
{
    return wholeNumber(AirLineColumn::IATA_TransportTypeID);
}

std::optional<double> AirLineView::qtyPerInner() const
{
    const QVariant quantity = value(AirLineColumn::QtyPerInner);
    if (data::isNullValue(quantity))
        return std::nullopt;
    return quantity.toDouble();
}

std::optional<int> AirLineView::wholeNumber(const QString& column) const
{
    const QVariant number = value(column);
    if (data::isNullValue(number))
        return std::nullopt;
    return number.toInt();
}

int AirLineView::groupOf(const QString& column) const
{
    const QVariant group = value(column);
    return data::isNullValue(group) ? NoGroup : group.toInt();
}

} // namespace vantrel::air
