#pragma once
// Numbers a clerk types: flash points, weights and quantities, package
// counts. A text is read in the clerk's own locale ("1,5" in German) or in
// the C locale ("1.5"); digits grouped by thousands ("1,500", "1.500") are
// refused, since one locale's group separator is the other's decimal sign.
// Only numbers that can exist are taken: finite and within the range of
// their kind. A refusal names the field and the text as it was typed;
// nothing is to be stored then.

#include <QLocale>
#include <QString>

#include <optional>

namespace vantrel {

enum class NumberKind {
    FlashPoint,   // degrees Celsius, from absolute zero up to kMaxFlashPoint
    Amount,       // a weight or a quantity: above zero, up to kMaxAmount
    Count,        // packages: a whole number from 1 up to kMaxCount
};

inline constexpr double kAbsoluteZero = -273.15;
inline constexpr double kMaxFlashPoint = 1000;
inline constexpr double kMaxAmount = 1e12;
inline constexpr double kMaxCount = 1000000;

// How a text reads as a number.
struct ParsedNumber {
    enum class Status { Number, Blank, Grouped, NotFinite, OutOfRange, NotANumber };
    Status status = Status::NotANumber;
    double value = 0;   // with Number
};

// The whole text (blanks around it ignored) as one number, in the clerk's
// locale or in C.
ParsedNumber ParseLocalNumber(const QString& text, const QLocale& clerk = QLocale());

struct NumberReading {
    std::optional<double> value;   // nullopt when refused
    QString unit;                  // ReadMeasure: what follows the number ("kg"), trimmed
    QString refusal;               // why not: names the field and the text
};

// The whole text as a number of its kind ("-18", "1,5"). `field` names it in
// a refusal ("flash point", "gross weight").
NumberReading ReadNumber(const QString& field, const QString& text, NumberKind kind,
                         const QLocale& clerk = QLocale());

// A number followed by its unit or package type ("12 kg", "1,5 L",
// "4 Drums"): the leading number read as ReadNumber does, the rest kept as
// the unit. A text that does not begin with a number is refused.
NumberReading ReadMeasure(const QString& field, const QString& text, NumberKind kind,
                          const QLocale& clerk = QLocale());

// A free text that states a quantity ("25 kg", "approx. 120 kg", "2-3
// cartons"): its first number, read as ReadMeasure reads it, must be one of
// its kind; a minus sign before it counts ("-5 kg"), and so does "NaN" or
// "inf" in its place. A text without any number is left to the clerk. The
// refusal, or nothing when the text may be stored.
std::optional<QString> MeasuredTextRefusal(const QString& field, const QString& text, NumberKind kind,
                                           const QLocale& clerk = QLocale());

} // namespace vantrel
