#pragma once
// The UN number and dangerous-goods lookup of the search hub: finds the
// entries of one transport mode by UN number digits and/or proper shipping
// name, and gives the texts of the detail panes (packing instructions,
// maximum quantities, special provisions) of a chosen entry and packing group.
//
// The entries of each mode are read once into memory (one query per mode);
// every search after that is a scan of that list, so typing in the search
// fields does not go to the database. Details are read with bound statements.
// Call reload() after the reference data has been replaced.

#include "core/base/transport_mode.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <map>
#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSqlQuery;

namespace vantrel::data {
class Connection;
}

namespace vantrel::hub {

// One row of the result: one entry and one of its packing groups under the mode.
struct DgRow {
    int id = 0;               // DGRegs.ID
    QString unNumber;         // UN_Number
    QString psn;              // PSN
    QString description;      // Description
    QString dgClass;          // DGClass, leading blanks removed
    QVariant packingGroup;    // PackingGroup, leading blanks removed; null when the entry has no group row
    QVariant erInfo;          // ERInfo (null when the ERG index has no guide)
};

// Every list of dangerous goods selects these seven columns first, in this
// order: ID, UN_Number, PSN, Description, DGClass, PackingGroup, ERInfo.
// Reads them from the query's current row.
DgRow readDgRow(const QSqlQuery& query);

// The rows of a result: a view of the mode's rows read by the lookup (they
// stay valid after a reload()).
class DgRows {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = DgRow;
        using difference_type = std::ptrdiff_t;
        using pointer = const DgRow*;
        using reference = const DgRow&;
        const_iterator() = default;
        reference operator*() const { return (*m_rows)[size_t(*m_at)]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() { ++m_at; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++m_at; return old; }
        const_iterator& operator--() { --m_at; return *this; }
        const_iterator& operator+=(difference_type n) { m_at += n; return *this; }
        const_iterator operator+(difference_type n) const { const_iterator moved = *this; return moved += n; }
        difference_type operator-(const const_iterator& other) const { return m_at - other.m_at; }
        reference operator[](difference_type n) const { return *(*this + n); }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
        auto operator<=>(const const_iterator& other) const { return m_at <=> other.m_at; }

    private:
        friend class DgRows;
        const_iterator(const std::vector<DgRow>* rows, const int* at) : m_rows(rows), m_at(at) {}
        const std::vector<DgRow>* m_rows = nullptr;
        const int* m_at = nullptr;
    };

    size_t size() const { return m_index.size(); }
    bool empty() const { return m_index.empty(); }
    const DgRow& operator[](size_t i) const { return (*m_source)[size_t(m_index[i])]; }
    const DgRow& at(size_t i) const { return (*m_source)[size_t(m_index.at(i))]; }
    const DgRow& front() const { return at(0); }
    const_iterator begin() const { return {m_source.get(), m_index.data()}; }
    const_iterator end() const { return {m_source.get(), m_index.data() + m_index.size()}; }

private:
    friend class DgLookup;
    std::shared_ptr<const std::vector<DgRow>> m_source;
    std::vector<int> m_index;
};

struct DgSearchResult {
    DgRows rows;
    QString emptyText;        // the grid's text when rows is empty
};

// One page of the air panes ("Ltd. Qty.", "PAX", "CAO").
struct AirTypePane {
    int transportType = 0;    // 1 limited quantity, 2 passenger, 3 cargo aircraft only
    QString pageTitle;        // "Ltd. Qty.", "PAX", "CAO"
    QString title;            // "Packing Instruction 173.202; Max. Qty. per Package: 5.00 L"
    QString instructions;     // the instruction text; the page is shown only when it is not empty
    bool visible() const { return !instructions.isEmpty(); }
};

// The texts of the detail panes of the chosen mode (the other modes' stay empty).
struct DgDetails {
    TransportMode mode = TransportMode::Air;
    // Air
    std::array<AirTypePane, 3> air;
    int activeAirPage = -1;             // index into air of the first visible page, -1 for none
    QString airSpecialProvisions;
    // Ocean
    QString oceanInstructions;
    QString oceanSpecialProvisions;
    QString oceanPackingProvisions;
    // Road
    QString roadInstructions;
    QString roadSpecialProvisions;
};

// The outcome of changing the mode page with a result open.
struct DgModeSwitch {
    DgSearchResult result;    // the same search under the new mode
    int row = -1;             // the row to select (0 when the entry was not found; -1 for an empty result)
    QString message;          // the "DG Not Found" message, empty when the entry was found
};

class DgLookup {
public:
    explicit DgLookup(const data::Connection& reference);

    // Searches the mode: UN numbers containing the (trimmed) digits and/or
    // names containing the (trimmed) text, ignoring case (accented letters
    // too: "ÉTHER" finds "éther"); both blank lists every entry of the mode.
    // Ordered by UN number, entry and packing group.
    // Throws RuleError when the UN number holds anything but digits, or more than 4.
    // Typed text is matched as written: "%" and "_" are no wildcards.
    DgSearchResult search(TransportMode mode, const QString& unNumber, const QString& psn) const;

    // The row of an entry under the mode: the one with the packing group, or
    // with a blank group its first row; nothing when the mode does not list it.
    std::optional<DgRow> entry(TransportMode mode, int id, const QString& packingGroup = {}) const;

    // The panes of an entry and packing group (trimmed; blank for none) under the mode.
    DgDetails details(TransportMode mode, int id, const QString& packingGroup) const;

    // Runs the search again under newMode and looks for the row with the
    // current row's name (ignoring case) and packing group; current is null
    // when no row was selected.
    DgModeSwitch switchMode(TransportMode newMode, const QString& unNumber, const QString& psn,
                            const DgRow* current) const;

    // Forgets the entries read so far (after the reference data was replaced).
    void reload();

    // The empty-result text of a search.
    static QString emptyText(TransportMode mode, const QString& unNumber, const QString& psn);
    // The "DG Not Found" message for an entry that the new mode does not list.
    static QString notFoundMessage(TransportMode mode, const QString& psn, const QString& packingGroup);
    static QString notFoundCaption() { return QStringLiteral("DG Not Found"); }
    // A maximum quantity per package: "No Limit" below 0, else "5.00 L", ".50 L";
    // a unit that reads as a number is left out. Empty for no quantity.
    static QString formatQuantity(const QVariant& quantity, const QString& unit);

private:
    // The rows of one mode, with what the search scans: per entry (its rows
    // are adjacent) the UN number and the name case-folded, the names laid
    // end to end in one buffer so that a name search is one pass over it.
    struct ModeIndex {
        std::shared_ptr<std::vector<DgRow>> rows = std::make_shared<std::vector<DgRow>>();
        struct Entry {
            int firstRow = 0;
            int rowCount = 0;
            std::array<char, 4> un{};    // the UN number's digits (blank-padded)
            size_t nameStart = 0;        // the entry's name in names: [nameStart, nameEnd)
            size_t nameEnd = 0;
        };
        std::vector<Entry> entries;
        std::string names;               // case-folded UTF-8 names, each followed by a 0 byte
    };

    const ModeIndex& index(TransportMode mode) const;
    void fillAir(DgDetails& details, int id, const QString& packingGroup) const;
    void fillOcean(DgDetails& details, int id, const QString& packingGroup) const;
    void fillRoad(DgDetails& details, int id, const QString& packingGroup) const;

    const data::Connection& m_reference;
    mutable std::map<TransportMode, std::optional<ModeIndex>> m_index;   // by reference mode
};

} // namespace vantrel::hub
