/*
 * A text fits only when it passes through LabelFieldText and the measurer's wrapped height is
 * strictly below the box height, so a text exactly as tall as the box fails. FieldTextFits first
 * picks the box, which depends on whether any of the blank-separated picture codes has a picture.
 */
#include "core/labels/label_fit.h"

#include "core/labels/label_text.h"

namespace vantrel::labels {

bool LabelTextFits(const LabelTextMeasurer& measurer, const QString& text, const QString& font, double widthMm,
                   double heightMm, double pointSize, bool bold)
{
    return measurer.textHeightMm(LabelFieldText(text), font, pointSize, bold, widthMm) < heightMm;
}

bool FieldTextFits(const LabelTextMeasurer& measurer, const LabelTemplate& label, const LabelTextField& field,
                   const QString& text, double pointSize, const QString& pictureCode)
{
    bool pictureShown = false;
    for (const QString& code : LabelPictureCodes(pictureCode))
        pictureShown = pictureShown || measurer.showsPicture(code);
    const LabelBox box = label.textBox(field, pictureShown);
    return LabelTextFits(measurer, text, field.font, box.width, box.height, pointSize, field.bold);
}

} // namespace vantrel::labels
