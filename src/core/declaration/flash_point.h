#pragma once
// The flash point of a goods line, in degrees Celsius, as every mode takes
// it: a number that can exist is read when it is typed (core/base/
// number_reading.h); whether it fits the line's class is a finding of the
// check before printing.

#include <QString>

#include <optional>

namespace vantrel::declaration {

// Reads a typed flash point: nullopt with the refusal in `refusal` for a
// text that is no number, not finite, below absolute zero or above 1000 °C.
std::optional<double> ReadFlashPoint(const QString& text, QString* refusal = nullptr);

// Why a flash point does not fit a line of that class, or nothing when it
// does: a flammable liquid of class 3 flashes below 60 °C, a combustible
// liquid (49 CFR 173.120(b)) below 93 °C, and no liquid of either below
// -100 °C. Other classes are not judged.
std::optional<QString> FlashPointProblem(double celsius, const QString& dgClass, bool combustible);

} // namespace vantrel::declaration
