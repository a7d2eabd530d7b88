#pragma once
// Paints a label template with its texts and pictures at the label printer's
// resolution, as a person reads the label (the tape runs left to right).

#include "core/labels/label_fit.h"
#include "core/labels/label_printer.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

#include <map>
#include <vector>

namespace vantrel::labels {

inline constexpr int kLabelDpi = 300;

// The shipped label pictures: label code -> SVG file, from the index of the
// reference labels folder (data/reference/labels/index.csv).
class LabelPictures {
public:
    LabelPictures() = default;
    // Reads <folder>/index.csv; an unreadable index leaves no pictures.
    explicit LabelPictures(const QString& folder);
    // The SVG file of a code; empty when unknown.
    QString fileOf(const QString& code) const;

private:
    QHash<QString, QString> m_files;   // code -> full path
};

// The picture folder of the running program (empty when not found).
QString shippedPictureFolder();
// The folder of the marks drawn for the label printer that the public
// pictures lack (cargo aircraft only, UN3373), with an index of the same
// form; every LabelPictures knows them besides its own folder's.
QString shippedMarkFolder();

// The cells of a picture box that holds `count` pictures side by side: equal
// squares, as large as the box allows, in rows from the top left, the last
// row centred, the whole centred in the box.
std::vector<QRectF> PictureCells(const QRectF& box, int count);

class LabelPictureCache;

// The greys of a label's palette: the text, rules and frames in 64 levels
// from black to white, enough for the edges of the letters to stay smooth.
inline constexpr int kPaletteGreys = 64;

// The label as an image of length x tape width at 300 dpi, white ground, in
// full colour (RGB32); the pictures come from the cache (drawn there once).
QImage PaintLabel(const LabelPrint& print, LabelPictureCache& pictures);

// The label as PaintLabel paints it, as a palette image (Indexed8): the
// kPaletteGreys greys, then the colours of each picture it shows (their
// grounds and signs exactly, the shades of their edges to the nearest of
// kPictureColours; a fifth picture on one label has no entries left and its
// colours take the nearest of the others'). A label without a coloured
// picture has greys only.
QImage RenderLabel(const LabelPrint& print, LabelPictureCache& pictures);
// The same for a single label, its pictures drawn for it alone.
QImage RenderLabel(const LabelPrint& print, const LabelPictures& pictures);

// Within a picture of a monochrome label, a colour is black when none of
// its red, green and blue reaches this (the black of symbols and numbers);
// lighter colours, the grounds, are white.
inline constexpr int kMonochromeDark = 128;
// The line drawn round each picture of a monochrome label, in place of the
// edge its coloured ground gave it.
inline constexpr double kMonochromeOutlineMm = 0.35;

// The label in black and white (Format_Mono) for a monochrome printer: the
// texts and rules thresholded at mid-grey; in the pictures the symbols,
// numbers and lines black, the coloured grounds white, and a line round each
// picture. No halftone: a red diamond prints as a white one with its black
// flame and number, not as a grey hatch.
QImage RenderMonochromeLabel(const LabelPrint& print, LabelPictureCache& pictures);
QImage RenderMonochromeLabel(const LabelPrint& print, const LabelPictures& pictures);

// The size a field's text prints at on that box: the field's size, made
// smaller in half points down to its smallest until the text fits without a
// word broken within.
double FittedPointSize(const LabelTextField& field, const LabelBox& box, const QString& text);

// The measuring of the renderer at 300 dpi, for the fit check, with the
// pictures it draws.
class RenderTextMeasurer : public LabelTextMeasurer {
public:
    explicit RenderTextMeasurer(LabelPictures pictures = {}) : m_pictures(std::move(pictures)) {}
    double textHeightMm(const QString& text, const QString& font, double pointSize, bool bold,
                        double widthMm) const override;
    bool showsPicture(const QString& labelCode) const override;
    QString uncoveredCharacters(const QString& text) const override;

private:
    LabelPictures m_pictures;
    mutable std::map<QString, bool> m_covered;   // character -> some font has it
};

// True when some font of this computer has a glyph for the character (one
// code point, as a QString), as the label font's fallback finds it.
bool CharacterCovered(const QString& character);

} // namespace vantrel::labels
