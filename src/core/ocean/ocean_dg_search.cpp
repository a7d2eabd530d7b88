#include "core/ocean/ocean_dg_search.h"

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/refdata/id_numbers.h"

#include <QSqlQuery>

namespace vantrel::ocean {

namespace {

const QStringList kColumns{QStringLiteral("A.UN_Number"), QStringLiteral("A.PSN"), QStringLiteral("A.Description")};

} // namespace

const QStringList& OceanDgSearchCaptions()
{
    static const QStringList captions{QStringLiteral("UN Number"), QStringLiteral("PSN"), QStringLiteral("Description")};
    return captions;
}

OceanDgSearchResult SearchOceanDGs(const data::Connection& reference, const std::array<OceanDgCriterion, 2>& criteria,
                                   data::Joiner joiner, data::MatchMode match)
{
    std::vector<data::SearchCriterion> rows;
    for (const OceanDgCriterion& c : criteria) {
        if (c.text.trimmed().isEmpty())
            continue;
        if (c.field < 0 || c.field >= kColumns.size())
            throw UsageError(QStringLiteral("Unknown search field %1.").arg(c.field));
        const QString text = c.field == 0 ? refdata::UnNumberDigits(c.text) : c.text;
        rows.push_back({kColumns.at(c.field), text, false});
    }
    OceanDgSearchResult result;
    const data::SqlCondition condition = data::buildSearchCondition(reference.dialect(), rows, joiner, match);
    if (condition.isEmpty())
        return result;
    // The entries and groups found; each row is then read as adding a line reads it.
    QSqlQuery query = reference.exec(
        QStringLiteral("SELECT A.ID, COALESCE(B.PackingGroup, '') FROM IMODG A LEFT JOIN IMO_PackingGroup B "
                       "ON A.ID = B.DGRegID WHERE (")
            + condition.sql + QStringLiteral(") ORDER BY A.UN_Number, A.ID, B.PackingGroup LIMIT ")
            + QString::number(kOceanDgRowLimit),
        condition.values);
    std::vector<std::pair<int, QString>> found;
    while (query.next())
        found.emplace_back(query.value(0).toInt(), query.value(1).toString());
    for (const auto& [id, group] : found)
        if (std::optional<OceanDgEntry> entry = OceanEntryOf(reference, id, group))
            result.rows.push_back(*entry);
    result.limitReached = int(found.size()) >= kOceanDgRowLimit;
    return result;
}

} // namespace vantrel::ocean
