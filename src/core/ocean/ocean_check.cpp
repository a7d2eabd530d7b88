#include "core/ocean/ocean_check.h"

#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"

#include <algorithm>

namespace vantrel::ocean {

namespace {

// The check asks nothing: every answer it needs is settled before.
class NoQuestions : public Prompter {
public:
    MessageButton prompt(const Message& message) override { return message.defaultButton; }
};

bool blankValue(const QVariant& value) { return data::isNullValue(value) || value.toString().trimmed().isEmpty(); }

// "6.1, 3" names the subsidiary risk 3.
bool hasSubrisk3(const QString& subrisk)
{
    QString risks = subrisk.trimmed();
    risks.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList parts = risks.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return std::any_of(parts.begin(), parts.end(), [](const QString& p) { return p.trimmed() == QLatin1String("3"); });
}

} // namespace

std::vector<OceanFinding> OceanCheckFindings(const OceanDeclaration& declaration, ImoSegregationList& list,
                                             const std::map<int, int>& corrosiveAnswers)
{
    std::vector<OceanFinding> findings;
    const data::RecordSet& lines = declaration.lines();
    const auto error = [&](int line, const QString& message) {
        findings.push_back({OceanFindingLevel::Error, line, message});
    };
    const auto warning = [&](int line, const QString& message) {
        findings.push_back({OceanFindingLevel::Warning, line, message});
    };
    if (!lines.isActive() || lines.isEmpty()) {
        error(0, QStringLiteral("The declaration has no lines."));
        return findings;
    }

    for (int row = 0; row < lines.recordCount(); ++row) {
        const int line = lines.valueAt(row, OceanLineColumn::SortOrder).toInt();
        const QString un = lines.valueAt(row, OceanLineColumn::UN_Number).toString().trimmed();
        const QString name = un.isEmpty() ? QStringLiteral("The line") : un;
        const QString dgClass = lines.valueAt(row, OceanLineColumn::DGClass).toString().trimmed();
        if (un.isEmpty())
            error(line, QStringLiteral("The line has no UN number."));
        const bool noFlashPoint = blankValue(lines.valueAt(row, OceanLineColumn::FlashPoint));
        if (noFlashPoint && dgClass == QLatin1String("3"))
            error(line, QStringLiteral("%1 is of class 3: its flash point is missing.").arg(name));
        else if (noFlashPoint && hasSubrisk3(lines.valueAt(row, OceanLineColumn::Subrisk).toString()))
            warning(line, QStringLiteral("%1 has the subsidiary risk 3: its flash point is not given.").arg(name));
        if (lines.valueAt(row, OceanLineColumn::MarPol).toString().trimmed().compare(QLatin1String("P"), Qt::CaseInsensitive) == 0
            && data::isNullValue(lines.valueAt(row, OceanLineColumn::IsMarPol)))
            error(line, QStringLiteral("%1 may be a marine pollutant: whether it is one has not been decided.").arg(name));
        if (!un.isEmpty() && blankValue(lines.valueAt(row, OceanLineColumn::EmS)))
            warning(line, QStringLiteral("%1 has no EmS (emergency schedule).").arg(name));
        QStringList missing;
        if (data::isNullValue(lines.valueAt(row, OceanLineColumn::QtyAndPackingType)))
            missing << QStringLiteral("Quantity and Type of Packing");
        if (data::isNullValue(lines.valueAt(row, OceanLineColumn::GrossWeight)))
            missing << QStringLiteral("Gross Weight");
        if (data::isNullValue(lines.valueAt(row, OceanLineColumn::NetQuantity)))
            missing << QStringLiteral("Net Quantity");
        if (data::isNullValue(lines.valueAt(row, OceanLineColumn::NetWeight)))
            missing << QStringLiteral("Net Weight");
        if (!missing.isEmpty())
            warning(line, QStringLiteral("%1 is missing data: %2.").arg(name, missing.join(QStringLiteral(", "))));
    }

    // Segregation, on a copy of the lines that settles every corrosive answer.
    std::vector<SegregationLine> segregationLines = SegregationLinesOf(lines);
    for (SegregationLine& line : segregationLines) {
        if (line.corrosiveType)
            continue;
        int code = kCorrosiveNone;
        if (const auto answer = corrosiveAnswers.find(line.sortOrder); answer != corrosiveAnswers.end()) {
            code = answer->second;
        } else if (IsCorrosiveQuestionAsked(line.unNumber)) {
            code = kCorrosiveAcid;
            warning(line.sortOrder, QStringLiteral("%1 has not been said to be a base or an acid: it was checked as an acid.")
                                        .arg(line.unNumber.trimmed()));
        }
        line.corrosiveType = CorrosiveTypeText(code);
    }
    list.Clear();
    NoQuestions none;
    RebuildSegregation(list, segregationLines, none);
    if (list.TablesMissing() && list.Count() >= 2)
        warning(0, QStringLiteral("Segregation could not be checked (%1): you must manually verify that no "
                                  "segregation issues exist between these DGs.")
                       .arg(*list.LoadError()));
    for (int i = 0; i < list.Count(); ++i) {
        const ImoSegregationItem& item = *list.ItemAt(i);
        for (const SegregationConflict& conflict : item.Conflicts()) {
            // Each pair once, under the earlier line.
            const int partner = conflict.partner ? conflict.partner->SortOrder().toInt() : 0;
            const int own = item.SortOrder().toInt();
            if (partner != 0 && partner < own)
                continue;
            warning(own, QStringLiteral("%1 must be segregated (lines %2 and %3).").arg(conflict.text).arg(own).arg(partner));
        }
    }

    std::stable_sort(findings.begin(), findings.end(), [](const OceanFinding& a, const OceanFinding& b) {
        if (a.level != b.level)
            return a.level == OceanFindingLevel::Error;
        return a.line < b.line;
    });
    return findings;
}

bool HasErrors(const std::vector<OceanFinding>& findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const OceanFinding& f) { return f.level == OceanFindingLevel::Error; });
}

QString FindingLevelName(OceanFindingLevel level)
{
    return level == OceanFindingLevel::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

QString FindingText(const OceanFinding& finding)
{
    QString text = FindingLevelName(finding.level) + QStringLiteral(": ");
    if (finding.line > 0)
        text += QStringLiteral("line %1: ").arg(finding.line);
    return text + finding.message;
}

} // namespace vantrel::ocean
