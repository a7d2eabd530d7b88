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

} // namespace vantrel::printing
