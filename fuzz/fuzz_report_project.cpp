// The text of a report project (.rav). A bad project is refused with Error
// naming the file and the line; an accepted one holds only finite sizes
// within the page and no more reports, bands or elements than a layout has.

#include "output/report_parser.h"
#include "fuzz_support.h"

#include <cmath>

using namespace vantrel;

namespace {

bool finite(const QRectF& box)
{
    return std::isfinite(box.x()) && std::isfinite(box.y()) && std::isfinite(box.width()) && std::isfinite(box.height());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QString text = fuzz::inputText(data, size);
    try {
        const output::ReportProject project =
            output::ParseReportProject(text, QStringLiteral("fuzz.rav"), QStringLiteral("/nonexistent-fuzz-folder"));
        VANTREL_FUZZ_CHECK(project.reports.size() <= 100);
        for (const output::ReportDef& report : project.reports) {
            VANTREL_FUZZ_CHECK(report.bands.size() <= 100);
            const QSizeF printable = report.page.printableSize();
            VANTREL_FUZZ_CHECK(std::isfinite(printable.width()) && std::isfinite(printable.height()));
            for (const output::BandDef& band : report.bands) {
                VANTREL_FUZZ_CHECK(std::isfinite(band.height) && band.height >= 0);
                VANTREL_FUZZ_CHECK(band.elements.size() <= 2000);
                for (const output::ElementDef& element : band.elements) {
                    VANTREL_FUZZ_CHECK(finite(element.box));
                    VANTREL_FUZZ_CHECK(std::isfinite(element.fontSize) && element.fontSize > 0);
                    VANTREL_FUZZ_CHECK(std::isfinite(element.border) && element.border >= 0);
                }
            }
            (void)report.findElement(QStringLiteral("Title"));
        }
    } catch (const Error&) {
    }
    return 0;
}
