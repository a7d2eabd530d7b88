#pragma once
// The totals a bill of lading prints under its lines: the number of
// packages and the gross weight, read from the free texts of the lines ("4
// drums", "2-3 cartons", "120 kg"). The clerk sees them before printing and
// corrects them where the texts say something else.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel::road {

// An amount the clerk typed (a declared value, a charge) as the bill of
// lading prints it: a plain number with its thousands grouped by commas and
// its decimals as typed ("12500.00" "12,500.00", "1,250" unchanged); any
// other text ("USD 500", "NVD") trimmed and otherwise as typed.
QString GroupedAmount(const QString& text);

// The first number in the text ("4 drums" 4, "2-3 cartons" 2, "2 x 5 L" 2,
// "approx. 1,250.5 kg" 1250.5); nullopt when it holds none. A comma between
// digits groups thousands ("1,250") only when three digits follow it;
// otherwise it is the decimal comma ("12,5 kg").
std::optional<double> FirstNumber(const QString& text);

// The word after the text's first number, the weight's unit ("120 kg" "kg").
QString UnitAfterNumber(const QString& text);

struct LineQuantities {
    QString units;    // NoOfUnits: "4 drums"
    QString weight;   // Weight: "120 kg"
    int line = 0;     // the line's number (SortOrder) in messages; 0: its place in the list
};

struct RoadTotals {
    double packages = 0;          // each line's units rounded up to whole packages
    // The gross weight per unit, in the order the units first appear ("kg"
    // and "KG" are one unit; a weight without a unit counts in the first
    // unit named, and under "" when no line names one).
    std::vector<std::pair<QString, double>> weights;
    QStringList unreadable;       // the texts with no number in them, for the clerk to check

    QString packageText() const;  // "Total Package Count = 7"
    QString weightText() const;   // "Total Gross Weight = 245.5 kg", "... = 120 kg, 40 lb"
};

// RuleError naming the quantity and the lines when a total, or the number of
// one line, is too large to hold (it would print as "inf"): the lines are
// corrected before the totals are shown or the bill of lading prints.
RoadTotals ComputeTotals(const std::vector<LineQuantities>& lines);

// Why totals the clerk typed over the computed ones cannot be printed, or
// nothing (nullopt for a total not typed): the package count ("Total
// Package Count = 9", or "9") a whole number from 1 up, each weight of the
// gross weight ("Total Gross Weight = 120 kg, 40 lb") a number above zero.
std::optional<QString> TypedTotalsRefusal(const std::optional<QString>& packages, const std::optional<QString>& weight);

} // namespace vantrel::road
