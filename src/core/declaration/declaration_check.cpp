// The check before printing of a declaration of any mode: what every mode
// shares, then what the mode adds.

#include "core/declaration/declaration.h"

#include "core/declaration/declaration_kind.h"

namespace vantrel::declaration {

std::vector<Finding> Declaration::CheckBeforePrinting(const CheckOptions& options) const
{
    if (!hasHeader())
        return {};
    FindingList findings;
    if (!m_lines.isActive() || m_lines.isEmpty()) {
        findings.error(0, QStringLiteral("The declaration has no lines; there is nothing to print."));
        checkHeader(findings, m_header, m_kind, m_user, options, false);
        return findings.sorted();
    }
    const std::vector<CheckedLine> lines = checkedLines();
    checkHeader(findings, m_header, m_kind, m_user, options, !lines.empty());
    for (const CheckedLine& line : lines)
        checkLine(findings, line);
    addModeFindings(findings, options);
    return findings.sorted();
}

} // namespace vantrel::declaration
