/*
 * Parses the line columns that need more than a plain read. A null transport type or quantity per
 * inner gives nothing, and a null group column gives NoGroup.
 */
#include "core/air/air_line_view.h"

#include "core/air/air_declaration.h"
#include "core/data/record_set.h"

namespace vantrel::air {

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

int AirLineView::groupOf(const QString& column) const
{
    const QVariant group = value(column);
    return data::isNullValue(group) ? NoGroup : group.toInt();
}

} // namespace vantrel::air
