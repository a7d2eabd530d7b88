#pragma once
// Paints a label template with its texts and pictures at the label printer's
// resolution, as a person reads the label (the tape runs left to right).

#include "core/labels/label_fit.h"
#include "core/labels/label_printer.h"

#include <QHash>
#include <QImage>
#include <QString>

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
    QString m_folder;
    QHash<QString, QString> m_files;
};

// The picture folder of the running program (empty when not found).
QString shippedPictureFolder();

// The label as an image of length x tape width at 300 dpi, white ground; in
// grey levels unless it carries a coloured picture.
QImage RenderLabel(const LabelPrint& print, const LabelPictures& pictures);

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

private:
    LabelPictures m_pictures;
};

} // namespace vantrel::labels
