#pragma once
// Finding dangerous goods of the ocean list: by UN number, name or
// description, one row per entry and packing group, ordered by UN number,
// at most 1000 rows. A "UN" typed before the digits of a UN number is left
// out.

#include "core/ocean/ocean_line_from_dg.h"
#include "core/refdata/dg_list_search.h"

#include <optional>

namespace vantrel::ocean {

inline constexpr int kOceanDgRowLimit = refdata::kDgListRowLimit;

// "UN Number" (UN_Number), "PSN" (PSN), "Description" (Description).
inline const QStringList& OceanDgSearchCaptions() { return refdata::DgListSearchCaptions(); }

using OceanDgCriterion = refdata::DgListCriterion;
using OceanDgSearchResult = refdata::DgListResult<OceanDgEntry>;

// Both criteria blank: no rows. UsageError for a field outside the list.
// A UN number criterion with another prefix than "UN" ("NA1993") finds
// nothing, with OceanIdNumberRefusal as the result's refusal: the ocean
// list holds no entry of US transport only.
OceanDgSearchResult SearchOceanDGs(const data::Connection& reference, const std::array<OceanDgCriterion, 2>& criteria,
                                   data::Joiner joiner, data::MatchMode match);

// Why an ID number cannot go on an ocean declaration: it has another
// prefix than "UN" (an NA number, or an ID number of the 49 CFR table;
// also the first digits of one, as a search gives them).
// Nothing for a UN number, four digits or any other text.
std::optional<QString> OceanIdNumberRefusal(const QString& idNumber);

// Why an entry of the reference data is not in the ocean list: it is for
// transport in the United States only (DGRegs.DomesticOnly: an NA number, a
// domestic row of the 49 CFR table, a combustible liquid), or it is not
// carried by sea. Nothing when the ocean list holds it or there is no such entry.
std::optional<QString> OceanEntryRefusal(const data::Connection& reference, int dgID);

inline const QString kRowLimitMessage = QStringLiteral(
    "The maximum number of rows that can be returned from the database is 1000.\r\nYour search has exceeded that "
    "number.  Try adding additional filter\r\ncriteria to reduce the number of rows returned.");

} // namespace vantrel::ocean
