#pragma once
// The texts of an overpack: the "Overpack used" header, the numbering of
// its marks, the net quantity line, the description they make on the
// overpack's last line, and taking that description off again.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vantrel::air {

// What the line columns hold at most.
inline constexpr int kQtyAndPackingTypeMaxLength = 300;   // QtyAndPackingType
inline constexpr int kOverpackDescMaxLength = 30;         // OverpackDesc (the header)
inline constexpr int kOverpackNumberingMaxLength = 250;   // OverpackNumbering
inline constexpr int kOverpackNetQtyMaxLength = 80;       // OverpackNetQty (the quantity line)
inline constexpr int kOverpackNetQtyForLabelMaxLength = 15;   // OverpackNetQtyForLabel
inline constexpr int kOverpackMarkMaxLength = 10;         // OverpackNumbers.OverpackNo
// Up to this many marks the numbering lists them; more read "start to last".
inline constexpr int kNumbersListedMax = 16;

inline const QString kOverpackUsed = QStringLiteral("Overpack used");

// "Overpack used", plus " x " + N when N > 1.
QString OverpackHeader(int numberOfOverpacks);

// "Total net quantity " (or "Total quantity "), plus "per overpack " when N > 1.
QString OverpackQuantityLabel(bool totalNetQuantity, int numberOfOverpacks);

// The marks: the abbreviation followed by each number from first to last
// ("No.5", "No.6"); none when last is below first.
QStringList OverpackMarks(const QString& abbreviation, int first, int last);

// The abbreviation, a blank and the numbers joined by ", " (at most 16),
// otherwise the abbreviation, a blank, first, " to " and last: "No. 5, 6, 7",
// "No. 5 to 24". Without abbreviation the numbers alone; empty without numbers.
QString OverpackNumberingText(const QString& abbreviation, int first, int last);

// True when the ranges first..last and otherFirst..otherLast share a number.
bool OverpackRangesOverlap(int first, int last, int otherFirst, int otherLast);

// The quantities summed per unit, each formatted with the rounding (trailing
// zeros dropped), a blank and the trimmed unit, joined by ", ": "2 L, 5 kg".
QString FormatOverpackNetQuantity(const std::vector<std::pair<double, QString>>& sums, int rounding);

// The header, CR LF and the numbering text (when there is one), CR LF and the quantity line.
QString ComposeOverpackDescription(const QString& header, const QString& numbering, const QString& quantityLine);

// A line's quantity text without its overpack description: cut before
// "Overpack used", the line break in front of it dropped. Unchanged when it has none.
QString RemoveOverpackText(const QString& text);

// The overpack's last line with its description: own text, CR LF, description.
struct DescribedLine {
    QString text;               // at most 300 characters
    bool descriptionCut = false;   // the description did not fit and was cut
    bool ownTextFits = true;    // false: not even the line's own text and a line break fit
};
// Only the description is ever cut; the line's own text stays whole.
DescribedLine AppendOverpackDescription(const QString& ownText, const QString& description);

// --- Messages -------------------------------------------------------------------------

inline const QString kInvalidNumberOfOverpacks =
    QStringLiteral("The value specified for \"Number of Overpacks\" is not valid.");
inline const QString kAutonumberOverlapQuestion = QStringLiteral(
    "The Autonumbering start number will conflict with existing numbers.\r\nIf you proceed, you will have to open the "
    "overpack where the\r\nduplicate numbers exist and rerun the autonumber routine.\r\nDo you wish to continue?");
inline const QString kNumberingTooLongWarning = QStringLiteral(
    "The number of overpacks specified exceeds the available\r\nspace for displaying the text.  If you commit to this "
    "quantity, \r\nsome of the text will be truncated, resulting in an invalid\r\nshipper's declaration.");

// "The overpack number, \"" + mark + "\", has already been assigned" + ...
QString MarkAlreadyAssignedMessage(const QString& mark);

// The description does not fit beside the last line's own text.
QString DescriptionCutWarning(int available);

} // namespace vantrel::air
