#pragma once
// The reference lookups that stored SQL would call as functions: the
// subsidiary risks of an entry as one text, and the subheading of a section
// of an emergency response form. Views give the same for joins:
// IATA_SubrisksCSV (DGRegID, Subrisks) and PG_SubrisksCSV (DGRegID,
// PackingGroup, Subrisks); ERF_Detail carries Heading and Subheading.

#include <QString>

namespace vantrel::data {
class Connection;
}

namespace vantrel::refdata {

// All subsidiary risks of the entry, in table order, joined by ", ".
QString GetIATA_SubrisksCSV(const data::Connection& reference, int dgRegID);
// The subsidiary risks of the entry under one packing group (blank: the
// group-less rows), joined by ", ".
QString GetIMO_SubrisksCSV(const data::Connection& reference, int dgRegID, const QString& packingGroup);
QString GetCFR_SubrisksCSV(const data::Connection& reference, int dgRegID, const QString& packingGroup);
// The subheading of section headingOrder of form erfID ("" when it has none).
QString GetERF_Subheading(const data::Connection& reference, int erfID, int headingOrder);

} // namespace vantrel::refdata
