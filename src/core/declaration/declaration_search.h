#pragma once
// The "Searc&h Decs" page of a declaration window: stored declarations of
// its kind found by up to four criterion rows over header and line columns
// (one joiner, one match mode) and, optionally, a date (the date of signing;
// the shipping date on road). Each declaration is
// listed once, however many of its lines match, newest change first. The
// lines shown beside a result are that declaration's lines under the same
// condition.
//
// Runs on the customer database, SQLite or PostgreSQL.

#include "core/data/search_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::declaration {

struct DeclarationKind;

struct DeclarationSearchField {
    QString caption;
    QString column;
    bool numeric = false;     // compared as text
};

// The document number ("Waybill" on air), in operations mode "Customer Ref."
// and "VTL Number", then "Shipper's Ref. No.", "Add. Ref. No.", "PSN", "UN
// Number", "Class", "Signer" and "Signed at" (not on road), "Consignee Info",
// "Shipper Info".
std::vector<DeclarationSearchField> DeclarationSearchFields(const DeclarationKind& kind, bool operationsMode);

enum class DateMatch { On = 0, Before = 1, After = 2 };

// "On this date", "Before this date", "After this date".
QString dateMatchCaption(DateMatch match);
QStringList dateMatchCaptions();

struct DeclarationSearchCriteria {
    struct Row {
        int field = -1;       // index into DeclarationSearchFields(); -1: none chosen
        QString text;
    };
    // The four rows preselect the first four fields.
    std::array<Row, 4> rows{Row{0, {}}, Row{1, {}}, Row{2, {}}, Row{3, {}}};
    data::Joiner joiner = data::Joiner::And;
    data::MatchMode match = data::MatchMode::AnyPart;
    std::optional<QDate> date;            // the kind's search date (SignedOn)
    DateMatch dateMatch = DateMatch::On;

    // "&Search" is enabled: a text box or the date is filled.
    bool canSearch() const;
};

// " WHERE" and the condition for a customer database of the dialect, or empty
// when nothing is filled. The rows' condition comes first (in parentheses
// when a date follows; its text compared case-folded, see
// data::buildSearchCondition); the date reads "SignedOn >= ? AND SignedOn < ?"
// (on the day), "SignedOn < ?" (before it) or "SignedOn >= ?" (after it: from
// the next day). Throws UsageError for a field index outside the list.
data::SqlCondition DeclarationSearchCondition(data::Dialect dialect, const DeclarationKind& kind,
                                              const DeclarationSearchCriteria& criteria, bool operationsMode);

struct DeclarationSearchRow {
    int id = 0;
    QString documentNumber;   // Waybill, BookingNo or BillOfLadingNo
    std::optional<int> vtlNumber;
    QString custRef;
    QString refNumber;
    QString addRefInfo;
    QString signatory;
    QString signedAt;
    QDate signedOn;           // the search date (ShipDate on road); null when there is none
    QString shipper;
    QString consignee;
};

struct DeclarationSearchLine {
    int declarationID = 0;
    QString unNumber;
    QString psn;              // the PSN, followed by a blank and the technical name when it has one
    QString qtyAndPackingType;
    QString dgClass;
    QString subrisk;
};

class DeclarationSearch {
public:
    DeclarationSearch(const data::Connection& customer, const DeclarationKind& kind, bool operationsMode);

    const std::vector<DeclarationSearchField>& fields() const { return m_fields; }

    // The declarations of the criteria; the condition is kept for lines().
    std::vector<DeclarationSearchRow> search(const DeclarationSearchCriteria& criteria);
    // "Show &All": every declaration.
    std::vector<DeclarationSearchRow> showAll();
    // The same rows in the same order, handed on as they are read, a page
    // at a time: each page starts after the last row of the one before (its
    // change, its search date, its key), so a result of any size is read in
    // constant memory and every page costs what the first does. No criteria:
    // every declaration. The condition is kept for lines().
    void forEachRow(const std::optional<DeclarationSearchCriteria>& criteria,
                    const std::function<void(const DeclarationSearchRow&)>& take, int pageSize = 5000);
    // The lines of a result's declaration under the last search's condition
    // (all its lines after showAll()); none before the first search.
    std::vector<DeclarationSearchLine> lines(int declarationID) const;

private:
    // The last row read: where the next page starts.
    struct Cursor {
        QVariant updatedKey;   // as the database compares it; null when never changed
        QVariant dateKey;      // the search date, as the database compares it; null when none
        int id = 0;
    };

    std::vector<DeclarationSearchRow> run(const data::SqlCondition& condition);
    // One page of at most count rows after `after` (from the start without it).
    std::vector<DeclarationSearchRow> readPage(const data::SqlCondition& condition, const std::optional<Cursor>& after,
                                               int count, Cursor& last);

    const data::Connection& m_customer;
    const DeclarationKind& m_kind;
    std::vector<DeclarationSearchField> m_fields;
    std::optional<data::SqlCondition> m_condition;
};

} // namespace vantrel::declaration
