/*
 * Reads named columns of a declaration header through HeaderView, which keeps a reference to a
 * record set and a row index; any negative row means the set's current row. Every named read goes
 * through value(), which checks exists() first, so a missing row gives an empty QVariant: empty
 * text, 0 for the numeric reads, nullopt or an invalid date.
 */
#include "core/declaration/header_view.h"

#include "core/data/record_set.h"

#include <QDateTime>

namespace vantrel::declaration {

QDate dateOfValue(const QVariant& value)
{
    if (data::isNullValue(value))
        return {};
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    const QString text = value.toString().trimmed();
    const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (dateTime.isValid())
        return dateTime.date();
    // A text whose time part the ISO parse rejects still gives a date from its first ten
    // characters; text not of that shape gives an invalid date.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

bool HeaderView::exists() const
{
    if (!m_header.isActive() || m_header.isEmpty())
        return false;
    return m_row < 0 || m_row < m_header.recordCount();
}

QVariant HeaderView::value(const QString& column) const
{
    if (!exists())
        return {};
    return m_row < 0 ? m_header.value(column) : m_header.valueAt(m_row, column);
}

QString HeaderView::text(const QString& column) const
{
    return value(column).toString();
}

int HeaderView::id() const
{
    return value(HeaderColumn::ID).toInt();
}

std::optional<int> HeaderView::vtlNumber() const
{
    const QVariant number = value(HeaderColumn::VTLNumber);
    if (data::isNullValue(number))
        return std::nullopt;
    return number.toInt();
}

QDate HeaderView::signedOn() const
{
    return dateOfValue(value(HeaderColumn::SignedOn));
}

int HeaderView::shipperContactID() const
{
    return value(HeaderColumn::ShipperContactID).toInt();
}

int HeaderView::consigneeContactID() const
{
    return value(HeaderColumn::ConsigneeContactID).toInt();
}

} // namespace vantrel::declaration
