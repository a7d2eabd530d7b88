#include "core/ocean/ocean_line_view.h"

#include "core/data/record_set.h"

namespace vantrel::ocean {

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

} // namespace vantrel::ocean
