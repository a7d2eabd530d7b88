/*
 * Fits the values of a FedEx waybill into the boxes of the pre-printed form by trying sizes and
 * wrapping words. Text is split into tokens: runs between blanks, and each Chinese, Japanese or
 * Korean character alone. Units are then glued to their numbers. wrapLines packs the tokens
 * greedily into lines no wider than the box, and fitAt accepts a size only when the line count and
 * the total height also fit. FitText steps down from the preferred size, while FitsColumnBox and
 * FittingPrefix test at the floor size alone; FitPrintout fits each placed text and gathers what
 * will not print as typed.
 */
#include "core/fedex/form_fit.h"

#include "core/fedex/fedex_columns.h"
#include "core/fedex/wizard_pages.h"

#include <algorithm>
#include <cmath>

namespace vantrel::fedex {

namespace {

// Chinese, Japanese and Korean characters: a line may break before and after each.
bool isBreakableScript(char32_t c)
{
    // Each range is closed at both ends; characters above U+FFFF are tested as one code point
    // because wrapTokens passes UCS-4 values.
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// blankBefore records whether whitespace came before the token, so wrapLines puts a space back
// only where the text had one, and characters that touched rejoin with nothing.
struct WrapToken {
    QString text;
    bool blankBefore = false;
};

bool startsWithDigit(const QString& text)
{
    return !text.isEmpty() && text.front().isDigit();
}

// A number keeps its unit and an "x" its numbers ("3 x 4 L", "12.5 kg"), "UN" its number.
bool gluedToPrevious(const QString& previous, const QString& token)
{
    // The last blank-separated word of what is glued so far: after "3 x" it is "x", so a following
    // "4" is glued to make "3 x 4".
    const QString last = previous.section(QLatin1Char(' '), -1);
    if ((last == QLatin1String("x") || last == QStringLiteral("\u00D7") || last == QLatin1String("UN")) && startsWithDigit(token))
        return true;
    // A word ending in a digit keeps a following token of at most three letters or degree signs:
    // "12.5" then "kg" becomes "12.5 kg", and "3 x 4" then "L" becomes "3 x 4 L". A longer word
    // such as "boxes" stays apart.
    return !last.isEmpty() && last.back().isDigit() && token.size() <= 3 && !startsWithDigit(token)
        && std::all_of(token.begin(), token.end(), [](QChar c) { return c.isLetter() || c == QChar(0x00B0); });
}

std::vector<WrapToken> glueUnits(std::vector<WrapToken> tokens)
{
    std::vector<WrapToken> glued;
    for (WrapToken& token : tokens) {
        // Only a token that had a blank before it is glued, and always with one space, so tokens
        // that touched stay as wrapTokens split them.
        if (!glued.empty() && token.blankBefore && gluedToPrevious(glued.back().text, token.text))
            glued.back().text += QLatin1Char(' ') + token.text;
        else
            glued.push_back(std::move(token));
    }
    return glued;
}

// The words of the text: runs between blanks, and each character of the scripts above on its own.
std::vector<WrapToken> wrapTokens(const QString& text)
{
    std::vector<WrapToken> tokens;
    bool blank = false;
    bool open = false;   // the last token takes more characters
    // toUcs4 makes a surrogate pair one character, so a character outside the first plane is never
    // split into halves.
    for (const char32_t c : text.toUcs4()) {
        const QString piece = QString::fromUcs4(&c, 1);
        // A run of any whitespace ends the current token and counts as one blank before the next
        // one.
        if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r') {
            blank = true;
            open = false;
            continue;
        }
        // A character of these scripts is a token of its own and closes the run, so the character
        // after it starts a new token as well.
        if (isBreakableScript(c)) {
            tokens.push_back({piece, blank});
            open = false;
        } else if (open) {
            tokens.back().text += piece;
        } else {
            tokens.push_back({piece, blank});
            open = true;
        }
        blank = false;
    }
    return glueUnits(std::move(tokens));
}

// The lines of the text at the size, no wider than the width; empty when a word alone is wider.
QStringList wrapLines(const QString& text, double width, double points, const FormTextMeasure& measure)
{
    QStringList lines;
    QString line;
    for (const WrapToken& token : wrapTokens(text)) {
        // The candidate line: the token joined to the line, with a space only where the text had a
        // blank before it.
        const QString longer = line.isEmpty() ? token.text : line + (token.blankBefore ? QStringLiteral(" ") : QString()) + token.text;
        if (measure.widthInches(longer, points) <= width) {
            line = longer;
            continue;
        }
        // A token wider than the box, even alone, fails the whole wrap, so a word never breaks
        // inside.
        if (line.isEmpty() || measure.widthInches(token.text, points) > width)
            return {};
        // Greedy: the line that was full is closed, and the token that did not fit starts the next
        // one.
        lines << line;
        line = token.text;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// The lines of the text in the box at the size; empty when it does not fit.
QStringList fitAt(const QString& text, const FormBox& box, double points, const FormTextMeasure& measure)
{
    // simplified trims the text and folds each run of blanks and line breaks into one space, so
    // typed line breaks never count.
    const QString oneLine = text.simplified();
    QStringList lines;
    // One line is tried first; a wrap is tried only when the box takes more than one line.
    if (measure.widthInches(oneLine, points) <= box.width)
        lines << oneLine;
    else if (box.lines > 1)
        lines = wrapLines(oneLine, box.width, points, measure);
    if (lines.isEmpty() || lines.size() > box.lines)
        return {};
    // The height of one line of the whole text times the line count must fit; for example 3 lines
    // of 0.1 in exceed a box 0.25 in high.
    if (measure.lineHeightInches(oneLine, points) * lines.size() > box.height)
        return {};
    return lines;
}

// Takes the first wizard page field with this exact column and a non-blank caption, else a
// commodity field's caption; empty when neither has the column.
QString typedCaption(FormType form, const QString& column)
{
    for (const WizardPage& page : wizardPages(form))
        for (const PageField& field : page.fields)
            if (field.column == column && !field.caption.trimmed().isEmpty())
                return field.caption.trimmed();
    for (const CommodityField& field : commodityFields())
        if (field.column == column)
            return field.caption;
    return {};
}

QString codePoints(const QString& characters)
{
    QStringList named;
    for (const char32_t c : characters.toUcs4())
        named << QStringLiteral("%1 (U+%2)").arg(QString::fromUcs4(&c, 1)).arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return named.join(QStringLiteral(", "));
}

} // namespace

TextFit FitText(const QString& text, const FormBox& box, double preferredPoints, const FormTextMeasure& measure)
{
    TextFit fit;
    // A preferred size below the floor starts at the floor.
    const double start = std::max(preferredPoints, kFloorPoints);
    // Quarter points from the preferred size down: the first that fits.
    for (int step = 0;; ++step) {
        const double points = start - 0.25 * step;
        // The tolerance lets the floor itself be tried. A preferred size of 6 tries 6, 5.75, 5.5,
        // 5.25 and 5.
        if (points < kFloorPoints - 1e-9)
            break;
        const QStringList lines = fitAt(text, box, points, measure);
        if (!lines.isEmpty()) {
            fit.fits = true;
            fit.points = points;
            fit.lines = lines;
            return fit;
        }
    }
    // Nothing fits: the floor size with the whole text on one line, so the caller still has lines
    // to print.
    fit.points = kFloorPoints;
    fit.lines = QStringList{text.simplified()};
    return fit;
}

std::optional<FormBox> ColumnBox(FormType form, const QString& column)
{
    // Entries of kind XWhen are passed over, and the first other entry of the column gives the
    // box.
    for (const FormEntry& entry : formEntries(form))
        if (entry.column == column && entry.kind != PrintKind::XWhen)
            return entry.box;
    if (form == FormType::Domestic && (column == WaybillColumn::SH_PG9Qty || column == WaybillColumn::SH_PG9Weight))
        return domesticDryIceBox();
    if (form == FormType::International)
        for (const CommodityColumn& commodity : commodityColumns())
            if (commodity.column == column)
                return commodity.box();
    return std::nullopt;
}

bool FitsColumnBox(FormType form, const QString& column, const QString& text, const FormTextMeasure& measure)
{
    const std::optional<FormBox> box = ColumnBox(form, column);
    // A column without a box, or a blank text, counts as fitting.
    if (!box || text.trimmed().isEmpty())
        return true;
    return !fitAt(text, *box, kFloorPoints, measure).isEmpty();
}

QString FittingPrefix(FormType form, const QString& column, const QString& text, const FormTextMeasure& measure)
{
    if (FitsColumnBox(form, column, text, measure))
        return text;
    // Whole characters (a pair of surrogates is one), by halving.
    const QList<uint> characters = text.toUcs4();
    qsizetype low = 0;
    qsizetype high = characters.size();
    while (low < high) {
        // Rounding up moves low forward when high is low + 1; with 10 characters the first try is
        // 5.
        const qsizetype middle = (low + high + 1) / 2;
        if (FitsColumnBox(form, column, QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), middle), measure))
            low = middle;
        else
            high = middle - 1;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), low);
}

QString FieldName(FormType form, const QString& column)
{
    const QString caption = typedCaption(form, column);
    // "Caption (Column)" when a caption is found, else the column name alone.
    return caption.isEmpty() ? column : QStringLiteral("%1 (%2)").arg(caption, column);
}

QString TooLongForBoxMessage(FormType form, const QString& column, const QString& text, const FormTextMeasure& measure)
{
    return QStringLiteral("%1 does not fit its box on the FedEx air waybill, even at %2 pt in %3: \"%4\" is the most "
                          "that fits, \"%5\" is too long.")
        .arg(FieldName(form, column))
        .arg(kFloorPoints)
        .arg(measure.family(), FittingPrefix(form, column, text, measure), text);
}

FitFindings FitPrintout(FormPrintout& printout, double preferredPoints, const FormTextMeasure& measure)
{
    FitFindings findings;
    for (PlacedText& placed : printout.texts) {
        // Characters no font prints are reported even for a text that fits its box.
        const QString missing = measure.uncovered(placed.text);
        if (!missing.isEmpty())
            findings.uncovered << QStringLiteral("%1: \"%2\" has %3")
                                      .arg(FieldName(printout.form, placed.column), placed.text, codePoints(missing));
        // A text placed with no width is printed at the preferred size on one line, unchecked, and
        // never counted as too long.
        if (placed.width <= 0) {
            placed.points = preferredPoints;
            placed.lines = QStringList{placed.text};
            continue;
        }
        const TextFit fit = FitText(placed.text, placed.box(), preferredPoints, measure);
        placed.points = fit.points;
        placed.lines = fit.lines;
        // Only values that miss even at the floor are reported; a value printed smaller than
        // preferred is not a finding.
        if (!fit.fits)
            findings.tooLong << QStringLiteral("%1: \"%2\"").arg(FieldName(printout.form, placed.column), placed.text);
    }
    return findings;
}

QString TooLongFindingsMessage(const QStringList& tooLong, const QString& family)
{
    return QStringLiteral("These values do not fit their boxes on the FedEx air waybill, even at %1 pt in %2; shorten "
                          "them before printing:\n%3")
        .arg(kFloorPoints)
        .arg(family, tooLong.join(QLatin1Char('\n')));
}

QString UncoveredFindingsMessage(const QStringList& uncovered)
{
    return QStringLiteral("No installed font prints these characters; they show as empty boxes on the FedEx air "
                          "waybill:\n%1")
        .arg(uncovered.join(QLatin1Char('\n')));
}

} // namespace vantrel::fedex
