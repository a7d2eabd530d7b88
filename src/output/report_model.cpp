/*
 * Derives page sizes and a report's geometry on other paper, and finds reports, elements and data
 * sets by name, comparing names case-insensitively.
 */
#include "output/report_model.h"

namespace vantrel::output {

QSizeF PageDef::paperSize() const
{
    const QSizeF portrait = QPageSize(size).size(QPageSize::Millimeter);
    // QPageSize gives portrait dimensions; landscape swaps them.
    return orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
}

QSizeF PageDef::printableSize() const
{
    const QSizeF paper = paperSize();
    return {paper.width() - margins.left() - margins.right(), paper.height() - margins.top() - margins.bottom()};
}

PageGeometry PageGeometry::Of(const PageDef& page, std::optional<QPageSize::PageSizeId> paper)
{
    PageGeometry geometry;
    geometry.paper = paper.value_or(page.size);
    geometry.orientation = page.orientation;
    geometry.origin = QPointF(page.margins.left(), page.margins.top());
    geometry.printable = page.printableSize();
    if (geometry.paper == page.size)
        return geometry;
    PageDef sheet = page;
    sheet.size = geometry.paper;
    const QSizeF target = sheet.printableSize();
    // Width sets the scale and the height follows: Letter with 10 mm margins (195.9 × 259.4) on A4
    // (190 × 277) gives a scale of about 0.97 and about 285.6 report mm per page.
    geometry.scale = target.width() / geometry.printable.width();
    geometry.printable = QSizeF(geometry.printable.width(), target.height() / geometry.scale);
    return geometry;
}

const ElementDef* ReportDef::findElement(const QString& name) const
{
    for (const BandDef& band : bands)
        for (const ElementDef& element : band.elements)
            if (element.name.compare(name, Qt::CaseInsensitive) == 0)
                return &element;
    return nullptr;
}

QString ReportDef::dataSetOf(const BandDef& band) const
{
    if (!band.dataSet.isEmpty())
        return band.dataSet;
    // A band without its own set takes the first detail band's set, empty or not.
    for (const BandDef& other : bands)
        if (other.kind == BandKind::Detail)
            return other.dataSet;
    return {};
}

const ReportDef* ReportProject::findReport(const QString& name) const
{
    for (const ReportDef& report : reports)
        if (report.name.compare(name, Qt::CaseInsensitive) == 0)
            return &report;
    return nullptr;
}

} // namespace vantrel::output
