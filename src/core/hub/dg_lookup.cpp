/*
 * Reads each mode's dangerous-goods entries from the reference database once, into an index of
 * rows plus each entry's padded UN digits and case-folded name, and answers every search by
 * scanning that index in memory. A search result does not copy rows: it holds the shared row
 * vector and indices into it, so it keeps working after reload() drops the cached indexes. The
 * detail panes come from separate bound queries, one set per reference mode. switchMode runs the
 * same search under another mode and looks for the current name and packing group, giving a "DG
 * Not Found" message when they are missing.
 */
#include "core/hub/dg_lookup.h"

#include "core/data/case_folding.h"
#include "core/data/connection.h"
#include "core/refdata/reference_source.h"
#include "core/base/errors.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string.h>   // memmem
#include <string_view>

namespace vantrel::hub {

namespace {

QString joinLines(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

} // namespace

DgRow readDgRow(const QSqlQuery& query)
{
    DgRow row;
    row.id = query.value(0).toInt();
    row.unNumber = query.value(1).toString();
    row.psn = query.value(2).toString();
    row.description = query.value(3).toString();
    row.dgClass = query.value(4).toString();
    // Kept as a QVariant so that the null from the LEFT JOIN, for an entry with no group row, is
    // not confused with a blank group.
    row.packingGroup = query.value(5);
    row.erInfo = query.value(6);
    return row;
}

DgLookup::DgLookup(const data::Connection& reference)
    : m_reference(reference)
{
}

// Only the cache is emptied; the next index() call queries again, and earlier results keep their
// own reference to the old rows.
void DgLookup::reload()
{
    m_index.clear();
}

const DgLookup::ModeIndex& DgLookup::index(TransportMode mode) const
{
    // A mode that reads another's list shares that mode's index.
    const TransportModeFacts& facts = transportModeFacts(mode);
    // operator[] inserts an empty slot the first time a reference mode is asked for, so each
    // mode's list is read lazily and at most once until reload(); modes that share a reference
    // mode share this slot.
    std::optional<ModeIndex>& slot = m_index[facts.referenceMode];
    if (slot)
        return *slot;
    // The entries regulated under the mode with each of their packing groups of
    // that mode (the air table has a row per transport type: grouped away).
    QSqlQuery query = m_reference.exec(
        QStringLiteral("SELECT A.ID, A.UN_Number, A.PSN, A.Description, LTRIM(A.DGClass), LTRIM(C.PackingGroup), "
                       "A.ERInfo FROM DGRegs A INNER JOIN DGRegTransportMode B ON A.ID = B.DGRegID "
                       "LEFT JOIN %1_PackingGroup C ON A.ID = C.DGRegID WHERE B.TransportModeID = ? "
                       "GROUP BY A.ID, A.UN_Number, A.PSN, A.Description, A.DGClass, C.PackingGroup, A.ERInfo "
                       "ORDER BY A.UN_Number, A.ID, LTRIM(C.PackingGroup)")
            .arg(facts.referencePrefix),
        {int(facts.referenceMode)});
    ModeIndex index;
    while (query.next()) {
        DgRow row = readDgRow(query);
        // A new entry starts when the id differs from the id of the current entry's first row. The
        // ORDER BY puts an entry's rows next to each other, so rows (UN1090, id 7, group II) and
        // (UN1090, id 7, group III) make one entry with rowCount 2.
        if (index.entries.empty() || (*index.rows)[size_t(index.entries.back().firstRow)].id != row.id) {
            ModeIndex::Entry entry;
            entry.firstRow = int(index.rows->size());
            // Blank padding lets shorter numbers be matched: a three-character number leaves the
            // fourth place as a space, which no digit matches. A non-ASCII character is stored as
            // '?'.
            entry.un.fill(' ');
            for (int i = 0; i < std::min<int>(4, int(row.unNumber.size())); ++i)
                entry.un[size_t(i)] = char(row.unNumber.at(i).unicode() < 128 ? row.unNumber.at(i).unicode() : '?');
            entry.nameStart = index.names.size();
            // The names are folded the same way as the search text, so the search can compare
            // UTF-8 bytes directly. The 0 byte ends each name, and nameEnd excludes it.
            index.names += data::foldCase(row.psn).toStdString();
            entry.nameEnd = index.names.size();
            index.names += '\0';
            index.entries.push_back(entry);
        }
        ++index.entries.back().rowCount;
        index.rows->push_back(std::move(row));
    }
    slot = std::move(index);
    return *slot;
}

namespace {

// True when the (at most 4) digits occur in the blank-padded UN number.
bool unContains(const std::array<char, 4>& un, const char* digits, int length)
{
    // Slides the digits over the four places: "09" in "1090" fails at starts 0 and 1 and matches
    // at start 2. A length of 0 never reaches this function, because take() checks digitCount
    // first.
    for (int start = 0; start + length <= 4; ++start)
        if (std::memcmp(un.data() + start, digits, size_t(length)) == 0)
            return true;
    return false;
}

} // namespace

DgSearchResult DgLookup::search(TransportMode mode, const QString& unNumber, const QString& psn) const
{
    // Validation happens before the index is read, so bad input throws without touching the
    // database. A blank number passes and applies no UN filter.
    const QString number = unNumber.trimmed();
    for (const QChar c : number)
        if (c < u'0' || c > u'9')
            throw RuleError(QStringLiteral("The UN number takes only the digits 0 to 9."));
    if (number.size() > 4)
        throw RuleError(QStringLiteral("A UN number has at most 4 digits."));
    const std::string name = data::foldCase(psn.trimmed()).toStdString();
    char digits[4];
    const int digitCount = int(number.size());
    for (int i = 0; i < digitCount; ++i)
        digits[i] = char(number.at(i).unicode());

    const ModeIndex& mi = index(mode);
    DgSearchResult result;
    // The result shares ownership of the mode's rows; found holds positions in that vector.
    result.rows.m_source = mi.rows;
    std::vector<int>& found = result.rows.m_index;
    // An entry that passes the UN filter adds every one of its rows, which means one row for each
    // packing group.
    auto take = [&](const ModeIndex::Entry& entry) {
        if (digitCount > 0 && !unContains(entry.un, digits, digitCount))
            return;
        for (int i = 0; i < entry.rowCount; ++i)
            found.push_back(entry.firstRow + i);
    };
    // A blank name takes the entries in index order, so the result keeps the query's order by UN
    // number, entry and group.
    if (name.empty()) {
        for (const ModeIndex::Entry& entry : mi.entries)
            take(entry);
    } else {
        // One pass over all names: each hit names its entry, the search goes on after that entry.
        const std::string_view names(mi.names);
        size_t from = 0;
        auto entry = mi.entries.begin();
        while (true) {
            // Searches only from the end of the last entry that was handled, so the whole names
            // buffer is scanned once.
            const void* at = ::memmem(names.data() + from, names.size() - from, name.data(), name.size());
            if (!at)
                break;
            const size_t hit = size_t(static_cast<const char*>(at) - names.data());
            // Hits only move forward, so the binary search can start at the current entry. The
            // first entry whose nameStart is past the hit, minus one, is the entry whose name
            // contains the hit.
            entry = std::upper_bound(entry, mi.entries.end(), hit,
                                     [](size_t position, const ModeIndex::Entry& e) { return position < e.nameStart; })
                    - 1;
            // A match that runs past the entry's name, through the 0 byte into the next name, is
            // not taken.
            if (hit + name.size() <= entry->nameEnd)
                take(*entry);
            // The search resumes after this entry's 0 byte, so each entry is taken at most once
            // and the results stay in entry order.
            from = entry->nameEnd + 1;
            ++entry;
            if (entry == mi.entries.end())
                break;
        }
    }
    // The empty text is set only for an empty result; otherwise it stays empty.
    if (result.rows.empty())
        result.emptyText = emptyText(mode, unNumber, psn);
    return result;
}

std::optional<DgRow> DgLookup::entry(TransportMode mode, int id, const QString& packingGroup) const
{
    const QString group = packingGroup.trimmed();
    // A linear scan of the mode's rows. With a blank group it returns the entry's first row, which
    // is its lowest packing group in the query order. A null group reads as empty, so it never
    // matches a group that was given.
    for (const DgRow& row : *index(mode).rows)
        if (row.id == id && (group.isEmpty() || row.packingGroup.toString().trimmed() == group))
            return row;
    return std::nullopt;
}

QString DgLookup::emptyText(TransportMode mode, const QString& unNumber, const QString& psn)
{
    const QString number = unNumber.trimmed();
    // Only a full four-digit number with no name gets the message naming the UN number and mode;
    // every other search gets the generic text.
    if (number.size() == 4 && psn.trimmed().isEmpty())
        return QStringLiteral("UN ") + number + QStringLiteral(" could not be found for ") + transportModeName(mode)
               + QLatin1Char('.');
    return QStringLiteral("No match could be found for this search criteria.");
}

QString DgLookup::formatQuantity(const QVariant& quantity, const QString& unit)
{
    if (quantity.isNull())
        return {};
    const double value = quantity.toDouble();
    if (value < 0)
        return QStringLiteral("No Limit");
    // Two decimals, no digit before the point for a value below 1 (".50").
    QString text = QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    const QString trimmedUnit = unit.trimmed();
    bool isNumber = false;
    // A unit that parses as a number is dropped, so 5 with unit "L" gives "5.00 L", while 5 with
    // unit "1" gives "5.00".
    trimmedUnit.toDouble(&isNumber);
    if (!trimmedUnit.isEmpty() && !isNumber)
        text += QLatin1Char(' ') + trimmedUnit;
    return text;
}

DgDetails DgLookup::details(TransportMode mode, int id, const QString& packingGroup) const
{
    DgDetails details;
    // Both the recorded mode and the switch use the reference mode, so a mode that reads another's
    // list fills that list's panes.
    details.mode = transportModeFacts(mode).referenceMode;   // whose panes the details fill
    const QString group = packingGroup.trimmed();
    switch (transportModeFacts(mode).referenceMode) {
    case TransportMode::Air: fillAir(details, id, group); break;
    case TransportMode::Ocean: fillOcean(details, id, group); break;
    case TransportMode::Road: fillRoad(details, id, group); break;
    }
    return details;
}

void DgLookup::fillAir(DgDetails& details, int id, const QString& group) const
{
    static const char* const pageTitles[] = {"Ltd. Qty.", "PAX", "CAO"};
    // Each pane starts with its type number, page title and a bare title. A type with no rows
    // keeps these defaults and has no instructions, so it stays hidden.
    for (int t = 0; t < 3; ++t) {
        details.air[size_t(t)].transportType = t + 1;
        details.air[size_t(t)].pageTitle = QLatin1String(pageTitles[t]);
        details.air[size_t(t)].title = QStringLiteral("Packing Instruction ");
    }
    QSqlQuery query = m_reference.exec(
        QStringLiteral("SELECT PG.TransportTypeID, PI.Identifier, PI.Instructions, PG.MaxQtyPerPackage, "
                       "PG.UnitOfMeasure, PG.QuantityText, PG.Source FROM IATA_PackingInstructions PI "
                       "INNER JOIN IATA_PackingGroup PG ON PI.Identifier = PG.PI_Identifier "
                       "WHERE PG.DGRegID = ? AND TRIM(PG.PackingGroup) = ? AND PG.TransportTypeID BETWEEN 1 AND 3 "
                       "ORDER BY PG.TransportTypeID, PI.Identifier"),
        {id, group});
    std::array<bool, 3> filled{};
    while (query.next()) {
        // The query limits TransportTypeID to 1 to 3, so t is always 0 to 2.
        const int t = query.value(0).toInt() - 1;
        if (filled[size_t(t)])
            continue;   // the first row of the type
        filled[size_t(t)] = true;
        AirTypePane& pane = details.air[size_t(t)];
        pane.instructions = query.value(2).toString();
        const QString identifier = query.value(1).toString();
        QString quantity = formatQuantity(query.value(3), query.value(4).toString());
        // When no maximum figure is stored, the printed quantity text becomes part of the caption
        // instead.
        if (quantity.isEmpty())
            quantity = query.value(5).toString().trimmed();   // no figure: the limit as printed ("See A105")
        pane.title = refdata::AirPackingCaption(identifier, refdata::ReferenceSourceOf(query.value(6).toString()),
                                                quantity);
    }
    // The first visible page is made active; with none visible, activeAirPage stays -1.
    for (int t = 0; t < 3; ++t)
        if (details.air[size_t(t)].visible()) {
            details.activeAirPage = t;
            break;
        }

    // The provisions of the group, and those stored for every group (blank).
    QSqlQuery provisions = m_reference.exec(
        QStringLiteral("SELECT DISTINCT SP.Identifier, SP.Provision FROM SpecialProvisions SP "
                       "INNER JOIN DGRegSpecialProvisions DSP ON SP.TransportModeID = DSP.TransportModeID "
                       "AND DSP.SP_Identifier = SP.Identifier WHERE DSP.DGRegID = ? AND SP.TransportModeID = 1 "
                       "AND (TRIM(DSP.PackingGroup) = '' OR TRIM(DSP.PackingGroup) = ?) ORDER BY SP.Identifier"),
        {id, group});
    QStringList lines;
    while (provisions.next())
        lines << provisions.value(0).toString() << provisions.value(1).toString() << QStringLiteral(" ");
    details.airSpecialProvisions = joinLines(lines);
}

void DgLookup::fillOcean(DgDetails& details, int id, const QString& group) const
{
    const QString instructionSql = QStringLiteral(
        "SELECT Identifier, Content FROM IMO_PackingInstructions INNER JOIN IMO_PackingType "
        "ON Identifier = PI_Identifier WHERE DGRegID = ? AND TRIM(PackingGroup) = ? AND PackingTypeID = %1 "
        "AND NOT (PI_Identifier LIKE 'LP%') ORDER BY Identifier");
    // Packing type 1 gives the instruction pane, and only its first row by identifier is used;
    // "LP" identifiers are left out by the statement.
    QSqlQuery instruction = m_reference.exec(instructionSql.arg(1), {id, group});
    if (instruction.next())
        details.oceanInstructions = joinLines({instruction.value(0).toString(), instruction.value(1).toString()});

    // The same statement with packing type 2 gives the packing provisions, one "identifier - text"
    // line per row.
    QSqlQuery packingProvisions = m_reference.exec(instructionSql.arg(2), {id, group});
    QStringList lines;
    while (packingProvisions.next())
        lines << packingProvisions.value(0).toString() + QStringLiteral(" - ") + packingProvisions.value(1).toString();
    details.oceanPackingProvisions = joinLines(lines);

    QSqlQuery provisions = m_reference.exec(
        QStringLiteral("SELECT DGRegID, Identifier, Provision FROM IMO_SpecialProvisions A "
                       "INNER JOIN SpecialProvisions B ON A.SP_Identifier = B.Identifier "
                       "AND A.TransportModeID = B.TransportModeID WHERE A.TransportModeID = 2 AND DGRegID = ? "
                       "GROUP BY DGRegID, Identifier, Provision ORDER BY Identifier"),
        {id});
    lines.clear();
    while (provisions.next()) {
        if (provisions.value(1).toString().isEmpty())
            break;
        lines << provisions.value(1).toString() << provisions.value(2).toString() << QString();
    }
    details.oceanSpecialProvisions = joinLines(lines);
}

void DgLookup::fillRoad(DgDetails& details, int id, const QString& group) const
{
    // The subquery fetches the provision text; when no text is stored it is null and reads as
    // empty.
    QSqlQuery provisions = m_reference.exec(
        QStringLiteral("SELECT A.SpecialProvision, (SELECT B.Provision FROM SpecialProvisions B "
                       "WHERE B.TransportModeID = 3 AND B.Identifier = A.SpecialProvision) "
                       "FROM CFR_SpecialProvisions A WHERE A.DGRegID = ? AND TRIM(A.PackingGroup) = ? "
                       "ORDER BY A.SpecialProvision"),
        {id, group});
    QStringList lines;
    while (provisions.next())
        lines << provisions.value(0).toString() << provisions.value(1).toString() << QString();
    details.roadSpecialProvisions = joinLines(lines);

    QSqlQuery instructions = m_reference.exec(
        QStringLiteral("SELECT B.Description, C.Identifier, C.Content FROM CFR_PackingType A "
                       "INNER JOIN CFR_PackingTypes B ON A.PackingTypeID = B.ID "
                       "INNER JOIN CFR_PackingInstructions C ON A.PI_Identifier = C.Identifier "
                       "WHERE A.DGRegID = ? AND TRIM(A.PackingGroup) = ? ORDER BY B.Description, C.Identifier"),
        {id, group});
    lines.clear();
    // Instructions are grouped under their packing type's description, each followed by an empty
    // line.
    while (instructions.next())
        lines << instructions.value(0).toString() << instructions.value(1).toString()
              << instructions.value(2).toString() << QString();
    details.roadInstructions = joinLines(lines);
}

QString DgLookup::notFoundMessage(TransportMode mode, const QString& psn, const QString& packingGroup)
{
    const QString group = packingGroup.trimmed();
    // The group is added only when it is given: "ACETONE" becomes "ACETONE, Packing Group II".
    const QString entry = group.isEmpty() ? psn : psn + QStringLiteral(", Packing Group ") + group;
    return QStringLiteral("Under ") + transportModeName(mode) + QStringLiteral(", there is no Dangerous Good corresponding to ")
           + QLatin1Char('\n') + entry + QLatin1Char('.') + QStringLiteral("\n\n")
           + QStringLiteral("Due to subtle differences between regulations governing Air,\n"
                            "Ocean and Road shipments, UN numbers and Proper Shipping Names\n"
                            "do NOT always match between these Modes. While Vantrel does\n"
                            "its best to find the corresponding entries, some variability\n"
                            "should be expected and the user should be watchful to ensure\n"
                            "they are looking at the desired information.");
}

DgModeSwitch DgLookup::switchMode(TransportMode newMode, const QString& unNumber, const QString& psn,
                                  const DgRow* current) const
{
    DgModeSwitch outcome;
    // Throws RuleError just as search() does when the UN number is invalid.
    outcome.result = search(newMode, unNumber, psn);
    const auto& rows = outcome.result.rows;
    // With no current row, the first row is selected, or -1 when the result is empty.
    if (!current) {
        outcome.row = rows.empty() ? -1 : 0;
        return outcome;
    }
    const QString group = current->packingGroup.toString();
    // The name compares with Qt's case-insensitive compare, not with the index's folding. A null
    // group on either side reads as empty, so two group-less rows match.
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const DgRow& row) {
        return row.psn.compare(current->psn, Qt::CaseInsensitive) == 0 && row.packingGroup.toString() == group;
    });
    if (found != rows.end()) {
        outcome.row = int(found - rows.begin());
        return outcome;
    }
    // When the entry is not found, row 0 is still selected if there is one, and the message
    // explains the mismatch.
    outcome.row = rows.empty() ? -1 : 0;
    outcome.message = notFoundMessage(newMode, current->psn, group);
    return outcome;
}

} // namespace vantrel::hub
