#pragma once
// The labels of an ocean declaration: one item per line, the name (with the
// technical name), the UN number and the special provision 76 authorization
// on lines of their own, as many labels as the line has packages, with the
// pictures its data calls for (hazard and subsidiary labels, the limited
// quantity and marine pollutant marks).

#include "core/declaration/label_job.h"

#include <QVariant>

#include <optional>

namespace vantrel::ocean {

class OceanDeclaration;

// The item text of a line.
QString OceanLabelText(const QString& psn, const QString& technicalName, const QString& unNumber,
                       const QString& sp76Authorization);

// The number of packages a "Quantity and Type of Packing" text begins with
// ("4 Boxes": 4, "2 x 200 L drums": 2); none for a text that begins with a
// quantity ("2 L", "25 kg") or no number.
std::optional<int> PackagesOfQuantityText(const QString& quantityAndPacking);

// The labels a line needs: its number of outer packages when the packing
// page set it, else the packages its quantity and type of packing names;
// 0 when neither tells (the label run then refuses, naming the line).
int OceanLabelCount(const QVariant& noOfOuters, const QString& quantityAndPacking);

// A header being edited is posted first. A declaration that is not stored
// gives an empty job.
declaration::LabelJob OceanLabelItems(OceanDeclaration& declaration);

} // namespace vantrel::ocean
