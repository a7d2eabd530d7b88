/*
 * Reads one row from either a record set or a pair of parallel column-name and value lists. exists
 * decides which source applies and whether the row is there, and value gives an empty QVariant
 * when it is not. The typed readers are built on value and treat a null as no value.
 */
#include "core/declaration/row_view.h"

#include "core/data/record_set.h"

namespace vantrel::declaration {

bool RowView::exists() const
{
    // In list mode, the row exists exactly when a values pointer was given.
    if (!m_set)
        return m_values != nullptr;
    if (!m_set->isActive() || m_set->isEmpty())
        return false;
    // Row -1 stands for the current row and counts as present for any active, non-empty set. An
    // explicit index must be below recordCount.
    return m_row < 0 || m_row < m_set->recordCount();
}

QVariant RowView::value(const QString& column) const
{
    if (!exists())
        return {};
    if (m_set)
        return m_row < 0 ? m_set->value(column) : m_set->valueAt(m_row, column);
    // Names are matched without regard to case and the first match wins. A name past the end of
    // the shorter list is never found.
    for (qsizetype i = 0; i < m_columns->size() && i < m_values->size(); ++i)
        if (m_columns->at(i).compare(column, Qt::CaseInsensitive) == 0)
            return m_values->at(i);
    return {};
}

bool RowView::isNull(const QString& column) const
{
    return data::isNullValue(value(column));
}

bool RowView::isBlank(const QString& column) const
{
    const QVariant v = value(column);
    return data::isNullValue(v) || v.toString().trimmed().isEmpty();
}

std::optional<double> RowView::number(const QString& column) const
{
    const QVariant v = value(column);
    if (data::isNullValue(v))
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<int> RowView::wholeNumber(const QString& column) const
{
    const QVariant v = value(column);
    if (data::isNullValue(v))
        return std::nullopt;
    // Non-numeric text gives 0 here rather than nothing, unlike number().
    return v.toInt();
}

std::optional<bool> RowView::flag(const QString& column) const
{
    const QVariant v = value(column);
    if (data::isNullValue(v))
        return std::nullopt;
    return v.toInt() != 0;
}

} // namespace vantrel::declaration
