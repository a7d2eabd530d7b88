#pragma once
// The packing of the current air goods line: choosing packagings, closing the
// packing with a composed "Quantity and type of packing" text, or in free
// form with a typed text and total.

#include "core/air/packaging_lists.h"
#include "core/air/qty_and_packing.h"
#include "core/air/transport_tabs.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel::data {
class RecordSet;
}

namespace vantrel::air {

class AirDeclaration;

// One chosen packaging of a list, with what the composition reads of it.
struct ChosenPackaging {
    QString identifier;
    QString singular;       // outers and singles: PackageTypeSingular
    QString plural;         // outers and singles: PackageTypePlural
    double maxQty = -1;     // inners: MaxQty; outers and singles: MaxQtyPerPackage (negative: no limit)
    QString unit;           // outers and singles: UnitOfMeasure ("1": the tab's unit)
};

// The packaging with that identifier (ignoring case and blanks) of a list,
// as the composition reads it; nothing when the list does not offer it. A
// maximum the reference gives no figure for is not checked.
std::optional<ChosenPackaging> FindPackaging(const std::vector<PackagingRow>& list, const QString& identifier);

// What the packing tab holds when "Close" is pressed.
struct PackingEntry {
    TransportType type = TransportType::PassengerAndCargo;
    QString packingInstruction;             // as stored and printed (see PrintedPackingInstruction)
    std::optional<ChosenPackaging> inner;
    std::optional<ChosenPackaging> outer;
    std::optional<ChosenPackaging> single;
    std::optional<int> innersPerOuter;      // with an inner chosen
    double quantity = 0;                    // per inner, single, outer or in all
    std::optional<int> packages;            // outer or single packages
    QString tabUnit;                        // the unit shown or chosen on the tab
    int rounding = DefaultRoundingNumber;
};

// Choosing a packaging on the current line (which is put into edit): the
// composed texts are cleared, and the other identifiers as the choice requires.
void ChooseInner(data::RecordSet& lines, const QString& identifier);
void ChooseOuter(data::RecordSet& lines, const QString& identifier);
void ChooseSingle(data::RecordSet& lines, const QString& identifier);
// A count or quantity changed outside free form: a line with a composed text
// that is being edited loses it.
void ClearComposedText(data::RecordSet& lines);

// "Close" outside free form on the current line: composes the text (asking
// the A51 question through the declaration's prompter when the dangerous good
// has A51), writes the packing columns and saves the declaration. A refusal
// comes back with its message and leaves the line as it was.
QtyAndPackingResult ClosePacking(AirDeclaration& declaration, const PackingEntry& entry,
                                 const QStringList& specialProvisions);

// What the packing tab holds in free form when "Close" is pressed.
struct FreeFormEntry {
    TransportType type = TransportType::PassengerAndCargo;
    QString packingInstruction;             // as stored and printed (see PrintedPackingInstruction)
    std::optional<double> tabMaximum;       // per package
    QString maximumUnit;                    // the maximum's unit; empty: the line's
    QString text;                           // the typed "Quantity and type of packing"
    double total = 0;                       // the total quantity of the line
    QString unit;                           // the unit the total is in; empty: the line's
    std::optional<int> packages;            // the number of packages; nothing in an all-packed-in-one (1)
};

// "Close" in free form: the quantity per package (the total shared by the
// packages) is checked against the tab's maximum, in the maximum's unit when
// the total is typed in another unit of the same kind; a unit of another kind
// than the maximum's is refused. Then the typed text becomes the line's
// quantity text; the total (QtyPerInner), the number of packages
// (NoOfOuters) and the unit typed are stored (labels count them and print the
// quantity per package, FreeFormQuantityPerPackage), and the line is posted. Returns the refusal, or nothing when stored.
std::optional<Message> CloseFreeForm(AirDeclaration& declaration, const FreeFormEntry& entry);

// The quantity in each package of a line packed in free form: its total
// shared by its packages (a line without a number of packages, or one of an
// all-packed-in-one, is one package).
double FreeFormQuantityPerPackage(double total, std::optional<int> packages);
// Whether a line is packed in free form: packed, with no packaging chosen
// and no number of inners.
bool IsFreeFormLine(const QString& innerIdentifier, const QString& outerIdentifier, const QString& singleIdentifier,
                    std::optional<int> innersPerOuter, const QString& qtyAndPackingType);

} // namespace vantrel::air
