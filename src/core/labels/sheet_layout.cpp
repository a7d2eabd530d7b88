/*
 * Works out where shipping labels fall on US Letter label stock and what measures each of the five
 * layouts uses. A fixed grid per layout index gives columns, rows and orientation. The delivered
 * measures and font sizes can be overridden per user in data::Settings, under each value's key
 * followed by the layout index. measures() and fontSizes() pair each key with its SheetLayout
 * member, so the defaults table, reading and writing all walk the fourteen values in one order.
 * Run placement and the workstation's font choice in QSettings need no layout state.
 */
#include "core/labels/sheet_layout.h"

#include "core/data/settings.h"
#include "core/data/transaction.h"

#include <QSettings>

#include <algorithm>
#include <array>
#include <cmath>

namespace vantrel::labels {

namespace {

constexpr double kLetterShort = 8.5;
constexpr double kLetterLong = 11;

struct Grid {
    int columns;
    int rows;
    bool landscape;
};

// Indexed by layout index in the order of sheetLayoutNames; columns times rows gives 2, 2, 4, 6
// and 10 labels.
constexpr std::array<Grid, kSheetLayoutCount> kGrids{{{1, 2, false}, {1, 2, true}, {2, 2, true}, {2, 3, false}, {2, 5, false}}};

// Any index outside 0..4 falls back to layout 4, so lookups into kGrids and the defaults table
// never leave their bounds.
int clampIndex(int index)
{
    return index >= 0 && index < kSheetLayoutCount ? index : kDefaultSheetLayout;
}

// The measures of a layout in the order of their keys, for reading and writing alike.
std::array<std::pair<const QString*, double SheetLayout::*>, 8> measures()
{
    // This order is also the column order of the first eight values in defaultSheetLayout's table;
    // reordering it changes which default lands on which member.
    return {{{&kLabelSizeWidthKey, &SheetLayout::labelWidth},
             {&kLabelSizeHeightKey, &SheetLayout::labelHeight},
             {&kPageMarginTopKey, &SheetLayout::marginTop},
             {&kPageMarginLeftKey, &SheetLayout::marginLeft},
             {&kLabelBorderTopKey, &SheetLayout::borderTop},
             {&kLabelBorderLeftKey, &SheetLayout::borderLeft},
             {&kLabelBorderRightKey, &SheetLayout::borderRight},
             {&kLabelBorderBottomKey, &SheetLayout::borderBottom}}};
}

std::array<std::pair<const QString*, int SheetLayout::*>, 6> fontSizes()
{
    return {{{&kCombinedShipperFontKey, &SheetLayout::combinedShipperFont},
             {&kCombinedConsigneeFontKey, &SheetLayout::combinedConsigneeFont},
             {&kCombinedPsnFontKey, &SheetLayout::combinedPsnFont},
             {&kAddressShipperFontKey, &SheetLayout::addressShipperFont},
             {&kAddressConsigneeFontKey, &SheetLayout::addressConsigneeFont},
             {&kPsnOnlyFontKey, &SheetLayout::psnOnlyFont}}};
}

// QSettings treats "/" as a group separator, so these keys sit in the group "4.0/Settings".
const QString kFontNameSetting = QStringLiteral("4.0/Settings/Font Name for Sheet Labels");
const QString kFontSizeSetting = QStringLiteral("4.0/Settings/Font Size for Sheet Labels");
const QString kLayoutSetting = QStringLiteral("4.0/Settings/No. of Labels per Sheet");

} // namespace

QStringList sheetLayoutNames()
{
    return {QStringLiteral("2 Labels per Sheet (Portrait)"), QStringLiteral("2 Labels per Sheet (Landscape)"),
            QStringLiteral("4 Labels per Sheet (Landscape)"), QStringLiteral("6 Labels per Sheet (Portrait)"),
            QStringLiteral("10 labels per Sheet (Portrait)")};
}

int SheetLayout::labelsPerSheet() const
{
    return columns() * rows();
}

int SheetLayout::columns() const
{
    return kGrids[std::size_t(clampIndex(index))].columns;
}

int SheetLayout::rows() const
{
    return kGrids[std::size_t(clampIndex(index))].rows;
}

bool SheetLayout::landscape() const
{
    return kGrids[std::size_t(clampIndex(index))].landscape;
}

double SheetLayout::pageWidth() const
{
    return landscape() ? kLetterLong : kLetterShort;
}

double SheetLayout::pageHeight() const
{
    return landscape() ? kLetterShort : kLetterLong;
}

QRectF SheetLayout::labelRect(int position) const
{
    // The position is not bounded: in layout 4 (2 columns, 4.25 x 2.2, margins 0) position 5 is
    // column 1, row 2, giving the rect (4.25, 4.4, 4.25, 2.2).
    const int column = position % columns();
    const int row = position / columns();
    return QRectF(marginLeft + column * labelWidth, marginTop + row * labelHeight, labelWidth, labelHeight);
}

QRectF SheetLayout::printArea(int position) const
{
    const QRectF label = labelRect(position);
    // Borders wider than the label clamp the size to zero, while the corner still moves in by the
    // full left and top borders.
    const double width = std::max(0.0, label.width() - borderLeft - borderRight);
    const double height = std::max(0.0, label.height() - borderTop - borderBottom);
    return QRectF(label.left() + borderLeft, label.top() + borderTop, width, height);
}

SheetLayout defaultSheetLayout(int index)
{
    // One row per layout index: eight inch measures in measures() order, then six point sizes in
    // fontSizes() order.
    static constexpr double kValues[kSheetLayoutCount][14] = {
        {8.5, 5.5, 0, 0, 0.5, 0.5, 0.5, 0.5, 12, 14, 36, 12, 16, 48},
        {11, 4.25, 0, 0, 0.5, 0.5, 0.5, 0.5, 12, 14, 36, 12, 16, 48},
        {5.5, 4.25, 0, 0, 0.1, 0.25, 0.25, 0.1, 10, 12, 24, 12, 14, 36},
        {4.25, 3.67, 0.125, 0, 0.1, 0.25, 0.25, 0.1, 10, 12, 24, 12, 14, 30},
        {4.25, 2.2, 0, 0, 0.1, 0.25, 0.25, 0.1, 8, 9, 12, 10, 12, 14},
    };
    SheetLayout layout;
    layout.index = clampIndex(index);
    const double* values = kValues[layout.index];
    int i = 0;
    // i runs on through both loops, so the font sizes take values 8 to 13.
    for (const auto& [key, member] : measures())
        layout.*member = values[i++];
    for (const auto& [key, member] : fontSizes())
        layout.*member = static_cast<int>(std::ceil(values[i++]));
    return layout;
}

QString sheetLayoutKey(const QString& valueKey, int index)
{
    return valueKey + QString::number(index);
}

SheetLayout readSheetLayout(const data::Settings& settings, int index)
{
    SheetLayout layout = defaultSheetLayout(index);
    // Each stored value falls back to the delivered one: a negative, NaN or infinite measure, or a
    // font size below 1. The keys use the clamped index, so index 9 reads the keys ending in "4".
    const SheetLayout defaults = layout;
    for (const auto& [key, member] : measures()) {
        const double value = settings.GetUserFloat(sheetLayoutKey(*key, layout.index), defaults.*member);
        layout.*member = std::isfinite(value) && value >= 0 ? value : defaults.*member;
    }
    for (const auto& [key, member] : fontSizes()) {
        const int value = settings.GetUserInt(sheetLayoutKey(*key, layout.index), defaults.*member);
        layout.*member = value >= 1 ? value : defaults.*member;
    }
    return layout;
}

void writeSheetLayout(const data::Settings& settings, const SheetLayout& layout)
{
    // All fourteen writes happen inside this transaction and are committed together at the end; a
    // bad index writes to layout 4's keys.
    data::Transaction transaction(settings.connection());
    const int index = clampIndex(layout.index);
    for (const auto& [key, member] : measures())
        settings.SetUserFloat(sheetLayoutKey(*key, index), layout.*member);
    for (const auto& [key, member] : fontSizes())
        settings.SetUserInt(sheetLayoutKey(*key, index), layout.*member);
    transaction.commit();
}

double sheetFontPoints(int cellPoints, int fontSize)
{
    // A cell of 24 at size 18 prints at 24 * 18 / 12 = 36; at size 0 it counts as 12 and prints at
    // 24.
    const int base = fontSize >= 1 ? fontSize : kDefaultSheetFontSize;
    return double(cellPoints) * base / kDefaultSheetFontSize;
}

int fontSizeFromCell(const QString& text)
{
    bool ok = false;
    // Commas go before parsing, so " 1,2 " parses as 12; empty text, non-numbers, zero and
    // negatives all give 10.
    const int size = QString(text).remove(QLatin1Char(',')).trimmed().toInt(&ok);
    return ok && size >= 1 ? size : 10;
}

int sheetsUsed(int labelCount, int labelsPerSheet, int start)
{
    if (labelCount <= 0 || labelsPerSheet <= 0)
        return 0;
    // Positions skipped on the first sheet count as used: start 3, 9 labels, 10 per sheet gives (2
    // + 9 + 9) / 10 = 2 sheets. A start outside 1..labelsPerSheet counts as 1.
    const int skipped = start >= 1 && start <= labelsPerSheet ? start - 1 : 0;
    return (skipped + labelCount + labelsPerSheet - 1) / labelsPerSheet;
}

QString sheetsUsedText(int sheets)
{
    // Any count below 2, including 0, takes the singular.
    return QString::number(sheets) + (sheets < 2 ? QStringLiteral(" Sheet Used") : QStringLiteral(" Sheets Used"));
}

std::vector<SheetPlace> placeSheetLabels(int labelCount, int labelsPerSheet, int start)
{
    std::vector<SheetPlace> places;
    if (labelCount <= 0 || labelsPerSheet <= 0)
        return places;
    places.reserve(std::size_t(labelCount));
    // slot counts positions across sheets: start 9, four labels, 10 per sheet give slots 8 to 11,
    // that is (0,8), (0,9), (1,0) and (1,1).
    int slot = start >= 1 && start <= labelsPerSheet ? start - 1 : 0;
    for (int i = 0; i < labelCount; ++i, ++slot)
        places.push_back({slot / labelsPerSheet, slot % labelsPerSheet});
    return places;
}

SheetFontChoice readSheetFontChoice(QSettings& settings)
{
    SheetFontChoice choice;
    // Each value is read as text; a blank family keeps "Arial", and a size that is not a whole
    // number from 1 up keeps 12.
    const QString family = settings.value(kFontNameSetting).toString().trimmed();
    if (!family.isEmpty())
        choice.family = family;
    bool ok = false;
    const int size = settings.value(kFontSizeSetting).toString().toInt(&ok);
    if (ok && size >= 1)
        choice.size = size;
    const int index = settings.value(kLayoutSetting).toString().toInt(&ok);
    if (ok && index >= 0 && index < kSheetLayoutCount)
        choice.layoutIndex = index;
    return choice;
}

void writeSheetFontChoice(QSettings& settings, const SheetFontChoice& choice)
{
    settings.setValue(kFontNameSetting, choice.family);
    settings.setValue(kFontSizeSetting, choice.size);
    // Only the layout index is clamped on writing; the family and size are stored as given.
    settings.setValue(kLayoutSetting, clampIndex(choice.layoutIndex));
}

} // namespace vantrel::labels
