#pragma once
// The check of a road declaration before it is printed: what the print would
// refuse, what it would ask about, and what a carrier would turn the load
// down for (no emergency response number, an n.o.s. entry without its
// technical name, a line without its quantity, a limited quantity the entry
// does not allow, lines that may not ride together, placards the lines call
// for that are not offered). The window shows the placards and the
// segregation beside the lines; the command line's "road check" lists it all.

#include "core/road/road_placards.h"
#include "core/road/road_segregation.h"

#include <QString>

#include <vector>

namespace vantrel::road {

class RoadDeclaration;

// The dangerous-goods lines of the declaration as its record set holds them
// (edits not yet saved included), with the special provisions of their entries.
std::vector<PlacardLine> PlacardLinesOf(const RoadDeclaration& declaration);

// What the lines call for on the vehicle.
struct RoadLoadSummary {
    PlacardProposal placards;
    std::vector<SegregationIssue> segregation;
    QString segregationUnavailable;   // why the segregation could not be checked; empty when it was
};
RoadLoadSummary SummarizeLoad(const RoadDeclaration& declaration);

// The placards as one text: "FLAMMABLE, CORROSIVE (or DANGEROUS)", "None required".
QString PlacardsRequiredText(const PlacardProposal& proposal);

enum class RoadFindingLevel { Error, Warning };

struct RoadFinding {
    RoadFindingLevel level = RoadFindingLevel::Error;
    int line = 0;          // the line's sort order; 0 for the declaration as a whole
    QString message;
};

// Errors first, then warnings, each in line order.
std::vector<RoadFinding> RoadCheckFindings(const RoadDeclaration& declaration);
bool HasErrors(const std::vector<RoadFinding>& findings);
QString RoadFindingLevelName(RoadFindingLevel level);   // "error", "warning"
// "error: line 2: ..." or, for the declaration as a whole, "warning: ...".
QString RoadFindingText(const RoadFinding& finding);

} // namespace vantrel::road
