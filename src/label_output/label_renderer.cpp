#include "label_output/label_renderer.h"

#include "core/base/program_files.h"
#include "core/labels/label_text.h"
#include "label_output/label_picture_cache.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QGlyphRun>
#include <QTextLayout>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace vantrel::labels {

namespace {

constexpr double kDotsPerMm = kLabelDpi / 25.4;

int dots(double mm)
{
    return static_cast<int>(std::lround(mm * kDotsPerMm));
}

QRectF boxRect(const LabelBox& box)
{
    return QRectF(box.x * kDotsPerMm, box.y * kDotsPerMm, box.width * kDotsPerMm, box.height * kDotsPerMm);
}

QFont labelFont(const QString& family, double pointSize, bool bold)
{
    QFont font(family);
    // Points at 300 dpi: pixel sizes keep the measure free of the screen's dpi.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize / 72.0 * kLabelDpi))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Text laid out with word wrap (words longer than the width break anywhere)
// on a width in dots; each paragraph (LF or CR LF) starts a new line.
struct TextBlock {
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    double height = 0;
    double width = 0;
    bool brokenWord = false;   // a word wider than the width was broken within
};

TextBlock layOutLabelText(const QString& text, const QFont& font, double width, Qt::Alignment align)
{
    TextBlock block;
    // Units, packing groups and classes stay on one line with their numbers.
    const QString plain = KeepTogether(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(align);
    double y = 0;
    for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        while (true) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
            block.width = std::max(block.width, line.naturalTextWidth());
            const int end = line.textStart() + line.textLength();
            if (end > 0 && end < paragraph.size() && !BreakableBlank(paragraph.at(end - 1)) && !BreakableBlank(paragraph.at(end)))
                block.brokenWord = true;
        }
        layout->endLayout();
        block.paragraphs.push_back(std::move(layout));
    }
    block.height = y;
    return block;
}

Qt::Alignment alignment(LabelAlign align)
{
    switch (align) {
    case LabelAlign::Center:
        return Qt::AlignHCenter;
    case LabelAlign::Right:
        return Qt::AlignRight;
    case LabelAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

void drawBlock(QPainter& painter, const TextBlock& block, const QRectF& rect, bool centerVertically)
{
    const double top = rect.top() + (centerVertically ? std::max(0.0, (rect.height() - block.height) / 2) : 0);
    painter.save();
    painter.setClipRect(rect);
    for (const auto& layout : block.paragraphs)
        layout->draw(&painter, QPointF(rect.left(), top));
    painter.restore();
}

// The text laid out at the largest size, from the field's size down to its
// smallest in half points, at which it fits the box without a word broken
// within (the smallest when none).
TextBlock fitted(const LabelTextField& field, const QRectF& rect, const QString& text, double& size)
{
    size = field.size;
    TextBlock block = layOutLabelText(text, labelFont(field.font, size, field.bold), rect.width(), alignment(field.align));
    while ((block.height > rect.height() || block.brokenWord) && size - 0.5 >= field.minSize) {
        size -= 0.5;
        block = layOutLabelText(text, labelFont(field.font, size, field.bold), rect.width(), alignment(field.align));
    }
    return block;
}

void drawField(QPainter& painter, const LabelTextField& field, const LabelBox& box, const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    const QRectF rect = boxRect(box);
    double size = 0;
    const TextBlock block = fitted(field, rect, text, size);
    drawBlock(painter, block, rect, field.centerVertically);
}

// The palette entry of a grey level (0 black .. 255 white).
constexpr uchar paletteGrey(int grey)
{
    return static_cast<uchar>((grey * (kPaletteGreys - 1) + 127) / 255);
}

bool greyPixel(QRgb pixel)
{
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

int rgbDistance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// A picture a label shows, where it prints.
struct PlacedPicture {
    const DrawnPicture* drawn = nullptr;
    QRect place;
};

// Paints the label in full colour and notes the pictures it shows.
QImage paintInColour(const LabelPrint& print, LabelPictureCache& cache, std::vector<PlacedPicture>& placed,
                  bool forPalette)
{
    const LabelTemplate& label = *print.label;
    QImage image(dots(label.length), dots(label.tapeWidth), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(kLabelDpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(kLabelDpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    for (const LabelRule& rule : label.rules) {
        QPen pen(Qt::black, rule.weight * kDotsPerMm);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF rect = boxRect(rule.box);
        if (rule.box.width > 0 && rule.box.height > 0)
            painter.drawRect(rect);
        else
            painter.drawLine(rect.topLeft(), rect.bottomRight());
    }
    painter.setPen(Qt::black);
    for (const LabelCaption& caption : label.captions) {
        const QRectF rect = boxRect(caption.box);
        drawBlock(painter,
                  layOutLabelText(caption.text, labelFont(caption.font, caption.size, caption.bold), rect.width(),
                                  alignment(caption.align)),
                  rect, false);
    }
    // The pictures shown decide the boxes of the texts beside them (a code
    // with a shipped picture file, as the fit check takes it). A picture
    // field may hold several codes: the hazard label, its subsidiary labels
    // and the marks, shown side by side in its box.
    std::vector<std::pair<const LabelPicture*, QStringList>> shown;
    QStringList shownFields;
    for (const LabelPicture& picture : label.pictures) {
        QStringList codes;
        if (!picture.field.isEmpty()) {
            const auto set = print.pictures.find(picture.field);
            if (set != print.pictures.end())
                codes = LabelPictureCodes(set->second);
        } else {
            codes << picture.code;
        }
        QStringList withFile;
        for (const QString& code : codes)
            if (!cache.pictures().fileOf(code).isEmpty())
                withFile << code;
        if (!withFile.isEmpty()) {
            shown.emplace_back(&picture, withFile);
            shownFields << picture.field;
        }
    }
    for (const LabelTextField& field : label.fields) {
        const auto text = print.texts.find(field.name);
        if (text != print.texts.end())
            drawField(painter, field, label.textBox(field, !field.beside.isEmpty() && shownFields.contains(field.beside)),
                      text->second);
    }
    for (const auto& [picture, codes] : shown) {
        const std::vector<QRectF> cells = PictureCells(boxRect(picture->box), static_cast<int>(codes.size()));
        for (qsizetype i = 0; i < codes.size(); ++i) {
            QRect place;
            if (const DrawnPicture* drawn = cache.picture(codes.at(i), cells[static_cast<std::size_t>(i)], place, forPalette)) {
                painter.drawImage(place.topLeft(), drawn->image);
                placed.push_back({drawn, place});
            }
        }
    }
    painter.end();
    return image;
}

// The painted label as a palette image. Outside the pictures everything is
// black on white: each pixel takes the grey of its level. Within a picture a
// colour takes the picture's own entry (its colours on the white ground);
// one it does not know (a picture over a rule or another picture) the
// nearest entry of the palette.
QImage paletteImage(const QImage& painted, const std::vector<PlacedPicture>& placed)
{
    QList<QRgb> palette;
    palette.reserve(256);
    for (int i = 0; i < kPaletteGreys; ++i) {
        const int level = (i * 255 + (kPaletteGreys - 1) / 2) / (kPaletteGreys - 1);
        palette.append(qRgb(level, level, level));
    }
    std::vector<int> bases;
    for (const PlacedPicture& picture : placed) {
        bases.push_back(static_cast<int>(palette.size()));
        for (QRgb colour : picture.drawn->colours)
            if (palette.size() < 256)
                palette.append(colour);
    }

    QImage image(painted.size(), QImage::Format_Indexed8);
    image.setColorTable(palette);
    image.setDotsPerMeterX(painted.dotsPerMeterX());
    image.setDotsPerMeterY(painted.dotsPerMeterY());
    uchar greys[256];
    for (int level = 0; level < 256; ++level)
        greys[level] = paletteGrey(level);
    // Most of a label is its white ground.
    const QRgb white = qRgb(255, 255, 255);
    const uchar whiteEntry = greys[255];
    const int width = painted.width();
    for (int y = 0; y < painted.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        uchar* to = image.scanLine(y);
        std::memset(to, whiteEntry, static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x)
            if (from[x] != white)
                to[x] = greys[qGray(from[x])];
    }

    QHash<QRgb, uchar> nearest;
    auto nearestEntry = [&](QRgb colour) {
        const auto known = nearest.constFind(colour);
        if (known != nearest.cend())
            return *known;
        int best = 0;
        for (int i = 1; i < palette.size(); ++i)
            if (rgbDistance(colour, palette[i]) < rgbDistance(colour, palette[best]))
                best = i;
        nearest.insert(colour, static_cast<uchar>(best));
        return static_cast<uchar>(best);
    };
    for (std::size_t p = 0; p < placed.size(); ++p) {
        const DrawnPicture& drawn = *placed[p].drawn;
        const QRect area = placed[p].place.intersected(image.rect());
        QRgb last = qRgb(255, 255, 255);
        uchar lastEntry = greys[255];
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
            uchar* to = image.scanLine(y);
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb colour = from[x] | 0xff000000u;
                if (greyPixel(colour))
                    continue;
                if (colour != last) {
                    last = colour;
                    const auto own = drawn.colourIndex.constFind(colour);
                    if (own != drawn.colourIndex.cend() && *own < 0)
                        lastEntry = greys[qGray(colour)];
                    else if (own != drawn.colourIndex.cend() && bases[p] + *own < palette.size())
                        lastEntry = static_cast<uchar>(bases[p] + *own);
                    else
                        lastEntry = nearestEntry(colour);
                }
                to[x] = lastEntry;
            }
        }
    }
    return image;
}

} // namespace

namespace {

// The codes and files of a picture folder's index.csv (code, kind, file, ...);
// an unreadable index gives none. Codes already known are kept.
void readPictureIndex(const QString& folder, QHash<QString, QString>& files)
{
    QFile index(QDir(folder).filePath(QStringLiteral("index.csv")));
    if (folder.isEmpty() || !index.open(QIODevice::ReadOnly))
        return;
    bool header = true;
    while (!index.atEnd()) {
        const QString line = QString::fromUtf8(index.readLine()).trimmed();
        if (header) {
            header = false;
            continue;
        }
        const QStringList cells = line.split(QLatin1Char(','));
        if (cells.size() >= 3 && !cells.at(2).isEmpty() && !files.contains(cells.at(0)))
            files.insert(cells.at(0), QDir(folder).filePath(cells.at(2)));
    }
}

} // namespace

LabelPictures::LabelPictures(const QString& folder)
{
    readPictureIndex(folder, m_files);
    // The marks the public pictures lack, drawn for the label printer.
    readPictureIndex(shippedMarkFolder(), m_files);
}

QString LabelPictures::fileOf(const QString& code) const
{
    return m_files.value(code);
}

QString shippedMarkFolder()
{
    return findProgramFile(QStringLiteral("labels/marks"), QStringLiteral("data/labels/marks"));
}

std::vector<QRectF> PictureCells(const QRectF& box, int count)
{
    std::vector<QRectF> cells;
    if (count <= 0 || box.isEmpty())
        return cells;
    // The number of columns that gives the largest square cells.
    int columns = 1;
    double side = 0;
    for (int c = 1; c <= count; ++c) {
        const int rows = (count + c - 1) / c;
        const double s = std::min(box.width() / c, box.height() / rows);
        if (s > side + 1e-9) {
            side = s;
            columns = c;
        }
    }
    const int rows = (count + columns - 1) / columns;
    const double top = box.top() + (box.height() - rows * side) / 2;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // The last row, when not full, is centred.
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const double left = box.left() + (box.width() - inRow * side) / 2;
        cells.emplace_back(left + (i % columns) * side, top + row * side, side, side);
    }
    return cells;
}

QString shippedPictureFolder()
{
    return findProgramFile(QStringLiteral("reference/labels"), QStringLiteral("data/reference/labels"));
}

QImage PaintLabel(const LabelPrint& print, LabelPictureCache& pictures)
{
    std::vector<PlacedPicture> placed;
    return paintInColour(print, pictures, placed, false);
}

QImage RenderLabel(const LabelPrint& print, LabelPictureCache& pictures)
{
    std::vector<PlacedPicture> placed;
    const QImage painted = paintInColour(print, pictures, placed, true);
    return paletteImage(painted, placed);
}

QImage RenderMonochromeLabel(const LabelPrint& print, LabelPictureCache& pictures)
{
    std::vector<PlacedPicture> placed;
    const QImage painted = paintInColour(print, pictures, placed, false);
    QImage image(painted.size(), QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.setDotsPerMeterX(painted.dotsPerMeterX());
    image.setDotsPerMeterY(painted.dotsPerMeterY());
    image.fill(0);
    // Texts, rules and frames: black where the painting is darker than mid-grey.
    std::vector<uchar> inPicture(static_cast<std::size_t>(painted.width()) * static_cast<std::size_t>(painted.height()), 0);
    for (const PlacedPicture& picture : placed) {
        const QRect area = picture.place.intersected(painted.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::memset(&inPicture[static_cast<std::size_t>(y) * static_cast<std::size_t>(painted.width()) + static_cast<std::size_t>(area.left())],
                        1, static_cast<std::size_t>(area.width()));
    }
    for (int y = 0; y < painted.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        const uchar* picture = &inPicture[static_cast<std::size_t>(y) * static_cast<std::size_t>(painted.width())];
        for (int x = 0; x < painted.width(); ++x) {
            // Within a picture only what is dark in every colour is black (its
            // symbol, number and lines); its coloured grounds turn white.
            const QRgb c = from[x];
            const bool black = picture[x] ? std::max({qRed(c), qGreen(c), qBlue(c)}) < kMonochromeDark : qGray(c) < 128;
            if (black)
                image.setPixel(x, y, 1);
        }
    }
    // The outline of each picture (a diamond's edge), which a coloured
    // ground no longer shows.
    const int weight = std::max(1, dots(kMonochromeOutlineMm));
    for (const PlacedPicture& picture : placed) {
        const QImage& drawn = picture.drawn->image;
        auto opaque = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < drawn.width() && y < drawn.height() && qAlpha(drawn.pixel(x, y)) >= 128;
        };
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                if (!opaque(x, y))
                    continue;
                if (opaque(x - weight, y) && opaque(x + weight, y) && opaque(x, y - weight) && opaque(x, y + weight))
                    continue;
                const QPoint at = picture.place.topLeft() + QPoint(x, y);
                if (image.rect().contains(at))
                    image.setPixel(at, 1);
            }
    }
    return image;
}

QImage RenderMonochromeLabel(const LabelPrint& print, const LabelPictures& pictures)
{
    LabelPictureCache cache(pictures);
    return RenderMonochromeLabel(print, cache);
}

QImage RenderLabel(const LabelPrint& print, const LabelPictures& pictures)
{
    LabelPictureCache cache(pictures);
    return RenderLabel(print, cache);
}

double RenderTextMeasurer::textHeightMm(const QString& text, const QString& font, double pointSize, bool bold,
                                        double widthMm) const
{
    const TextBlock block = layOutLabelText(text, labelFont(font, pointSize, bold), widthMm * kDotsPerMm, Qt::AlignLeft);
    return block.brokenWord ? std::numeric_limits<double>::infinity() : block.height / kDotsPerMm;
}

double FittedPointSize(const LabelTextField& field, const LabelBox& box, const QString& text)
{
    double size = 0;
    fitted(field, boxRect(box), text, size);
    return size;
}

bool RenderTextMeasurer::showsPicture(const QString& labelCode) const
{
    return !m_pictures.fileOf(labelCode).isEmpty();
}

QString RenderTextMeasurer::uncoveredCharacters(const QString& text) const
{
    QString uncovered;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            one += text.at(++i);
        // Latin text is in the label font itself; blanks and controls have no glyph to miss.
        if (one.size() == 1 && (one.at(0).unicode() < 0x250 || one.at(0).isSpace() || one.at(0).category() == QChar::Other_Control))
            continue;
        if (uncovered.contains(one))
            continue;
        auto known = m_covered.find(one);
        if (known == m_covered.end())
            known = m_covered.emplace(one, CharacterCovered(one)).first;
        if (!known->second)
            uncovered += one;
    }
    return uncovered;
}

bool CharacterCovered(const QString& character)
{
    // Laid out in the label font, the font fallback of the system fills in
    // what the label font lacks; a glyph 0 is the "missing" box.
    QTextLayout layout(character, labelFont(QStringLiteral("DejaVu Sans"), 12, false));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return false;
    for (const QGlyphRun& run : runs)
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return false;
    return true;
}

} // namespace vantrel::labels
