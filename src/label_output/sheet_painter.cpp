/*
 * Paints sheet labels by proportions of each label's print area. paintSheets walks the run's
 * places and starts a new page whenever a place's sheet lies ahead of the current one; paintLabel
 * splits each area into address and shipping name boxes by the run's print type. drawFitted lays
 * out each box's text with layOutSheetText and shrinks it in half points until it fits without a
 * broken word. Captions and pictures take their part of a box first. Sizes stay in inches and
 * Scale turns them into device pixels, so the same code paints a PDF at 600 dpi, a printer at its
 * dpi, or an image.
 */
#include "label_output/sheet_painter.h"

#include "core/base/errors.h"
#include "core/data/output_file.h"
#include "core/labels/label_text.h"
#include "label_output/label_picture_cache.h"
#include "label_output/label_renderer.h"

#include <QDir>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vantrel::labels {

namespace {

// The smallest size a text is made down to so that it fits its box.
constexpr double kSmallestPoints = 6;

// Measures on the device: inches to device pixels.
struct Scale {
    double dpiX = 72;
    double dpiY = 72;
    // Scales each edge by its own axis: 2 in wide at 300 dpi gives 600 pixels.
    QRectF rect(const QRectF& inches) const
    {
        return QRectF(inches.left() * dpiX, inches.top() * dpiY, inches.width() * dpiX, inches.height() * dpiY);
    }
};

QFont sheetFont(const QString& family, double points, bool bold, const Scale& scale)
{
    QFont font(family);
    // Points to pixels: 12 pt at 600 dpi is 12 / 72 × 600 = 100 pixels, rounded and kept at least
    // 1 pixel.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points / 72.0 * scale.dpiY))));
    font.setBold(bold);
    // Without hinting, glyph outlines are not fitted to the device's pixel grid, so text measures
    // in proportion to its pixel size on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

struct Laid {
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    double height = 0;
    bool brokenWord = false;   // a word too long for the width was broken within
};

Laid layOutSheetText(const QString& text, const QFont& font, double width, Qt::Alignment align)
{
    Laid laid;
    QTextOption option;
    // Words wrap at blanks; a word is broken within only when it cannot fit a line by itself,
    // which the loop below detects.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(align);
    // y runs on across paragraphs, so each line's position is relative to the top of the whole
    // text and all layouts are drawn at one origin.
    double y = 0;
    // Units, packing groups and classes stay on one line with their numbers.
    for (QString paragraph : KeepTogether(text).split(QLatin1Char('\n'))) {
        // Trailing blanks would shift a centred line.
        while (paragraph.endsWith(QLatin1Char(' ')))
            paragraph.chop(1);
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
            const int end = line.textStart() + line.textLength();
            // A line ends inside a word when the characters on both sides of its end are not
            // breakable blanks; the paragraph's end (end == size) is excluded. E.g. "ABCDEFGH"
            // broken after "ABCD": end is 4, 'D' and 'E' are letters, so brokenWord is set.
            if (end > 0 && end < paragraph.size() && !BreakableBlank(paragraph.at(end - 1)) && !BreakableBlank(paragraph.at(end)))
                laid.brokenWord = true;
        }
        layout->endLayout();
        laid.paragraphs.push_back(std::move(layout));
    }
    laid.height = y;
    return laid;
}

struct TextStyle {
    QString family;
    double points = 12;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
    bool centerVertically = false;
};

// The text as large as it fits the box, from its size down to 6 points, with
// word wrap and no word broken within; at 6 points a word longer than the
// width breaks, and what does not fit even then is cut at the box's edge.
void drawFitted(QPainter& painter, const QRectF& box, const QString& text, const TextStyle& style, const Scale& scale)
{
    if (text.trimmed().isEmpty() || box.width() <= 0 || box.height() <= 0)
        return;
    double points = std::max(style.points, 1.0);
    Laid laid = layOutSheetText(text, sheetFont(style.family, points, style.bold, scale), box.width(), style.align);
    // Shrinks in 0.5 pt steps and stops at the last size not below 6: from 12 pt that is at most
    // 12 steps, down to 6 pt. A size starting under 6 is never shrunk; what still overflows is
    // clipped below.
    while ((laid.height > box.height() || laid.brokenWord) && points - 0.5 >= kSmallestPoints) {
        points -= 0.5;
        laid = layOutSheetText(text, sheetFont(style.family, points, style.bold, scale), box.width(), style.align);
    }
    // Only text shorter than the box is centred; taller text starts at the top, so its first lines
    // stay visible.
    const double top = box.top() + (style.centerVertically ? std::max(0.0, (box.height() - laid.height) / 2) : 0);
    painter.save();
    // The clip keeps overflowing text out of neighbouring boxes and labels; save/restore removes
    // it again afterwards.
    painter.setClipRect(box);
    for (const auto& layout : laid.paragraphs)
        layout->draw(&painter, QPointF(box.left(), top));
    painter.restore();
}

// A caption line ("FROM:") above a text; the text's box is what remains. The
// caption is smaller than its text and takes at most a fifth of the box.
QRectF drawCaption(QPainter& painter, const QRectF& box, const QString& caption, const TextStyle& textStyle,
                   const Scale& scale)
{
    // Starts at 70 % of the text's size but not below 6 pt: a 14 pt address gets a 9.8 pt caption.
    double points = std::max(kSmallestPoints, textStyle.points * 0.7);
    QFont font = sheetFont(textStyle.family, points, true, scale);
    auto tooLarge = [&] {
        const QFontMetricsF metrics(font);
        return metrics.height() > box.height() / 5 || metrics.horizontalAdvance(caption) > box.width();
    };
    while (tooLarge() && points - 0.5 >= kSmallestPoints) {
        points -= 0.5;
        font = sheetFont(textStyle.family, points, true, scale);
    }
    // The caption takes its font's line height, at most the whole box; the part of the box below
    // it is returned for the text.
    const double height = std::min(box.height(), QFontMetricsF(font).height());
    painter.save();
    painter.setFont(font);
    painter.drawText(QRectF(box.left(), box.top(), box.width(), height), Qt::AlignLeft | Qt::AlignTop, caption);
    painter.restore();
    return box.adjusted(0, height, 0, 0);
}

void drawAddress(QPainter& painter, const QRectF& box, const QString& caption, const QString& text,
                 const TextStyle& style, const Scale& scale)
{
    if (text.trimmed().isEmpty())
        return;
    drawFitted(painter, drawCaption(painter, box, caption, style, scale), text, style, scale);
}

// The shipping name, with the pictures of its line at its right (the hazard
// label, its subsidiary labels and the marks, side by side) when it has any.
void drawPsn(QPainter& painter, const QRectF& box, const SheetLabelText& label, const TextStyle& style,
             const LabelPictures* pictures, const Scale& scale)
{
    QRectF textBox = box;
    QStringList codes;
    // Only codes with a shipped picture get a cell; without pictures the name takes the whole box.
    if (pictures)
        for (const QString& code : LabelPictureCodes(label.hazardLabel))
            if (!pictures->fileOf(code).isEmpty())
                codes << code;
    if (!codes.isEmpty()) {
        // A column as high as the box: wider for more pictures, at most 40 % of the box.
        const double width = std::min(box.width() * 0.4, box.height() * (codes.size() > 2 ? 1.0 : 0.6));
        const QRectF column(box.right() - width, box.top(), width, box.height());
        const std::vector<QRectF> cells = PictureCells(column, static_cast<int>(codes.size()));
        for (qsizetype i = 0; i < codes.size(); ++i)
            DrawLabelPicture(painter, *pictures, codes.at(i), cells[static_cast<std::size_t>(i)]);
        // The text stops short of the column by 5 % of the column's width, leaving a gap between
        // the name and the pictures.
        textBox.setRight(column.left() - width * 0.05);
    }
    drawFitted(painter, textBox, label.psn, style, scale);
}

void paintLabel(QPainter& painter, const QRectF& area, const SheetRun& run, const SheetLabelText& label,
                const LabelPictures* pictures, const Scale& scale)
{
    const SheetLayout& layout = run.layout;
    // The layout's cell sizes, scaled with the user's sheet label font size.
    auto style = [&](int points, bool bold, Qt::Alignment align = Qt::AlignLeft, bool center = false) {
        return TextStyle{run.fontFamily, sheetFontPoints(points, run.fontSize), bold, align, center};
    };
    switch (run.type) {
    case SheetPrintType::Combined: {
        // The addresses side by side in the upper part, the shipping name below a rule.
        const double band = area.height() * 0.42;
        const double gap = area.width() * 0.04;
        const QRectF shipper(area.left(), area.top(), (area.width() - gap) * 0.45, band);
        const QRectF consignee(shipper.right() + gap, area.top(), area.width() - shipper.width() - gap, band);
        drawAddress(painter, shipper, QStringLiteral("FROM:"), label.shipper, style(layout.combinedShipperFont, false), scale);
        drawAddress(painter, consignee, QStringLiteral("TO:"), label.consignee, style(layout.combinedConsigneeFont, true),
                    scale);
        // The rule lies 2 % of the height below the address band, and the shipping name starts 3 %
        // below the rule. The pen is one point wide in device pixels (600 / 72 ≈ 8.3 at 600 dpi),
        // never under 1.
        const double ruleY = area.top() + band + area.height() * 0.02;
        painter.save();
        // Flat ends: the rule ends at the borders instead of half its width beyond.
        painter.setPen(QPen(Qt::black, std::max(1.0, scale.dpiY / 72.0), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(area.left(), ruleY), QPointF(area.right(), ruleY));
        painter.restore();
        const QRectF psn(area.left(), ruleY + area.height() * 0.03, area.width(), area.bottom() - ruleY - area.height() * 0.03);
        drawPsn(painter, psn, label, style(layout.combinedPsnFont, true, Qt::AlignHCenter, true), pictures, scale);
        break;
    }
    case SheetPrintType::AddressOnly: {
        // The shipper takes the top 38 %; the consignee starts 4 % lower, is indented by 8 % of
        // the width, and fills the rest.
        const double shipperHeight = area.height() * 0.38;
        const QRectF shipper(area.left(), area.top(), area.width(), shipperHeight);
        const QRectF consignee(area.left() + area.width() * 0.08, area.top() + shipperHeight + area.height() * 0.04,
                               area.width() * 0.92, area.height() - shipperHeight - area.height() * 0.04);
        drawAddress(painter, shipper, QStringLiteral("FROM:"), label.shipper, style(layout.addressShipperFont, false), scale);
        drawAddress(painter, consignee, QStringLiteral("TO:"), label.consignee, style(layout.addressConsigneeFont, true),
                    scale);
        break;
    }
    // A label of this type gives its whole area to the shipping name and its pictures, centred.
    case SheetPrintType::PsnOnly:
        drawPsn(painter, area, label, style(layout.psnOnlyFont, true, Qt::AlignHCenter, true), pictures, scale);
        break;
    }
}

} // namespace

void setSheetPage(QPagedPaintDevice& device, const SheetLayout& layout)
{
    // Zero margins make the device's origin the sheet's corner, so layout positions in inches
    // apply directly.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                     layout.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Inch));
}

void paintSheets(QPainter& painter, QPagedPaintDevice& device, const SheetRun& run, const LabelPictures* pictures)
{
    // The device's logical dpi converts the layout's inches, so a preview and a 600 dpi PDF paint
    // the same proportions.
    const Scale scale{double(device.logicalDpiX()), double(device.logicalDpiY())};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    int sheet = 0;
    const std::vector<SheetPlace> places = run.places();
    // places[i] belongs to run.labels[i]. Places are taken in sheet order, because the page loop
    // only moves forward: a place on an earlier sheet would land on the current page.
    for (std::size_t i = 0; i < places.size(); ++i) {
        while (sheet < places[i].sheet) {
            device.newPage();
            ++sheet;
        }
        paintLabel(painter, scale.rect(run.layout.printArea(places[i].position)), run, run.labels[i], pictures, scale);
    }
}

QImage renderSheetLabel(const SheetRun& run, const SheetLabelText& label, double dpi, const LabelPictures* pictures)
{
    const Scale scale{dpi, dpi};
    const QRectF labelRect = run.layout.labelRect(0);
    // The print area is moved so that the label's top left corner becomes the image's origin.
    const QRectF area = run.layout.printArea(0).translated(-labelRect.topLeft());
    // E.g. a 4 × 2 in label at 300 dpi gives 1200 × 600 pixels; each side is at least 1.
    QImage image(std::max(1, int(std::lround(labelRect.width() * dpi))), std::max(1, int(std::lround(labelRect.height() * dpi))),
                 QImage::Format_RGB32);
    // The resolution is stored in dots per metre: 300 dpi is 300 / 0.0254 ≈ 11811.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    // A new QImage's pixels are uninitialised, so the white ground is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    paintLabel(painter, scale.rect(area), run, label, pictures, scale);
    return image;
}

QString SheetRunUncoveredCharacters(const SheetRun& run)
{
    const RenderTextMeasurer measurer;
    QString uncovered;
    for (const SheetLabelText& label : run.labels)
        for (const QString& text : {label.shipper, label.consignee, label.psn})
            for (const QChar c : measurer.uncoveredCharacters(text))
                if (!uncovered.contains(c))
                    uncovered += c;
    return uncovered;
}

void writeSheetPdf(const QString& path, const SheetRun& run, const LabelPictures* pictures)
{
    if (run.labels.empty())
        throw RuleError(QStringLiteral("There are no labels to print."));
    data::OutputFile out(path);
    {
        QPdfWriter writer(&out.device());
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Vantrel"));
        writer.setTitle(QStringLiteral("Shipping Labels on Sheets"));
        setSheetPage(writer, run.layout);
        QPainter painter(&writer);
        if (!painter.isActive())
            throw DatabaseError(QStringLiteral("The PDF file %1 cannot be written.").arg(QDir::toNativeSeparators(path)));
        paintSheets(painter, writer, run, pictures);
    }
    out.commit();
}

} // namespace vantrel::labels
