// The segregation list: the checks of every pair of lines, in memory on the
// tables read once, and the rebuild from a declaration's lines.

#include "core/ocean/imo_segregation.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/transaction.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_line_view.h"
#include "core/ocean/vessel_stowage_codes.h"

#include <QSet>

#include <algorithm>
#include <tuple>

namespace vantrel::ocean {

namespace {

QString trailingBlanksRemoved(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// The classes of a list as they are looked up: split at the commas, not
// trimmed, so "3, 8" looks for "3" and " 8" (which no table holds).
QStringList classPieces(const QString& classes)
{
    QStringList pieces;
    for (const QString& piece : classes.split(QLatin1Char(',')))
        pieces << trailingBlanksRemoved(piece);
    return pieces;
}

// A text as it is looked up: without regard to case or trailing blanks.
QString key(const QString& text) { return trailingBlanksRemoved(text).toUpper(); }

} // namespace

// What a recalculation reads of an item.
struct ImoSegregationList::Seen {
    QString name;                 // "UN1090, PG II"
    QString nameKey;              // the name as conflicts are sorted and told apart
    QString materialKey;          // the UN number with the class, as SameEntryAs compares them; empty without a number
    int entry = 0;                // the item's entry (DGRegID)
    int material = -1;            // equal for the items of one materialKey; -1 without a UN number
    int rank = 0;                 // of the name among the items' names, equal names equal
    int explosivesGroup = -1;     // the compatibility group's code, -1 when no table row names it
    bool excluded = false;
    bool hasClasses = false;      // checked under classes (whether or not a table names them)
    bool hasTable = false;        // a class table applies: its own or the general one
    bool hasGroups = false;       // its entry refers to segregation groups
    bool refersToAcids = false;   // one of them is group 1
    bool answeredAcid = false;    // the clerk answered Acid
    bool cyanide = false;
    bool acid = false;
    bool explosive = false;       // class 1, or the subsidiary class 1
    bool limitedQuantity14S = false;
    bool groupAOrL = false;
};

namespace {

bool sharesBits(const quint64* a, const quint64* b, size_t words)
{
    for (size_t w = 0; w < words; ++w)
        if (a[w] & b[w])
            return true;
    return false;
}

bool inCompatibilityGroup(const ImoSegregationItem& item, const char* group)
{
    return item.ExplosivesSuffix().compare(QLatin1String(group), Qt::CaseInsensitive) == 0;
}

} // namespace

ImoSegregationList::ImoSegregationList(const data::Connection& reference, Prompter& prompter)
{
    try {
        m_tables = SegregationTables::Load(reference);
    } catch (const Error& e) {
        m_loadError = e.message();
        prompter.ShowError(kSegregationInitFailure, e.message());
    }
    index();
}

ImoSegregationList::ImoSegregationList(SegregationTables tables) : m_tables(std::move(tables)) { index(); }

void ImoSegregationList::index()
{
    const auto number = [this](const QString& text) {
        return m_codes.try_emplace(key(text), int(m_codes.size())).first->second;
    };
    // Number every text first, so that the sets below have their final width.
    std::map<int, std::vector<std::pair<int, int>>> classPairs;   // ID -> classes that need segregation
    for (const SegregationTables::ClassPair& p : m_tables.classPairs) {
        std::vector<std::pair<int, int>>& pairs = classPairs[p.id];   // a table with rows, whatever their numbers
        if (p.segregationNo > 0)
            pairs.emplace_back(number(p.class1), number(p.class2));
    }
    std::vector<std::tuple<int, int, int>> explosives;   // group 1, group 2, -1 or the note
    for (const SegregationTables::ExplosivesPair& p : m_tables.explosivesPairs)
        if (p.segregationNo > 0)
            explosives.emplace_back(number(p.group1), number(p.group2), -1);
        else if (p.note > 0)
            explosives.emplace_back(number(p.group1), number(p.group2), p.note);
    m_codeCount = m_codes.size();
    m_codeWords = (m_codeCount + 63) / 64;

    for (const auto& [id, pairs] : classPairs) {
        const size_t position = m_classTablePosition.size();
        m_classTablePosition.emplace(id, position);
        m_classRows.resize((position + 1) * m_codeCount * m_codeWords, 0);
        for (const auto& [class1, class2] : pairs)
            m_classRows[(position * m_codeCount + size_t(class1)) * m_codeWords + size_t(class2) / 64] |=
                quint64(1) << (size_t(class2) % 64);
    }
    m_explosivesCells.assign(m_codeCount * m_codeCount, 0);
    for (const auto& [group1, group2, cell] : explosives) {
        int& square = m_explosivesCells[size_t(group1) * m_codeCount + size_t(group2)];
        // A mark wins over a note; of two notes the first counts.
        if (cell < 0 || square == 0)
            square = cell;
    }

    for (const SegregationTables::GroupItem& g : m_tables.groupItems)
        m_groupBit.try_emplace(g.groupID, m_groupBit.size());
    m_groupWords = (m_groupBit.size() + 63) / 64;
    for (const SegregationTables::GroupItem& g : m_tables.groupItems) {
        std::vector<quint64>& groups = m_memberOf[key(g.unNumber)];
        groups.resize(m_groupWords, 0);
        const size_t bit = m_groupBit.at(g.groupID);
        groups[bit / 64] |= quint64(1) << (bit % 64);
    }
}

int ImoSegregationList::codeOf(const QString& text) const
{
    const auto found = m_codes.find(key(text));
    return found == m_codes.end() ? -1 : found->second;
}

ImoSegregationList::~ImoSegregationList() = default;

void ImoSegregationList::AddItem(std::unique_ptr<ImoSegregationItem> item)
{
    if (!item)
        return;
    append(std::move(item));
    Recalculate();
}

void ImoSegregationList::append(std::unique_ptr<ImoSegregationItem> item)
{
    item->m_owner = this;
    m_items.push_back(std::move(item));
}

int ImoSegregationList::IndexOfSortOrder(const QString& sortOrder) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->SortOrder() == sortOrder)
            return int(i);
    return -1;
}

ImoSegregationItem* ImoSegregationList::ItemAt(int position) const
{
    if (position < 0 || position >= Count())
        return nullptr;
    return m_items[size_t(position)].get();
}

void ImoSegregationList::Delete(int position)
{
    if (position < 0 || position >= Count())
        return;
    m_items.erase(m_items.begin() + position);
    Recalculate();
}

void ImoSegregationList::Clear()
{
    m_items.clear();
    Recalculate();
}

void ImoSegregationList::Recalculate()
{
    for (const auto& item : m_items)
        item->m_conflicts.clear();
    m_advice.clear();
    for (const auto& item : m_items)
        if (!item->StowageCodes().isEmpty())
            m_advice.push_back({item->SortOrder().toInt(), VesselStowageCodesWarning(item->DisplayName(), item->StowageCodes())});
    if (m_items.size() < 2)
        return;
    readItems();
    // The checks record every pair they find, each in the order the lines
    // are listed.
    for (int i = 0; i < Count(); ++i)
        if (!m_seen[size_t(i)].excluded)
            groupCheck(i);
    for (int i = 0; i + 1 < Count(); ++i)
        if (!m_seen[size_t(i)].excluded) {
            classCheck(i);
            explosivesCheck(i);
            cyanideAcidCheck(i);
            explosiveSubsidiaryCheck(i);
        }
    limitedQuantityExplosivesCheck();
    buildConflictTexts();
}

void ImoSegregationList::readItems()
{
    const size_t n = m_items.size();
    m_seen.resize(n);
    m_classBits.assign(n * m_codeWords, 0);
    m_conflictBits.assign(n * m_codeWords, 0);
    m_groupBits.assign(n * m_groupWords, 0);
    m_memberBits.assign(n * m_groupWords, 0);
    m_partners.resize(n);
    for (std::vector<int>& partners : m_partners)
        partners.clear();
    const auto general = m_classTablePosition.find(0);
    for (size_t i = 0; i < n; ++i) {
        const ImoSegregationItem& item = *m_items[i];
        Seen& s = m_seen[i];
        s.name = item.DisplayName();
        s.nameKey = s.name.toCaseFolded();
        s.materialKey = item.UN_Number().isEmpty()
                            ? QString()
                            : item.UN_Number().toUpper() + QLatin1Char('|') + item.DGClass().toUpper();
        s.entry = item.DGRegID();
        s.excluded = item.Excluded();
        s.explosivesGroup = codeOf(item.ExplosivesSuffix());
        s.answeredAcid = item.CorrosiveType() == kCorrosiveAcid;
        s.cyanide = item.IsCyanide();
        s.acid = item.IsAcid();
        s.explosive = item.HasExplosiveSubsidiary() || item.DGClass().startsWith(QLatin1Char('1'));
        s.limitedQuantity14S = item.IsLtdQty() && inCompatibilityGroup(item, "S")
                               && item.DGClass().startsWith(QLatin1String("1.4"));
        s.groupAOrL = inCompatibilityGroup(item, "A") || inCompatibilityGroup(item, "L");

        // The classes as a set of codes and, under the entry's own table or
        // else the general one, the set of classes they need segregation from.
        s.hasClasses = !item.CheckedClasses().isEmpty();
        auto table = m_classTablePosition.find(item.IMO_SegregationID());
        if (table == m_classTablePosition.end())
            table = general;
        s.hasTable = table != m_classTablePosition.end();
        quint64* classes = m_classBits.data() + i * m_codeWords;
        quint64* conflicts = m_conflictBits.data() + i * m_codeWords;
        if (s.hasClasses)
            for (const QString& piece : classPieces(item.CheckedClasses())) {
                const int code = codeOf(piece);
                if (code < 0)
                    continue;   // no table names it: it needs nothing
                classes[size_t(code) / 64] |= quint64(1) << (size_t(code) % 64);
                if (!s.hasTable)
                    continue;
                const quint64* row = m_classRows.data() + (table->second * m_codeCount + size_t(code)) * m_codeWords;
                for (size_t w = 0; w < m_codeWords; ++w)
                    conflicts[w] |= row[w];
            }

        // The groups the entry's segregation refers to, and those its UN number is a member of.
        s.hasGroups = false;
        s.refersToAcids = false;
        quint64* refers = m_groupBits.data() + i * m_groupWords;
        const auto [first, last] = m_tables.entryGroups.equal_range(item.DGRegID());
        for (auto it = first; it != last; ++it) {
            s.hasGroups = true;
            s.refersToAcids = s.refersToAcids || it->second == 1;
            if (const auto bit = m_groupBit.find(it->second); bit != m_groupBit.end())
                refers[bit->second / 64] |= quint64(1) << (bit->second % 64);
        }
        if (const auto member = m_memberOf.find(key(item.UN_Number())); member != m_memberOf.end())
            std::copy(member->second.begin(), member->second.end(), m_memberBits.begin() + qsizetype(i * m_groupWords));
    }

    // The materials and the ranks of the names, by sorting the positions once.
    m_order.resize(n);
    const auto byKey = [&](QString Seen::*field, int Seen::*number, bool emptyIsNone) {
        for (size_t i = 0; i < n; ++i)
            m_order[i] = int(i);
        std::sort(m_order.begin(), m_order.end(),
                  [&](int a, int b) { return m_seen[size_t(a)].*field < m_seen[size_t(b)].*field; });
        for (size_t r = 0; r < n; ++r) {
            Seen& s = m_seen[size_t(m_order[r])];
            if (emptyIsNone && (s.*field).isEmpty())
                s.*number = -1;
            else if (r > 0 && s.*field == m_seen[size_t(m_order[r - 1])].*field)
                s.*number = m_seen[size_t(m_order[r - 1])].*number;
            else
                s.*number = int(r);
        }
    };
    byKey(&Seen::materialKey, &Seen::material, true);
    byKey(&Seen::nameKey, &Seen::rank, false);
}

bool ImoSegregationList::sameMaterial(int a, int b) const
{
    const Seen& first = m_seen[size_t(a)];
    const Seen& second = m_seen[size_t(b)];
    return (first.entry > 0 && first.entry == second.entry) || (first.material >= 0 && first.material == second.material);
}

void ImoSegregationList::recordConflict(int a, int b)
{
    // 49 CFR 176.83: segregation is between different materials; lines of
    // one entry are one material.
    if (sameMaterial(a, b))
        return;
    m_partners[size_t(a)].push_back(b);
    m_partners[size_t(b)].push_back(a);
}

void ImoSegregationList::groupCheck(int position)
{
    const Seen& s = m_seen[size_t(position)];
    ImoSegregationItem& item = *m_items[size_t(position)];
    // Group 1 is the acids.
    if (s.refersToAcids)
        item.m_inAcidsGroup = true;
    if (!s.hasGroups)
        return;
    const quint64* refers = m_groupBits.data() + size_t(position) * m_groupWords;
    const bool acids = item.InAcidsGroup();
    for (int j = 0; j < Count(); ++j) {
        const Seen& other = m_seen[size_t(j)];
        if (j == position || other.excluded)
            continue;
        // A line answered Acid counts as a member of the acids group.
        if (sharesBits(refers, m_memberBits.data() + size_t(j) * m_groupWords, m_groupWords) || (acids && other.answeredAcid))
            recordConflict(position, j);
    }
}

void ImoSegregationList::classCheck(int position)
{
    // The entry's own table when it has one, else the general table; only
    // the earlier line's table decides a pair.
    const Seen& a = m_seen[size_t(position)];
    if (!a.hasClasses || !a.hasTable)
        return;   // no classes, or no table at all: nothing needs segregation
    const quint64* conflicts = m_conflictBits.data() + size_t(position) * m_codeWords;
    for (int c = position + 1; c < Count(); ++c) {
        const Seen& other = m_seen[size_t(c)];
        if (!other.excluded && other.hasClasses
            && sharesBits(conflicts, m_classBits.data() + size_t(c) * m_codeWords, m_codeWords))
            recordConflict(position, c);
    }
}

void ImoSegregationList::explosivesCheck(int position)
{
    // Every line takes part: lines without a compatibility group match only
    // rows of the table with empty groups.
    // A group no row of the table names (-1) matches nothing.
    const int groupA = m_seen[size_t(position)].explosivesGroup;
    if (groupA < 0)
        return;
    const int* cells = m_explosivesCells.data() + size_t(groupA) * m_codeCount;
    for (int b = position + 1; b < Count(); ++b) {
        const Seen& other = m_seen[size_t(b)];
        if (other.explosivesGroup < 0 || other.excluded)
            continue;
        const int cell = cells[other.explosivesGroup];
        if (cell < 0)
            recordConflict(position, b);
        // A note is never "no restriction".
        else if (cell > 0)
            explosivesNote(position, b, cell);
    }
}

void ImoSegregationList::explosivesNote(int a, int b, int note)
{
    const ImoSegregationItem& first = *m_items[size_t(a)];
    const ImoSegregationItem& second = *m_items[size_t(b)];
    if (sameMaterial(a, b))
        return;   // one material: nothing to stow apart
    const auto fireworks = [](const ImoSegregationItem& item) {
        return item.ShippingName().contains(QLatin1String("firework"), Qt::CaseInsensitive);
    };
    // Note 1: articles of group G other than fireworks may be stowed with C,
    // D and E on a condition; fireworks may not.
    if (note == 1 && ((inCompatibilityGroup(first, "G") && fireworks(first))
                      || (inCompatibilityGroup(second, "G") && fireworks(second)))) {
        recordConflict(a, b);
        return;
    }
    // Note 2: group L only with identical explosives of group L.
    if (note == 2) {
        recordConflict(a, b);
        return;
    }
    const auto text = m_tables.explosivesNotes.find(note);
    QString advice = QStringLiteral("%1 and %2: note %3 of 49 CFR 176.144(a) applies to compatibility groups %4 and %5")
                         .arg(first.DisplayName(), second.DisplayName())
                         .arg(note)
                         .arg(first.ExplosivesSuffix(), second.ExplosivesSuffix());
    if (text != m_tables.explosivesNotes.end() && !text->second.trimmed().isEmpty())
        advice += QStringLiteral(": \"%1\" Decide whether they may be stowed together.").arg(text->second.trimmed());
    else
        advice += QStringLiteral(": look it up in 49 CFR 176.144(a) and decide whether they may be stowed together.");
    m_advice.push_back({first.SortOrder().toInt(), advice});
}

void ImoSegregationList::explosiveSubsidiaryCheck(int position)
{
    if (!m_seen[size_t(position)].explosive)
        return;
    const ImoSegregationItem& a = *m_items[size_t(position)];
    for (int b = position + 1; b < Count(); ++b) {
        const Seen& seen = m_seen[size_t(b)];
        if (seen.excluded || !seen.explosive || sameMaterial(position, b))
            continue;
        const ImoSegregationItem& other = *m_items[size_t(b)];
        const ImoSegregationItem* subsidiary = a.HasExplosiveSubsidiary() ? &a
                                             : other.HasExplosiveSubsidiary() ? &other
                                                                              : nullptr;
        if (!subsidiary)
            continue;   // two explosives: the explosives table decides
        m_advice.push_back(
            {a.SortOrder().toInt(),
             QStringLiteral("%1 and %2: %3 has the subsidiary class 1 and no compatibility group, so the table of "
                            "49 CFR 176.144(a) cannot decide whether they may be stowed together: decide it by 176.144.")
                 .arg(a.DisplayName(), other.DisplayName(), subsidiary->DisplayName())});
    }
}

void ImoSegregationList::cyanideAcidCheck(int position)
{
    // 49 CFR 176.83(a)(3): a material is also segregated from what would add
    // to its hazard; a cyanide with an acid gives off hydrogen cyanide.
    const Seen& a = m_seen[size_t(position)];
    if (!a.cyanide && !a.acid)
        return;
    for (int b = position + 1; b < Count(); ++b) {
        const Seen& other = m_seen[size_t(b)];
        if (!other.excluded && ((a.cyanide && other.acid) || (a.acid && other.cyanide)))
            recordConflict(position, b);
    }
}

void ImoSegregationList::limitedQuantityExplosivesCheck()
{
    for (int a = 0; a < Count(); ++a) {
        if (!m_seen[size_t(a)].limitedQuantity14S)
            continue;
        for (int b = 0; b < Count(); ++b)
            if (b != a && m_seen[size_t(b)].groupAOrL)
                recordConflict(a, b);
    }
}

void ImoSegregationList::buildConflictTexts()
{
    // Each item's texts sorted without regard to case, each text once (the
    // partner found first keeps it). An item's texts all start with its own
    // name, so they sort as their partners' names do: by the partners'
    // ranks, without comparing a text.
    static const QString separator = QStringLiteral(" and ");
    m_firstOfRank.assign(m_items.size(), -1);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const std::vector<int>& found = m_partners[i];
        if (found.empty())
            continue;
        m_ranks.clear();
        for (int partner : found) {
            const int rank = m_seen[size_t(partner)].rank;
            if (m_firstOfRank[size_t(rank)] < 0) {
                m_firstOfRank[size_t(rank)] = partner;
                m_ranks.push_back(rank);
            }
        }
        std::sort(m_ranks.begin(), m_ranks.end());
        const QString& own = m_seen[i].name;
        std::vector<SegregationConflict>& conflicts = m_items[i]->m_conflicts;
        conflicts.reserve(m_ranks.size());
        for (int rank : m_ranks) {
            const int partner = m_firstOfRank[size_t(rank)];
            m_firstOfRank[size_t(rank)] = -1;
            const QString& other = m_seen[size_t(partner)].name;
            QString text(own.size() + separator.size() + other.size(), Qt::Uninitialized);
            QChar* out = text.data();
            for (const QStringView piece : {QStringView(own), QStringView(separator), QStringView(other)})
                for (qsizetype k = 0; k < piece.size(); ++k)
                    *out++ = piece[k];
            conflicts.push_back({std::move(text), m_items[size_t(partner)].get()});
        }
    }
}

QStringList ImoSegregationList::IssueLines() const
{
    QStringList lines;
    qsizetype count = 3;   // the lines saying the tables could not be read
    for (const auto& item : m_items)
        count += qsizetype(item->Conflicts().size()) + 1;
    lines.reserve(count);   // one allocation for the list
    const auto taking = std::count_if(m_items.begin(), m_items.end(), [](const auto& i) { return !i->Excluded(); });
    if (m_loadError && taking >= 2) {
        lines << QStringLiteral("The segregation tables could not be read: no pair of these DGs was checked.")
              << QStringLiteral("You must manually verify that no segregation issues exist between these DGs.")
              << QString();
    }
    for (const auto& item : m_items) {
        for (const SegregationConflict& conflict : item->Conflicts())
            lines << conflict.text;
        if (!item->Conflicts().empty())
            lines << QString();
    }
    return lines;
}

// --- Rebuilding --------------------------------------------------------------

void StoreCorrosiveAnswers(data::Connection& customer, int declarationID, const std::vector<CorrosiveAnswer>& answers)
{
    if (answers.empty())
        return;
    data::Transaction transaction(customer);
    for (const CorrosiveAnswer& answer : answers)
        customer.exec(QStringLiteral("UPDATE ShipDecIMO_Detail SET CorrosiveType = ?, AcidSegText = ? "
                                     "WHERE ShipDecIMO_ID = ? AND SortOrder = ?"),
                      {CorrosiveTypeText(answer.code), AcidSegTextOf(answer.code),
                       declarationID, answer.sortOrder});
    transaction.commit();
}

SegregationRebuild RebuildSegregation(ImoSegregationList& list, const std::vector<SegregationLine>& lines,
                                      Prompter& prompter,
                                      const std::function<void(const std::vector<CorrosiveAnswer>&)>& store)
{
    SegregationRebuild result;
    // Items whose line is gone (deleted elsewhere) would list issues of goods no longer declared.
    QSet<QString> present;
    for (const SegregationLine& line : lines)
        present.insert(QString::number(line.sortOrder));
    for (int i = list.Count() - 1; i >= 0; --i)
        if (!present.contains(list.ItemAt(i)->SortOrder()))
            list.Delete(i);

    for (const SegregationLine& line : lines) {
        const int position = list.IndexOfSortOrder(QString::number(line.sortOrder));
        ImoSegregationItem* item = list.ItemAt(position);
        int code = kCorrosiveNone;
        if (line.corrosiveType)
            code = CorrosiveTypeCode(*line.corrosiveType);
        else if (item)
            code = item->CorrosiveType();   // asked before, the answer not stored: not asked again
        else {
            code = AskCorrosiveType(prompter, line.unNumber, line.packingGroup, line.psn);
            result.answers.push_back({line.sortOrder, code});
        }
        if (!item) {
            // Added without recalculating each time: one recalculation below gives the same issues.
            list.append(std::make_unique<ImoSegregationItem>(line, code));
        } else {
            item->SetUN_Number(line.unNumber);
            item->FollowTypedLine(line);
            item->SetLtdQtyType(line.ltdQtyType);
            item->ApplyLtdQty(line.isLtdQty);
        }
    }
    list.Recalculate();
    if (!result.answers.empty() && store) {
        store(result.answers);
        result.linesChanged = true;
    }

    result.issues = list.IssueLines();
    for (const SegregationAdvice& advice : list.Advice())
        result.notes << advice.text;
    if (list.TablesMissing())
        result.notes << QStringLiteral("The segregation tables could not be read: %1").arg(*list.LoadError());
    if (list.Count() >= 2)
        for (int i = 0; i < list.Count(); ++i) {
            const ImoSegregationItem& item = *list.ItemAt(i);
            if (item.ClassesDerived() && !item.Excluded())
                result.notes << QStringLiteral("%1 was checked under class %2, taken from its class and subsidiary "
                                               "risks: the reference data holds no IMDG segregation classes for it.")
                                    .arg(item.DisplayName(), item.CheckedClasses());
        }
    return result;
}

SegregationRebuild RebuildSegregation(ImoSegregationList& list, OceanDeclaration& declaration, Prompter* asker)
{
    const int id = declaration.id();
    if (list.DeclarationID() != id) {
        // Another declaration: its sort orders name other goods.
        list.Clear();
        list.SetDeclarationID(id);
    }
    data::RecordSet& lines = declaration.lines();
    bool mayStore = id > 0;
    try {
        declaration.requireChangeRight();
    } catch (const Error&) {
        mayStore = false;   // a reader, or a locked signed declaration: the answers stay in the list
    }
    const auto store = [&](const std::vector<CorrosiveAnswer>& answers) {
        StoreCorrosiveAnswers(declaration.customer(), id, answers);
    };
    SegregationRebuild result = RebuildSegregation(list, SegregationLinesOf(lines), asker ? *asker : declaration.prompter(),
                                                   mayStore ? std::function<void(const std::vector<CorrosiveAnswer>&)>(store)
                                                            : std::function<void(const std::vector<CorrosiveAnswer>&)>());
    if (result.linesChanged && !lines.isEditing()) {
        std::optional<int> current;
        if (lines.isActive() && lines.currentIndex() >= 0 && !lines.isEmpty())
            current = OceanLineView(lines).sortOrder();
        declaration.ReloadLines(current);
    }
    return result;
}

} // namespace vantrel::ocean
