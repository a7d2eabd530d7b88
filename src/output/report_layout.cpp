/*
 * Decides page by page where each band lands before anything is painted. Paginator walks the
 * report's bands once, in order: title and summary bands are placed whole, detail bands row by
 * row, and a rows-end band only under a list that ends on that page. When a page starts, its page
 * headers are stacked at the top and the footers' height is reserved at the bottom; footers and
 * overlays are added when the page is finished. Memos are wrapped first, and arrange turns their
 * growth into the band's height and boxes. run starts one page before placing anything and
 * finishes the last, so even an empty report yields one page.
 */
#include "output/report_layout.h"

#include "core/base/errors.h"

#include <algorithm>
#include <cmath>

namespace vantrel::output {

namespace {

// Tolerance in mm for comparing heights, so rounding cannot push a band that fits exactly onto the
// next page.
constexpr double kEpsilon = 1e-6;

// One visible memo's wrapped lines for one row; next advances as a row is split over pages, so
// placeRow carries the same vector from part to part.
struct MemoText {
    const ElementDef* element;
    QStringList lines;
    double top;
    double lineHeight;
    int next = 0;   // the first line not placed yet
    int remaining() const { return int(lines.size()) - next; }
    // How much taller than its box the memo is with all its lines.
    double growth() const
    {
        // Padding on both edges plus all lines, less the box height, never below zero: a 10 mm box
        // with three 4 mm lines gives 1.2 + 12 - 10 = 3.2 mm.
        return lines.isEmpty() ? 0 : std::max(0.0, 2 * kTextPadding + lines.size() * lineHeight - element->box.height());
    }
};

// A band with every memo at its full length: each memo that grows moves
// what starts at or below its bottom edge down by as much, and an element
// that reaches across it (a frame) grows by as much.
struct Arrangement {
    double height = 0;
    std::vector<QRectF> boxes;
    std::vector<MemoSlice> memos;
};

Arrangement arrange(const BandDef& band, const std::vector<MemoText>& texts)
{
    std::vector<const MemoText*> byTop;
    for (const MemoText& text : texts)
        byTop.push_back(&text);
    // Memos are handled top first, so a memo's shift already includes the pushes of every memo
    // above it; stable_sort keeps equal tops in band order.
    std::stable_sort(byTop.begin(), byTop.end(), [](const MemoText* a, const MemoText* b) { return a->top < b->top; });
    // (bottom edge of a memo as drawn, how far what lies below it moves)
    std::vector<std::pair<double, double>> pushes;
    // The largest push among memos whose original bottom edge is at or above y; pushes chain
    // because each records its own shift plus its growth.
    const auto shiftAt = [&pushes](double y) {
        double shift = 0;
        for (const auto& [bottom, amount] : pushes)
            if (bottom <= y + kEpsilon)
                shift = std::max(shift, amount);
        return shift;
    };
    std::vector<double> memoShift(texts.size());
    for (const MemoText* text : byTop) {
        const double shift = shiftAt(text->top);
        memoShift[size_t(text - texts.data())] = shift;
        pushes.emplace_back(text->element->box.bottom(), shift + text->growth());
    }

    Arrangement result;
    result.height = band.height;
    for (const ElementDef& element : band.elements) {
        const MemoText* memo = nullptr;
        for (const MemoText& text : texts)
            if (text.element == &element)
                memo = &text;
        QRectF box = element.box;
        if (memo) {
            const double shift = memoShift[size_t(memo - texts.data())];
            // Example: a memo at 10..20 lies under one that grew 3.2 mm and itself grows 2 mm, so
            // it moves to 13.2 and ends at 25.2.
            box = QRectF(box.left(), box.top() + shift, box.width(), box.height() + memo->growth());
            result.memos.push_back(MemoSlice{memo->element, memo->lines, box.top(), memo->lineHeight});
        } else {
            // Top and bottom move separately: a frame from 0 to 20 around a memo at 0..10 that
            // grew 3.2 mm keeps its top and ends at 23.2, so it grows with the memo.
            box = QRectF(QPointF(box.left(), box.top() + shiftAt(box.top())), QPointF(box.right(), box.bottom() + shiftAt(box.bottom())));
        }
        result.boxes.push_back(box);
        // Stretching elements follow the band and never set its height; taking the larger edge
        // lets a line whose box runs upward still count.
        if (!element.stretch)
            result.height = std::max(result.height, std::max(box.top(), box.bottom()));
    }
    return result;
}

class Paginator {
public:
    Paginator(const ReportDef& report, const FieldSource& fields, const ElementStates& states, const TextMeasurer& measurer,
              double pageHeight)
        : m_report(report), m_fields(fields), m_states(states), m_measurer(measurer), m_pageHeight(pageHeight)
    {
    }

    std::vector<PageLayout> run()
    {
        startPage();
        for (size_t i = 0; i < m_report.bands.size(); ++i) {
            const BandDef& band = m_report.bands[i];
            switch (band.kind) {
            case BandKind::Title:
            case BandKind::Summary:
                placeWhole(band);
                break;
            case BandKind::Detail:
                // A detail band with zero rows places nothing.
                for (int row = 0, rows = m_fields.RowCount(band); row < rows; ++row)
                    placeRow(band, row);
                break;
            case BandKind::RowsEnd:
                endRows(band, i);
                break;
            // Page headers, page footers and overlays are placed per page by startPage and
            // finishPage, so they are skipped here.
            default:
                break;
            }
        }
        finishPage();
        return std::move(m_pages);
    }

private:
    const ReportDef& m_report;
    const FieldSource& m_fields;
    const ElementStates& m_states;
    const TextMeasurer& m_measurer;
    const double m_pageHeight;
    std::vector<PageLayout> m_pages;
    PageLayout m_page;
    std::vector<PlacedBand> m_flow;   // title, detail and summary bands of the page
    // The flow area of the current page lies below the headers and above the reserved footers; the
    // cursor is where the next flow band goes.
    double m_contentTop = 0;
    double m_bottom = 0;
    double m_cursor = 0;

    std::vector<MemoText> memos(const BandDef& band, int row) const
    {
        std::vector<MemoText> result;
        for (const ElementDef& element : band.elements) {
            if (element.kind != ElementKind::Memo)
                continue;
            const ElementLook look = m_states.Look(m_report, element);
            if (!look.visible)
                continue;
            const QFont font = m_measurer.Font(element.fontSize, look.bold);
            // Memos are wrapped with page number and count 0, so page fields in a memo are
            // measured as 0.
            const QString text = m_fields.Expand(element, band, row, 0, 0);
            result.push_back(MemoText{&element, m_measurer.Wrap(text, font, element.box.width() - 2 * kTextPadding),
                                      element.box.top(), m_measurer.LineHeight(font)});
        }
        return result;
    }

    PlacedBand whole(const BandDef& band, int row, double top) const
    {
        Arrangement arranged = arrange(band, memos(band, row));
        return PlacedBand{&band, row, top, arranged.height, false, std::move(arranged.memos), std::move(arranged.boxes)};
    }

    void startPage()
    {
        m_page = PageLayout();
        m_flow.clear();
        double top = 0;
        double footers = 0;
        for (const BandDef& band : m_report.bands) {
            if (band.kind == BandKind::PageHeader) {
                PlacedBand placed = whole(band, 0, top);
                top += placed.height;
                m_page.bands.push_back(std::move(placed));
            } else if (band.kind == BandKind::PageFooter) {
                // Footers are only measured here; finishPage places them from m_bottom down, in
                // the same order.
                footers += whole(band, 0, 0).height;
            }
        }
        m_contentTop = m_cursor = top;
        m_bottom = m_pageHeight - footers;
        // With less than 10 mm left for flow bands the report throws, rather than moving or
        // splitting every band page after page.
        if (m_bottom - m_contentTop < 10)
            throw Error(QStringLiteral("The page headers and footers of the report %1 leave no room on the page.").arg(m_report.name));
    }

    void finishPage()
    {
        // Fill rows are stretched before the flow moves into the page, because stretching reads
        // the next flow band's top.
        stretchFilledRows();
        for (PlacedBand& placed : m_flow)
            m_page.bands.push_back(std::move(placed));
        double top = m_bottom;
        for (const BandDef& band : m_report.bands) {
            if (band.kind == BandKind::PageFooter) {
                PlacedBand placed = whole(band, 0, top);
                top += placed.height;
                m_page.bands.push_back(std::move(placed));
            } else if (band.kind == BandKind::Overlay) {
                // Overlays span the whole printable height with no arranged boxes, so their
                // elements are drawn where they were defined.
                m_page.bands.push_back(PlacedBand{&band, 0, 0, m_pageHeight, false, {}, {}});
            }
        }
        m_pages.push_back(std::move(m_page));
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // The last row of a "fill" detail band on the page reaches down to what follows it.
    void stretchFilledRows()
    {
        for (size_t i = 0; i < m_flow.size(); ++i) {
            PlacedBand& placed = m_flow[i];
            if (!placed.band->fill)
                continue;
            // Only the last consecutive placement of a fill band stretches, down to the next flow
            // band's top or to the footers. Rows are placed at the cursor, so this lengthens a row
            // only when a bottom-aligned band or the page end lies below it.
            if (i + 1 < m_flow.size() && m_flow[i + 1].band == placed.band)
                continue;
            const double end = i + 1 < m_flow.size() ? m_flow[i + 1].top : m_bottom;
            placed.height = std::max(placed.height, end - placed.top);
        }
    }

    void tooTall(const BandDef& band, double height) const
    {
        throw Error(QStringLiteral("The report %1 cannot print: the band on line %2 is %3 mm tall and the page has room for %4 mm.")
                        .arg(m_report.name).arg(band.line).arg(height, 0, 'f', 1).arg(m_bottom - m_contentTop, 0, 'f', 1));
    }

    // True when the band fits on the rest of the page.
    bool fitsHere(const BandDef& band) const { return m_cursor + whole(band, 0, 0).height <= m_bottom + kEpsilon; }

    void placeWhole(const BandDef& band)
    {
        PlacedBand placed = whole(band, 0, 0);
        // A band taller than an empty page's flow area could never be placed, so it throws before
        // any page change.
        if (placed.height > m_bottom - m_contentTop + kEpsilon)
            tooTall(band, placed.height);
        if (m_cursor + placed.height > m_bottom + kEpsilon)
            newPage();
        // A bottom band sits just above the footers and moves the cursor there, so the next flow
        // band with any height starts a new page.
        placed.top = band.bottom ? m_bottom - placed.height : m_cursor;
        m_cursor = band.bottom ? m_bottom : m_cursor + placed.height;
        m_flow.push_back(std::move(placed));
    }

    // Under the last row of the detail band before it, when the band that
    // follows (the summary) goes on to another page and there is room for it
    // under the row.
    void endRows(const BandDef& band, size_t index)
    {
        // The band just before the rows-end band is taken as its detail band.
        const BandDef* detail = &m_report.bands[index - 1];
        if (m_fields.RowCount(*detail) == 0)
            return;
        const BandDef* following = nullptr;
        for (size_t i = index + 1; i < m_report.bands.size() && !following; ++i)
            if (m_report.bands[i].kind == BandKind::Title || m_report.bands[i].kind == BandKind::Summary
                || m_report.bands[i].kind == BandKind::Detail)
                following = &m_report.bands[i];
        // When the next title, summary or detail band still fits on this page, the list does not
        // end here and no end band is drawn.
        if (following && fitsHere(*following))
            return;
        PlacedBand placed = whole(band, 0, 0);
        // No room under the last row: the rows end at the foot of the page,
        // and a page holding nothing but the end of the list is never printed.
        if (m_cursor + placed.height > m_bottom + kEpsilon)
            return;
        placed.top = band.bottom ? m_bottom - placed.height : m_cursor;
        // A fill end band reaches down to the footers and takes the cursor with it.
        if (band.fill)
            placed.height = std::max(placed.height, m_bottom - placed.top);
        m_cursor = band.bottom || band.fill ? m_bottom : m_cursor + placed.height;
        m_flow.push_back(std::move(placed));
    }

    void placeRow(const BandDef& band, int row)
    {
        std::vector<MemoText> texts = memos(band, row);
        // The rest of a row starts with its memo lines at the top of the
        // page, or below its heading when the row repeats one.
        bool repeatsHeading = false;
        for (const ElementDef& element : band.elements)
            repeatsHeading = repeatsHeading || (element.continuedText && m_states.Look(m_report, element).visible);
        // memoTop is the highest memo top in the band, or the band's height when it has no memos.
        double memoTop = band.height;
        for (const MemoText& text : texts)
            memoTop = std::min(memoTop, text.top);
        // Example: a memo at 12 mm in a row with no repeated heading gives a shift of 12, so the
        // continued lines start at the top of the next page. When a heading is shown again, the
        // band keeps its own layout.
        const double continuedShift = repeatsHeading ? 0 : memoTop;
        bool first = true;
        for (;;) {
            const double room = m_bottom - m_cursor;
            const double shift = first ? 0 : continuedShift;
            double needed = band.height - shift;
            if (first) {
                // The first attempt places the whole arranged row when its grown height fits.
                PlacedBand placed = whole(band, row, m_cursor);
                if (placed.height <= room + kEpsilon) {
                    m_cursor += placed.height;
                    m_flow.push_back(std::move(placed));
                    return;
                }
                needed = placed.height;
            } else {
                // A continuation needs the band's height below the shift, and room for every
                // memo's leftover lines plus padding.
                for (const MemoText& text : texts)
                    if (text.remaining() > 0)
                        needed = std::max(needed, text.top - shift + 2 * kTextPadding + text.remaining() * text.lineHeight);
                if (needed <= room + kEpsilon) {
                    place(band, row, needed, first, texts, shift, -1);
                    return;
                }
            }
            const bool atTop = m_cursor <= m_contentTop + kEpsilon;
            // keep moves the row to a fresh page once, and only when the row is not already at the
            // top and would fit an empty page; otherwise it is split like any other row.
            if (band.keep && first && !atTop && needed <= m_bottom - m_contentTop) {
                newPage();
                continue;
            }
            // Split: every memo with lines left shows at least one of them here.
            bool canSplit = false;
            bool everyFits = true;
            for (const MemoText& text : texts) {
                if (text.remaining() <= 0)
                    continue;
                canSplit = true;
                // Lines that fit under the memo's top: with 20 mm of room, top 5, padding 1.2 and
                // 4 mm lines, floor(13.8 / 4) = 3.
                const int fits = int(std::floor((room - (text.top - shift) - 2 * kTextPadding + kEpsilon) / text.lineHeight));
                everyFits = everyFits && fits >= 1;
            }
            if (canSplit && everyFits) {
                // The part placed here takes up the rest of the page, whatever the height of its
                // lines.
                place(band, row, room, first, texts, shift, room);
                newPage();
                first = false;
                continue;
            }
            // When some memo cannot show even one line here, the row retries at the top of a new
            // page; if it is already at the top, it throws.
            if (!atTop) {
                newPage();
                continue;
            }
            throw Error(QStringLiteral("The report %1 cannot print row %2 of the data set %3: the band on line %4 does not fit on a page.")
                            .arg(m_report.name).arg(row + 1).arg(band.dataSet).arg(band.line));
        }
    }

    // Places the row (or the part of it that fits in room, when room >= 0).
    void place(const BandDef& band, int row, double height, bool first, std::vector<MemoText>& texts, double shift, double room)
    {
        // continuation is true for every part but the first; boxes stay empty, so the painter uses
        // the elements' defined boxes.
        PlacedBand placed{&band, row, m_cursor, height, !first, {}, {}};
        for (MemoText& text : texts) {
            if (text.remaining() <= 0)
                continue;
            const double top = text.top - shift;
            int count = text.remaining();
            // room -1 places every remaining line; otherwise only the lines that fit, counted as
            // in placeRow.
            if (room >= 0)
                count = std::min(count, int(std::floor((room - top - 2 * kTextPadding + kEpsilon) / text.lineHeight)));
            placed.memos.push_back(MemoSlice{text.element, text.lines.mid(text.next, count), top, text.lineHeight});
            text.next += count;
        }
        m_flow.push_back(std::move(placed));
        m_cursor += height;
    }
};

} // namespace

std::vector<PageLayout> Paginate(const ReportDef& report, const FieldSource& fields, const ElementStates& states,
                                 const TextMeasurer& measurer, double pageHeight)
{
    // Each call builds a fresh Paginator, so runs share no state.
    return Paginator(report, fields, states, measurer, pageHeight).run();
}

} // namespace vantrel::output
