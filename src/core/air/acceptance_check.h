#pragma once
// The air rules of the check before printing: what an airline's acceptance
// clerk would reject (an error) or query (a warning) on the goods lines,
// besides what every mode checks (core/declaration/shared_checks.h). The
// air declaration gives them to Declaration::CheckBeforePrinting, which the
// window's print command and the command line's "air check" and "air print"
// run.

#include "core/declaration/findings.h"
#include "core/declaration/shared_checks.h"

#include <vector>

namespace vantrel::air {

class AirDeclaration;

// The lines as the shared checks see them (reads the reference once).
std::vector<declaration::CheckedLine> airCheckedLines(const AirDeclaration& declaration);

// The air findings of the lines: the packing instruction (not for class 7,
// whose packages follow the radioactive material rules), the quantity per
// package against the limit of its transport type, dry ice in kg, the
// length of the quantity and type of packing text.
void addAirFindings(declaration::FindingList& findings, const AirDeclaration& declaration);

// The characters the stored quantity and type of packing text may have.
inline constexpr int kQtyTextColumnLength = 300;

} // namespace vantrel::air
