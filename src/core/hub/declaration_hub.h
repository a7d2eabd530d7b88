#pragma once
// The declaration search hub ("Va Rera Dazeziz"): one set of filters over the
// stored declarations of all three modes, each found declaration shown with
// its goods lines.
//
// The filters become one condition with bound values (BuildDecSearchWhere):
// texts never become SQL, a quote, "%" or "_" is searched as the character
// it is, and every comparison is case-folded over all of Unicode, so
// "müller" finds "MÜLLER GmbH". The results come a page at a time, newest
// signature first; a declaration's lines are read when they are shown. A
// page starts after the last row of the one before (its date of
// signing, key and mode), so every page costs what the first does however
// far the reader has gone, and a declaration stored meanwhile never pushes a
// row read already into the next page. Runs on the customer database, SQLite
// or PostgreSQL.

#include "core/base/transport_mode.h"
#include "core/data/search_condition.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::hub {

// The mode list: "All Modes", then every registered mode ("Air", "Ocean",
// "Road"): index 0, then the mode's place in the registry plus one. The
// index is stored in the hub's settings. The names are those of the first
// three modes.
enum class HubMode : int { All = 0, Air = 1, Ocean = 2, Road = 3 };
QStringList hubModeCaptions();
std::optional<TransportMode> transportModeOf(HubMode mode);
HubMode hubModeOf(TransportMode mode);
// "AWB / Booking / BoL #:" for all modes, else the mode's: "AWB #:", "Booking #:", "BoL #:".
QString documentCaption(HubMode mode);

// A match list: "Range", "Contains", "Starts with" (index 0 to 2).
enum class TextMatch { Range = 0, Contains = 1, StartsWith = 2 };
QStringList textMatchCaptions();

struct TextFilter {
    QString from;                  // as typed
    QString to;                    // the range's upper bound; only for Range
    TextMatch match = TextMatch::Range;
};

struct DecSearchFilters {
    HubMode mode = HubMode::All;
    std::optional<QDate> signedFrom;   // a "To" date without a "From" date is ignored
    std::optional<QDate> signedTo;     // the whole day counts
    TextFilter ref;                    // RefNumber
    TextFilter docNo;                  // the mode's document number; only for a single mode
    TextFilter company;                // the shipper and/or consignee block
    bool shipper = false;
    bool consignee = false;
    TextFilter contact;                // the shipper and/or consignee contact name
    bool shipperContact = false;
    bool consigneeContact = false;
};

// " WHERE " and the conditions joined by " AND " (the date of signing, the
// reference, the document number, the company text, the contact text), or
// empty when no filter is set. A range from a to b takes a <= x <= b and
// whatever starts with b (A100 to A199 also finds A1995); a company or
// contact range without "to" runs to "z". Texts are used as typed; only the
// emptiness tests trim them. Throws RuleError for a text too long to search.
data::SqlCondition BuildDecSearchWhere(data::Dialect dialect, const DecSearchFilters& filters);

// One found declaration.
struct HubRow {
    TransportMode mode = TransportMode::Air;   // DecType
    int id = 0;
    QString refNumber;
    QDateTime signedOn;                        // null when not signed
    QString docNo;                             // Waybill, BookingNo or BillOfLadingNo
    QString shipper;                           // leading blanks removed
    QString shipperContact;
    QString consignee;
    QString consigneeContact;

    QString modeName() const { return transportModeName(mode); }
    // The text before the first line break, as the grid shows a block.
    static QString firstLine(const QString& block);
};

// One goods line of a found declaration.
struct HubLine {
    QString unNumber;
    QString packingGroup;
    QString dgClass;
    QString subrisk;
    QString psn;
    QString qty;       // QtyAndPackingType (air, ocean), NoOfUnits (road)
};

using HubKey = std::pair<TransportMode, int>;

class DeclarationHub {
public:
    // Searches only the modes given (those the user may open); "All Modes"
    // covers them all, a single mode outside them finds nothing.
    DeclarationHub(const data::Connection& customer, std::vector<TransportMode> modes);

    // Starts the search of the filters; fetch() then reads its rows.
    void search(const DecSearchFilters& filters);
    // The next rows of the search (at most count); none
    // before the first search or after the last row.
    std::vector<HubRow> fetch(int count);
    bool atEnd() const { return m_atEnd; }
    // Every row of the search that is left, handed on a page at a time with
    // its lines (or none, when they are not wanted); the lines of a page are
    // let go once its rows are handed on, so a result of any size is read in
    // constant memory (the command line writes each row as it comes).
    enum class Lines { Wanted, NotWanted };
    void forEachRow(const std::function<void(const HubRow&, const std::vector<HubLine>&)>& take,
                    Lines lines = Lines::Wanted, int pageSize = 1000);

    // The goods lines of one declaration, in the window's order, read when
    // asked for (the window shows those of the row the clerk is on): a grid
    // scrolled through 100,000 declarations holds none of their lines.
    std::vector<HubLine> lines(const HubKey& key) const;

    const std::vector<TransportMode>& modes() const { return m_modes; }

private:
    // The last row read: the next page starts after it.
    struct Cursor {
        QVariant signedKey;          // as the database compares it; null for an unsigned declaration
        int id = 0;
        TransportMode mode = TransportMode::Air;
    };

    std::vector<HubRow> readPage(int count);
    QString pageStatement(QVariantList& values, int count) const;
    std::vector<data::SqlCondition> pageConditions(TransportMode mode) const;
    using LinesByDeclaration = std::map<HubKey, std::vector<HubLine>>;
    LinesByDeclaration readLines(TransportMode mode, const QVariantList& ids) const;
    LinesByDeclaration linesOf(const std::vector<HubRow>& rows) const;

    const data::Connection& m_customer;
    std::vector<TransportMode> m_modes;
    std::vector<TransportMode> m_searched;   // the modes of the search
    data::SqlCondition m_where;
    std::optional<Cursor> m_last;            // none before the first page
    bool m_atEnd = true;
};

} // namespace vantrel::hub
