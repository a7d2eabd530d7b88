#pragma once
// The labels of a road declaration: one item per line of dangerous goods
// with an ID number, its description without the number and the number on
// a line of its own ("Acetone  Class 3  PG II", "UN1090").

#include "core/declaration/label_job.h"

namespace vantrel::road {

class RoadDeclaration;

// The item text of a line: the description with its line breaks made two
// blanks and every occurrence of the ID number taken out, then the label
// line break and the number.
QString RoadLabelText(const QString& description, const QString& idNumber);

// A header being edited is posted first. A declaration that is not stored
// gives an empty job.
declaration::LabelJob RoadLabelItems(RoadDeclaration& declaration);

} // namespace vantrel::road
