#pragma once
// Finding dangerous goods of the ocean list: by UN number, name or
// description, one row per entry and packing group, ordered by UN number,
// at most 1000 rows. A "UN" typed before the digits of a UN number is left
// out.

#include "core/ocean/ocean_line_from_dg.h"
#include "core/refdata/dg_list_search.h"

namespace vantrel::ocean {

inline constexpr int kOceanDgRowLimit = refdata::kDgListRowLimit;

// "UN Number" (UN_Number), "PSN" (PSN), "Description" (Description).
inline const QStringList& OceanDgSearchCaptions() { return refdata::DgListSearchCaptions(); }

using OceanDgCriterion = refdata::DgListCriterion;
using OceanDgSearchResult = refdata::DgListResult<OceanDgEntry>;

// Both criteria blank: no rows. UsageError for a field outside the list.
OceanDgSearchResult SearchOceanDGs(const data::Connection& reference, const std::array<OceanDgCriterion, 2>& criteria,
                                   data::Joiner joiner, data::MatchMode match);

inline const QString kRowLimitMessage = QStringLiteral(
    "The maximum number of rows that can be returned from the database is 1000.\r\nYour search has exceeded that "
    "number.  Try adding additional filter\r\ncriteria to reduce the number of rows returned.");

} // namespace vantrel::ocean
