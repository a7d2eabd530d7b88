// The text of a label template (.lbl). A bad template is refused with
// RuleError naming the line; an accepted one has finite, positive sizes and
// every box on the label.

#include "core/labels/label_template.h"
#include "fuzz_support.h"

#include <cmath>

using namespace vantrel;

namespace {

// A box's four measures must be finite and non-negative, and the box must end within the label: x
// runs along the length, y across the tape width. The 0.01 allows for rounding, so on a label of
// length 62 a box at x 50 with width 12.005 ends at 62.005 and passes.
void checkBox(const labels::LabelBox& box, const labels::LabelTemplate& label)
{
    for (double measure : {box.x, box.y, box.width, box.height})
        VANTREL_FUZZ_CHECK(std::isfinite(measure) && measure >= 0);
    VANTREL_FUZZ_CHECK(box.x + box.width <= label.length + 0.01);
    VANTREL_FUZZ_CHECK(box.y + box.height <= label.tapeWidth + 0.01);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    // Bytes that are not UTF-8 reach the parser as U+FFFD, as they would from a file.
    const QString text = fuzz::inputText(data, size);
    try {
        const labels::LabelTemplate label = labels::parseLabelTemplate(text, QStringLiteral("fuzz.lbl"));
        VANTREL_FUZZ_CHECK(std::isfinite(label.tapeWidth) && label.tapeWidth > 0);
        VANTREL_FUZZ_CHECK(std::isfinite(label.length) && label.length > 0);
        for (const labels::LabelTextField& field : label.fields) {
            checkBox(field.box, label);
            VANTREL_FUZZ_CHECK(std::isfinite(field.size) && field.size > 0);
            VANTREL_FUZZ_CHECK(std::isfinite(field.minSize) && field.minSize > 0);
            // Each field must be found again by its own name.
            VANTREL_FUZZ_CHECK(label.fieldIndex(field.name) >= 0);
        }
        for (const labels::LabelCaption& caption : label.captions) {
            checkBox(caption.box, label);
            VANTREL_FUZZ_CHECK(std::isfinite(caption.size) && caption.size > 0);
        }
        for (const labels::LabelPicture& picture : label.pictures)
            checkBox(picture.box, label);
        for (const labels::LabelRule& rule : label.rules) {
            checkBox(rule.box, label);
            // A rule's weight may be zero, whereas text sizes must be above zero.
            VANTREL_FUZZ_CHECK(std::isfinite(rule.weight) && rule.weight >= 0);
        }
    } catch (const RuleError&) {
    }
    return 0;
}
