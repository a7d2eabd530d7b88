#include "output/report_layout.h"

#include "core/base/errors.h"

#include <algorithm>
#include <cmath>

namespace vantrel::output {

namespace {

struct MemoText {
    const ElementDef* element;
    QStringList lines;
    double top;
    double lineHeight;
    int next = 0;   // the first line not placed yet
    int remaining() const { return int(lines.size()) - next; }
};

class Paginator {
public:
    Paginator(const ReportDef& report, const FieldSource& fields, const ElementStates& states, const TextMeasurer& measurer)
        : m_report(report), m_fields(fields), m_states(states), m_measurer(measurer),
          m_pageHeight(report.page.printableSize().height())
    {
    }

    std::vector<PageLayout> run()
    {
        startPage();
        for (const BandDef& band : m_report.bands) {
            switch (band.kind) {
            case BandKind::Title:
            case BandKind::Summary:
                placeWhole(band);
                break;
            case BandKind::Detail:
                for (int row = 0, rows = m_fields.RowCount(band); row < rows; ++row)
                    placeRow(band, row);
                break;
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
            const QString text = m_fields.Expand(element, band, row, 0, 0);
            result.push_back(MemoText{&element, m_measurer.Wrap(text, font, element.box.width() - 2 * kTextPadding),
                                      element.box.top(), m_measurer.LineHeight(font)});
        }
        return result;
    }

    static double wholeHeight(const BandDef& band, const std::vector<MemoText>& texts)
    {
        double height = band.height;
        for (const MemoText& text : texts)
            if (!text.lines.isEmpty())
                height = std::max(height, text.top + 2 * kTextPadding + text.lines.size() * text.lineHeight);
        return height;
    }

    static std::vector<MemoSlice> allLines(const std::vector<MemoText>& texts)
    {
        std::vector<MemoSlice> slices;
        for (const MemoText& text : texts)
            slices.push_back(MemoSlice{text.element, text.lines, text.top, text.lineHeight});
        return slices;
    }

    void startPage()
    {
        m_page = PageLayout();
        m_flow.clear();
        double top = 0;
        double footers = 0;
        for (const BandDef& band : m_report.bands) {
            if (band.kind == BandKind::PageHeader) {
                const std::vector<MemoText> texts = memos(band, 0);
                const double height = wholeHeight(band, texts);
                m_page.bands.push_back(PlacedBand{&band, 0, top, height, false, allLines(texts)});
                top += height;
            } else if (band.kind == BandKind::PageFooter) {
                footers += wholeHeight(band, memos(band, 0));
            }
        }
        m_contentTop = m_cursor = top;
        m_bottom = m_pageHeight - footers;
        if (m_bottom - m_contentTop < 10)
            throw Error(QStringLiteral("The page headers and footers of the report %1 leave no room on the page.").arg(m_report.name));
    }

    void finishPage()
    {
        stretchFilledRows();
        for (PlacedBand& placed : m_flow)
            m_page.bands.push_back(std::move(placed));
        double top = m_bottom;
        for (const BandDef& band : m_report.bands) {
            if (band.kind == BandKind::PageFooter) {
                const std::vector<MemoText> texts = memos(band, 0);
                const double height = wholeHeight(band, texts);
                m_page.bands.push_back(PlacedBand{&band, 0, top, height, false, allLines(texts)});
                top += height;
            } else if (band.kind == BandKind::Overlay) {
                m_page.bands.push_back(PlacedBand{&band, 0, 0, m_pageHeight, false, {}});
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
            if (i + 1 < m_flow.size() && m_flow[i + 1].band == placed.band)
                continue;
            const double end = i + 1 < m_flow.size() ? m_flow[i + 1].top : m_bottom;
            placed.height = std::max(placed.height, end - placed.top);
        }
    }

    void placeWhole(const BandDef& band)
    {
        const std::vector<MemoText> texts = memos(band, 0);
        const double height = wholeHeight(band, texts);
        if (height > m_bottom - m_contentTop)
            throw Error(QStringLiteral("The report %1 cannot print: the band on line %2 is %3 mm tall and the page has room for %4 mm.")
                            .arg(m_report.name).arg(band.line).arg(height, 0, 'f', 1).arg(m_bottom - m_contentTop, 0, 'f', 1));
        if (m_cursor + height > m_bottom + 1e-6)
            newPage();
        const double top = band.bottom ? m_bottom - height : m_cursor;
        m_flow.push_back(PlacedBand{&band, 0, top, height, false, allLines(texts)});
        m_cursor = band.bottom ? m_bottom : m_cursor + height;
    }

    void placeRow(const BandDef& band, int row)
    {
        std::vector<MemoText> texts = memos(band, row);
        double memoTop = band.height;
        for (const MemoText& text : texts)
            memoTop = std::min(memoTop, text.top);
        bool first = true;
        for (;;) {
            const double shift = first ? 0 : memoTop;
            double needed = band.height - shift;
            for (const MemoText& text : texts)
                if (text.remaining() > 0)
                    needed = std::max(needed, text.top - shift + 2 * kTextPadding + text.remaining() * text.lineHeight);
            const double room = m_bottom - m_cursor;
            if (needed <= room + 1e-6) {
                place(band, row, needed, first, texts, shift, -1);
                return;
            }
            const bool atTop = m_cursor <= m_contentTop + 1e-6;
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
                const int fits = int(std::floor((room - (text.top - shift) - 2 * kTextPadding + 1e-6) / text.lineHeight));
                everyFits = everyFits && fits >= 1;
            }
            if (canSplit && everyFits) {
                place(band, row, room, first, texts, shift, room);
                newPage();
                first = false;
                continue;
            }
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
        PlacedBand placed{&band, row, m_cursor, height, !first, {}};
        for (MemoText& text : texts) {
            if (text.remaining() <= 0)
                continue;
            const double top = text.top - shift;
            int count = text.remaining();
            if (room >= 0)
                count = std::min(count, int(std::floor((room - top - 2 * kTextPadding + 1e-6) / text.lineHeight)));
            placed.memos.push_back(MemoSlice{text.element, text.lines.mid(text.next, count), top, text.lineHeight});
            text.next += count;
        }
        m_flow.push_back(std::move(placed));
        m_cursor += height;
    }
};

} // namespace

std::vector<PageLayout> Paginate(const ReportDef& report, const FieldSource& fields, const ElementStates& states,
                                 const TextMeasurer& measurer)
{
    return Paginator(report, fields, states, measurer).run();
}

} // namespace vantrel::output
