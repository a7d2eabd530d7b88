#pragma once
// Whether a text fits a box of a label: laid out with word wrap in a font on
// the box's width, it needs less height than the box. The measuring is done
// by the label renderer (it knows the fonts); the rule is here.

#include <QString>

namespace vantrel::labels {

class LabelTextMeasurer {
public:
    virtual ~LabelTextMeasurer() = default;
    // The height in millimetres the text takes, laid out with word wrap at
    // that width, at the label printer's resolution. Line breaks are LF or CR LF.
    virtual double textHeightMm(const QString& text, const QString& font, double pointSize, double widthMm) const = 0;
};

// The font the fit check measures with: the one the shipped templates print in.
inline const QString kLabelFitFont = QStringLiteral("DejaVu Sans");

// True when the text (with "#13#10" taken as a line break) needs less height
// than heightMm on a box widthMm wide at pointSize.
bool LabelTextFits(const LabelTextMeasurer& measurer, const QString& text, const QString& font, double widthMm,
                   double heightMm, double pointSize);

} // namespace vantrel::labels
