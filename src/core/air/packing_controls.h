#pragma once
// Which packing controls of the "&DG Details" page the user may work with
// for the current line and transport tab, and what the "Close" button says.
// Recomputed by the window after every change of the line, the tab or a box.

#include "core/air/packaging_texts.h"

#include <QString>

#include <optional>

namespace vantrel::air {

// What the page knows about the current line and tab.
struct PackingFacts {
    PackagingMode mode = PackagingMode::None;
    // In no all-packed-in-one or the open one, in no overpack or the open
    // one, and at most one grid row selected.
    bool lineEditable = false;
    bool lineBeingEdited = false;            // the line is in edit or insert
    bool inOpenAllPackedInOne = false;       // the line belongs to the open all-packed-in-one
    bool inClosedAllPackedInOne = false;     // the line belongs to another all-packed-in-one
    bool allPackedInOneOpen = false;         // the window has an all-packed-in-one open
    bool innerChosen = false;
    bool outerChosen = false;
    bool singleChosen = false;
    bool innersOffered = false;              // the tab's inner list has rows
    bool innerCountFilled = false;           // "No. of Inners per Outer" holds a value
    bool quantityFilled = false;             // the quantity box holds a value
    bool justChoseInner = false;             // an inner was chosen and nothing typed since
    bool hasQuantityText = false;            // the line's QtyAndPackingType is not empty
    // The three numbers as the boxes hold them; a disabled box counts as 0
    // (valid), a box with text that is no number is invalid.
    bool numbersValid = true;
    bool freeFormTextBlank = true;           // free form: the typed text is blank
    bool quantityIsNumber = false;           // the quantity box holds a number
};

struct PackingControls {
    bool freeFormText = false;       // the typed "Quantity and type of packing" (free form)
    bool innersPerOuter = false;     // "&No. of Inners per Outer:"
    bool quantity = false;           // the quantity box
    bool unit = false;               // the unit choice
    bool packages = false;           // "No. of Packages"
    bool innerList = false;
    bool outerList = false;
    bool singleList = false;
    bool close = false;              // the "Close" button
    QString closeCaption;            // "Close", "Close Outer" or "Close Single"
};

PackingControls PackingControlsOf(const PackingFacts& facts);

// "Close Outer" with an outer chosen, "Close Single" with a single, else "Close".
QString CloseCaption(bool outerChosen, bool singleChosen);

// The boxes of the packing tab: the two counts take integers, the quantity
// any number. Text typed into one is read here; blank text is no value.
struct PackingNumber {
    bool valid = true;
    std::optional<double> value;     // nullopt for blank text
    QString message;                 // when not valid: the "Constraint Violation" text
};

inline const QString kConstraintViolation = QStringLiteral("Constraint Violation");
inline const QString kIntegerOnly = QStringLiteral("Invalid number.  Only an integer value is allowed.");
inline const QString kNotANumber = QStringLiteral("The value entered is not a valid number.");

// Reads the box's text: a count in the C locale or, failing that, the
// workstation's number format; a quantity as every typed number is read
// (core/base/number_reading.h), finite and not beyond any quantity.
// Thousands separators are not accepted.
PackingNumber ReadPackingNumber(const QString& text, bool integerOnly);

} // namespace vantrel::air
