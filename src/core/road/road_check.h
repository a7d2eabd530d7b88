#pragma once
// The check of a road declaration before it is printed: what the print would
// refuse, what it would ask about, and what a carrier would turn the load
// down for (no emergency response number, an n.o.s. entry without its
// technical name, a line without its quantity, a limited quantity the entry
// does not allow, lines that may not ride together, placards the lines call
// for that are not offered). The window shows the placards and the
// segregation beside the lines; the road declaration gives its rules to
// Declaration::CheckBeforePrinting, which the window's print command and
// the command line's "road check" and "road print" run.

#include "core/declaration/findings.h"
#include "core/declaration/shared_checks.h"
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

// The placards as one text, each with the paragraph that decided it:
// "FLAMMABLE (172.504(c) Table 2), CORROSIVE (172.504(c) Table 2); or
// DANGEROUS (172.504(b))", "None required"; an open question adds what the
// other answer would propose.
QString PlacardsRequiredText(const PlacardProposal& proposal);

// The lines as the shared checks see them: the dangerous-goods lines, each
// with the proper shipping name read out of its description.
std::vector<declaration::CheckedLine> RoadCheckedLines(const RoadDeclaration& declaration);

// The road findings besides what every mode checks: a line without its
// quantity, a limited quantity the entry does not allow, a line without its
// gross weight, lines that may not ride together, placards the lines call
// for that are not offered.
void AddRoadFindings(declaration::FindingList& findings, const RoadDeclaration& declaration);

} // namespace vantrel::road
