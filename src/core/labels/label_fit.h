#pragma once
// Whether a text fits a box of a label: laid out with word wrap in a font on
// the box's width, it needs less height than the box. The measuring is done
// by the label renderer (it knows the fonts and the shipped pictures); the
// rule is here.

#include "core/labels/label_template.h"

#include <QString>

namespace vantrel::labels {

class LabelTextMeasurer {
public:
    virtual ~LabelTextMeasurer() = default;
    // The height in millimetres the text takes, laid out with word wrap at
    // that width, at the label printer's resolution. Line breaks are LF or CR LF.
    // Infinite when a word is wider than the width: the label would print
    // the text smaller rather than break the word.
    virtual double textHeightMm(const QString& text, const QString& font, double pointSize, bool bold,
                                double widthMm) const = 0;
    // True when a picture field set to this label code shows a picture
    // (the renderer has a picture for the code).
    virtual bool showsPicture(const QString& labelCode) const = 0;
    // The characters of the text that no font of this computer has (each
    // once, in the order met): they would print as empty boxes.
    virtual QString uncoveredCharacters(const QString& text) const
    {
        Q_UNUSED(text);
        return {};
    }
};

// True when the text (with "#13#10" taken as a line break) needs less height
// than heightMm on a box widthMm wide at pointSize.
bool LabelTextFits(const LabelTextMeasurer& measurer, const QString& text, const QString& font, double widthMm,
                   double heightMm, double pointSize, bool bold = false);

// True when the text fits a text field of a template at pointSize: in the
// field's font, on the box the label paints it in, that is beside its picture
// when the field stands beside one and pictureCode (blank-separated codes)
// shows a picture.
bool FieldTextFits(const LabelTextMeasurer& measurer, const LabelTemplate& label, const LabelTextField& field,
                   const QString& text, double pointSize, const QString& pictureCode = {});

} // namespace vantrel::labels
