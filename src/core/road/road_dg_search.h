#pragma once
// Finding dangerous goods of the road list (the 49 CFR table): by UN
// number, name or description, one row per entry and packing group, ordered
// by UN number, at most 1000 rows; and the entries a shipper's part number
// names. A "UN" or "NA" typed before the digits of a UN number is left out.

#include "core/refdata/dg_list_search.h"
#include "core/road/road_entry.h"

#include <vector>

namespace vantrel::road {

inline constexpr int kRoadDgRowLimit = refdata::kDgListRowLimit;

// "UN Number" (UN_Number), "PSN" (PSN), "Description" (Description).
inline const QStringList& RoadDgSearchCaptions() { return refdata::DgListSearchCaptions(); }

using RoadDgCriterion = refdata::DgListCriterion;

struct RoadDgRow {
    RoadEntry entry;
    QString unNumber;       // the digits as the list holds them
    QString description;
};

using RoadDgSearchResult = refdata::DgListResult<RoadDgRow>;

// Both criteria blank: no rows. UsageError for a field outside the list.
RoadDgSearchResult SearchRoadDGs(const data::Connection& reference, const std::array<RoadDgCriterion, 2>& criteria,
                                 data::Joiner joiner, data::MatchMode match);

// The entries of a part: its UN number, proper shipping name and packing
// group (blank: the entries without a group).
std::vector<RoadDgRow> RoadDGsOfPart(const data::Connection& reference, const QString& unNumber, const QString& psn,
                                     const QString& packingGroup);

} // namespace vantrel::road
