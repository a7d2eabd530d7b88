#pragma once
// The labels of an ocean declaration: one item per line, the name (with the
// technical name), the UN number and the special provision 76 authorization
// on lines of their own, as many labels as the line has packages.

#include "core/declaration/label_job.h"

namespace vantrel::ocean {

class OceanDeclaration;

// The item text of a line.
QString OceanLabelText(const QString& psn, const QString& technicalName, const QString& unNumber,
                       const QString& sp76Authorization);

// A header being edited is posted first. A declaration that is not stored
// gives an empty job.
declaration::LabelJob OceanLabelItems(OceanDeclaration& declaration);

} // namespace vantrel::ocean
