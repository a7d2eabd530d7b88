#pragma once
// The ocean rules of the check before printing: what a carrier's acceptance
// would reject (an error: the form lacks what the declaration must state)
// or query (a warning), line by line, with the pairs of lines that must be
// segregated on board, besides what every mode checks
// (core/declaration/shared_checks.h). The ocean declaration gives them to
// Declaration::CheckBeforePrinting, which the window's print command and
// the command line's "ocean check" and "ocean print" run.

#include "core/declaration/findings.h"
#include "core/declaration/shared_checks.h"

#include <map>
#include <vector>

namespace vantrel::ocean {

class OceanDeclaration;
class ImoSegregationList;

// The lines as the shared checks see them (reads the reference once).
std::vector<declaration::CheckedLine> OceanCheckedLines(const OceanDeclaration& declaration);

// The ocean findings of the lines:
//  - error: a line of class 3 without its flash point; a line whose entry
//    leaves the marine pollutant mark to the user and that has none;
//  - warning: a line never answered whether it is a marine pollutant, a
//    line with a subsidiary risk 3 without a flash point, a line without
//    its EmS, a line without its quantity and type of packing or its
//    weights, each pair of lines that must be segregated (once, under the
//    earlier line), segregation that could not be checked.
// A generic corrosive line never asked whether it is a base or an acid takes
// the answer of `corrosiveAnswers` (sort order -> code), else counts as an
// acid with a warning. Nothing is stored.
// The list is emptied and filled with the declaration's lines.
void AddOceanFindings(declaration::FindingList& findings, const OceanDeclaration& declaration,
                      ImoSegregationList& list, const std::map<int, int>& corrosiveAnswers = {});

} // namespace vantrel::ocean
