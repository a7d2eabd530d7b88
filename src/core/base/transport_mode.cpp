/*
 * Answers questions about the registered transport modes by scanning the list transportModes
 * returns. It gives a mode's facts and name, a mode from a number or a typed word, and the command
 * words for usage texts. Lookups that find nothing return an empty optional, except
 * transportModeFacts, which throws.
 */
#include "core/base/transport_mode.h"

#include "core/base/errors.h"

namespace vantrel {

const TransportModeFacts& transportModeFacts(TransportMode mode)
{
    for (const TransportModeFacts* facts : transportModes())
        if (facts->mode == mode)
            return *facts;
    throw UsageError(QStringLiteral("Unknown transport mode %1.").arg(int(mode)));
}

QString transportModeName(TransportMode mode)
{
    return transportModeFacts(mode).name;
}

std::optional<TransportMode> transportModeFromText(const QString& text)
{
    const QString t = text.trimmed();
    bool isNumber = false;
    const int number = t.toInt(&isNumber);
    // Text that reads as an integer, " 2 " say, is looked up only by number and is never compared
    // with the names.
    if (isNumber)
        return transportModeFromNumber(number);
    for (const TransportModeFacts* facts : transportModes())
        if (t.compare(facts->commandName, Qt::CaseInsensitive) == 0 || t.compare(facts->name, Qt::CaseInsensitive) == 0)
            return facts->mode;
    return std::nullopt;
}

std::optional<TransportMode> transportModeFromNumber(int number)
{
    for (const TransportModeFacts* facts : transportModes())
        if (int(facts->mode) == number)
            return facts->mode;
    return std::nullopt;
}

QString transportModeChoices()
{
    QStringList words;
    for (const TransportModeFacts* facts : transportModes())
        words << facts->commandName;
    return words.join(QLatin1Char('|'));
}

} // namespace vantrel
