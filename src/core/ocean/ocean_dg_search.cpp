#include "core/ocean/ocean_dg_search.h"

#include "core/data/connection.h"

#include <QSqlQuery>

namespace vantrel::ocean {

OceanDgSearchResult SearchOceanDGs(const data::Connection& reference, const std::array<OceanDgCriterion, 2>& criteria,
                                   data::Joiner joiner, data::MatchMode match)
{
    // The entries and groups found; each row is then read as adding a line reads it.
    std::vector<std::pair<int, QString>> found;
    const int count = refdata::SearchDgList(
        reference,
        QStringLiteral("SELECT A.ID, COALESCE(B.PackingGroup, '') FROM IMODG A LEFT JOIN IMO_PackingGroup B "
                       "ON A.ID = B.DGRegID "),
        criteria, joiner, match,
        [&](const QSqlQuery& query) { found.emplace_back(query.value(0).toInt(), query.value(1).toString()); });
    OceanDgSearchResult result;
    for (const auto& [id, group] : found)
        if (std::optional<OceanDgEntry> entry = OceanEntryOf(reference, id, group))
            result.rows.push_back(*entry);
    result.limitReached = count >= kOceanDgRowLimit;
    return result;
}

} // namespace vantrel::ocean
