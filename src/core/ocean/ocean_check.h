#pragma once
// The check of an ocean declaration before it is printed: what a carrier's
// acceptance would reject (an error: the form lacks what the declaration
// must state) or query (a warning), line by line, with the pairs of lines
// that must be segregated on board. The command line's "ocean check" runs it.

#include <QString>

#include <map>
#include <vector>

namespace vantrel::ocean {

class OceanDeclaration;
class ImoSegregationList;

enum class OceanFindingLevel { Error, Warning };

struct OceanFinding {
    OceanFindingLevel level = OceanFindingLevel::Error;
    int line = 0;          // the line's sort order; 0 for the declaration as a whole
    QString message;
};

// The findings of the declaration open in `declaration`, errors first, then
// warnings, each in line order:
//  - error: a line of class 3 without its flash point; a line whose entry
//    leaves the marine pollutant mark to the user and that has none;
//  - warning: a line with a subsidiary risk 3 without a flash point, a line
//    without its EmS, a line without its quantity and type of packing or
//    its weights, each pair of lines that must be segregated (once, under the
//    earlier line), segregation that could not be checked.
// A generic corrosive line never asked whether it is a base or an acid takes
// the answer of `corrosiveAnswers` (sort order -> code), else counts as an
// acid with a warning. Nothing is stored.
// The list is emptied and filled with the declaration's lines.
std::vector<OceanFinding> OceanCheckFindings(const OceanDeclaration& declaration, ImoSegregationList& list,
                                             const std::map<int, int>& corrosiveAnswers = {});

bool HasErrors(const std::vector<OceanFinding>& findings);

// "error" or "warning".
QString FindingLevelName(OceanFindingLevel level);

// "error: line 2: ..." or, for the declaration as a whole, "warning: ...".
QString FindingText(const OceanFinding& finding);

} // namespace vantrel::ocean
