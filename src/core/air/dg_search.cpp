/*
 * Searches the air dangerous goods list in memory. ensureLoaded reads every IATADG entry, joined
 * with its packing groups and subsidiary risks, and keeps case-folded copies of the UN number, PSN
 * and description. It reads the list again whenever ReferenceInfo's ImportedOn value changes.
 * search reduces the criterion rows to the filled ones and scans the cached entries with the
 * chosen match mode and joiner, stopping at kDgSearchRowLimit. DgSearchCondition builds the SQL
 * condition from the same filled rows.
 */
#include "core/air/dg_search.h"

#include "core/air/packaging_lists.h"
#include "core/refdata/reference_columns.h"
#include "core/data/case_folding.h"
#include "core/data/connection.h"
#include "core/hub/dg_lookup.h"
#include "core/base/errors.h"

#include <QSqlQuery>

namespace vantrel::air {

namespace {

// An index of 3 or more throws UsageError instead of reading past the vector. criteriaOf skips
// negative indexes before it calls here.
const DgSearchField& fieldOf(int index)
{
    const std::vector<DgSearchField>& fields = DgSearchFields();
    if (index < 0 || index >= int(fields.size()))
        throw UsageError(QStringLiteral("There is no search field number %1.").arg(index));
    return fields[size_t(index)];
}

// A filled row: the field and the text it is compared with.
struct Criterion {
    int field = 0;
    QString text;      // trimmed, lower-cased, UN number without prefix
};

// A row with no field chosen or with blank text is dropped. In the UN number row, a typed "UN1203"
// is reduced to "1203" before folding. Each Criterion keeps the field index, which later selects
// the matching slot of Entry::lowered.
std::vector<Criterion> criteriaOf(const DgSearchCriteria& criteria)
{
    std::vector<Criterion> filled;
    for (const DgSearchCriteria::Row& row : criteria.rows) {
        if (row.field < 0 || row.text.trimmed().isEmpty())
            continue;
        const DgSearchField& field = fieldOf(row.field);
        QString text = row.text;
        if (field.column == refdata::ReferenceColumn::UN_Number)
            text = UnNumberDigits(text);
        filled.push_back({row.field, data::criterionText(text)});
    }
    return filled;
}

// Both strings are already folded, so these are plain contains, prefix and equality tests. The
// final false is reached only for a mode outside the enum.
bool matches(const QString& value, const QString& text, data::MatchMode mode)
{
    switch (mode) {
    case data::MatchMode::AnyPart: return value.contains(text);
    case data::MatchMode::FromStart: return value.startsWith(text);
    case data::MatchMode::EntireField: return value == text;
    }
    return false;
}

// This value is the cache key: a changed ImportedOn means the list in memory is stale.
const QString kImportedOnSql = QStringLiteral("SELECT KeyValue FROM ReferenceInfo WHERE KeyName = 'ImportedOn'");

} // namespace

const std::vector<DgSearchField>& DgSearchFields()
{
    static const std::vector<DgSearchField> fields{
        {QStringLiteral("UN Number"), refdata::ReferenceColumn::UN_Number},
        {QStringLiteral("PSN"), QStringLiteral("PSN")},
        {QStringLiteral("Description"), QStringLiteral("DESCRIPTION")},
    };
    return fields;
}

bool DgSearchCriteria::canSearch() const
{
    for (const Row& row : rows)
        if (!row.text.trimmed().isEmpty())
            return true;
    return false;
}

// It is built from criteriaOf, the same as search, so the SQL condition and the in-memory scan use
// identical texts.
data::SqlCondition DgSearchCondition(const DgSearchCriteria& criteria)
{
    std::vector<data::SearchCriterion> rows;
    for (const Criterion& c : criteriaOf(criteria))
        rows.push_back({DgSearchFields()[size_t(c.field)].column, c.text, false});
    return data::buildSearchCondition(data::Dialect::SQLite, rows, criteria.joiner, criteria.match);
}

Message DgRowLimitMessage()
{
    Message message;
    message.kind = MessageKind::Information;
    message.text = QStringLiteral("The maximum number of rows that can be returned from the database is 1000.\n"
                                  "Your search has exceeded that number.  Try adding additional filter\n"
                                  "criteria to reduce the number of rows returned.");
    return message;
}

DgSearch::DgSearch(const data::Connection& reference)
    : m_reference(reference)
{
}

// The next search reads the list again even if ImportedOn has not changed.
void DgSearch::reload()
{
    m_entries.clear();
    m_loaded = false;
}

// Columns 7 and 8 are the Subrisks and NOS positions of the SELECT in ensureLoaded, following the
// seven read by hub::readDgRow. Reordering that SELECT must keep them aligned.
DgSearchRow readDgSearchRow(const QSqlQuery& query)
{
    const hub::DgRow entry = hub::readDgRow(query);
    DgSearchRow row;
    row.id = entry.id;
    row.psn = entry.psn;
    row.dgClass = entry.dgClass;
    row.unNumber = entry.unNumber;
    row.packingGroup = entry.packingGroup.toString();
    row.description = entry.description;
    row.erInfo = entry.erInfo;
    row.subrisks = query.value(7).toString();
    row.nos = query.value(8).toInt();
    return row;
}

void DgSearch::ensureLoaded() const
{
    // A new import of the reference data gives a new ImportedOn.
    const QString importedOn = m_reference.scalar(kImportedOnSql).toString();
    // One scalar query runs on every search. The cache is reused only when it is loaded and the
    // stamp is unchanged.
    if (m_loaded && importedOn == m_importedOn)
        return;
    // The old list is dropped and marked unloaded before the read. If the query throws, no stale
    // list stays flagged as loaded.
    m_entries.clear();
    m_loaded = false;
    // The subsidiary risks are joined once for all entries, not looked up per row.
    QSqlQuery query = m_reference.exec(QStringLiteral(
        "SELECT A.ID, A.UN_Number, A.PSN, A.Description, A.DGClass, B.PackingGroup, A.ERInfo, S.Subrisks, A.NOS "
        "FROM IATADG A LEFT JOIN IATA_PackingGroup B ON A.ID = B.DGRegID "
        "LEFT JOIN IATA_SubrisksCSV S ON S.DGRegID = A.ID "
        "GROUP BY A.ID, A.UN_Number, A.PSN, A.Description, A.DGClass, B.PackingGroup, A.ERInfo, A.NOS, S.Subrisks "
        "ORDER BY A.UN_Number, A.ID, B.PackingGroup"));
    // The list is built locally and moved in only after every row has been read.
    std::vector<Entry> entries;
    while (query.next()) {
        Entry entry;
        entry.row = readDgSearchRow(query);
        // In the order of DgSearchFields().
        const QVariant columns[] = {query.value(1), query.value(2), query.value(3)};
        for (size_t i = 0; i < entry.lowered.size(); ++i) {
            // A null column never matches, as Lower(NULL) LIKE never matches in SQL.
            entry.isNull[i] = columns[i].isNull();
            entry.lowered[i] = data::foldCase(columns[i].toString());
        }
        entries.push_back(std::move(entry));
    }
    m_entries = std::move(entries);
    m_importedOn = importedOn;
    m_loaded = true;
}

DgSearchResult DgSearch::search(const DgSearchCriteria& criteria) const
{
    DgSearchResult result;
    const std::vector<Criterion> filled = criteriaOf(criteria);
    // With no filled criterion, the list is not even loaded.
    if (filled.empty())
        return result;   // the page's condition " A.ID = -1 ": no rows
    ensureLoaded();
    // With And, an entry is taken unless some criterion misses. With Or, it is dropped unless some
    // criterion hits. For example, And with "1203" and "gas": PSN "gasoline" is taken, while PSN
    // "petrol" breaks out on the miss.
    const bool any = criteria.joiner == data::Joiner::Or;
    for (const Entry& entry : m_entries) {
        bool taken = !any;
        for (const Criterion& c : filled) {
            const size_t f = size_t(c.field);
            const bool hit = !entry.isNull[f] && matches(entry.lowered[f], c.text, criteria.match);
            if (any ? hit : !hit) {
                taken = any;
                break;
            }
        }
        if (!taken)
            continue;
        result.rows.push_back(entry.row);
        // The scan stops at exactly 1000 rows and attaches the limit message. Entries past the cap
        // are not counted.
        if (int(result.rows.size()) == kDgSearchRowLimit) {
            result.limitReached = true;
            result.message = DgRowLimitMessage();
            break;
        }
    }
    return result;
}

} // namespace vantrel::air
