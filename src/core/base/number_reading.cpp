/*
 * Reads the numbers a clerk types, in two layers. ParseLocalNumber sorts a whole text into number,
 * blank, grouped, not finite, out of range or no number, trying the clerk's locale and then C.
 * readParsed turns that status into a refusal in words or a value, and applies the range of the
 * number's kind. ReadNumber, ReadMeasure and MeasuredTextRefusal differ only in what they hand to
 * readParsed: the whole text, its leading number, or the first number found anywhere in it.
 */
#include "core/base/number_reading.h"

#include <QRegularExpression>

#include <cmath>

namespace vantrel {

namespace {

using Status = ParsedNumber::Status;

// Returns a changed copy in which only RejectGroupSeparator differs; the locale's other number
// options are kept.
QLocale withGroupSeparators(QLocale locale, bool rejected)
{
    QLocale::NumberOptions options = locale.numberOptions();
    options.setFlag(QLocale::RejectGroupSeparator, rejected);
    locale.setNumberOptions(options);
    return locale;
}

// A number with a large negative exponent: one too small for a double.
bool looksTiny(const QString& text)
{
    // This is used once both locales fail, so "1e-400", which underflows, is taken as zero instead
    // of as no number.
    static const QRegularExpression tiny(QStringLiteral("^[+-]?[0-9]*[.,]?[0-9]+[eE]-[0-9]+$"));
    return tiny.match(text).hasMatch();
}

// The number a measured text begins with ("12" of "12 kg", "-1,5e3" of "-1,5e3 L").
const QRegularExpression& leadingNumber()
{
    // Dots and commas may mix freely here ("1,500.2"); ParseLocalNumber then decides whether the
    // captured text is a number, grouped, or neither.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(?:[0-9][0-9.,]*|[.,][0-9][0-9.,]*)(?:[eE][+-]?[0-9]+)?"));
    return pattern;
}

// "nan", "-inf", "Infinity" at the start of a text.
bool startsWithNonFinite(const QString& text)
{
    // \b stops "info" from matching, while "inf kg" and "-NaN" do match.
    static const QRegularExpression word(QStringLiteral("^[+-]?(nan|inf(inity)?)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

QString inQuotes(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Why a number that reads can still not be one of its kind; empty when it can.
QString rangeRefusal(const QString& field, const QString& text, NumberKind kind, double value)
{
    const QString what = QStringLiteral("The %1 %2").arg(field, inQuotes(text));
    switch (kind) {
    case NumberKind::FlashPoint:
        // For a flash point, -300 is refused as below absolute zero and 1200 as above the limit;
        // both ends are allowed.
        if (value < kAbsoluteZero)
            return what + QStringLiteral(" is below absolute zero (-273.15 \u00B0C): no flash point is that low.");
        if (value > kMaxFlashPoint)
            return what + QStringLiteral(" is above 1000 \u00B0C: no flash point is that high.");
        return {};
    case NumberKind::Amount:
        // Zero and negatives are refused here, and so is a tiny "1e-400" that was read as zero.
        if (!(value > 0))
            return what + QStringLiteral(" must be above zero.");
        if (value > kMaxAmount)
            return what + QStringLiteral(" is larger than any %1 can be.").arg(field);
        return {};
    case NumberKind::Count:
        if (value > kMaxCount)
            return what + QStringLiteral(" is more than the 1,000,000 packages a count can hold.");
        // The upper limit is checked first; then 2.5 is refused as not whole and 0 as below 1.
        if (value < 1 || std::floor(value) != value)
            return what + QStringLiteral(" must be a whole number from 1 up.");
        return {};
    }
    return {};
}

NumberReading readParsed(const QString& field, const QString& shown, const QString& number, NumberKind kind,
                         const QLocale& clerk)
{
    NumberReading reading;
    const ParsedNumber parsed = ParseLocalNumber(number, clerk);
    const QString what = QStringLiteral("The %1 %2").arg(field, inQuotes(shown));
    // Within a longer text the number is named apart ("12,5" of "12,5 kg").
    const QString which = number.trimmed() == shown ? what + QStringLiteral(" is") : what + QStringLiteral(": ") + inQuotes(number.trimmed()) + QStringLiteral(" is");
    switch (parsed.status) {
    case Status::Blank:
        reading.refusal = QStringLiteral("The %1 is empty: give a number.").arg(field);
        return reading;
    case Status::NotANumber:
        reading.refusal = which + QStringLiteral(" not a number.");
        return reading;
    case Status::Grouped:
        reading.refusal = which + QStringLiteral(" not a number: type it without thousands separators.");
        return reading;
    case Status::NotFinite:
        reading.refusal = what + QStringLiteral(" is not a finite number.");
        return reading;
    // OutOfRange carries an infinite value, and every kind's range refuses it: +inf is above each
    // limit, and -inf is below absolute zero, zero or 1.
    case Status::OutOfRange:
    case Status::Number:
        break;
    }
    reading.refusal = rangeRefusal(field, shown, kind, parsed.value);
    if (reading.refusal.isEmpty())
        reading.value = parsed.value;
    return reading;
}

// Where the first number of a free text starts, with its sign; -1 for none.
// "NaN" and "inf" count as numbers here, so that they are refused.
qsizetype firstNumberAt(const QString& text)
{
    // The lookbehind keeps digits inside a word from starting a number, so "UN1263" has none. The
    // lookahead accepts a start only before a digit (an optional dot or comma first) or before
    // nan/inf that is not followed by a letter.
    static const QRegularExpression start(
        QStringLiteral("(?<![\\p{L}\\p{N}])[+-]?(?:(?=[.,]?[0-9])|(?:nan|inf(?:inity)?)(?!\\p{L}))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = start.match(text);
    return match.hasMatch() ? match.capturedStart() : -1;
}

} // namespace

ParsedNumber ParseLocalNumber(const QString& text, const QLocale& clerk)
{
    ParsedNumber parsed;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        parsed.status = Status::Blank;
        return parsed;
    }
    bool ok = false;
    bool overflowed = false;
    double value = 0;
    // The clerk's locale first, then C: "1,5" is one and a half in German,
    // "1.5" in C. Grouped digits in either are refused, never misread.
    for (const QLocale& locale : {clerk, QLocale::c()}) {
        // ok means this locale read the whole text; when the clerk's locale fails, C is tried
        // next.
        value = withGroupSeparators(locale, true).toDouble(trimmed, &ok);
        if (ok)
            break;
        // A number too large for a double reads as infinite, not ok.
        if (std::isinf(value)) {
            overflowed = true;
            break;
        }
        bool grouped = false;
        // A text that reads only when group separators are allowed is Grouped and returned at
        // once. "1,500" with an English clerk fails the first read, passes this one, and is
        // refused.
        withGroupSeparators(locale, false).toDouble(trimmed, &grouped);
        if (grouped) {
            parsed.status = Status::Grouped;
            return parsed;
        }
    }
    if (ok && !std::isfinite(value)) {
        parsed.status = Status::NotFinite;
        return parsed;
    }
    if (overflowed) {   // "1e400"
        parsed.status = Status::OutOfRange;
        parsed.value = value;
        return parsed;
    }
    if (!ok) {
        // So small that it is zero ("1e-400"), or no number at all.
        if (looksTiny(trimmed)) {
            parsed.status = Status::Number;
            parsed.value = 0;
            return parsed;
        }
        parsed.status = Status::NotANumber;
        return parsed;
    }
    parsed.status = Status::Number;
    parsed.value = value;
    return parsed;
}

NumberReading ReadNumber(const QString& field, const QString& text, NumberKind kind, const QLocale& clerk)
{
    // Refusals show the trimmed text; ParseLocalNumber trims the number text itself.
    return readParsed(field, text.trimmed(), text, kind, clerk);
}

NumberReading ReadMeasure(const QString& field, const QString& text, NumberKind kind, const QLocale& clerk)
{
    const QString trimmed = text.trimmed();
    // Blank text goes through readParsed so that it gets the "is empty" refusal.
    if (trimmed.isEmpty())
        return readParsed(field, trimmed, trimmed, kind, clerk);
    const QRegularExpressionMatch match = leadingNumber().match(trimmed);
    // Without a leading number the text is refused here; a leading nan or inf gets the wording for
    // numbers that are not finite.
    if (!match.hasMatch()) {
        NumberReading reading;
        reading.refusal = startsWithNonFinite(trimmed)
                              ? QStringLiteral("The %1 %2 is not a finite number.").arg(field, inQuotes(trimmed))
                              : QStringLiteral("The %1 %2 does not begin with a number.").arg(field, inQuotes(trimmed));
        return reading;
    }
    NumberReading reading = readParsed(field, trimmed, match.captured(0), kind, clerk);
    if (reading.value)
        reading.unit = trimmed.mid(match.capturedLength()).trimmed();
    return reading;
}

std::optional<QString> MeasuredTextRefusal(const QString& field, const QString& text, NumberKind kind,
                                           const QLocale& clerk)
{
    const QString trimmed = text.trimmed();
    const qsizetype at = firstNumberAt(trimmed);
    // A text without any number is not checked and may be stored.
    if (at < 0)
        return std::nullopt;
    const QString from = trimmed.mid(at);
    // "approx. -inf kg" is refused here; leadingNumber would not match it.
    if (startsWithNonFinite(from))
        return QStringLiteral("The %1 %2 is not a finite number.").arg(field, inQuotes(trimmed));
    const QRegularExpressionMatch match = leadingNumber().match(from);
    if (!match.hasMatch())
        return std::nullopt;
    const NumberReading reading = readParsed(field, trimmed, match.captured(0), kind, clerk);
    // Only the first number counts: "2-3 cartons" reads 2 and passes, while "-5 kg" reads -5 and
    // returns its refusal.
    if (reading.value)
        return std::nullopt;
    return reading.refusal;
}

} // namespace vantrel
