/*
 * Builds the label and mark codes of goods lines: LabelCodesOfLine turns a line's class, subrisk,
 * UN number and transport facts into a space-separated list, MergeLabelCodes joins several such
 * lists, and OverpackMarkText and LabelQuantity format the overpack mark and quantities printed
 * with them.
 */
#include "core/declaration/label_content.h"

#include "core/declaration/label_job.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vantrel::declaration {

namespace {

bool isLithiumBattery(const QString& unNumber)
{
    // Matched with or without a leading UN, in any case: "UN 3480", "un3480" and "3480" all count.
    static const QStringList numbers{QStringLiteral("3090"), QStringLiteral("3091"), QStringLiteral("3480"),
                                     QStringLiteral("3481")};
    QString digits = unNumber.trimmed().toUpper();
    if (digits.startsWith(QLatin1String("UN")))
        digits = digits.mid(2).trimmed();
    return numbers.contains(digits);
}

bool isUn3373(const QString& unNumber)
{
    QString digits = unNumber.trimmed().toUpper();
    if (digits.startsWith(QLatin1String("UN")))
        digits = digits.mid(2).trimmed();
    return digits == QLatin1String("3373");
}

// Section IB or II of a lithium battery packing instruction ("965 IB",
// "PI 968 Section II", "966 II").
bool namesMarkedSection(const QString& packingInstruction)
{
    static const QRegularExpression section(QStringLiteral("\\b(IB|II)\\b"), QRegularExpression::CaseInsensitiveOption);
    return section.match(packingInstruction).hasMatch();
}

} // namespace

QStringList SubsidiaryClasses(const QString& dgClass, const QString& subrisk)
{
    const QString primary = HazardLabelOfClass(dgClass);
    QString text = subrisk;
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)"));
    // Classes in parentheses of the class field join the subrisk, then all is split on commas,
    // semicolons, white space and parentheses, dropping the primary label and repeats: subrisk
    // "6.1; 8; 6.1" gives 6.1 and 8 where neither is primary.
    for (auto it = inParentheses.globalMatch(dgClass); it.hasNext();)
        text += QLatin1Char(',') + it.next().captured(1);
    QStringList classes;
    static const QRegularExpression separators(QStringLiteral("[,;\\s()]+"));
    for (const QString& one : text.split(separators, Qt::SkipEmptyParts))
        if (one != primary && !classes.contains(one))
            classes << one;
    return classes;
}

QString LabelCodesOfLine(const LineLabelFacts& facts)
{
    QString primary = HazardLabelOfClass(facts.dgClass);
    // A class with no hazard label gives no codes at all, not even the marks below.
    if (primary.isEmpty())
        return {};
    QStringList codes;
    // A limited quantity off air carries no hazard labels, only its marks.
    const bool unlabelledLimitedQuantity = facts.limitedQuantity && facts.transport != LabelTransport::Air;
    if (!unlabelledLimitedQuantity) {
        if (isUn3373(facts.unNumber))
            primary = kUn3373Code;
        else if (isLithiumBattery(facts.unNumber) && primary == QLatin1String("9"))
            primary = kLithiumBatteryLabelCode;
        codes << primary;
        codes << SubsidiaryClasses(facts.dgClass, facts.subrisk);
    }
    if (isLithiumBattery(facts.unNumber) && facts.transport == LabelTransport::Air
        && namesMarkedSection(facts.packingInstruction))
        codes << kLithiumBatteryMarkCode;
    if (facts.transport == LabelTransport::Air && facts.cargoAircraftOnly)
        codes << kCargoAircraftOnlyCode;
    if (facts.limitedQuantity)
        codes << (facts.transport == LabelTransport::Air ? kLimitedQuantityAirCode : kLimitedQuantityCode);
    if (facts.liquidInCombinationPackaging)
        codes << kOrientationArrowsCode;
    if (facts.marinePollutant)
        codes << kMarinePollutantCode;
    codes.removeDuplicates();
    return codes.join(QLatin1Char(' '));
}

QString MergeLabelCodes(const QStringList& codeLists)
{
    QStringList codes;
    // Lists may be split by white space or bars; codes keep the order they first appear in: "A B"
    // and "B|C" give "A B C".
    for (const QString& list : codeLists)
        for (const QString& code : list.split(QRegularExpression(QStringLiteral("[\\s|]+")), Qt::SkipEmptyParts))
            if (!codes.contains(code))
                codes << code;
    return codes.join(QLatin1Char(' '));
}

QString OverpackMarkText(const QString& mark, const QString& netQuantity)
{
    static const QRegularExpression number(QStringLiteral("^No\\.\\s*(?=\\S)"), QRegularExpression::CaseInsensitiveOption);
    QString spelled = mark.trimmed();
    // The lookahead needs text after No., so "No.5" and "no. 5" both become "No. 5" while a bare
    // "No." stays as it is.
    spelled.replace(number, QStringLiteral("No. "));
    return QStringLiteral("OVERPACK ") + spelled + kLabelLineBreak + QStringLiteral("QTY. ") + netQuantity;
}

QString LabelQuantity(double value, int maxDecimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const double size = std::fabs(value);
    int decimals = 2;
    if (size > 0 && size < 1)
        decimals = 2 - static_cast<int>(std::floor(std::log10(size)));
    if (maxDecimals >= 0)
        decimals = std::min(decimals, maxDecimals);
    // Thousands grouped, as the declaration prints its quantities.
    QString text = QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', std::max(decimals, 0));
    // Zeros are trimmed only after a decimal point: 1,234.50 becomes 1,234.5 while 1,200 keeps its
    // zeros.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative value rounded away, such as -0.001 with at most 2 decimals, prints -0.00,
    // trims to -0 and is shown as 0.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace vantrel::declaration
