/*
 * Each lookup is a single scalar query on a view or on ERF_Detail, converted to text. A missing
 * row therefore gives an empty string rather than an error.
 */
#include "core/refdata/reference_functions.h"

#include "core/data/connection.h"

namespace vantrel::refdata {

QString GetIATA_SubrisksCSV(const data::Connection& reference, int dgRegID)
{
    return reference.scalar(QStringLiteral("SELECT Subrisks FROM IATA_SubrisksCSV WHERE DGRegID = ?"), {dgRegID})
        .toString();
}

QString GetIMO_SubrisksCSV(const data::Connection& reference, int dgRegID, const QString& packingGroup)
{
    // The packing group is trimmed first, so " II " matches rows stored as "II".
    return reference
        .scalar(QStringLiteral("SELECT Subrisks FROM PG_SubrisksCSV WHERE DGRegID = ? AND PackingGroup = ?"),
                {dgRegID, packingGroup.trimmed() + QStringLiteral("")})
        .toString();
}

QString GetCFR_SubrisksCSV(const data::Connection& reference, int dgRegID, const QString& packingGroup)
{
    // Road and ocean share the PG_SubrisksCSV view, so both lookups return the same text.
    return GetIMO_SubrisksCSV(reference, dgRegID, packingGroup);
}

QString GetERF_Subheading(const data::Connection& reference, int erfID, int headingOrder)
{
    return reference
        .scalar(QStringLiteral("SELECT Subheading FROM ERF_Detail WHERE ID = ? AND HeadingOrder = ?"),
                {erfID, headingOrder})
        .toString();
}

} // namespace vantrel::refdata
