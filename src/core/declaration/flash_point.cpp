/*
 * Reads a typed flash point through the shared number reader, and judges a value that was read
 * against the limits for class 3 and for combustible liquids.
 */
#include "core/declaration/flash_point.h"

#include "core/base/number_reading.h"

namespace vantrel::declaration {

namespace {

QString celsiusText(double celsius)
{
    // 'g' with 15 digits drops trailing zeros: 61.5 prints as "61.5 °C".
    return QString::number(celsius, 'g', 15) + QStringLiteral(" \u00B0C");
}

bool isClass3(const QString& dgClass)
{
    // Only an exact "3" after trimming counts; "3.1" does not.
    return dgClass.trimmed() == QLatin1String("3");
}

} // namespace

std::optional<double> ReadFlashPoint(const QString& text, QString* refusal)
{
    const NumberReading reading = ReadNumber(QStringLiteral("flash point"), text, NumberKind::FlashPoint);
    // The refusal is optional; a null pointer skips handing it back.
    if (refusal)
        *refusal = reading.refusal;
    return reading.value;
}

std::optional<QString> FlashPointProblem(double celsius, const QString& dgClass, bool combustible)
{
    // A line that is neither combustible nor class 3 is not judged at all.
    if (!combustible && !isClass3(dgClass))
        return std::nullopt;
    if (celsius < -100)
        return QStringLiteral("The flash point %1 is below -100 \u00B0C: no flammable or combustible liquid flashes "
                              "that low. Check the value.")
            .arg(celsiusText(celsius));
    // The combustible limit is checked first: a combustible 70 °C passes, while a non-combustible
    // class 3 line at 70 °C gets the 60 °C note.
    if (combustible && celsius >= 93)
        return QStringLiteral("The flash point %1 is at or above 93 \u00B0C: a combustible liquid flashes below "
                              "93 \u00B0C.")
            .arg(celsiusText(celsius));
    if (!combustible && celsius >= 60)
        return QStringLiteral("The flash point %1 is at or above 60 \u00B0C: a flammable liquid of class 3 flashes "
                              "below 60 \u00B0C (a combustible liquid below 93 \u00B0C).")
            .arg(celsiusText(celsius));
    return std::nullopt;
}

} // namespace vantrel::declaration
