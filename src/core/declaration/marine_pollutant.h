#pragma once
// The marine pollutant answer of a goods line, the same in every mode: the
// column IsMarPol holds 1 (a marine pollutant), 0 (not one) or NULL (never
// answered; the check before printing asks for it). The shipper decides for
// every line (a mixture can be a marine pollutant whatever its entry says),
// but an entry that is always a marine pollutant (UN3077, UN3082) cannot be
// answered "no". Which entries those are, and which the reference data
// lists, the mode reads from the reference data.

#include <QString>
#include <QVariant>

#include <optional>

namespace vantrel::declaration {

// The answer a new line from an entry starts with: the clerk's own when given
// (but always yes for an entry that always is one); else yes when the
// reference data lists the entry as one; else never answered.
std::optional<bool> NewLineMarinePollutant(bool always, bool listed, std::optional<bool> clerk);

// Why the answer cannot be stored on a line of that ID number, or nothing:
// "no" for an entry that is always a marine pollutant.
std::optional<QString> MarinePollutantAnswerRefusal(const QString& idNumber, bool always, bool answer);

// The stored value: 1, 0, or NULL for never answered.
QVariant MarinePollutantColumnValue(std::optional<bool> answer);
// The stored value read back.
std::optional<bool> MarinePollutantAnswerOf(const QVariant& stored);

} // namespace vantrel::declaration
