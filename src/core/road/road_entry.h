#pragma once
// A dangerous good of the road list (the 49 CFR hazardous materials table)
// in one packing group, as a road line takes it over.

#include <QString>

#include <optional>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::road {

struct RoadEntry {
    int id = 0;
    QString idNumber;       // "UN1090", "NA1993"
    QString psn;
    QString dgClass;
    QString subrisks;       // "6.1, 8"
    QString packingGroup;   // "II" or empty
    QString ltdQty;         // the exceptions sections ("173.150") or empty
    bool nos = false;       // needs a technical name
};

// The entry in that packing group (empty: the entry's first or only group);
// nullopt when the road list has no such entry or group.
std::optional<RoadEntry> ReadRoadEntry(const data::Connection& reference, int dgRegID,
                                       const std::optional<QString>& packingGroup = std::nullopt);

// The entries of the road list with that UN number ("1090", "UN1090"), one
// per packing group, in the order of their IDs and groups.
std::vector<RoadEntry> RoadEntriesOf(const data::Connection& reference, const QString& unNumber);

} // namespace vantrel::road
