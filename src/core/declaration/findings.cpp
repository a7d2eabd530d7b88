/*
 * Orders, filters and formats the findings the check collects: sorted() works on a copy, and the
 * free functions turn a list into text.
 */
#include "core/declaration/findings.h"

#include <QStringList>

#include <algorithm>
#include <tuple>

namespace vantrel::declaration {

std::vector<Finding> FindingList::sorted() const
{
    std::vector<Finding> result = m_findings;
    std::stable_sort(result.begin(), result.end(), [](const Finding& a, const Finding& b) {
        return std::tie(a.level, a.line) < std::tie(b.level, b.line);
    });
    return result;
}

bool hasErrors(const std::vector<Finding>& findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& finding) { return finding.level == FindingLevel::Error; });
}

QString levelName(FindingLevel level)
{
    return level == FindingLevel::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

QString findingText(const Finding& finding)
{
    const QString where = finding.line > 0 ? QStringLiteral("line %1: ").arg(finding.line) : QString();
    return levelName(finding.level) + QStringLiteral(": ") + where + finding.message;
}

QString errorsText(const std::vector<Finding>& findings)
{
    QStringList lines;
    // Warnings are dropped, so a list with no errors gives an empty string.
    for (const Finding& finding : findings)
        if (finding.level == FindingLevel::Error)
            lines << findingText(finding);
    return lines.join(QLatin1Char('\n'));
}

} // namespace vantrel::declaration
