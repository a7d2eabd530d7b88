/*
 * Reads a road declaration's dangerous goods lines into the forms used by the placard proposal,
 * the segregation check and the shipping-paper check, and turns the results into findings.
 * PlacardLinesOf and RoadCheckedLines each walk the line record set, skip lines that are not
 * dangerous goods and look up the reference entry when the line has one. SummarizeLoad feeds the
 * placard lines to ProposePlacards and SegregationIssues. AddRoadFindings checks each line, then
 * runs SummarizeLoad and reports its issues, unreadable weights and questions, and a missing
 * Placarded tick.
 */
#include "core/road/road_check.h"

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/psn_choice.h"
#include "core/refdata/hazard_class.h"
#include "core/road/road_columns.h"
#include "core/road/road_declaration.h"
#include "core/road/road_entry.h"
#include "core/road/road_line_view.h"

#include <QSqlQuery>

#include <algorithm>

namespace vantrel::road {

namespace {

// The description names a technical name in parentheses before its class.
bool hasTechnicalName(const QString& description)
{
    // Only the text before " Class " is searched, using the first '(' and the last ')'. "Acetone
    // (x) Class 3" has a technical name; "Acetone () Class 3" has none, because at least one
    // character must lie between the parentheses.
    const qsizetype classAt = description.indexOf(QLatin1String(" Class "), 0, Qt::CaseInsensitive);
    const QString name = classAt < 0 ? description : description.left(classAt);
    const qsizetype open = name.indexOf(QLatin1Char('('));
    const qsizetype close = name.lastIndexOf(QLatin1Char(')'));
    return open >= 0 && close > open + 1;
}

// The proper shipping name in a description: "RQ " and the identification
// number in front, the class and what follows it, and the technical name's
// parentheses at the end of the name left out.
QString nameInDescription(const QString& description, const QString& idNumber)
{
    // With idNumber "UN1090", "RQ UN1090 Acetone Class 3" becomes "UN1090 Acetone Class 3", then
    // "Acetone Class 3", then "Acetone". A trailing parenthesised technical name would then be cut
    // at the last '('.
    QString name = description.trimmed();
    if (name.startsWith(QLatin1String("RQ "), Qt::CaseInsensitive))
        name = name.mid(3).trimmed();
    if (!idNumber.isEmpty() && name.startsWith(idNumber, Qt::CaseInsensitive))
        name = name.mid(idNumber.size()).trimmed();
    const qsizetype classAt = name.indexOf(QLatin1String(" Class "), 0, Qt::CaseInsensitive);
    if (classAt >= 0)
        name = name.left(classAt).trimmed();
    if (hasTechnicalName(name) && name.endsWith(QLatin1Char(')')))
        name = name.left(name.lastIndexOf(QLatin1Char('('))).trimmed();
    return name;
}

// The state the entry's non-bulk packaging sections imply: 173.201 to 173.203
// are for liquids, 173.211 to 173.213 for solids; both or neither: Unknown.
PhysicalState entryState(const data::Connection& reference, int entryID, const QString& packingGroup)
{
    // Only PackingTypeID 2 rows for the line's packing group are read. The stored group is trimmed
    // and a null read as empty, so an entry without a group matches an empty packingGroup.
    static const QStringList liquids = {QStringLiteral("173.201"), QStringLiteral("173.202"), QStringLiteral("173.203")};
    static const QStringList solids = {QStringLiteral("173.211"), QStringLiteral("173.212"), QStringLiteral("173.213")};
    QSqlQuery sections = reference.exec(QStringLiteral("SELECT PI_Identifier FROM CFR_PackingType WHERE DGRegID = ? "
                                                       "AND TRIM(COALESCE(PackingGroup, '')) = ? AND PackingTypeID = 2"),
                                        {entryID, packingGroup});
    bool liquid = false;
    bool solid = false;
    while (sections.next()) {
        const QString section = sections.value(0).toString().trimmed();
        liquid = liquid || liquids.contains(section);
        solid = solid || solids.contains(section);
    }
    // 173.202 alone gives Liquid. 173.202 together with 173.212, or no listed section at all,
    // leaves Unknown.
    if (liquid != solid)
        return liquid ? PhysicalState::Liquid : PhysicalState::Solid;
    return PhysicalState::Unknown;
}

} // namespace

// A line without a reference entry gets no special provisions, and its state comes from the
// description first.
std::vector<PlacardLine> PlacardLinesOf(const RoadDeclaration& declaration)
{
    std::vector<PlacardLine> result;
    const data::RecordSet& lines = declaration.lines();
    if (!lines.isActive())
        return result;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const RoadLineView view(lines, row);
        if (!view.isDangerousGood())
            continue;
        PlacardLine line;
        line.lineNo = view.sortOrder();
        line.idNumber = view.unNumber();
        line.dgClass = view.dgClass();
        line.subsidiaryHazards = view.subrisk();
        line.packingGroup = view.packingGroup();
        line.description = view.description().trimmed();
        line.weight = view.weight();
        line.limitedQuantity = view.isLimitedQuantity();
        // The special provisions are read sorted and trimmed, and only for the line's packing
        // group.
        if (const std::optional<int> entry = view.dgRegID()) {
            QSqlQuery provisions = declaration.reference().exec(
                QStringLiteral("SELECT SpecialProvision FROM CFR_SpecialProvisions WHERE DGRegID = ? "
                               "AND TRIM(COALESCE(PackingGroup, '')) = ? ORDER BY SpecialProvision"),
                {*entry, line.packingGroup});
            while (provisions.next())
                line.specialProvisions << provisions.value(0).toString().trimmed();
            line.state = entryState(declaration.reference(), *entry, line.packingGroup);
        }
        // The state is settled in order: the entry's packaging sections, then the description
        // through PhysicalStateOfName, then the clerk's answer. Each later source is asked only
        // while the state is still Unknown.
        if (line.state == PhysicalState::Unknown)
            line.state = PhysicalStateOfName(line.description);
        // The clerk's answer, where neither the entry nor the name says.
        if (line.state == PhysicalState::Unknown)
            line.state = view.physicalState().value_or(PhysicalState::Unknown);
        result.push_back(line);
    }
    return result;
}

RoadLoadSummary SummarizeLoad(const RoadDeclaration& declaration)
{
    RoadLoadSummary summary;
    const std::vector<PlacardLine> lines = PlacardLinesOf(declaration);
    summary.placards = ProposePlacards(lines);
    // A RuleError from reading the segregation table does not stop the summary. The placards are
    // still returned, and the message is kept in segregationUnavailable; any other exception
    // passes through.
    try {
        summary.segregation = SegregationIssues(RoadSegregationTable::read(declaration.reference()), lines);
    } catch (const RuleError& error) {
        summary.segregationUnavailable = error.message();
    }
    return summary;
}

// Joins the placards, then the placardsWithDangerous set after "; or " when dangerousAllowed is
// set, then each alternative after "; ".
QString PlacardsRequiredText(const PlacardProposal& proposal)
{
    if (proposal.noneRequired())
        return QStringLiteral("None required");
    QString result = proposal.withParagraphs(proposal.placards());
    if (proposal.dangerousAllowed)
        result += QStringLiteral("; or %1").arg(proposal.withParagraphs(proposal.placardsWithDangerous()));
    for (const QString& alternative : proposal.alternatives)
        result += QStringLiteral("; %1").arg(alternative);
    return result;
}

std::vector<declaration::CheckedLine> RoadCheckedLines(const RoadDeclaration& declaration)
{
    std::vector<declaration::CheckedLine> result;
    const data::RecordSet& lines = declaration.lines();
    if (!lines.isActive())
        return result;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const RoadLineView view(lines, row);
        if (!view.isDangerousGood())
            continue;
        declaration::CheckedLine line;
        line.sortOrder = view.sortOrder();
        line.unNumber = view.unNumber();
        line.dgClass = view.dgClass();
        const QString description = view.description().trimmed();
        // The name is derived from the description with RQ, the UN number and the class stripped,
        // while hasTechnicalName looks at the whole description.
        line.name = nameInDescription(description, line.unNumber);
        line.hasTechnicalName = hasTechnicalName(description);
        line.description = description;
        line.flashPoint = view.flashPoint();
        line.combustibleLiquid = refdata::IsCombustibleLiquidClass(line.dgClass);
        if (const std::optional<int> entryID = view.dgRegID()) {
            const QString group = view.packingGroup();
            const std::optional<RoadEntry> entry = ReadRoadEntry(declaration.reference(), *entryID, group);
            // A line whose entry cannot be read counts as not n.o.s. Its table text and inhalation
            // hazard are still looked up by the entry ID.
            line.nos = entry && entry->nos;
            line.tableText = declaration::EntryTableText(declaration.reference(), *entryID);
            line.inhalationHazard =
                declaration::InhalationHazardOfEntry(declaration.reference(), *entryID, group, line.name);
        }
        result.push_back(line);
    }
    return result;
}

void AddRoadFindings(declaration::FindingList& findings, const RoadDeclaration& declaration)
{
    const data::RecordSet& header = declaration.header();
    const data::RecordSet& lines = declaration.lines();
    // An inactive line set counts as no lines, so only the load-wide checks below run.
    const int lineCount = lines.isActive() ? lines.recordCount() : 0;
    for (int row = 0; row < lineCount; ++row) {
        const RoadLineView view(lines, row);
        if (!view.isDangerousGood())
            continue;
        const int lineNo = view.sortOrder();
        if (view.noOfUnits().isEmpty() && view.totalQty().isEmpty())
            findings.error(lineNo, QStringLiteral("no number of units and no total quantity: a bill of lading gives "
                                                  "the quantity of each hazardous material."));
        if (view.isLimitedQuantity() && !view.ltdQtyPermitted())
            findings.error(lineNo, QStringLiteral("shipped as a limited quantity, which its entry does not allow; "
                                                  "untick Ltd. Qty."));
        if (view.weight().isEmpty())
            findings.warning(lineNo, QStringLiteral("no gross weight: the placards are proposed without it."));
    }

    const RoadLoadSummary summary = SummarizeLoad(declaration);
    for (const SegregationIssue& issue : summary.segregation) {
        // The message names both lines.
        if (issue.level == SegregationLevel::Forbidden)
            findings.error(0, issue.message);
        else
            findings.warning(0, issue.message);
    }
    if (!summary.segregationUnavailable.isEmpty())
        findings.warning(0, summary.segregationUnavailable);

    for (const QString& unreadable : summary.placards.unreadable)
        findings.warning(0, QStringLiteral("The gross weight of %1 cannot be read as kg or lb; the placards are "
                                           "proposed without it.")
                                .arg(unreadable));
    for (const QString& question : summary.placards.questions)
        findings.warning(0, question);
    // Placarded counts as ticked only when the header value reads as the integer 1.
    const bool placarded = header.value(RoadHeaderColumn::Placarded).toInt() == 1;
    // The warning appears only when placards are needed and the box is unticked. A ticked box with
    // no placards required draws nothing.
    if (!summary.placards.noneRequired() && !placarded)
        findings.warning(0, QStringLiteral("The lines call for placards (%1) but \"Placarded\" is not ticked.")
                                .arg(PlacardsRequiredText(summary.placards)));
}

} // namespace vantrel::road
