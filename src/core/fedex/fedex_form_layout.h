#pragma once
// Where the values of a FedEx waybill go on the pre-printed forms: one
// table of positions (inches from the top left corner of the page) per form
// type, each text with the box it has on the form, the bands of the
// international form's commodity lines, and the outline of the form's boxes
// drawn on a check print. Composing a printout turns a waybill row into the
// texts to draw; fitting them (form_fit.h) gives each its size and lines, so
// that the painter only places texts.

#include "core/fedex/waybill_flags.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vantrel::data {
class RecordSet;
}

namespace vantrel::fedex {

enum class PrintKind {
    Text,           // the column's text as stored
    Date,           // "Dec 13, 2026"
    XWhen,          // "X" when the column's whole number equals the entry's value
    CurrencyText,   // CurrencySymbol + text when both are not blank, else the text
};

// The room a text has on the form from its position: its width, the height
// down to what prints below it, and the lines it may take (an "X" has its
// tick box).
struct FormBox {
    double width = 0;
    double height = 0;
    int lines = 1;
};

struct FormEntry {
    QString column;
    PrintKind kind;
    int xValue;          // XWhen: the value that prints the "X"
    double top;
    double left;
    bool shipperBlock;   // left off when the form type blocks the shipper address
    FormBox box;
};

const std::vector<FormEntry>& formEntries(FormType form);

// The international form's commodity lines: bands of this height from the
// first band's top, four columns each (left and right edges in inches).
inline constexpr double kCommodityFirstTop = 6.96;
inline constexpr double kCommodityBandHeight = 0.332;
struct CommodityColumn {
    QString column;
    double left;
    double right;
    bool currency;   // CurrencySymbol before the value
    FormBox box() const;   // the column's part of a band, two lines
};
const std::vector<CommodityColumn>& commodityColumns();

// The domestic form's dry ice, "packages x kg", beside its tick box.
inline constexpr double kDomesticDryIceTop = 2.77;
inline constexpr double kDomesticDryIceLeft = 7.45;
FormBox domesticDryIceBox();

// One text of the printout in its box. Fitting sets the size it prints at
// and its lines; a text without a box prints at the chosen size.
struct PlacedText {
    QString column;
    QString text;
    double top = 0;
    double left = 0;
    double width = 0;
    double height = 0;
    int maxLines = 1;
    double points = 0;    // 0: the chosen size
    QStringList lines;    // empty: the text on one line
    FormBox box() const { return {width, height, maxLines}; }
};

// A box of the form, for the outline of a check print.
struct OutlineBox {
    double top;
    double left;
    double width;
    double height;
    QString caption;
};

struct FormPrintout {
    FormType form = FormType::Domestic;
    std::vector<PlacedText> texts;
    std::vector<OutlineBox> outline;
};

// The texts of the waybill's current row (and, on the international form,
// the first six commodity lines of `details`); blockShipper leaves the
// sender's account number and address off. The currency symbol goes only
// before a number ("NVD", no value declared, prints alone).
FormPrintout ComposeFormPrintout(FormType form, const data::RecordSet& waybill, const data::RecordSet& details,
                                 bool blockShipper);

// The form's boxes: its numbered sections and a small square at each tick box,
// in the positions' inches. On the paper they lie where a print with the
// delivered margins puts the values; a check print draws them there, so that
// margins of one's own move the values and never the boxes.
std::vector<OutlineBox> FormOutline(FormType form);
inline constexpr double kOutlineLeftShift = 0.0;
inline constexpr double kOutlineTopShift = -0.41;

// The currency symbol before an amount ("EUR26,321.43"); any other text,
// "NVD" (no value declared), as it is.
QString CurrencyText(const QString& symbol, const QString& text);

// A position on the device: the position and the margin each taken up to
// the next whole dot at that resolution, added.
int DevicePosition(double inches, double marginInches, int dotsPerInch);

} // namespace vantrel::fedex
