#include "core/road/road_totals.h"

#include <QStringList>

#include <algorithm>

#include <cmath>

namespace vantrel::road {

namespace {

QString shortest(double value)
{
    return QString::number(value, 'g', 15);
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

} // namespace

std::optional<double> FirstNumber(const QString& text)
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
    if (!ok || !std::isfinite(value))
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
    double plain = 0;
    bool anyWeight = false;
    for (const LineQuantities& line : lines) {
        if (!line.units.trimmed().isEmpty()) {
            if (const std::optional<double> units = FirstNumber(line.units))
                totals.packages += std::ceil(*units);
            else
                totals.unreadable << line.units.trimmed();
        }
        if (line.weight.trimmed().isEmpty())
            continue;
        const std::optional<double> weight = FirstNumber(line.weight);
        if (!weight) {
            totals.unreadable << line.weight.trimmed();
            continue;
        }
        anyWeight = true;
        const QString unit = UnitAfterNumber(line.weight);
        if (unit.isEmpty()) {
            plain += *weight;
            continue;
        }
        auto same = std::find_if(totals.weights.begin(), totals.weights.end(),
                                 [&unit](const auto& w) { return w.first.compare(unit, Qt::CaseInsensitive) == 0; });
        if (same == totals.weights.end())
            totals.weights.emplace_back(unit, *weight);
        else
            same->second += *weight;
    }
    // A weight written without its unit is in the unit of the first line that names one.
    if (totals.weights.empty()) {
        if (anyWeight)
            totals.weights.emplace_back(QString(), plain);
    } else {
        totals.weights.front().second += plain;
    }
    return totals;
}

QString RoadTotals::packageText() const
{
    return QStringLiteral("Total Package Count = ") + shortest(packages);
}

QString RoadTotals::weightText() const
{
    QStringList parts;
    for (const auto& [unit, weight] : weights)
        parts << (unit.isEmpty() ? shortest(weight) : shortest(weight) + QLatin1Char(' ') + unit);
    return QStringLiteral("Total Gross Weight = ") + (parts.isEmpty() ? QStringLiteral("0") : parts.join(QStringLiteral(", ")));
}

} // namespace vantrel::road
