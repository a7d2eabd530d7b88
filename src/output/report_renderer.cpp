/*
 * Turns a report into painted pages on a paged device. PaperLayout gives the sheet with no margins
 * from the geometry. RenderReport paginates first, then opens one painter on the device and paints
 * each page in turn, starting a new device page before every page but the first. Layout measures
 * with a TextMeasurer on the same device, so what was paginated matches what is painted.
 */
#include "output/report_renderer.h"

#include "output/report_layout.h"
#include "output/report_painter.h"
#include "core/base/errors.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace vantrel::output {

QPageLayout PaperLayout(const PageGeometry& geometry)
{
    return QPageLayout(QPageSize(geometry.paper), geometry.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

int RenderReport(QPagedPaintDevice& device, const ReportDef& report, const FieldSource& fields, const ElementStates& states,
                 const PageGeometry& geometry, QStringList* problems)
{
    const TextMeasurer measurer(&device);
    // Pagination runs before the painter opens, so a layout error throws while the device is still
    // untouched, and the total page count is known before the first page is painted.
    const std::vector<PageLayout> pages = Paginate(report, fields, states, measurer, geometry.printable.height());
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(QStringLiteral("The report %1 cannot be printed: the output could not be opened.").arg(report.name));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const PageContext context{report, fields, states, measurer, geometry, problems};
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i) {
        // The device is already on its first page once begun, so newPage is called only between
        // pages. On failure the painter is ended before throwing.
        if (i > 0 && !device.newPage()) {
            painter.end();
            throw Error(QStringLiteral("The report %1 cannot be printed: page %2 could not be started.").arg(report.name).arg(i + 1));
        }
        PaintPage(painter, context, pages[size_t(i)], i + 1, count);
    }
    painter.end();
    // Several pages can report the same problem, so duplicates are removed once at the end,
    // keeping each first occurrence.
    if (problems)
        problems->removeDuplicates();
    return count;
}

} // namespace vantrel::output
