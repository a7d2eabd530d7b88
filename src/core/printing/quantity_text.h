#pragma once
// The quantity and type of packing as the printed form sets it: a number
// stays with its unit ("2.5 L") and with the multipliers around it ("x 12 x
// 400 mL" breaks before the first "x" or after "mL", never inside), so that a
// narrow column does not leave "x 2.5" on one line and "L" on the next.

#include <QString>

namespace vantrel::printing {

// The text with no-break spaces (U+00A0) where a break would part a number
// from its unit or from an "x" beside it; other spaces stay.
QString KeepQuantitiesTogether(const QString& text);

// The same, and codes whose parts read as one: a temperature with its unit
// ("5 °C", "FP -18 °C"), the packing group ("PG II"), the class with its
// number ("Class 5.1") and a class with its subsidiary hazard in
// parentheses ("5.1 (8)"; a list of them may still break after a comma),
// a number sign with its number ("No. 12", "Nº 12").
// Every printed text goes through it as it is wrapped.
QString KeepUnitsAndCodesTogether(const QString& text);

} // namespace vantrel::printing
