#pragma once
// Small text and value conversions used everywhere.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vantrel {

// Appends the pieces of text between occurrences of separator, left to right.
// The last piece (or the whole text when there is no separator) is always
// appended, also when it is empty.
void SplitText(const QString& text, const QString& separator, QStringList& list);

// True when the text converts to a floating-point number.
bool IsNumeric(const QString& text);

// Both sides trimmed; left + separator + right when both are non-empty,
// otherwise whichever is non-empty (or empty).
QString JoinNonEmpty(const QString& left, const QString& right, const QString& separator);

// The integer value of text, or fallback when it is not an integer.
int StrToIntOr(const QString& text, int fallback);

// The integer value of a non-null variant whose text is numeric, else fallback.
int VariantToIntOr(const QVariant& value, int fallback);

// The value, or fallback when it is null or invalid.
QVariant VariantOr(const QVariant& value, const QVariant& fallback);

} // namespace vantrel
