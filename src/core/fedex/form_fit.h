#pragma once
// Fitting the values of a FedEx waybill into the boxes of the pre-printed
// form. Every value has a box (its width, the room below it, and whether it
// may run onto more lines); a value prints at the chosen size when it fits,
// else at the largest smaller size down to 5 points that fits. A value that
// does not fit even then is refused where it is typed, and the check before
// printing names any that would still not fit (a value copied from the
// declaration, or a font chosen later), together with characters that no
// installed font prints.
//
// The measures come from the fonts, which only the painting side knows: it
// hands the rules a FormTextMeasure.

#include "core/fedex/fedex_form_layout.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel::fedex {

// The smallest size a value prints at on the pre-printed form.
inline constexpr double kFloorPoints = 5.0;

// Widths and heights of texts in the form's font (with its fallbacks for
// other scripts), in inches.
class FormTextMeasure {
public:
    virtual ~FormTextMeasure() = default;
    // The font family the measures are taken in ("Arial").
    virtual QString family() const = 0;
    // The width of the text on one line at the size.
    virtual double widthInches(const QString& text, double points) const = 0;
    // The height of one line of the text (the tallest of the fonts that print it).
    virtual double lineHeightInches(const QString& text, double points) const = 0;
    // The characters of the text that no installed font prints, each once.
    virtual QString uncovered(const QString& text) const = 0;
};

// Makes the measure of a font family.
using FormMeasureFactory = std::function<std::unique_ptr<FormTextMeasure>(const QString& family)>;

// How a value sits in its box: the size and the lines it prints on.
struct TextFit {
    bool fits = false;
    double points = 0;
    QStringList lines;
};

// The value at the preferred size, else at the largest size down to the floor
// (in quarter points) at which it fits its box. Words break at blanks and
// between Chinese, Japanese and Korean characters, on boxes that take more
// lines; a word never breaks inside. Not fitting: fits false, the floor size.
TextFit FitText(const QString& text, const FormBox& box, double preferredPoints, const FormTextMeasure& measure);

// The box of a column a user types on the form type (the commodity columns on
// the international form's bands); none for a column that prints no text.
std::optional<FormBox> ColumnBox(FormType form, const QString& column);

// True when the text fits the column's box at the floor size (always for a
// column without a box).
bool FitsColumnBox(FormType form, const QString& column, const QString& text, const FormTextMeasure& measure);
// The longest beginning of the text that fits the column's box.
QString FittingPrefix(FormType form, const QString& column, const QString& text, const FormTextMeasure& measure);
// The refusal of a value too long for its box: the field, the font, and the most that fits.
QString TooLongForBoxMessage(FormType form, const QString& column, const QString& text, const FormTextMeasure& measure);

// "Recipient's Name (ConsigneeName)": how messages name a field of the form.
QString FieldName(FormType form, const QString& column);

// What the check before printing found on a printout.
struct FitFindings {
    QStringList tooLong;     // one message a value that does not fit even at the floor size
    QStringList uncovered;   // one message a value with characters no installed font prints
    bool empty() const { return tooLong.isEmpty() && uncovered.isEmpty(); }
};

// Fits every text of the printout at the preferred size (its size and lines
// set on each text) and returns what does not print as typed.
FitFindings FitPrintout(FormPrintout& printout, double preferredPoints, const FormTextMeasure& measure);

// The messages of the check before printing.
QString TooLongFindingsMessage(const QStringList& tooLong, const QString& family);
QString UncoveredFindingsMessage(const QStringList& uncovered);

} // namespace vantrel::fedex
