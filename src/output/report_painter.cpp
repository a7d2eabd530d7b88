/*
 * Paints one laid-out page. PaintPage wraps the painter in an MmPainter, which saves its state,
 * moves it to the printable corner, scales it to the sheet, and restores it when the page is done.
 * It then paints the placed bands grouped by the report's band order rather than the order they
 * were placed. paintBand takes each visible element's box from the layout and hands it to the
 * MmPainter method for its kind. When the context has a problems list, texts that do not fit and
 * characters no font has are appended to it.
 */
#include "output/report_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vantrel::output {

namespace {

// Draws in millimetres of the printable area on a device that counts
// pixels; the painter is moved to the printable area's corner and scaled to
// the sheet the report prints on.
class MmPainter {
public:
    MmPainter(QPainter& painter, const PageContext& context)
        : m_painter(painter), m_context(context), m_scale(context.measurer.PixelsPerMm())
    {
        m_painter.save();
        // Translate before scaling: the origin is in sheet mm and must not take the report's
        // scale, while everything drawn afterwards does.
        m_painter.translate(context.geometry.origin * m_scale);
        m_painter.scale(context.geometry.scale, context.geometry.scale);
    }
    ~MmPainter() { m_painter.restore(); }
    MmPainter(const MmPainter&) = delete;
    MmPainter& operator=(const MmPainter&) = delete;

    // Converts millimetres to device pixels; the painter's own scale then turns report mm into
    // sheet mm.
    QRectF px(const QRectF& mm) const { return {mm.left() * m_scale, mm.top() * m_scale, mm.width() * m_scale, mm.height() * m_scale}; }
    QPointF px(const QPointF& mm) const { return mm * m_scale; }

    void text(const ElementDef& element, const ElementLook& look, const QRectF& box, const QString& value)
    {
        if (value.isEmpty())
            return;
        const QRectF inner = box.adjusted(kTextPadding, kTextPadding, -kTextPadding, -kTextPadding);
        // A value too long for its box is set smaller, down to the smallest legible size.
        const FittedText fitted = m_context.measurer.Fit(value, element.fontSize, look.bold, inner.size());
        // Only texts with fields are reported; a fixed label is shrunk without a note.
        if (!fitted.fits && element.text.HasFields())
            note(element, QStringLiteral("\"%1\" does not fit its box, even in %2 pt letters.")
                              .arg(value.simplified()).arg(kSmallestTextPoints));
        noteMissing(element, value, fitted.font);
        m_painter.setFont(fitted.font);
        m_painter.setPen(element.color);
        // Shows at least one line and at most as many as the box holds: a 5 mm inner box with 3.2
        // mm lines shows floor(1.56) = 1.
        const int shown = std::max(1, std::min(int(fitted.lines.size()), int(std::floor(inner.height() / fitted.lineHeight + 1e-6))));
        const double height = shown * fitted.lineHeight;
        double y = inner.top();
        // The shown block of lines, not the whole text, is centred or set to the bottom.
        if (element.align & Qt::AlignVCenter)
            y += (inner.height() - height) / 2;
        else if (element.align & Qt::AlignBottom)
            y += inner.height() - height;
        const Qt::Alignment horizontal = element.align & Qt::AlignHorizontal_Mask;
        // Each line gets its own single-line rectangle, so the wrapping stays as Fit decided;
        // empty lines keep their space.
        for (int i = 0; i < shown; ++i, y += fitted.lineHeight)
            if (!fitted.lines[i].isEmpty())
                m_painter.drawText(px(QRectF(inner.left(), y, inner.width(), fitted.lineHeight)),
                                   int(horizontal | Qt::AlignTop | Qt::TextSingleLine), fitted.lines[i]);
    }

    // slice.top is the first line's place in the band that starts at bandTop.
    void memo(const ElementDef& element, const ElementLook& look, double bandTop, const QRectF& box, const MemoSlice& slice)
    {
        const QFont font = m_context.measurer.Font(element.fontSize, look.bold);
        m_painter.setFont(font);
        m_painter.setPen(element.color);
        const Qt::Alignment horizontal = element.align & Qt::AlignHorizontal_Mask;
        // Memo lines start from the slice rather than box.top, because in a continuation the
        // slice's top is already shifted.
        double y = bandTop + slice.top + kTextPadding;
        noteMissing(element, slice.lines.join(QLatin1Char(' ')), font);
        for (const QString& line : slice.lines) {
            if (!line.isEmpty()) {
                const QRectF lineBox(box.left() + kTextPadding, y, box.width() - 2 * kTextPadding, slice.lineHeight);
                m_painter.drawText(px(lineBox), int(horizontal | Qt::AlignTop | Qt::TextSingleLine), line);
            }
            y += slice.lineHeight;
        }
    }

    void rect(const ElementDef& element, const ElementLook& look, const QRectF& box)
    {
        // A white fill is the page itself: only black is painted.
        if (look.fill == RectFill::Black)
            m_painter.fillRect(px(box), Qt::black);
        if (element.border > 0) {
            // Pen width is converted from mm to pixels; square caps and miter joins close the
            // corners.
            m_painter.setPen(QPen(element.color, element.border * m_scale, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(px(box));
        }
    }

    void line(const ElementDef& element, const QPointF& from, const QPointF& to)
    {
        // Flat caps end the line exactly at its two points.
        m_painter.setPen(QPen(element.color, element.border * m_scale, Qt::SolidLine, Qt::FlatCap));
        m_painter.drawLine(px(from), px(to));
    }

    // Red diagonal stripes, as down the edges of the airline form.
    void hatch(const ElementDef& element, const QRectF& box)
    {
        const double stripe = 1.6, period = 3.6;
        QPainterPath path;
        // Each stripe is a parallelogram rising one box height to the right, at 45 degrees.
        // Starting one box height left of the box covers its lower-left corner, and the clip trims
        // the overhang. Stripes are 1.6 mm wide, one every 3.6 mm.
        for (double x = box.left() - box.height(); x < box.right(); x += period) {
            QPolygonF band;
            band << px(QPointF(x, box.bottom())) << px(QPointF(x + stripe, box.bottom()))
                 << px(QPointF(x + stripe + box.height(), box.top())) << px(QPointF(x + box.height(), box.top()));
            path.addPolygon(band);
            path.closeSubpath();
        }
        m_painter.save();
        m_painter.setClipRect(px(box));
        m_painter.fillPath(path, element.color);
        m_painter.restore();
    }

private:
    QPainter& m_painter;
    const PageContext& m_context;
    double m_scale;

    void note(const ElementDef& element, const QString& problem)
    {
        // Without a problems list, notes are dropped.
        if (m_context.problems)
            m_context.problems->append(QStringLiteral("%1: %2").arg(element.name, problem));
    }

    void noteMissing(const ElementDef& element, const QString& value, const QFont& font)
    {
        if (!m_context.problems)
            return;
        const QString missing = m_context.measurer.MissingCharacters(value, font);
        QStringList codes;
        // Each missing character is listed as U+ and at least four uppercase hex digits.
        for (const char32_t c : missing.toUcs4())
            codes << QStringLiteral("U+") + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        if (!missing.isEmpty())
            note(element, QStringLiteral("no installed font has the characters %1 (%2): they would print as empty boxes.")
                              .arg(missing, codes.join(QStringLiteral(", "))));
    }
};

// Returns nullptr when this placement shows no lines of the memo, for example once all its lines
// were placed on an earlier page.
const MemoSlice* sliceOf(const PlacedBand& placed, const ElementDef& element)
{
    for (const MemoSlice& slice : placed.memos)
        if (slice.element == &element)
            return &slice;
    return nullptr;
}

// Uses the arranged box when the layout recorded one, else the box the element was defined with
// (overlays, split rows).
QRectF boxOf(const PlacedBand& placed, size_t index)
{
    return index < placed.boxes.size() ? placed.boxes[index] : placed.band->elements[index].box;
}

// A text that a black box painted after it covers whole (a word struck
// out) is not printed at all: a program reading the page finds only the
// words that apply.
bool struckOut(const PageContext& context, const PlacedBand& placed, size_t index)
{
    const std::vector<ElementDef>& elements = placed.band->elements;
    const QRectF text = boxOf(placed, index);
    // Only rectangles after the text in element order can cover it, since they are painted later;
    // 0.01 mm of slack lets an exactly matching box count.
    for (size_t i = index + 1; i < elements.size(); ++i) {
        if (elements[i].kind != ElementKind::Rect)
            continue;
        const ElementLook look = context.states.Look(context.report, elements[i]);
        if (look.visible && look.fill == RectFill::Black && boxOf(placed, i).adjusted(-0.01, -0.01, 0.01, 0.01).contains(text))
            return true;
    }
    return false;
}

void paintBand(QPainter& painter, MmPainter& mm, const PageContext& context, const PlacedBand& placed, int pageNumber, int pageCount)
{
    const std::vector<ElementDef>& elements = placed.band->elements;
    for (size_t index = 0; index < elements.size(); ++index) {
        const ElementDef& element = elements[index];
        const ElementLook look = context.states.Look(context.report, element);
        if (!look.visible)
            continue;
        const bool framing = element.kind == ElementKind::Rect || element.kind == ElementKind::Line || element.kind == ElementKind::Hatch;
        const bool heading = placed.continuation && element.continuedText.has_value();
        // The rest of a row on a new page: its memo lines, its repeated
        // heading and the frames that run down the row.
        if (placed.continuation && element.kind != ElementKind::Memo && !heading && !(framing && element.stretch))
            continue;
        // A struck-out text or memo is skipped altogether, not painted under the black box.
        if ((element.kind == ElementKind::Text || element.kind == ElementKind::Memo) && struckOut(context, placed, index))
            continue;
        const QRectF at = boxOf(placed, index);
        // In the rest of a row, every element but the repeated heading starts at the band's top.
        const double top = placed.continuation && !heading ? 0 : at.top();
        // A stretching element reaches the bottom of the band as placed on the page.
        const double height = element.stretch ? placed.height - top : at.height();
        const QRectF box(at.left(), placed.top + top, at.width(), height);
        switch (element.kind) {
        case ElementKind::Text:
            mm.text(element, look, box,
                    heading ? context.fields.Expand(*element.continuedText, *placed.band, placed.row, pageNumber, pageCount)
                            : context.fields.Expand(element, *placed.band, placed.row, pageNumber, pageCount));
            break;
        case ElementKind::Memo:
            if (const MemoSlice* slice = sliceOf(placed, element))
                mm.memo(element, look, placed.top, box, *slice);
            break;
        case ElementKind::Rect:
            mm.rect(element, look, box);
            break;
        case ElementKind::Line: {
            const QPointF from(at.left(), placed.top + top);
            // Lines run from the box's top-left to its bottom-right; a stretching one ends at the
            // band's foot.
            QPointF to(at.right(), placed.top + at.bottom());
            if (element.stretch)
                to.setY(placed.top + placed.height);
            mm.line(element, from, to);
            break;
        }
        case ElementKind::Hatch:
            mm.hatch(element, box);
            break;
        case ElementKind::Picture:
            if (look.picture)
                look.picture->Paint(painter, mm.px(box), 300);
            break;
        }
    }
}

} // namespace

void PaintPage(QPainter& painter, const PageContext& context, const PageLayout& page, int pageNumber, int pageCount)
{
    MmPainter mm(painter, context);
    // The outer loop over the report's bands sets the paint order; placements of the same band
    // keep their order on the page.
    for (const BandDef& band : context.report.bands)
        for (const PlacedBand& placed : page.bands)
            if (placed.band == &band)
                paintBand(painter, mm, context, placed, pageNumber, pageCount);
}

} // namespace vantrel::output
