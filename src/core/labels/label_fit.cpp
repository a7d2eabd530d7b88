#include "core/labels/label_fit.h"

#include "core/labels/label_text.h"

namespace vantrel::labels {

bool LabelTextFits(const LabelTextMeasurer& measurer, const QString& text, const QString& font, double widthMm,
                   double heightMm, double pointSize)
{
    return measurer.textHeightMm(LabelFieldText(text), font, pointSize, widthMm) < heightMm;
}

} // namespace vantrel::labels
