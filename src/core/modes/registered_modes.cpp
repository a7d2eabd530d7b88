// The transport modes the program has: one line per mode. Everything the
// shared code needs from a mode is in its descriptor, in its own folder; the
// shared code reads the modes from here and never names one.

#include "core/air/air_kind.h"
#include "core/ocean/ocean_kind.h"
#include "core/road/road_kind.h"

#include <vector>

namespace vantrel {

namespace declaration {

std::span<const DeclarationKind* const> declarationKinds()
{
    static const DeclarationKind* const kinds[] = {
        &air::airKind(),
        &ocean::oceanKind(),
        &road::roadKind(),
    };
    return kinds;
}

} // namespace declaration

std::span<const TransportModeFacts* const> transportModes()
{
    static const std::vector<const TransportModeFacts*> facts(declaration::declarationKinds().begin(),
                                                              declaration::declarationKinds().end());
    return facts;
}

} // namespace vantrel
