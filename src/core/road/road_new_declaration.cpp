/*
 * Tells whether a new declaration's header is still as it started. HeaderValues snapshots the
 * header's values in field order; UnchangedNewDeclaration takes a new snapshot and compares it
 * with an earlier one field by field, so the first snapshot must be taken when the declaration is
 * started.
 */
#include "core/road/road_new_declaration.h"

#include "core/data/record_set.h"

namespace vantrel::road {

namespace {

QString comparable(const QVariant& value)
{
    // A null and a blank or all-whitespace string compare equal, so a field that went from null to
    // "" counts as unchanged.
    if (data::isNullValue(value))
        return {};
    return value.toString().trimmed();
}

} // namespace

QVariantList HeaderValues(const data::RecordSet& header)
{
    QVariantList values;
    if (!header.isActive() || header.isEmpty())
        return values;
    for (const QString& field : header.fieldNames())
        values << header.value(field);
    return values;
}

bool UnchangedNewDeclaration(const data::RecordSet& header, const QVariantList& started)
{
    // Only a record still being inserted qualifies; a stored declaration always counts as changed.
    if (header.state() != data::RecordState::Insert)
        return false;
    const QVariantList now = HeaderValues(header);
    // A different field count, such as an empty snapshot from an inactive header, counts as
    // changed.
    if (now.size() != started.size())
        return false;
    for (qsizetype i = 0; i < now.size(); ++i)
        if (comparable(now[i]) != comparable(started[i]))
            return false;
    return true;
}

} // namespace vantrel::road
