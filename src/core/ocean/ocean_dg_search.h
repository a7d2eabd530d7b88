#pragma once
// Finding dangerous goods of the ocean list: by UN number, name or
// description, one row per entry and packing group, ordered by UN number,
// at most 1000 rows. A "UN" typed before the digits of a UN number is left
// out.

#include "core/data/search_condition.h"
#include "core/ocean/ocean_line_from_dg.h"

#include <array>
#include <vector>

namespace vantrel::ocean {

inline constexpr int kOceanDgRowLimit = 1000;

// "UN Number" (UN_Number), "PSN" (PSN), "Description" (Description).
const QStringList& OceanDgSearchCaptions();

struct OceanDgCriterion {
    int field = -1;     // index into OceanDgSearchCaptions(); -1: none chosen
    QString text;
};

struct OceanDgSearchResult {
    std::vector<OceanDgEntry> rows;
    bool limitReached = false;   // the search gave the most rows it may
};

// Both criteria blank: no rows. UsageError for a field outside the list.
OceanDgSearchResult SearchOceanDGs(const data::Connection& reference, const std::array<OceanDgCriterion, 2>& criteria,
                                   data::Joiner joiner, data::MatchMode match);

inline const QString kRowLimitMessage = QStringLiteral(
    "The maximum number of rows that can be returned from the database is 1000.\r\nYour search has exceeded that "
    "number.  Try adding additional filter\r\ncriteria to reduce the number of rows returned.");

} // namespace vantrel::ocean
