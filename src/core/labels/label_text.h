#pragma once
// The texts of label items as the label printer gets them. In an item's text
// "#13#10" marks a line break and "|" separates texts printed as labels of
// their own.

#include <QString>
#include <QStringList>

namespace vantrel::labels {

// The texts of the labels an item prints: its "|"-separated parts, blank
// parts left out (they would print empty labels).
QStringList LabelParts(const QString& itemText);

// A text as a field gets it: every "#13#10" a CR LF.
QString LabelFieldText(const QString& text);

// A text as the label dialogs show it: "#13#10" and "|" both line breaks (LF).
QString LabelDisplayText(const QString& itemText);

// The number of lines a displayed text takes (a trailing line break opens
// no line; an empty text takes none).
int LabelLineCount(const QString& displayText);

// The text without its quantity line: up to the "#13#10" that precedes "QTY:";
// the whole text when it has none.
QString WithoutQuantityLine(const QString& itemText);

// The label codes of one label's picture field: blank-separated codes
// ("3 8 cargo-aircraft-only"), in the order they are shown.
QStringList LabelPictureCodes(const QString& codes);

// The blanks a label must not break a line at made non-breaking (U+00A0):
// "PG II", "Class 5.1", a class and its subsidiary "5.1 (8)", "UN 1090", a
// temperature and its unit "-18 °C", a number and its unit "4 L".
QString KeepTogether(const QString& text);

// A blank a line may break at: a space, not a non-breaking one.
inline bool BreakableBlank(QChar c)
{
    return c.isSpace() && c != QChar(0x00a0) && c != QChar(0x202f);
}

// "OVERPACK No. " + number + CR LF + "QTY. " + net quantity.
QString OverpackNumberText(int number, const QString& netQuantity);

} // namespace vantrel::labels
