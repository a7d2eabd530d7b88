// The segregation list: the checks of every pair of lines, in memory on the
// tables read once, and the rebuild from a declaration's lines.

#include "core/ocean/imo_segregation.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/transaction.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/vessel_stowage_codes.h"

#include <QSet>

#include <algorithm>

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
    for (const SegregationTables::ClassPair& p : m_tables.classPairs) {
        m_classTables.insert(p.id);
        if (p.segregationNo > 0)
            m_classPairs.emplace(p.id, number(p.class1), number(p.class2));
    }
    for (const SegregationTables::ExplosivesPair& p : m_tables.explosivesPairs)
        if (p.segregationNo > 0)
            m_explosivesPairs.emplace(number(p.group1), number(p.group2));
        else if (p.note > 0)
            m_explosivesNotes.emplace(std::make_pair(number(p.group1), number(p.group2)), p.note);
    for (const SegregationTables::GroupItem& g : m_tables.groupItems)
        m_groupMembers[g.groupID].insert(key(g.unNumber));
    m_codeCount = m_codes.size();
    for (int id : m_classTables)
        m_classTablePosition.emplace(id, m_classTablePosition.size());
    m_classMatrix.assign(m_classTablePosition.size() * m_codeCount * m_codeCount, 0);
    for (const auto& [id, class1, class2] : m_classPairs)
        m_classMatrix[(m_classTablePosition.at(id) * m_codeCount + size_t(class1)) * m_codeCount + size_t(class2)] = 1;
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

struct ImoSegregationList::Seen {
    QString name;                 // "UN1090, PG II"
    QString nameKey;              // the name as conflicts are sorted and told apart
    QString unNumber;             // as group members are looked up
    std::vector<int> classes;     // the checked classes as numbers (-1: in no table)
    int explosivesGroup = -1;
    bool cyanide = false;
    bool acid = false;
};

void ImoSegregationList::Recalculate()
{
    for (const auto& item : m_items)
        item->m_conflicts.clear();
    m_advice.clear();
    for (const auto& item : m_items)
        if (const QString warning = VesselStowageCodesWarning(item->DisplayName(), item->StowageCodes()); !warning.isEmpty())
            m_advice.push_back({item->SortOrder().toInt(), warning});
    if (m_items.size() < 2)
        return;
    std::vector<Seen> seen(m_items.size());
    m_entryKeys.assign(m_items.size(), {});
    for (size_t i = 0; i < m_items.size(); ++i) {
        const ImoSegregationItem& item = *m_items[i];
        m_entryKeys[i] = {item.DGRegID(), item.UN_Number().isEmpty()
                                              ? QString()
                                              : item.UN_Number().toUpper() + QLatin1Char('|') + item.DGClass().toUpper()};
        seen[i].name = item.DisplayName();
        seen[i].nameKey = seen[i].name.toCaseFolded();
        seen[i].unNumber = key(item.UN_Number());
        if (!item.CheckedClasses().isEmpty())
            for (const QString& piece : classPieces(item.CheckedClasses()))
                seen[i].classes.push_back(codeOf(piece));
        seen[i].explosivesGroup = codeOf(item.ExplosivesSuffix());
        seen[i].cyanide = item.IsCyanide();
        seen[i].acid = item.IsAcid();
    }
    // The partners of every item in the order they were found.
    std::vector<std::vector<int>> partners(m_items.size());
    for (int i = 0; i < Count(); ++i)
        if (!m_items[size_t(i)]->Excluded())
            groupCheck(i, seen, partners);
    for (int i = 0; i + 1 < Count(); ++i)
        if (!m_items[size_t(i)]->Excluded()) {
            classCheck(i, seen, partners);
            explosivesCheck(i, seen, partners);
            cyanideAcidCheck(i, seen, partners);
            explosiveSubsidiaryCheck(i);
        }
    limitedQuantityExplosivesCheck(partners);
    // Each item's texts sorted without regard to case, each text once (the
    // partner found first keeps it). An item's texts all start with its own
    // name, so they sort as their partners' names do.
    // The names are ranked once, so that the pairs sort and compare as numbers.
    std::vector<int> byName(m_items.size());
    for (size_t i = 0; i < byName.size(); ++i)
        byName[i] = int(i);
    std::stable_sort(byName.begin(), byName.end(),
                     [&](int a, int b) { return seen[size_t(a)].nameKey < seen[size_t(b)].nameKey; });
    std::vector<int> rank(m_items.size());
    for (size_t r = 0; r < byName.size(); ++r)
        rank[size_t(byName[r])] = r > 0 && seen[size_t(byName[r])].nameKey == seen[size_t(byName[r - 1])].nameKey
                                      ? rank[size_t(byName[r - 1])]
                                      : int(r);
    static const QString separator = QStringLiteral(" and ");
    for (size_t i = 0; i < m_items.size(); ++i) {
        std::vector<int>& found = partners[i];
        std::stable_sort(found.begin(), found.end(), [&](int a, int b) { return rank[size_t(a)] < rank[size_t(b)]; });
        found.erase(std::unique(found.begin(), found.end(), [&](int a, int b) { return rank[size_t(a)] == rank[size_t(b)]; }),
                    found.end());
        std::vector<SegregationConflict>& conflicts = m_items[i]->m_conflicts;
        conflicts.reserve(found.size());
        const QString& own = seen[i].name;
        for (int partner : found) {
            // One allocation a text, filled in place.
            const QString& other = seen[size_t(partner)].name;
            QString text(own.size() + separator.size() + other.size(), Qt::Uninitialized);
            QChar* out = text.data();
            out = std::copy(own.cbegin(), own.cend(), out);
            out = std::copy(separator.cbegin(), separator.cend(), out);
            std::copy(other.cbegin(), other.cend(), out);
            conflicts.push_back({std::move(text), m_items[size_t(partner)].get()});
        }
    }
}

void ImoSegregationList::recordConflict(std::vector<std::vector<int>>& partners, int a, int b) const
{
    // 49 CFR 176.83: segregation is between different materials; lines of
    // one entry are one material.
    const auto& [entryA, keyA] = m_entryKeys[size_t(a)];
    const auto& [entryB, keyB] = m_entryKeys[size_t(b)];
    if ((entryA > 0 && entryA == entryB) || (!keyA.isEmpty() && keyA == keyB))
        return;
    partners[size_t(a)].push_back(b);
    partners[size_t(b)].push_back(a);
}

void ImoSegregationList::groupCheck(int position, const std::vector<Seen>& seen,
                                    std::vector<std::vector<int>>& partners)
{
    ImoSegregationItem& item = *m_items[size_t(position)];
    // The groups the entry's segregation refers to; group 1 is the acids.
    std::vector<const std::set<QString>*> groups;
    bool anyGroup = false;
    const auto [first, last] = m_tables.entryGroups.equal_range(item.DGRegID());
    for (auto it = first; it != last; ++it) {
        anyGroup = true;
        if (it->second == 1)
            item.m_inAcidsGroup = true;
        if (const auto members = m_groupMembers.find(it->second); members != m_groupMembers.end())
            groups.push_back(&members->second);
    }
    if (!anyGroup)
        return;
    for (int j = 0; j < Count(); ++j) {
        const ImoSegregationItem& other = *m_items[size_t(j)];
        if (j == position || other.Excluded())
            continue;
        const QString& un = seen[size_t(j)].unNumber;
        const bool member =
            std::any_of(groups.begin(), groups.end(), [&](const std::set<QString>* g) { return g->count(un) > 0; });
        // A line answered Acid counts as a member of the acids group.
        if (member || (item.InAcidsGroup() && other.CorrosiveType() == kCorrosiveAcid))
            recordConflict(partners, position, j);
    }
}

void ImoSegregationList::classCheck(int position, const std::vector<Seen>& seen,
                                    std::vector<std::vector<int>>& partners) const
{
    const ImoSegregationItem& a = *m_items[size_t(position)];
    if (a.CheckedClasses().isEmpty())
        return;
    // The entry's own table when it has one, else the general table; only
    // the earlier line's table decides a pair.
    auto table = m_classTablePosition.find(a.IMO_SegregationID());
    if (table == m_classTablePosition.end())
        table = m_classTablePosition.find(0);
    if (table == m_classTablePosition.end())
        return;   // no general table: nothing needs segregation
    const char* square = m_classMatrix.data() + table->second * m_codeCount * m_codeCount;
    const std::vector<int>& classesA = seen[size_t(position)].classes;
    for (int c = position + 1; c < Count(); ++c) {
        const ImoSegregationItem& other = *m_items[size_t(c)];
        if (other.Excluded() || other.CheckedClasses().isEmpty())
            continue;
        bool needed = false;
        for (int classA : classesA)
            for (int classC : seen[size_t(c)].classes)
                needed = needed || (classA >= 0 && classC >= 0 && square[size_t(classA) * m_codeCount + size_t(classC)]);
        if (needed)
            recordConflict(partners, position, c);
    }
}

void ImoSegregationList::explosivesCheck(int position, const std::vector<Seen>& seen,
                                         std::vector<std::vector<int>>& partners)
{
    // Every line takes part: lines without a compatibility group match only
    // rows of the table with empty groups.
    // A group no row of the table names (-1) matches nothing.
    const int groupA = seen[size_t(position)].explosivesGroup;
    if (groupA < 0)
        return;
    for (int b = position + 1; b < Count(); ++b) {
        if (seen[size_t(b)].explosivesGroup < 0 || m_items[size_t(b)]->Excluded())
            continue;
        const std::pair<int, int> groups{groupA, seen[size_t(b)].explosivesGroup};
        if (m_explosivesPairs.count(groups))
            recordConflict(partners, position, b);
        // A note is never "no restriction".
        else if (const auto note = m_explosivesNotes.find(groups); note != m_explosivesNotes.end())
            explosivesNote(position, b, note->second, partners);
    }
}

void ImoSegregationList::explosivesNote(int a, int b, int note, std::vector<std::vector<int>>& partners)
{
    const ImoSegregationItem& first = *m_items[size_t(a)];
    const ImoSegregationItem& second = *m_items[size_t(b)];
    if (first.SameEntryAs(second))
        return;   // one material: nothing to stow apart
    const auto inGroup = [](const ImoSegregationItem& item, const char* group) {
        return item.ExplosivesSuffix().compare(QLatin1String(group), Qt::CaseInsensitive) == 0;
    };
    const auto fireworks = [](const ImoSegregationItem& item) {
        return item.ShippingName().contains(QLatin1String("firework"), Qt::CaseInsensitive);
    };
    // Note 1: articles of group G other than fireworks may be stowed with C,
    // D and E on a condition; fireworks may not.
    if (note == 1 && ((inGroup(first, "G") && fireworks(first)) || (inGroup(second, "G") && fireworks(second)))) {
        recordConflict(partners, a, b);
        return;
    }
    // Note 2: group L only with identical explosives of group L.
    if (note == 2) {
        recordConflict(partners, a, b);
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
    const ImoSegregationItem& a = *m_items[size_t(position)];
    const auto explosive = [](const ImoSegregationItem& item) {
        return item.HasExplosiveSubsidiary() || item.DGClass().startsWith(QLatin1Char('1'));
    };
    if (!explosive(a))
        return;
    for (int b = position + 1; b < Count(); ++b) {
        const ImoSegregationItem& other = *m_items[size_t(b)];
        if (other.Excluded() || !explosive(other) || a.SameEntryAs(other))
            continue;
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

void ImoSegregationList::cyanideAcidCheck(int position, const std::vector<Seen>& seen,
                                          std::vector<std::vector<int>>& partners) const
{
    // 49 CFR 176.83(a)(3): a material is also segregated from what would add
    // to its hazard; a cyanide with an acid gives off hydrogen cyanide.
    const Seen& a = seen[size_t(position)];
    if (!a.cyanide && !a.acid)
        return;
    for (int b = position + 1; b < Count(); ++b) {
        const Seen& other = seen[size_t(b)];
        if (!m_items[size_t(b)]->Excluded() && ((a.cyanide && other.acid) || (a.acid && other.cyanide)))
            recordConflict(partners, position, b);
    }
}

void ImoSegregationList::limitedQuantityExplosivesCheck(std::vector<std::vector<int>>& partners) const
{
    const auto groupIs = [&](int position, const char* group) {
        return m_items[size_t(position)]->ExplosivesSuffix().compare(QLatin1String(group), Qt::CaseInsensitive) == 0;
    };
    for (int a = 0; a < Count(); ++a) {
        const ImoSegregationItem& item = *m_items[size_t(a)];
        if (!item.IsLtdQty() || !groupIs(a, "S") || !item.DGClass().startsWith(QLatin1String("1.4")))
            continue;
        for (int b = 0; b < Count(); ++b)
            if (b != a && (groupIs(b, "A") || groupIs(b, "L")))
                recordConflict(partners, a, b);
    }
}

QStringList ImoSegregationList::IssueLines() const
{
    QStringList lines;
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
            current = lines.value(QStringLiteral("SortOrder")).toInt();
        declaration.ReloadLines(current);
    }
    return result;
}

} // namespace vantrel::ocean
