#pragma once
// What the "Sear&ch DGs" pages of the ocean and road windows share: two
// criteria over a mode's list of dangerous goods (UN number, name or
// description), one match mode and one joiner, one row per entry and packing
// group, ordered by UN number, at most 1000 rows. A "UN" or "NA" typed before
// the digits of a UN number is left out. A mode names its list and reads its
// own rows.

#include "core/data/search_condition.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QSqlQuery;

namespace vantrel::data {
class Connection;
}

namespace vantrel::refdata {

inline constexpr int kDgListRowLimit = 1000;

// "UN Number" (UN_Number), "PSN" (PSN), "Description" (Description).
const QStringList& DgListSearchCaptions();

struct DgListCriterion {
    int field = -1;     // index into DgListSearchCaptions(); -1: none chosen
    QString text;
};

// The rows a search found, of a mode's own kind.
template <class Row>
struct DgListResult {
    std::vector<Row> rows;
    bool limitReached = false;   // the search gave the most rows it may
    QString refusal;             // why the search found nothing it could offer (empty: no reason to give)
};

// Runs `select` (the statement up to its WHERE, the list named A and its
// packing groups B) for the criteria, ordered by UN number, entry and packing
// group, at most kDgListRowLimit rows, and gives each row to `eachRow`.
// Returns how many rows came back; both criteria blank: none, and no query.
// UsageError for a field outside the list.
int SearchDgList(const data::Connection& reference, const QString& select, const std::array<DgListCriterion, 2>& criteria,
                 data::Joiner joiner, data::MatchMode match, const std::function<void(const QSqlQuery&)>& eachRow);

} // namespace vantrel::refdata
