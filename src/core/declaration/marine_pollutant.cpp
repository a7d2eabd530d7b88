/*
 * Decides, checks and stores a goods line's marine pollutant answer as three states: an optional
 * bool in code and a nullable integer column in storage. MarinePollutantColumnValue and
 * MarinePollutantAnswerOf convert between the two.
 */
#include "core/declaration/marine_pollutant.h"

#include "core/data/record_set.h"

namespace vantrel::declaration {

// The order of the checks sets precedence: "always" beats the clerk, so a clerk's false on such an
// entry still gives true. The clerk's answer, true or false, beats the listed flag.
std::optional<bool> NewLineMarinePollutant(bool always, bool listed, std::optional<bool> clerk)
{
    if (always)
        return true;
    if (clerk)
        return clerk;
    if (listed)
        return true;
    return std::nullopt;
}

std::optional<QString> MarinePollutantAnswerRefusal(const QString& idNumber, bool always, bool answer)
{
    if (answer || !always)
        return std::nullopt;
    return QStringLiteral("%1 is always a marine pollutant: it cannot be marked as not being one.").arg(idNumber.trimmed());
}

QVariant MarinePollutantColumnValue(std::optional<bool> answer)
{
    return answer ? QVariant(*answer ? 1 : 0) : QVariant();
}

std::optional<bool> MarinePollutantAnswerOf(const QVariant& stored)
{
    // A value data::isNullValue treats as null reads back as never answered; any non-zero integer
    // reads as yes.
    if (data::isNullValue(stored))
        return std::nullopt;
    return stored.toInt() != 0;
}

} // namespace vantrel::declaration
