/*
 * Checks and searches the ocean dangerous goods list. SearchOceanDGs first refuses a UN-number
 * criterion that carries another two-letter prefix. It then runs the shared list search over IMODG
 * joined with its packing groups and turns each hit into an entry through OceanEntryOf.
 * OceanEntryRefusal explains, from DGRegs, why an entry missing from IMODG cannot be used.
 */
#include "core/ocean/ocean_dg_search.h"

#include "core/data/connection.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace vantrel::ocean {

std::optional<QString> OceanIdNumberRefusal(const QString& idNumber)
{
    // Two letters, optional blanks, then one to four digits. "NA1993" and "na 19" match; "1203"
    // and "Acetone" do not match, so they are never refused.
    static const QRegularExpression prefixed(QStringLiteral("^([A-Za-z]{2})\\s*\\d{1,4}$"));
    const QString text = idNumber.trimmed();
    const QRegularExpressionMatch match = prefixed.match(text);
    if (!match.hasMatch() || match.captured(1).compare(QLatin1String("UN"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return QStringLiteral("%1 is not a UN number: an IMO declaration takes UN numbers only (NA numbers are for "
                          "transport in the United States, 49 CFR).")
        .arg(text.toUpper());
}

std::optional<QString> OceanEntryRefusal(const data::Connection& reference, int dgID)
{
    // The ID number falls back to "UN" plus the trimmed UN number when IDNumber is NULL or blank.
    // The subquery counts the entry's rows in IMODG.
    QSqlQuery query = reference.exec(
        QStringLiteral("SELECT COALESCE(NULLIF(TRIM(D.IDNumber), ''), 'UN' || TRIM(D.UN_Number)), D.PSN, D.DomesticOnly, "
                       "(SELECT COUNT(*) FROM IMODG O WHERE O.ID = D.ID) FROM DGRegs D WHERE D.ID = ?"),
        {dgID});
    // No DGRegs row, or any IMODG row for the entry, leaves nothing to refuse.
    if (!query.next() || query.value(3).toInt() > 0)
        return std::nullopt;
    const QString entry =
        QStringLiteral("%1 (%2 %3)").arg(dgID).arg(query.value(0).toString(), query.value(1).toString().trimmed());
    // The domestic-only reason is checked first, so such an entry never gets the vessel stowage
    // message.
    if (query.value(2).toInt() != 0)
        return QStringLiteral("The dangerous good %1 is for transport in the United States only (an NA number, a "
                              "domestic entry of the 49 CFR table or a combustible liquid): an IMO declaration cannot "
                              "carry it.")
            .arg(entry);
    return QStringLiteral("The dangerous good %1 is not carried by sea: the reference data gives it no vessel stowage.")
        .arg(entry);
}

OceanDgSearchResult SearchOceanDGs(const data::Connection& reference, const std::array<OceanDgCriterion, 2>& criteria,
                                   data::Joiner joiner, data::MatchMode match)
{
    OceanDgSearchResult result;
    // Only criteria on field 0 are checked. A refusal returns before any query runs, with no rows
    // and limitReached left at its default.
    for (const OceanDgCriterion& criterion : criteria)
        if (criterion.field == 0)
            if (std::optional<QString> refusal = OceanIdNumberRefusal(criterion.text)) {
                result.refusal = *refusal;
                return result;
            }
    // The entries and groups found; each row is then read as adding a line reads it.
    std::vector<std::pair<int, QString>> found;
    // Hits are collected first, and OceanEntryOf runs only after SearchDgList has returned.
    const int count = refdata::SearchDgList(
        reference,
        QStringLiteral("SELECT A.ID, COALESCE(B.PackingGroup, '') FROM IMODG A LEFT JOIN IMO_PackingGroup B "
                       "ON A.ID = B.DGRegID "),
        criteria, joiner, match,
        [&](const QSqlQuery& query) { found.emplace_back(query.value(0).toInt(), query.value(1).toString()); });
    // A hit that OceanEntryOf cannot turn into an entry is dropped, so there can be fewer rows
    // than count.
    for (const auto& [id, group] : found)
        if (std::optional<OceanDgEntry> entry = OceanEntryOf(reference, id, group))
            result.rows.push_back(*entry);
    // The limit is judged on the raw count from the search, not on the rows kept.
    result.limitReached = count >= kOceanDgRowLimit;
    return result;
}

} // namespace vantrel::ocean
