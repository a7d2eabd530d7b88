#include "core/base/transport_mode.h"

namespace vantrel {

QString transportModeName(TransportMode mode)
{
    switch (mode) {
    case TransportMode::Air: return QStringLiteral("Air");
    case TransportMode::Ocean: return QStringLiteral("Ocean");
    case TransportMode::Road: return QStringLiteral("Road");
    }
    return {};
}

std::optional<TransportMode> transportModeFromText(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"air" || t == u"1")
        return TransportMode::Air;
    if (t == u"ocean" || t == u"2")
        return TransportMode::Ocean;
    if (t == u"road" || t == u"3")
        return TransportMode::Road;
    return std::nullopt;
}

std::optional<TransportMode> transportModeFromNumber(int number)
{
    if (number < 1 || number > 3)
        return std::nullopt;
    return TransportMode(number);
}

} // namespace vantrel
