#pragma once
// A database value as the commands write it in JSON: null, a whole number, or text.

#include <QJsonValue>
#include <QVariant>

namespace vantrel::cli {

inline QJsonValue jsonValue(const QVariant& value)
{
    if (value.isNull())
        return QJsonValue::Null;
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toLongLong();
    return value.toString();
}

} // namespace vantrel::cli
