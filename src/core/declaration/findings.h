#pragma once
// What the check before printing found on a declaration of any mode: an
// error (a carrier's acceptance, an inspector or the rules would refuse the
// document as it stands) or a warning (they may query it), for one line or
// for the declaration as a whole.

#include <QString>

#include <vector>

namespace vantrel::declaration {

enum class FindingLevel { Error, Warning };

struct Finding {
    FindingLevel level = FindingLevel::Error;
    int line = 0;          // the line's sort order; 0 for the declaration as a whole
    QString message;       // what is wrong and what to do

    friend bool operator==(const Finding&, const Finding&) = default;
};

// The findings as they are collected; sorted() gives them errors first, then
// warnings, each in line order (the order of collection within one line).
class FindingList {
public:
    void error(int line, const QString& message) { m_findings.push_back({FindingLevel::Error, line, message}); }
    void warning(int line, const QString& message) { m_findings.push_back({FindingLevel::Warning, line, message}); }
    void add(const Finding& finding) { m_findings.push_back(finding); }
    bool empty() const { return m_findings.empty(); }
    std::vector<Finding> sorted() const;

private:
    std::vector<Finding> m_findings;
};

bool hasErrors(const std::vector<Finding>& findings);

// "error" or "warning".
QString levelName(FindingLevel level);

// One finding as a line of text: "error: line 2: ..." or, for the
// declaration as a whole, "warning: ...".
QString findingText(const Finding& finding);

// The errors among the findings, one a line as findingText writes them.
QString errorsText(const std::vector<Finding>& findings);

} // namespace vantrel::declaration
