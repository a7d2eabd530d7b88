#pragma once
// Shipping labels on sheets of label stock for an ordinary printer: the five
// sheet layouts with their label sizes, margins, borders and font sizes, kept
// per user; where each label of a run lands on which sheet; and the
// workstation's choice of font and layout.
//
// Every layout lays its labels out on a US Letter page (8.5 x 11 inches,
// turned for the landscape layouts) in rows and columns, left to right and
// then down, each label the layout's width and height from the page margins
// on. The printed area of a label lies within its borders.

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QSettings;

namespace vantrel::data {
class Settings;
}

namespace vantrel::labels {

inline constexpr int kSheetLayoutCount = 5;
inline constexpr int kDefaultSheetLayout = 4;   // "10 labels per Sheet (Portrait)"

// "2 Labels per Sheet (Portrait)" ... by layout index.
QStringList sheetLayoutNames();

struct SheetLayout {
    int index = kDefaultSheetLayout;
    // Inches.
    double labelWidth = 0;
    double labelHeight = 0;
    double marginTop = 0;
    double marginLeft = 0;
    double borderTop = 0;
    double borderLeft = 0;
    double borderRight = 0;
    double borderBottom = 0;
    // Points.
    int combinedShipperFont = 0;
    int combinedConsigneeFont = 0;
    int combinedPsnFont = 0;
    int addressShipperFont = 0;
    int addressConsigneeFont = 0;
    int psnOnlyFont = 0;

    int labelsPerSheet() const;   // 2, 2, 4, 6, 10
    int columns() const;
    int rows() const;
    bool landscape() const;
    double pageWidth() const;     // inches, as the page lies
    double pageHeight() const;
    // A position on the sheet (0 .. labelsPerSheet - 1) in inches from the page's top left.
    QRectF labelRect(int position) const;
    // The part of that label that is printed on: the label less its borders.
    QRectF printArea(int position) const;

    bool operator==(const SheetLayout&) const = default;
};

// The delivered values of a layout; an index outside 0..4 is taken as 4.
SheetLayout defaultSheetLayout(int index);

// The user setting of one of the fourteen values: its key followed by the
// layout index ("Label Size Width4").
QString sheetLayoutKey(const QString& valueKey, int index);
inline const QString kLabelSizeWidthKey = QStringLiteral("Label Size Width");
inline const QString kLabelSizeHeightKey = QStringLiteral("Label Size Height");
inline const QString kPageMarginTopKey = QStringLiteral("Page Margin Top");
inline const QString kPageMarginLeftKey = QStringLiteral("Page Margin Left");
inline const QString kLabelBorderTopKey = QStringLiteral("Label Border Top");
inline const QString kLabelBorderLeftKey = QStringLiteral("Label Border Left");
inline const QString kLabelBorderRightKey = QStringLiteral("Label Border Right");
inline const QString kLabelBorderBottomKey = QStringLiteral("Label Border Bottom");
inline const QString kCombinedShipperFontKey = QStringLiteral("Label Combined Shipper Font Size");
inline const QString kCombinedConsigneeFontKey = QStringLiteral("Label Combined Consignee Font Size");
inline const QString kCombinedPsnFontKey = QStringLiteral("Label Combined PSN Font Size");
inline const QString kAddressShipperFontKey = QStringLiteral("Label Address Shipper Font Size");
inline const QString kAddressConsigneeFontKey = QStringLiteral("Label Address Consignee Font Size");
inline const QString kPsnOnlyFontKey = QStringLiteral("Label PSN Only Font Size");

// The user's values of a layout, each with its default when the stored text
// is not a number (or, for a measure, below zero; for a font size, below 1).
SheetLayout readSheetLayout(const data::Settings& settings, int index);
// Stores the fourteen values of the layout under its index, in one transaction.
void writeSheetLayout(const data::Settings& settings, const SheetLayout& layout);

// A font size as typed in the layout dialog: its commas removed, a whole
// number from 1 up; 10 for anything else ("1,2" is 12, "abc" is 10).
int fontSizeFromCell(const QString& text);

// The sheets a run of labels uses when its first label goes on position
// `start` (1 for the first) of the first sheet: the positions skipped and
// the labels, divided by the labels per sheet, taken up to the next whole number.
int sheetsUsed(int labelCount, int labelsPerSheet, int start = 1);
// "1 Sheet Used", "3 Sheets Used".
QString sheetsUsedText(int sheets);

struct SheetPlace {
    int sheet = 0;      // from 0
    int position = 0;   // on the sheet, from 0
    bool operator==(const SheetPlace&) const = default;
};
// Where each label of the run goes: the first on position `start` (from 1;
// below 1 or beyond the sheet counts as 1) of the first sheet, the rest after it.
std::vector<SheetPlace> placeSheetLabels(int labelCount, int labelsPerSheet, int start = 1);

// The sheet label font size the layouts' font cells are sized for.
inline constexpr int kDefaultSheetFontSize = 12;

// The size a layout's font cell prints at with the user's sheet label font
// size: the cells hold the sizes for 12 points and scale with the chosen size
// in proportion (at 18 points every text of the label is half as large again,
// at 9 points a quarter smaller). A size below 1 counts as 12.
double sheetFontPoints(int cellPoints, int fontSize);

// The workstation's sheet label font and layout, in the user-scope settings
// "4.0/Settings/Font Name for Sheet Labels", "... Font Size for Sheet Labels",
// "... No. of Labels per Sheet".
struct SheetFontChoice {
    QString family = QStringLiteral("Arial");
    int size = kDefaultSheetFontSize;
    int layoutIndex = kDefaultSheetLayout;
    bool operator==(const SheetFontChoice&) const = default;
};
// Values that are missing or unusable read as the defaults.
SheetFontChoice readSheetFontChoice(QSettings& settings);
void writeSheetFontChoice(QSettings& settings, const SheetFontChoice& choice);

} // namespace vantrel::labels
