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
    QString packingInstruction;             // the tab's PI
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

// "Close" in free form: the total is checked against the tab's maximum; then
// the typed text becomes the line's quantity text and the line is posted.
// Returns the refusal, or nothing when stored.
std::optional<Message> CloseFreeForm(AirDeclaration& declaration, TransportType type,
                                     const QString& packingInstruction, std::optional<double> tabMaximum,
                                     const QString& text, double total);

} // namespace vantrel::air
