/*
 * Inserts no-break spaces (U+00A0) so that a wrapped line cannot part a number from its unit, from
 * a multiplier "x" or from the code it belongs to. KeepQuantitiesTogether makes four
 * regular-expression replacements in a fixed order. KeepUnitsAndCodesTogether runs those four
 * first, then six more for number signs, temperatures, flash points, packing groups, classes and
 * subsidiary hazards. The patterns are function statics, built on the first call. Only the runs of
 * spaces the patterns match change, and each such run becomes a single no-break space.
 */
#include "core/printing/quantity_text.h"

#include <QRegularExpression>

namespace vantrel::printing {

QString KeepQuantitiesTogether(const QString& text)
{
    static const QChar noBreak(0x00A0);
    // A number followed by a unit of measure (kg G stays whole too).
    static const QRegularExpression numberAndUnit(
        QStringLiteral("(\\d(?:[.,]\\d+)?) +(kg G|kg N|kg|g|mL|L|ml|l|Ltr|lb|oz|gal)\\b"));
    // The multiplier stays with the number after it, and a count with the
    // multiplier after it ("12 x"); a break may come before "x" after a word.
    static const QRegularExpression timesNumber(QStringLiteral("\\bx +(?=[\\d.])"));
    static const QRegularExpression countTimes(QStringLiteral("(\\d) +x\\b"));
    static const QRegularExpression grossMark(QStringLiteral("\\bkg G\\b"));
    QString out = text;
    // "kg G" is listed before "kg" in the alternation, so "5 kg G" takes the longer unit. The
    // ordinary space inside "kg G" survives here because \2 copies it; the next step joins it.
    out.replace(numberAndUnit, QStringLiteral("\\1") + noBreak + QStringLiteral("\\2"));
    out.replace(grossMark, QStringLiteral("kg") + noBreak + QStringLiteral("G"));
    out.replace(timesNumber, QStringLiteral("x") + noBreak);
    out.replace(countTimes, QStringLiteral("\\1") + noBreak + QStringLiteral("x"));
    return out;
}

QString KeepUnitsAndCodesTogether(const QString& text)
{
    static const QChar noBreak(0x00A0);
    static const QRegularExpression temperature(QStringLiteral("(\\d) +(°[CF]?)"));
    static const QRegularExpression flashPoint(QStringLiteral("\\b(FP|f\\.p\\.) +(?=[-+−]?\\d)"));
    static const QRegularExpression packingGroup(QStringLiteral("\\b(PG|Packing Group) +(I{1,3})\\b"));
    static const QRegularExpression classNumber(QStringLiteral("\\b(Class|Division|Div\\.) +(?=\\d)"));
    static const QRegularExpression subsidiary(QStringLiteral("(\\b\\d(?:\\.\\d)?[A-Z]?) +\\((?=\\d)"));
    static const QRegularExpression numberSign(QStringLiteral("(?<!\\w)(No\\.|no\\.|Nº|N°|№) +(?=\\d)"));
    // Quantities are joined first, so "FP -18 °C" and "2.5 L" both come out whole.
    QString out = KeepQuantitiesTogether(text);
    out.replace(numberSign, QStringLiteral("\\1") + noBreak);
    out.replace(temperature, QStringLiteral("\\1") + noBreak + QStringLiteral("\\2"));
    // The sign may be a hyphen, a plus or the minus sign U+2212; the temperature step joins the
    // degrees to their unit.
    out.replace(flashPoint, QStringLiteral("\\1") + noBreak);
    out.replace(packingGroup, QStringLiteral("\\1") + noBreak + QStringLiteral("\\2"));
    out.replace(classNumber, QStringLiteral("\\1") + noBreak);
    out.replace(subsidiary, QStringLiteral("\\1") + noBreak + QStringLiteral("("));
    return out;
}

} // namespace vantrel::printing
