/*
 * Holds the free functions and the item code of the vessel segregation check: the corrosive
 * question and its codes, loading the reference tables, deriving the classes a line is checked
 * under, and reading the stored lines. SegregationLinesOf turns a record set into SegregationLine
 * values in sort order. Each line becomes an ImoSegregationItem, whose constructor trims and
 * caches what the pair checks read and works out whether the item is excluded. When that exclusion
 * flips, ApplyLtdQty asks the owning list to recalculate. AskCorrosiveType turns the prompter's
 * answer into the code stored on the line.
 */
#include "core/ocean/imo_segregation.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/declaration/chemical_groups.h"
#include "core/ocean/ocean_line_view.h"
#include "core/ocean/vessel_stowage_codes.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace vantrel::ocean {

namespace {

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    // isSpace also strips tabs and line breaks; leading blanks stay ("8  " -> "8").
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

// --- The corrosive question --------------------------------------------------

QString CorrosiveTypeText(int code)
{
    // Any other code, 0 included, gives "N/A".
    switch (code) {
    case kCorrosiveBase: return QStringLiteral("BASE");
    case kCorrosiveAcid: return QStringLiteral("ACID");
    case kCorrosiveUda: return QStringLiteral("UDA");
    default: return QStringLiteral("N/A");
    }
}

int CorrosiveTypeCode(const QString& text)
{
    // The comparison is case-sensitive, so "acid" gives kCorrosiveNone.
    if (text == QLatin1String("ACID"))
        return kCorrosiveAcid;
    if (text == QLatin1String("UDA"))
        return kCorrosiveUda;
    if (text == QLatin1String("BASE"))
        return kCorrosiveBase;
    return kCorrosiveNone;
}

QString AcidSegTextOf(int corrosiveCode)
{
    // A stored UDA gets the same acids remark as an answered Acid.
    return corrosiveCode == kCorrosiveAcid || corrosiveCode == kCorrosiveUda ? kAcidSegText : QString();
}

bool IsCorrosiveQuestionAsked(const QString& unNumber)
{
    const QString un = unNumber.trimmed();
    // QString::contains makes this a substring test, so a partial number such as "UN176" also
    // matches inside "UN1760".
    return !un.isEmpty() && kCorrosiveUnNumbers.contains(un);
}

QString CorrosiveQuestion(const QString& unNumber, const QString& packingGroup, const QString& psn)
{
    // The UN number and packing group are trimmed; the PSN is inserted as given.
    return QStringLiteral("Is ") + unNumber.trimmed() + QStringLiteral(", PG ") + packingGroup.trimmed()
           + QStringLiteral(",  ") + psn
           + QStringLiteral("\r\na base (PH greater than 7)\r\nor an acid (PH less than 7)?");
}

int AskCorrosiveType(Prompter& prompter, const QString& unNumber, const QString& packingGroup, const QString& psn)
{
    // A UN number that is not a corrosive entry never reaches the prompter.
    if (!IsCorrosiveQuestionAsked(unNumber))
        return kCorrosiveNone;
    Message message;
    message.kind = MessageKind::Question;
    message.text = CorrosiveQuestion(unNumber, packingGroup, psn);
    message.caption = kCorrosiveCaption;
    message.buttons = {MessageButton::Yes, MessageButton::No};
    message.defaultButton = MessageButton::Yes;
    // The option name lets a command-line prompter supply the answer.
    message.option = kCorrosiveOption;
    // Closing the question counts as Acid: the stricter of the two answers.
    return prompter.prompt(message) == MessageButton::Yes ? kCorrosiveBase : kCorrosiveAcid;
}

// --- The reference tables ----------------------------------------------------

SegregationTables SegregationTables::Load(const data::Connection& reference)
{
    SegregationTables tables;
    // Columns are read by position: ID is 2, so each ClassPair is filled from columns 2, 0, 1 and
    // 3 in its field order.
    QSqlQuery q = reference.exec(
        QStringLiteral("SELECT RTRIM(Class1) AS Class1, RTRIM(Class2) AS Class2, ID, SegregationNo FROM IMO_Segregation"));
    while (q.next())
        tables.classPairs.push_back({q.value(2).toInt(), withoutTrailingBlanks(q.value(0).toString()),
                                     withoutTrailingBlanks(q.value(1).toString()), q.value(3).toInt()});
    q = reference.exec(QStringLiteral("SELECT ID, GroupName FROM IMO_SegregationGroups"));
    while (q.next())
        tables.groups.emplace(q.value(0).toInt(), q.value(1).toString());
    q = reference.exec(QStringLiteral("SELECT SegregationGroupsID, UN_Number, Description FROM IMO_SegregationGroupItems"));
    while (q.next())
        tables.groupItems.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    q = reference.exec(QStringLiteral(
        "SELECT CompatibilityGroup1, CompatibilityGroup2, SegregationNo, Note FROM IMO_ExplosivesSegregation"));
    while (q.next())
        tables.explosivesPairs.push_back(
            {q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
    q = reference.exec(QStringLiteral("SELECT Note, Content FROM IMO_ExplosivesNotes"));
    while (q.next())
        tables.explosivesNotes.emplace(q.value(0).toInt(), q.value(1).toString());
    q = reference.exec(QStringLiteral("SELECT SegregationGroupID, DGRegID FROM DGRegsIMO_SegregationGroups"));
    // Keyed by DGRegID (column 1); the multimap keeps every group of an entry in insertion order.
    while (q.next())
        tables.entryGroups.emplace(q.value(1).toInt(), q.value(0).toInt());
    return tables;
}

// --- Lines and items ---------------------------------------------------------

QString DerivedSegregationClasses(const QString& dgClass, const QString& subrisk)
{
    // "1.4S" -> "1.4": the general table names divisions, not compatibility groups.
    static const QRegularExpression compatibility(QStringLiteral("^(\\d+(?:\\.\\d+)?)[A-Za-z]$"));
    // A blank class yields nothing, even when subsidiary risks are given.
    if (dgClass.trimmed().isEmpty())
        return {};   // an empty row without a class: nothing to check it under
    QStringList classes;
    const auto add = [&](QString value) {
        value = value.trimmed();
        // One pair of surrounding parentheses is removed from each value.
        if (value.startsWith(QLatin1Char('(')) && value.endsWith(QLatin1Char(')')))
            value = value.mid(1, value.size() - 2).trimmed();
        // The pattern takes exactly one trailing letter: "1.4S" -> "1.4" and "1.1D" -> "1.1",
        // while "8" stays "8".
        const QRegularExpressionMatch m = compatibility.match(value);
        if (m.hasMatch())
            value = m.captured(1);
        // A subsidiary class 1 names no division: the line is read as an
        // explosive of every division the table has a row for, so that no
        // pair an explosive would need is missed.
        const QStringList values = value == QLatin1String("1") ? kExplosiveRows : QStringList{value};
        for (const QString& v : values)
            if (!v.isEmpty() && !classes.contains(v))
                classes << v;
    };
    add(dgClass);
    QString risks = subrisk.trimmed();
    if (risks.startsWith(QLatin1Char('(')) && risks.endsWith(QLatin1Char(')')))
        risks = risks.mid(1, risks.size() - 2);
    // Class "3" with "6.1, 8" gives "3,6.1,8"; add() trims each risk.
    for (const QString& risk : risks.split(QLatin1Char(','), Qt::SkipEmptyParts))
        add(risk);
    return classes.join(QLatin1Char(','));
}

// Keeps only the first line of the PSN as the shipping name and only the first character of the
// explosives suffix.
ImoSegregationItem::ImoSegregationItem(const SegregationLine& line, int corrosiveCode)
    : m_sortOrder(QString::number(line.sortOrder)),
      m_dgRegID(line.dgRegID),
      m_unNumber(line.unNumber.trimmed()),
      m_packingGroup(line.packingGroup.trimmed()),
      m_dgClass(line.dgClass.trimmed()),
      m_subrisk(line.subrisk.trimmed()),
      m_shippingName(line.psn.section(QLatin1Char('\n'), 0, 0).trimmed()),
      m_corrosiveType(corrosiveCode),
      m_imoSegregationID(line.imoSegregationID),
      m_segregationClasses(line.segregationClasses.trimmed()),
      m_explosivesSuffix(line.explosivesSuffix.trimmed().left(1)),
      m_stowageCodes(VesselStowageCodes(line.stowageCodes))
{
    // Classes are derived only when the line stores none; stored ones are used as they are.
    m_checkedClasses =
        m_segregationClasses.isEmpty() ? DerivedSegregationClasses(line.dgClass, line.subrisk) : m_segregationClasses;
    readNameAndClasses();
    // m_owner is still null here, so none of these calls recalculates. The last call sets the tick
    // and, with the kind, the exclusion.
    SetLtdQtyType(line.ltdQtyType);
    ApplyLtdQty(false);
    ApplyLtdQty(line.isLtdQty);
}

QString ImoSegregationItem::DisplayName() const
{
    // Without a packing group only the UN number shows, e.g. "UN1090".
    if (m_packingGroup.isEmpty())
        return m_unNumber;
    return m_unNumber + QStringLiteral(", PG ") + m_packingGroup;
}

void ImoSegregationItem::SetUN_Number(const QString& unNumber) { m_unNumber = unNumber.trimmed(); }

void ImoSegregationItem::readNameAndClasses()
{
    QString risks = m_subrisk;
    // Parentheses are removed anywhere, so "(6.1, 1)" splits into "6.1" and " 1", which sets the
    // flag.
    risks.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList parts = risks.split(QLatin1Char(','), Qt::SkipEmptyParts);
    m_explosiveSubsidiary =
        std::any_of(parts.begin(), parts.end(), [](const QString& p) { return p.trimmed() == QLatin1String("1"); });
    m_cyanide = declaration::NamesCyanide(m_shippingName);
    m_namedAcid = declaration::IsNamedAcid(m_dgClass, m_subrisk, m_shippingName);
}

bool ImoSegregationItem::SameEntryAs(const ImoSegregationItem& other) const
{
    // A dgRegID of 0 means no entry, so two empty rows never match by ID. An empty UN number never
    // matches either; the UN number and class are compared ignoring case.
    if (m_dgRegID > 0 && m_dgRegID == other.m_dgRegID)
        return true;
    return !m_unNumber.isEmpty() && m_unNumber.compare(other.m_unNumber, Qt::CaseInsensitive) == 0
           && m_dgClass.compare(other.m_dgClass, Qt::CaseInsensitive) == 0;
}

void ImoSegregationItem::FollowTypedLine(const SegregationLine& line)
{
    // Nothing changes when either side has an entry. The UN number and the limited-quantity state
    // are not touched here.
    if (m_dgRegID > 0 || line.dgRegID > 0)
        return;
    m_packingGroup = line.packingGroup.trimmed();
    m_dgClass = line.dgClass.trimmed();
    m_subrisk = line.subrisk.trimmed();
    m_shippingName = line.psn.section(QLatin1Char('\n'), 0, 0).trimmed();
    m_stowageCodes = VesselStowageCodes(line.stowageCodes);
    m_segregationClasses = line.segregationClasses.trimmed();
    m_checkedClasses =
        m_segregationClasses.isEmpty() ? DerivedSegregationClasses(line.dgClass, line.subrisk) : m_segregationClasses;
    readNameAndClasses();
}

void ImoSegregationItem::SetLtdQtyType(int kind)
{
    // The current tick is applied again, so the exclusion follows a changed kind.
    if (kind < 0 || kind > 2)
        return;
    m_ltdQtyType = kind;
    ApplyLtdQty(m_isLtdQty);
}

void ImoSegregationItem::ApplyLtdQty(bool isLtdQty)
{
    m_isLtdQty = isLtdQty;
    // 49 CFR 176.80(b): limited quantities are excepted from segregation on a
    // vessel, whatever kind the entry's data gives.
    const bool excluded = isLtdQty || m_ltdQtyType == 2;
    // An unchanged exclusion triggers no recalculation of the list.
    if (excluded == m_excluded)
        return;
    m_excluded = excluded;
    // Only an item that has joined a list has an owner to recalculate.
    if (m_owner)
        m_owner->Recalculate();
}

std::vector<SegregationLine> SegregationLinesOf(const data::RecordSet& lines)
{
    std::vector<SegregationLine> result;
    // An inactive record set gives an empty list.
    if (!lines.isActive())
        return result;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const OceanLineView view(lines, row);
        SegregationLine line;
        line.sortOrder = view.sortOrder();
        // A missing entry ID becomes 0, which the item reads as a row without an entry.
        line.dgRegID = view.dgRegID().value_or(0);
        line.unNumber = view.unNumber();
        line.packingGroup = view.packingGroup();
        line.psn = view.psn();
        line.dgClass = view.dgClass();
        line.subrisk = view.subrisk();
        line.corrosiveType = view.corrosiveType();
        line.ltdQtyType = view.ltdQtyType().value_or(0);
        line.ltdQty = view.ltdQty();
        line.isLtdQty = view.isLimitedQuantity();
        line.explosivesSuffix = view.explosivesSuffix();
        line.imoSegregationID = view.imoSegregationID();
        line.segregationClasses = view.segregationClasses();
        line.stowageCodes = view.stowageCodes();
        result.push_back(line);
    }
    // The stable sort keeps record order among lines with equal sort orders.
    std::stable_sort(result.begin(), result.end(),
                     [](const SegregationLine& a, const SegregationLine& b) { return a.sortOrder < b.sortOrder; });
    return result;
}

} // namespace vantrel::ocean
