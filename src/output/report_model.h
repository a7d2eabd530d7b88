#pragma once
// The parsed report project: reports, their page, bands and elements. All
// lengths are millimetres; positions are relative to the band's top-left
// corner (the page's printable area for overlay bands).

#include "output/text_template.h"

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace vantrel::output {

enum class ElementKind { Text, Memo, Rect, Line, Picture, Hatch };
enum class BandKind { Overlay, Title, PageHeader, Detail, RowsEnd, Summary, PageFooter };
enum class RectFill { None, White, Black };

struct ElementDef {
    ElementKind kind = ElementKind::Text;
    QString name;
    int line = 0;                  // line of the project file, for messages
    QRectF box;                    // for lines: from box.topLeft() to box.bottomRight()
    double fontSize = 8;           // points
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    TextTemplate text;
    std::optional<TextTemplate> continuedText;   // text elements: printed again when the row goes on over a page
    double border = 0.3;           // rectangles and lines: pen width (0: no border)
    QColor color = Qt::black;
    RectFill fill = RectFill::None;
    QString pictureFile;           // absolute; empty when the file names none
    bool stretch = false;          // height follows the band's height on the page
    bool hidden = false;           // not printed unless a run shows it
};

struct BandDef {
    BandKind kind = BandKind::Detail;
    int line = 0;
    QString dataSet;               // detail: the rows; other bands: read the first row
    double height = 0;
    bool keep = false;             // detail: a row moves to the next page whole rather than split
    bool fill = false;             // detail: the last row on a page stretches down to what follows;
                                   // rowsend: the band reaches down to the foot of the page
    bool bottom = false;           // title/summary: placed at the foot of the page
    std::vector<ElementDef> elements;
};

struct PageDef {
    QString name;
    QPageSize::PageSizeId size = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    QSizeF paperSize() const;       // oriented, mm
    QSizeF printableSize() const;   // inside the margins, mm
};

// Where the report's millimetres land on the sheet it prints on. On the
// paper it was drawn for, one to one; on another paper the printable area
// is scaled to the sheet's width (same margins) and the pages grow or shrink
// in height, so that edges, hatching and columns fit the paper.
struct PageGeometry {
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPointF origin;                 // mm on the sheet: the printable area's top-left corner
    double scale = 1;               // sheet mm per report mm
    QSizeF printable;               // in report mm

    static PageGeometry Of(const PageDef& page, std::optional<QPageSize::PageSizeId> paper = std::nullopt);
};

struct ReportDef {
    QString name;
    int line = 0;
    std::optional<TextTemplate> title;   // the document's title (parameters only), e.g. in a PDF file's properties
    PageDef page;
    bool hasPage = false;
    std::vector<BandDef> bands;

    // The element of that name, or nullptr.
    const ElementDef* findElement(const QString& name) const;
    // The data set a band reads: its own, else the one of the report's detail band.
    QString dataSetOf(const BandDef& band) const;
};

struct ReportProject {
    QString file;                  // the project file, absolute
    std::vector<ReportDef> reports;

    const ReportDef* findReport(const QString& name) const;
};

} // namespace vantrel::output
