#pragma once
// The "Quantity and type of packing" text of an air goods line, composed from
// the chosen packagings and quantities when the user closes the packing, with
// the limits it is checked against and special provisions A51 and A81.

#include "core/air/quantity_rounding.h"
#include "core/base/prompter.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel::air {

// What the composition reads: the line's packing fields as the packing tab
// shows them. A count or quantity whose box is disabled is passed as nullopt.
struct QtyAndPackingInput {
    std::optional<int> noOfInnersPerOuter;   // N; nullopt (box disabled) counts as 1
    std::optional<double> innerMaxQty;       // the chosen inner's MaxQty; nullopt (box disabled) or negative: none
    std::optional<int> noOfOuters;           // P; nullopt (box disabled) counts as 1
    double qtyPerInner = 0;                  // Q
    // Of the chosen outer, or without outer the chosen single.
    QString packageTypeSingular;
    QString packageTypePlural;
    double maxQtyPerPackage = 0;
    QString packagingUnit;                   // "1": the unit chosen on the tab
    QString tabUnit;                         // the unit chosen on the tab
    bool inOpenAllPackedInOne = false;       // package maximum 0, the tab's unit, no package text
    QStringList specialProvisions;           // the dangerous good's air special provisions
    QString authorizationColumn;             // the line's AuthorizationColumn before composing
    int rounding = DefaultRoundingNumber;    // decimals of the quantity in the text
    // The answer to the A51 question; nullopt while it has not been asked.
    std::optional<bool> applyA51;
};

struct QtyAndPackingResult {
    enum class Status { Composed, NeedsAnswer, Refused };
    Status status = Status::Refused;
    // NeedsAnswer: the A51 question; ask it and compose again with applyA51 set.
    // Refused: the message to show; nothing of the line changes.
    std::optional<Message> message;
    // Composed: the values for the line.
    QString text;                            // QtyAndPackingTypeHolder and QtyAndPackingType
    QString unitOfMeasure;                   // UnitOfMeasure
    QString authorizationColumn;             // AuthorizationColumn (prefix + old value)
    std::optional<int> noOfAcBatteries;      // NoOfAC_Batteries when A51 was applied
};

// The refusal of a count or quantity of zero or below.
QString NonPositiveQuantityText();

// The question of special provision A51 (default Yes).
Message A51Question();

// The composition: counts and quantity above 0, inner maximum, A51/A81, package maximum, then the text
// "2 Fibreboard boxes x 2 L" (or "2 L" in an open all-packed-in-one).
QtyAndPackingResult ComposeQtyAndPackingType(const QtyAndPackingInput& input);

// True when value exceeds limit beyond the error of binary fractions, so
// that 3 x 0.1 does not exceed 0.3.
bool ExceedsLimit(double value, double limit);

} // namespace vantrel::air
