#pragma once
// The label texts an air declaration hands to label printing (the label job
// of core/declaration/label_job.h).
//
// Three lists are made from the stored lines, in the order of the lines
// everywhere (overpack, all-packed-in-one, line order):
//  - GetLabelItems: one item per line, or per all-packed-in-one package;
//  - GetManualLabelItems: one item per line, with the line's group and
//    overpack data, for the manual label dialog;
//  - GetOverpackLabelItems: per issued overpack mark, a mark item followed by
//    the items of the overpack's lines.

#include "core/declaration/label_job.h"

#include <QString>

#include <optional>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

class AirDeclaration;

using declaration::kLabelLineBreak;
using declaration::kLabelSeparator;
using declaration::LabelItem;
using declaration::LabelJob;

// --- The pieces of a line's label text ----------------------------------------

// The trimmed PSN with every CR LF replaced by two blanks.
QString LabelPsnPart(const QString& psn);
// Two blanks, the trimmed text and two blanks; nothing for a blank text. (The
// technical name, and in manual items the additional PSN details.)
QString LabelPaddedPart(const QString& text);
// "QTY: " + noOfInners x qtyPerInner as labels print quantities (at most two
// decimals from 1 up, three significant digits below, never more than
// `rounding` decimals; trailing zeros dropped) + " " + the trimmed unit;
// nothing for class 9.
QString LabelQuantityPart(const QString& dgClass, int noOfInners, double qtyPerInner, const QString& unit,
                          int rounding);
// The number of labels of a line: its number of outers (the number of
// all-packed-in-one packages when it has none), times the number of
// overpacks when that is above 0.
int LabelCountOf(int noOfOuters, int overpackQty);

// --- The three lists ------------------------------------------------------------------------------

// A header being edited is posted first (DatabaseError or RuleError when that
// fails: nothing is read then). A declaration that is not stored gives an
// empty job. `rounding` defaults to the declaration's setting.
LabelJob GetLabelItems(AirDeclaration& declaration, std::optional<int> rounding = std::nullopt);
LabelJob GetManualLabelItems(AirDeclaration& declaration, std::optional<int> rounding = std::nullopt);

// For each overpack of the declaration and each of its issued marks: the mark
// item ("OVERPACK " + mark + "#13#10" + "QTY. " + the overpack's net quantity
// for labels; IsOverpackHeader set), then one item per line of the overpack.
// An overpack without issued marks gives no items. Every item carries its
// overpack's number, quantity and first and last number; OverpackSeq is the
// running number of the mark (1 for the first mark of the list), LabelCount 1.
std::vector<LabelItem> GetOverpackLabelItems(const data::Connection& customer, int declarationID);

} // namespace vantrel::air
