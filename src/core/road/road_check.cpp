#include "core/road/road_check.h"

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/declaration/header_columns.h"
#include "core/road/road_columns.h"
#include "core/road/road_declaration.h"
#include "core/road/road_entry.h"

#include <QSqlQuery>

#include <algorithm>

namespace vantrel::road {

namespace {

QString cellText(const data::RecordSet& set, int row, const QString& column)
{
    return set.hasField(column) ? set.valueAt(row, column).toString().trimmed() : QString();
}

bool isDangerousGood(const data::RecordSet& lines, int row)
{
    return !cellText(lines, row, RoadLineColumn::IsDG).isEmpty();
}

// The description names a technical name in parentheses before its class.
bool hasTechnicalName(const QString& description)
{
    const qsizetype classAt = description.indexOf(QLatin1String(" Class "), 0, Qt::CaseInsensitive);
    const QString name = classAt < 0 ? description : description.left(classAt);
    const qsizetype open = name.indexOf(QLatin1Char('('));
    const qsizetype close = name.lastIndexOf(QLatin1Char(')'));
    return open >= 0 && close > open + 1;
}

void add(std::vector<RoadFinding>& findings, RoadFindingLevel level, int line, const QString& message)
{
    findings.push_back({level, line, message});
}

} // namespace

std::vector<PlacardLine> PlacardLinesOf(const RoadDeclaration& declaration)
{
    std::vector<PlacardLine> result;
    const data::RecordSet& lines = declaration.lines();
    if (!lines.isActive())
        return result;
    for (int row = 0; row < lines.recordCount(); ++row) {
        if (!isDangerousGood(lines, row))
            continue;
        PlacardLine line;
        line.lineNo = lines.valueAt(row, declaration::LineColumn::SortOrder).toInt();
        line.idNumber = cellText(lines, row, declaration::LineColumn::UN_Number);
        line.dgClass = cellText(lines, row, declaration::LineColumn::DGClass);
        line.subsidiaryHazards = cellText(lines, row, declaration::LineColumn::Subrisk);
        line.packingGroup = cellText(lines, row, declaration::LineColumn::PackingGroup);
        line.description = cellText(lines, row, declaration::LineColumn::PSN);
        line.weight = cellText(lines, row, RoadLineColumn::Weight);
        line.limitedQuantity = lines.valueAt(row, RoadLineColumn::IsLtdQty).toInt() == 1;
        const QVariant entry = lines.valueAt(row, declaration::LineColumn::DGRegID);
        if (!data::isNullValue(entry)) {
            QSqlQuery provisions = declaration.reference().exec(
                QStringLiteral("SELECT SpecialProvision FROM CFR_SpecialProvisions WHERE DGRegID = ? "
                               "AND TRIM(COALESCE(PackingGroup, '')) = ? ORDER BY SpecialProvision"),
                {entry.toInt(), line.packingGroup});
            while (provisions.next())
                line.specialProvisions << provisions.value(0).toString().trimmed();
        }
        result.push_back(line);
    }
    return result;
}

RoadLoadSummary SummarizeLoad(const RoadDeclaration& declaration)
{
    RoadLoadSummary summary;
    const std::vector<PlacardLine> lines = PlacardLinesOf(declaration);
    summary.placards = ProposePlacards(lines);
    try {
        summary.segregation = SegregationIssues(RoadSegregationTable::read(declaration.reference()), lines);
    } catch (const RuleError& error) {
        summary.segregationUnavailable = error.message();
    }
    return summary;
}

QString PlacardsRequiredText(const PlacardProposal& proposal)
{
    if (proposal.noneRequired())
        return QStringLiteral("None required");
    QString result = proposal.placards().join(QStringLiteral(", "));
    if (proposal.dangerousAllowed)
        result += QStringLiteral(" (or %1)").arg(proposal.placardsWithDangerous().join(QStringLiteral(", ")));
    return result;
}

std::vector<RoadFinding> RoadCheckFindings(const RoadDeclaration& declaration)
{
    std::vector<RoadFinding> findings;
    const data::RecordSet& header = declaration.header();
    const data::RecordSet& lines = declaration.lines();
    if (!header.isActive() || header.isEmpty())
        throw RuleError(QStringLiteral("There is no road declaration to check."));
    const int lineCount = lines.isActive() ? lines.recordCount() : 0;
    if (lineCount == 0) {
        add(findings, RoadFindingLevel::Error, 0, QStringLiteral("The declaration has no lines; there is nothing to print."));
        return findings;
    }

    bool anyDangerousGood = false;
    for (int row = 0; row < lineCount; ++row) {
        if (!isDangerousGood(lines, row))
            continue;
        anyDangerousGood = true;
        const int lineNo = lines.valueAt(row, declaration::LineColumn::SortOrder).toInt();
        const QString description = cellText(lines, row, declaration::LineColumn::PSN);
        if (cellText(lines, row, RoadLineColumn::NoOfUnits).isEmpty()
            && cellText(lines, row, RoadLineColumn::TotalQty).isEmpty())
            add(findings, RoadFindingLevel::Error, lineNo,
                QStringLiteral("no number of units and no total quantity: a bill of lading gives the quantity of "
                               "each hazardous material."));
        if (lines.valueAt(row, RoadLineColumn::IsLtdQty).toInt() == 1
            && lines.valueAt(row, RoadLineColumn::LtdQtyPermitted).toInt() != 1)
            add(findings, RoadFindingLevel::Error, lineNo,
                QStringLiteral("shipped as a limited quantity, which its entry does not allow; untick Ltd. Qty."));
        const QVariant entryID = lines.valueAt(row, declaration::LineColumn::DGRegID);
        if (!data::isNullValue(entryID)) {
            const std::optional<RoadEntry> entry = ReadRoadEntry(
                declaration.reference(), entryID.toInt(), cellText(lines, row, declaration::LineColumn::PackingGroup));
            if (entry && entry->nos && !hasTechnicalName(description))
                add(findings, RoadFindingLevel::Error, lineNo,
                    QStringLiteral("an n.o.s. entry without its technical name in parentheses; add it to the "
                                   "description."));
        }
        if (cellText(lines, row, RoadLineColumn::Weight).isEmpty())
            add(findings, RoadFindingLevel::Warning, lineNo,
                QStringLiteral("no gross weight: the placards are proposed without it."));
    }

    if (anyDangerousGood && header.value(declaration::HeaderColumn::EmergencyContactInfo).toString().trimmed().isEmpty())
        add(findings, RoadFindingLevel::Error, 0,
            QStringLiteral("No emergency response telephone number: a bill of lading of hazardous materials "
                           "must show one."));

    const RoadLoadSummary summary = SummarizeLoad(declaration);
    for (const SegregationIssue& issue : summary.segregation)
        add(findings, issue.level == SegregationLevel::Forbidden ? RoadFindingLevel::Error : RoadFindingLevel::Warning,
            0, issue.message);   // the message names both lines
    if (!summary.segregationUnavailable.isEmpty())
        add(findings, RoadFindingLevel::Warning, 0, summary.segregationUnavailable);

    for (const QString& unreadable : summary.placards.unreadable)
        add(findings, RoadFindingLevel::Warning, 0,
            QStringLiteral("The gross weight of %1 cannot be read as kg or lb; the placards are proposed without it.")
                .arg(unreadable));
    const bool placarded = header.value(RoadHeaderColumn::Placarded).toInt() == 1;
    if (!summary.placards.noneRequired() && !placarded)
        add(findings, RoadFindingLevel::Warning, 0,
            QStringLiteral("The lines call for placards (%1) but \"Placarded\" is not ticked.")
                .arg(PlacardsRequiredText(summary.placards)));

    const QString signatory = header.value(declaration::HeaderColumn::Signatory).toString().trimmed();
    if (signatory.isEmpty())
        add(findings, RoadFindingLevel::Warning, 0, QStringLiteral("The declaration is not signed."));
    else if (signatory != declaration.user().SignatoryName.trimmed())
        add(findings, RoadFindingLevel::Warning, 0,
            QStringLiteral("Signed by \"%1\", not by you (\"%2\"): printing asks before it goes on.")
                .arg(signatory, declaration.user().SignatoryName.trimmed()));

    std::stable_sort(findings.begin(), findings.end(), [](const RoadFinding& a, const RoadFinding& b) {
        if (a.level != b.level)
            return a.level == RoadFindingLevel::Error;
        return a.line < b.line;
    });
    return findings;
}

bool HasErrors(const std::vector<RoadFinding>& findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const RoadFinding& finding) { return finding.level == RoadFindingLevel::Error; });
}

QString RoadFindingLevelName(RoadFindingLevel level)
{
    return level == RoadFindingLevel::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

QString RoadFindingText(const RoadFinding& finding)
{
    const QString where = finding.line > 0 ? QStringLiteral("line %1: ").arg(finding.line) : QString();
    return RoadFindingLevelName(finding.level) + QStringLiteral(": ") + where + finding.message;
}

} // namespace vantrel::road
