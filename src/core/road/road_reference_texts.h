#pragma once
// The texts of the 49 CFR list that the road window shows beside a line: the
// special provisions of the line's entry and packing group (with the
// provision texts for road), and its packing instructions by kind of
// packaging.

#include <QString>

namespace vantrel::data {
class Connection;
}

namespace vantrel::road {

struct RoadReferenceTexts {
    // Per instruction: the kind of packaging, its identifier and its text, a
    // line each, in the order of the kinds and identifiers.
    QString packingInstructions;
    // Per provision: its identifier and its road text, a line each, in the
    // order of the identifiers (an empty text line where the list has no
    // road text for it).
    QString specialProvisions;
};

// The texts of the entry in that packing group (blanks around it ignored;
// an entry without groups has the empty one).
RoadReferenceTexts RoadReferenceTextsOf(const data::Connection& reference, int dgRegID, const QString& packingGroup);

} // namespace vantrel::road
