/*
 * Searches a mode's dangerous-goods list. Each non-blank criterion maps its field index to a
 * column of kColumns. The criteria are turned into one condition by buildSearchCondition. That
 * condition, with a fixed ORDER BY and LIMIT, is appended to the caller's select, and each row
 * found goes to the callback.
 */
#include "core/refdata/dg_list_search.h"

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/refdata/id_numbers.h"

#include <QSqlQuery>

namespace vantrel::refdata {

namespace {

// Same order as DgListSearchCaptions: a criterion's field index selects both its caption and its
// column.
const QStringList kColumns{QStringLiteral("A.UN_Number"), QStringLiteral("A.PSN"), QStringLiteral("A.Description")};

} // namespace

const QStringList& DgListSearchCaptions()
{
    static const QStringList captions{QStringLiteral("UN Number"), QStringLiteral("PSN"), QStringLiteral("Description")};
    return captions;
}

int SearchDgList(const data::Connection& reference, const QString& select, const std::array<DgListCriterion, 2>& criteria,
                 data::Joiner joiner, data::MatchMode match, const std::function<void(const QSqlQuery&)>& eachRow)
{
    std::vector<data::SearchCriterion> rows;
    for (const DgListCriterion& c : criteria) {
        // Blank criteria are skipped before the field is checked, so a criterion with no field
        // chosen (-1) and no text is not an error.
        if (c.text.trimmed().isEmpty())
            continue;
        if (c.field < 0 || c.field >= kColumns.size())
            throw UsageError(QStringLiteral("Unknown search field %1.").arg(c.field));
        // Only the UN number field goes through UnNumberDigits; name and description are searched
        // as typed.
        const QString text = c.field == 0 ? UnNumberDigits(c.text) : c.text;
        rows.push_back({kColumns.at(c.field), text, false});
    }
    const data::SqlCondition condition = data::buildSearchCondition(reference.dialect(), rows, joiner, match);
    if (condition.isEmpty())
        return 0;
    // select is joined directly to "WHERE (", so it must end with a space or a line break.
    QSqlQuery query = reference.exec(select + QStringLiteral("WHERE (") + condition.sql
                                         + QStringLiteral(") ORDER BY A.UN_Number, A.ID, B.PackingGroup LIMIT ")
                                         + QString::number(kDgListRowLimit),
                                     condition.values);
    int count = 0;
    while (query.next()) {
        eachRow(query);
        ++count;
    }
    // The number of rows given to eachRow. When it equals kDgListRowLimit, the limit may have cut
    // the result.
    return count;
}

} // namespace vantrel::refdata
