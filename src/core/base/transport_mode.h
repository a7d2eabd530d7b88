#pragma once
// The transport modes of the program: the declaration kinds, the modes of
// the reference tables' TransportModeID and the modes of the search hub all
// use these numbers (1 air, 2 ocean, 3 road).

#include <QString>

#include <optional>

namespace vantrel {

enum class TransportMode { Air = 1, Ocean = 2, Road = 3 };

inline constexpr TransportMode kTransportModes[] = {TransportMode::Air, TransportMode::Ocean, TransportMode::Road};

// "Air", "Ocean", "Road".
QString transportModeName(TransportMode mode);
// "air", "ocean", "road" (any case) or the mode number; nothing for other text.
std::optional<TransportMode> transportModeFromText(const QString& text);
// The mode of a number 1 to 3; nothing for another number.
std::optional<TransportMode> transportModeFromNumber(int number);

} // namespace vantrel
