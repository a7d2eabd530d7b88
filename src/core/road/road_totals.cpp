#include "core/road/road_totals.h"

#include "core/base/errors.h"
#include "core/base/number_reading.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantrel::road {

namespace {

// The number as the bill of lading prints its totals: thousands grouped with
// commas, the decimals it has and no more ("1,250.5").
QString roadGrouped(double value)
{
    // Beyond what a double holds to the unit, the shortest form ("1e+308").
    if (std::abs(value) >= 1e15)
        return QString::number(value, 'g', 15);
    QString text = QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', 6);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// "1,250.5 kg" as "1250.5 kg": the commas that group thousands (a comma
// between digits with exactly three digits after it) taken out.
QString roadUngrouped(QString text)
{
    static const QRegularExpression separator(QStringLiteral("(?<=\\d),(?=\\d{3}(?!\\d))"));
    return text.remove(separator);
}

// Where the first number of the text starts and ends (end == -1: none).
std::pair<qsizetype, qsizetype> firstNumberSpan(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && !text[start].isDigit())
        ++start;
    if (start == text.size())
        return {0, -1};
    // A decimal point right before the digits belongs to the number (".5 kg").
    if (start > 0 && text[start - 1] == QLatin1Char('.'))
        --start;
    qsizetype end = start;
    bool decimal = false;
    while (end < text.size()) {
        const QChar c = text[end];
        if (c.isDigit()) {
            ++end;
            continue;
        }
        const bool digitFollows = end + 1 < text.size() && text[end + 1].isDigit();
        if (c == QLatin1Char('.') && !decimal && digitFollows) {
            decimal = true;
            ++end;
            continue;
        }
        if (c == QLatin1Char(',') && !decimal && digitFollows) {
            qsizetype digits = 0;
            while (end + 1 + digits < text.size() && text[end + 1 + digits].isDigit())
                ++digits;
            if (digits == 3) {   // thousands
                ++end;
                continue;
            }
            decimal = true;      // decimal comma
            ++end;
            continue;
        }
        break;
    }
    return {start, end};
}

// The first number of the text as FirstNumber reads it, but infinite when
// it is too large for a double (over 300 digits): such a line is named to
// the clerk, never counted as 0.
std::optional<double> readFirstNumber(const QString& text)
{
    const auto [start, end] = firstNumberSpan(text);
    if (end < 0)
        return std::nullopt;
    QString number = text.mid(start, end - start);
    // "1,250" and "1,250.5": grouping; "12,5": the decimal comma.
    if (number.contains(QLatin1Char('.')) || number.count(QLatin1Char(',')) > 1
        || (number.contains(QLatin1Char(',')) && number.section(QLatin1Char(','), -1).size() == 3))
        number.remove(QLatin1Char(','));
    else
        number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    // Digits and at most one point are left: the conversion failed by
    // overflowing (a digit other than 0 before the point) or by underflowing.
    const QString whole = number.section(QLatin1Char('.'), 0, 0);
    if (std::any_of(whole.cbegin(), whole.cend(), [](QChar c) { return c != QLatin1Char('0'); }))
        return std::numeric_limits<double>::infinity();
    return 0.0;
}

// A total with the lines that make it up, to name them when it overflows.
struct Sum {
    double total = 0;
    std::vector<std::pair<int, double>> parts;   // line number, its number

    void add(int line, double value)
    {
        total += value;
        parts.emplace_back(line, value);
    }
    void add(const Sum& other)
    {
        for (const auto& [line, value] : other.parts)
            add(line, value);
    }
};

// RuleError naming the lines whose numbers make the total too large: those
// holding at least an even share of the largest number a total can hold.
void requireFinite(const Sum& sum, const QString& quantity, const QString& column)
{
    if (std::isfinite(sum.total))
        return;
    const double share = std::numeric_limits<double>::max() / double(std::max<std::size_t>(sum.parts.size(), 1));
    QStringList lines;
    for (const auto& [line, value] : sum.parts)
        if (!std::isfinite(value) || value >= share)
            lines << QString::number(line);
    if (lines.isEmpty())
        for (const auto& [line, value] : sum.parts)
            if (value != 0)
                lines << QString::number(line);
    lines.removeDuplicates();
    const QString message = lines.size() == 1
        ? QStringLiteral("The %1 cannot be totalled: \"%2\" of line %3 holds a number too large to add up. Correct it.")
        : QStringLiteral("The %1 cannot be totalled: \"%2\" of lines %3 hold numbers too large to add up. Correct "
                         "them.");
    throw RuleError(message.arg(quantity, column, lines.join(QStringLiteral(", "))));
}

} // namespace

std::optional<double> FirstNumber(const QString& text)
{
    const std::optional<double> value = readFirstNumber(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QString UnitAfterNumber(const QString& text)
{
    const auto [start, end] = firstNumberSpan(text);
    if (end < 0)
        return {};
    const QString rest = text.mid(end).trimmed();
    return rest.section(QLatin1Char(' '), 0, 0).trimmed();
}

RoadTotals ComputeTotals(const std::vector<LineQuantities>& lines)
{
    RoadTotals totals;
    Sum packages;
    Sum plain;
    std::vector<Sum> byUnit;   // beside totals.weights
    int place = 0;
    for (const LineQuantities& line : lines) {
        const int number = line.line > 0 ? line.line : place + 1;
        ++place;
        if (!line.units.trimmed().isEmpty()) {
            if (const std::optional<double> units = readFirstNumber(line.units))
                packages.add(number, std::ceil(*units));
            else
                totals.unreadable << line.units.trimmed();
        }
        if (line.weight.trimmed().isEmpty())
            continue;
        const std::optional<double> weight = readFirstNumber(line.weight);
        if (!weight) {
            totals.unreadable << line.weight.trimmed();
            continue;
        }
        const QString unit = UnitAfterNumber(line.weight);
        if (unit.isEmpty()) {
            plain.add(number, *weight);
            continue;
        }
        auto same = std::find_if(totals.weights.begin(), totals.weights.end(),
                                 [&unit](const auto& w) { return w.first.compare(unit, Qt::CaseInsensitive) == 0; });
        if (same == totals.weights.end()) {
            totals.weights.emplace_back(unit, 0.0);
            byUnit.emplace_back();
            same = totals.weights.end() - 1;
        }
        byUnit[std::size_t(same - totals.weights.begin())].add(number, *weight);
    }
    // A weight written without its unit is in the unit of the first line that names one.
    if (byUnit.empty() && !plain.parts.empty()) {
        totals.weights.emplace_back(QString(), 0.0);
        byUnit.emplace_back();
    }
    if (!byUnit.empty())
        byUnit.front().add(plain);

    requireFinite(packages, QStringLiteral("package count"), QStringLiteral("No. of Units"));
    totals.packages = packages.total;
    for (std::size_t i = 0; i < byUnit.size(); ++i) {
        const QString& unit = totals.weights[i].first;
        requireFinite(byUnit[i], unit.isEmpty() ? QStringLiteral("gross weight") : QStringLiteral("gross weight in %1").arg(unit),
                      QStringLiteral("Weight"));
        totals.weights[i].second = byUnit[i].total;
    }
    return totals;
}

std::optional<QString> TypedTotalsRefusal(const std::optional<QString>& packages, const std::optional<QString>& weight)
{
    // What follows the caption's "=", or the whole text when the clerk left none.
    // The totals print with their thousands grouped, and the clerk may type them so.
    const auto value = [](const QString& text) {
        return roadUngrouped(text.contains(QLatin1Char('=')) ? text.section(QLatin1Char('='), 1) : text);
    };
    if (packages) {
        const NumberReading count = ReadMeasure(QStringLiteral("total package count"), value(*packages), NumberKind::Count);
        if (!count.value)
            return count.refusal;
    }
    if (weight) {
        // "120 kg, 40 lb": one weight per unit.
        static const QRegularExpression units(QStringLiteral(",\\s+"));
        for (const QString& part : value(*weight).split(units)) {
            const NumberReading total = ReadMeasure(QStringLiteral("total gross weight"), part, NumberKind::Amount);
            if (!total.value)
                return total.refusal;
        }
    }
    return std::nullopt;
}

QString RoadTotals::packageText() const
{
    return QStringLiteral("Total Package Count = ") + roadGrouped(packages);
}

QString RoadTotals::weightText() const
{
    QStringList parts;
    for (const auto& [unit, weight] : weights)
        parts << (unit.isEmpty() ? roadGrouped(weight) : roadGrouped(weight) + QLatin1Char(' ') + unit);
    return QStringLiteral("Total Gross Weight = ") + (parts.isEmpty() ? QStringLiteral("0") : parts.join(QStringLiteral(", ")));
}

} // namespace vantrel::road

namespace vantrel::road {

QString GroupedAmount(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^\\d+(\\.\\d+)?$"));
    const QString trimmed = text.trimmed();
    const QString digits = roadUngrouped(trimmed);
    if (!plain.match(digits).hasMatch())
        return trimmed;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    QString result;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            result += QLatin1Char(',');
        result += whole[i];
    }
    return point < 0 ? result : result + digits.mid(point);
}

} // namespace vantrel::road
