#pragma once
// What the air lines add to the name choice of every mode
// (core/declaration/psn_choice.h): the air list's table text and the room
// the air line's PSN column leaves for the name.

#include "core/declaration/psn_choice.h"

#include <QString>

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

// What the line's PSN column holds (with a description the settings append).
inline constexpr int kPsnWidth = 750;

// The PSN column of an air line for a name followed by the entry's
// description when the settings append it (see LinePsn).
declaration::PsnColumn AirPsnColumn(const QString& description, bool appendDescription);

// The table text of the air entry (IATADG.PSN); empty when there is none.
QString tableTextOf(const data::Connection& reference, int dgID);

} // namespace vantrel::air
