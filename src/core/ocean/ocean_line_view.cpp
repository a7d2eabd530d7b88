/*
 * Wraps one row of a printed report's data set as an ocean line, and derives the printed shipping
 * name and the corrosive answer from the stored columns.
 */
#include "core/ocean/ocean_line_view.h"

#include "core/data/record_set.h"
#include "core/printing/report_engine.h"

namespace vantrel::ocean {

// An index outside the report's rows passes a null row to the base instead of indexing past the
// end of the vector.
OceanLineView::OceanLineView(const printing::ReportData& data, int row)
    : RowView(data.columns, row >= 0 && row < int(data.rows.size()) ? &data.rows[size_t(row)] : nullptr)
{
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

} // namespace vantrel::ocean
