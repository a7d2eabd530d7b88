/*
 * Reads what follows from a chosen packing: the air packing instruction and its text, special
 * provisions, particular packing requirements and hazard labels. It also plans how those labels
 * are split across tabs. Queries key the packing group through PackingGroupKey so that a missing
 * group matches stored blanks. PackingInstructionPanel keeps the last instruction text read and
 * queries again only when the trimmed identifier changes. PlanHazardLabelTabs works on identifiers
 * already read, such as those HazardLabelIdentifiers returns.
 */
#include "core/air/packing_details.h"

#include "core/air/packaging_lists.h"
#include "core/data/connection.h"
#include "core/refdata/reference_columns.h"

#include <QSqlQuery>

#include <optional>

namespace vantrel::air {

namespace {

// At most this many label tabs are kept, and the first overview shows kOverviewSize of them.
constexpr int kMaxLabelTabs = 8;
constexpr int kOverviewSize = 4;

// "ID. PPR" lines of one packaging's requirements.
QStringList requirementLines(const data::Connection& reference, const QString& table, const QString& identifierColumn,
                             const QString& singleCondition, const QString& unNumber, const QString& pi,
                             const QString& identifier)
{
    // An identifier that is blank after trimming yields no lines and runs no query.
    const QString ident = identifier.trimmed();
    if (ident.isEmpty())
        return {};
    // Table, column and the optional extra condition are spliced into the text, while UN number,
    // instruction and identifier are bound. An empty singleCondition just removes the %3
    // placeholder. Each distinct ID and PPR pair gives one line, ordered by ID.
    QSqlQuery query = reference.exec(QStringLiteral("SELECT ID, PPR FROM IATA_PPRs INNER JOIN %1 ON PPR_ID = ID "
                                                    "WHERE UN_Number = ? AND PI_Identifier = ? AND %2 = ?%3 "
                                                    "GROUP BY ID, PPR ORDER BY ID")
                                         .arg(table, identifierColumn, singleCondition),
                                     {unNumber, pi, ident});
    QStringList lines;
    while (query.next())
        lines << query.value(0).toString() + QStringLiteral(". ") + query.value(1).toString();
    return lines;
}

// Each code once: the rows of the group and those without a group, or the
// rows of every group; a code counts as IATA when any of its rows is.
SpecialProvisionList readSpecialProvisions(const data::Connection& reference, int dgID,
                                           const std::optional<QString>& packingGroup)
{
    QVariantList values{dgID};
    QString groupCondition;
    if (packingGroup) {
        // The group is bound after dgID, matching the order of the two placeholders.
        groupCondition = QStringLiteral(" AND (TRIM(DSP.PackingGroup) = '' OR TRIM(DSP.PackingGroup) = ?)");
        values << *packingGroup;
    }
    // The CASE turns each joined row's Source into 1 or 0, and MAX keeps the largest per code;
    // this yields the IATA flag read as column 2.
    QSqlQuery query = reference.exec(
        QStringLiteral("SELECT SP.Identifier, SP.Provision, MAX(CASE WHEN DSP.Source = 'IATA' THEN 1 ELSE 0 END) "
                       "FROM SpecialProvisions SP INNER JOIN DGRegSpecialProvisions DSP "
                       "ON SP.TransportModeID = DSP.TransportModeID AND DSP.SP_Identifier = SP.Identifier "
                       "WHERE DSP.DGRegID = ? AND SP.TransportModeID = 1")
            + groupCondition + QStringLiteral(" GROUP BY SP.Identifier, SP.Provision ORDER BY SP.Identifier"),
        values);
    SpecialProvisionList list;
    while (query.next()) {
        const QString identifier = query.value(0).toString();
        // The text keeps every code, untrimmed, as code, line break, provision and a blank line.
        // The identifiers list gets only the IATA-flagged codes, trimmed.
        list.text += identifier + QLatin1Char('\n') + query.value(1).toString() + QStringLiteral("\n\n");
        if (query.value(2).toInt() != 0)
            list.identifiers << identifier.trimmed();
    }
    return list;
}

} // namespace

QString GetIATA_PI(const data::Connection& reference, int dgID, int transportType, const QString& packingGroup)
{
    // No Source filter applies here, and the value read is returned as trimmed text.
    return reference
        .scalar(QStringLiteral("SELECT PI_Identifier FROM IATA_PackingGroup WHERE DGRegID = ? "
                               "AND TRIM(PackingGroup) = ? AND TransportTypeID = ?"),
                {dgID, PackingGroupKey(packingGroup), transportType})
        .toString()
        .trimmed();
}

QString PackingInstructionText(const data::Connection& reference, const QString& identifier)
{
    const QString ident = identifier.trimmed();
    if (ident.isEmpty())
        return {};
    return reference
        .scalar(QStringLiteral("SELECT Instructions FROM IATA_PackingInstructions WHERE Identifier = ?"), {ident})
        .toString();
}

const QString& PackingInstructionPanel::text(const QString& identifier)
{
    const QString ident = identifier.trimmed();
    // m_read separates "nothing read yet" from a cached empty identifier, so the first call always
    // goes through PackingInstructionText, which answers a blank identifier with an empty string.
    if (!m_read || ident != m_identifier) {
        m_text = PackingInstructionText(m_reference, ident);
        m_identifier = ident;
        m_read = true;
    }
    // The returned reference points at m_text, so a later text() for another identifier, or
    // clear(), changes what a caller still holding it sees.
    return m_text;
}

void PackingInstructionPanel::clear()
{
    m_identifier.clear();
    m_text.clear();
    m_read = false;
}

SpecialProvisionList ReadSpecialProvisions(const data::Connection& reference, int dgID, const QString& packingGroup)
{
    return readSpecialProvisions(reference, dgID, PackingGroupKey(packingGroup));
}

SpecialProvisionList ReadSpecialProvisions(const data::Connection& reference, int dgID)
{
    return readSpecialProvisions(reference, dgID, std::nullopt);
}

QString ParticularPackingRequirements(const data::Connection& reference, const QString& unNumber,
                                      const QString& packingInstruction, const QString& innerIdentifier,
                                      const QString& outerIdentifier, const QString& singleIdentifier)
{
    // The reference stores UN numbers as digits, so a prefixed number such as "UN1203" is reduced
    // before it is bound.
    const QString un = UnNumberDigits(unNumber);
    const QString pi = packingInstruction.trimmed();
    QStringList lines;
    // A chosen single reads only single rows of the outer requirements. Otherwise the inner's
    // lines come first, then those of the non-single outer, all joined by line breaks.
    if (!singleIdentifier.trimmed().isEmpty()) {
        lines = requirementLines(reference, QStringLiteral("IATA_OuterPPR"), refdata::ReferenceColumn::OuterIdentifier,
                                 QStringLiteral(" AND IsSingle <> 0"), un, pi, singleIdentifier);
    } else {
        lines = requirementLines(reference, QStringLiteral("IATA_InnerPPR"), refdata::ReferenceColumn::InnerIdentifier, {},
                                 un, pi, innerIdentifier);
        lines += requirementLines(reference, QStringLiteral("IATA_OuterPPR"), refdata::ReferenceColumn::OuterIdentifier,
                                  QStringLiteral(" AND IsSingle = 0"), un, pi, outerIdentifier);
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList HazardLabelIdentifiers(const data::Connection& reference, int dgID)
{
    QSqlQuery query = reference.exec(QStringLiteral("SELECT LabelIdentifier FROM DGregHazardLabel "
                                                    "WHERE TransportModeID = 1 AND DGRegID = ? ORDER BY SortOrder"),
                                     {dgID});
    QStringList identifiers;
    while (query.next())
        identifiers << query.value(0).toString().trimmed();
    return identifiers;
}

std::map<int, QStringList> HazardLabelsOfGoods(const data::Connection& reference, const std::vector<int>& dgIDs)
{
    std::map<int, QStringList> labels;
    // Each distinct ID is queried once, and a repeated ID in dgIDs reuses its entry.
    for (const int id : dgIDs)
        if (labels.find(id) == labels.end())
            labels.emplace(id, HazardLabelIdentifiers(reference, id));
    return labels;
}

HazardLabelTabs PlanHazardLabelTabs(const QStringList& identifiers, bool caoTabSelected)
{
    QStringList labels;
    for (const QString& identifier : identifiers)
        if (!identifier.trimmed().isEmpty())
            labels << identifier.trimmed();
    // CAO is decided on the count before truncation. Seven labels with CAO selected give eight
    // tabs ending in "CAO". Eight or more give no CAO, and beyond eight only the first eight
    // labels are kept.
    const bool addCao = caoTabSelected && labels.size() < kMaxLabelTabs;
    if (labels.size() > kMaxLabelTabs)
        labels = labels.mid(0, kMaxLabelTabs);
    if (addCao)
        labels << QStringLiteral("CAO");

    HazardLabelTabs tabs;
    tabs.labels = labels;
    tabs.firstLabels = labels.mid(0, kOverviewSize);
    // For example, six labels give "First 4" with four labels and "Last 2" with the other two.
    // Four or fewer give "All", and lastLabels and secondOverview are not set here.
    if (labels.size() > kOverviewSize) {
        tabs.firstOverview = QStringLiteral("First 4");
        tabs.secondOverview = QStringLiteral("Last ") + QString::number(labels.size() - kOverviewSize);
        tabs.lastLabels = labels.mid(kOverviewSize);
    } else {
        tabs.firstOverview = QStringLiteral("All");
    }
    return tabs;
}

} // namespace vantrel::air
