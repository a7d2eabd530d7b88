#pragma once
// The acceptance check before an air declaration is printed: what an
// airline's acceptance clerk would reject (an error) or query (a warning),
// line by line and for the declaration as a whole. The window's print
// command and the command line's "air check" and "air print" run it.

#include <QString>

#include <optional>
#include <vector>

namespace vantrel::air {

class AirDeclaration;

enum class FindingLevel { Error, Warning };

struct Finding {
    FindingLevel level = FindingLevel::Error;
    int line = 0;          // the line's sort order; 0 for the declaration as a whole
    QString message;       // what is wrong and what to do
};

// The findings of the declaration open in `declaration` (its header and
// lines as they stand in the record sets): errors first, then warnings, each
// in line order. Reads the reference twice for all lines together.
// emergencyContact: the 24-hour number a print will show in place of the
// stored one, when it has been given for that print.
std::vector<Finding> acceptanceFindings(const AirDeclaration& declaration,
                                        const std::optional<QString>& emergencyContact = std::nullopt);

bool hasErrors(const std::vector<Finding>& findings);

// "error" or "warning".
QString levelName(FindingLevel level);

// One finding as a line of text: "error: line 2: ..." or, for the
// declaration as a whole, "warning: ...".
QString findingText(const Finding& finding);

// The characters the stored quantity and type of packing text may have.
inline constexpr int kQtyTextColumnLength = 300;

} // namespace vantrel::air
