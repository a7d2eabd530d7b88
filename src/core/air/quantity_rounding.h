#pragma once
// How quantities of air goods lines are turned into text: the rounding
// (number of decimals) and the formats built on it.

#include <QString>

namespace vantrel::air {

// The rounding a new air window starts with when the setting is missing or unreadable.
inline constexpr int DefaultRoundingNumber = 5;
// The "Rounding" menu of a packing tab offers 1 to 7 decimal places.
inline constexpr int MinRoundingNumber = 1;
inline constexpr int MaxRoundingNumber = 7;

// The rounding from the domain setting "RoundingNumber": its integer value,
// limited to the menu's range 1 to 7; the default 5 when it is not an integer.
int RoundingFromSetting(const QString& setting);

// A quantity in the texts: thousands separators, rounded to `rounding`
// decimals, trailing zeros and a trailing decimal point dropped:
// 1/3 with 5 gives "0.33333", 2.50 gives "2.5", 1234.5 gives "1,234.5".
QString FormatQuantity(double value, int rounding);

// The shortest decimal text of a number, as the messages quote limits: 100, 0.5.
QString ShortestNumber(double value);

// A quantity per inner in the grids: its plain text, or, when the plain text
// would be in exponent form, the value with `rounding` decimals and trailing
// zeros dropped (no thousands separators).
QString DisplayQtyPerInner(double value, int rounding);

// A maximum quantity in the packaging lists and the packing-instruction
// caption: "No Limit" when negative, else thousands separators and exactly two
// decimals, a blank and the trimmed unit ("5.00 L", "1,000.00 kg G").
QString FormatMaximum(double maximum, const QString& unit);

} // namespace vantrel::air
