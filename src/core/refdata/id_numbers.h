#pragma once
// The ID number of a dangerous good: the reference holds UN numbers as four
// digits, a goods line holds them with their prefix ("UN1203", "NA1993").
// UnNumberDigits turns the one into the other for comparisons with
// reference tables; IdNumberOf gives the number a line stores.

#include <QString>

namespace vantrel::data {
class Connection;
}

namespace vantrel::refdata {

// The four digits of a UN number written with a two-letter prefix ("UN1203",
// "na 1993" give "1203", "1993"); other text comes back trimmed.
QString UnNumberDigits(const QString& unNumber);

// DGRegs.IDNumber ("UN1203", "NA1993"), or "UN" + UN_Number when it has none;
// empty for an unknown ID.
QString IdNumberOf(const data::Connection& reference, int dgID);

} // namespace vantrel::refdata
