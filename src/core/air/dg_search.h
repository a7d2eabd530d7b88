#pragma once
// The "Sear&ch DGs" page of the air window: two criterion rows over the air
// dangerous goods list, one match mode and one joiner; the result lists each
// dangerous good once per air packing group, ordered by UN number, at most
// 1000 rows.
//
// The reference holds UN numbers as their four digits ("1203"): a "UN" or
// "NA" (or "ID") typed in front of the digits in the "UN Number" row is left
// out before comparing, so "UN1203" and "1203" find the same entry.
//
// The air entries are read once, with their packing groups and subsidiary
// risks, into memory; a search is a scan of that list that gives the rows the
// page's statement would give on the reference database (Lower(column) LIKE
// the lower-cased text, where Lower changes only the letters A to Z). The
// list is read again when the reference data has been imported since.

#include "core/data/search_condition.h"
#include "core/base/prompter.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

class QSqlQuery;

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

struct DgSearchField {
    QString caption;
    QString column;
};

// "UN Number" (UN_Number), "PSN" (PSN), "Description" (DESCRIPTION).
const std::vector<DgSearchField>& DgSearchFields();

inline constexpr int kDgSearchRowLimit = 1000;

struct DgSearchCriteria {
    struct Row {
        int field = -1;       // index into DgSearchFields(); -1: none chosen
        QString text;
    };
    // The first row preselects "UN Number", the second "PSN".
    std::array<Row, 2> rows{Row{0, {}}, Row{1, {}}};
    data::MatchMode match = data::MatchMode::AnyPart;
    data::Joiner joiner = data::Joiner::And;

    // "&Search" is enabled: either text box holds something.
    bool canSearch() const;
};

// The condition of the criteria over IATADG, as the page's statement filters
// with it (UN numbers without their prefix). Empty when both rows are blank.
// Throws UsageError for a field index outside the list.
data::SqlCondition DgSearchCondition(const DgSearchCriteria& criteria);

// One row of the result: a dangerous good and one of its air packing groups.
struct DgSearchRow {
    int id = 0;                 // DGRegs.ID
    QString psn;
    QString dgClass;
    QString unNumber;           // the four digits
    QString packingGroup;       // empty when the entry has no air packing row (or no group)
    QString subrisks;           // "8, 6.1", as IATA_SubrisksCSV gives them
    QString description;
    QVariant erInfo;            // ERF.ID; null when none
    int nos = 0;                // non-zero: a technical name is needed
};

// The row of the query's current row: the seven columns every list of
// dangerous goods reads first (hub::readDgRow), then the subsidiary risks
// and the NOS flag.
DgSearchRow readDgSearchRow(const QSqlQuery& query);

struct DgSearchResult {
    std::vector<DgSearchRow> rows;
    bool limitReached = false;          // 1000 rows came back
    std::optional<Message> message;     // the row-limit message to show, with limitReached
};

// "The maximum number of rows that can be returned ..." under the application title.
Message DgRowLimitMessage();

class DgSearch {
public:
    explicit DgSearch(const data::Connection& reference);

    // The rows of the criteria; both rows blank give no rows. Throws
    // UsageError for a field index outside the list, DatabaseError when the
    // list cannot be read.
    DgSearchResult search(const DgSearchCriteria& criteria) const;

    // Forgets the list read so far (the next search reads it again).
    void reload();

private:
    struct Entry {
        DgSearchRow row;
        // The searchable columns as Lower() gives them; null when the column is null.
        std::array<QString, 3> lowered;
        std::array<bool, 3> isNull{};
    };
    void ensureLoaded() const;

    const data::Connection& m_reference;
    mutable std::vector<Entry> m_entries;
    mutable bool m_loaded = false;
    mutable QString m_importedOn;
};

} // namespace vantrel::air
