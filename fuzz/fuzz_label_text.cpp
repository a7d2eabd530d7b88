// The texts of label items as they come from stored lines and imports:
// "#13#10" line breaks, "|" between labels, the "QTY:" line.

#include "core/labels/label_text.h"
#include "fuzz_support.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QString text = fuzz::inputText(data, size);
    const QStringList parts = labels::LabelParts(text);
    VANTREL_FUZZ_CHECK(parts.size() <= text.count(QLatin1Char('|')) + 1);
    for (const QString& part : parts)
        VANTREL_FUZZ_CHECK(!labels::LabelFieldText(part).trimmed().isEmpty());
    const QString display = labels::LabelDisplayText(text);
    const int lines = labels::LabelLineCount(display);
    VANTREL_FUZZ_CHECK(lines >= 0 && lines <= display.size() + 1);
    VANTREL_FUZZ_CHECK(text.startsWith(labels::WithoutQuantityLine(text)));
    (void)labels::OverpackNumberText(static_cast<int>(size), text);
    return 0;
}
