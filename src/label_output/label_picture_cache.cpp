#include "label_output/label_picture_cache.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantrel::labels {

namespace {

bool isGreyColour(QRgb colour)
{
    return qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour);
}

int colourDistance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// The picture's colours on white that are not grey, reduced to at most
// kPictureColours: the most frequent first (the grounds and signs of a hazard
// label), each further one only when it differs enough from those taken (the
// shades of the edges between them); every colour maps to the nearest taken.
void choosePictureColours(DrawnPicture& drawn)
{
    drawn.coloursChosen = true;
    // The picture laid on white as the painter lays it on a label.
    QImage onWhite(drawn.image.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    {
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, drawn.image);
    }
    QHash<QRgb, int> counts;
    for (int y = 0; y < onWhite.height(); ++y) {
        const auto* alpha = reinterpret_cast<const QRgb*>(drawn.image.constScanLine(y));
        const auto* line = reinterpret_cast<const QRgb*>(onWhite.constScanLine(y));
        for (int x = 0; x < onWhite.width(); ++x)
            if (qAlpha(alpha[x]) != 0 && !isGreyColour(line[x]))
                ++counts[line[x] | 0xff000000u];
    }
    std::vector<std::pair<int, QRgb>> byCount;
    byCount.reserve(static_cast<std::size_t>(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.emplace_back(-it.value(), it.key());
    std::sort(byCount.begin(), byCount.end());

    std::vector<bool> taken(byCount.size(), false);
    // Spacing between the colours taken, halved until the palette is full or
    // every colour is taken.
    for (int spacing = 48 * 48; drawn.colours.size() < kPictureColours; spacing /= 2) {
        for (std::size_t i = 0; i < byCount.size() && drawn.colours.size() < kPictureColours; ++i) {
            if (taken[i])
                continue;
            const QRgb colour = byCount[i].second;
            const bool apart = std::all_of(drawn.colours.cbegin(), drawn.colours.cend(),
                                           [&](QRgb other) { return colourDistance(colour, other) >= spacing; });
            if (apart) {
                taken[i] = true;
                drawn.colours.append(colour);
            }
        }
        if (spacing == 0)
            break;
    }
    for (const auto& [count, colour] : byCount) {
        // A shade nearer a grey of the palette than any colour taken is that grey.
        const int entry = (qGray(colour) * (kPaletteGreys - 1) + 127) / 255;
        const int level = (entry * 255 + (kPaletteGreys - 1) / 2) / (kPaletteGreys - 1);
        int best = -1;
        int bestDistance = colourDistance(colour, qRgb(level, level, level));
        for (int i = 0; i < drawn.colours.size(); ++i)
            if (const int distance = colourDistance(colour, drawn.colours[i]); distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        drawn.colourIndex.insert(colour, best);
    }
}

} // namespace

LabelPictureCache::LabelPictureCache(LabelPictures pictures)
    : m_pictures(std::move(pictures))
{
}

const DrawnPicture* LabelPictureCache::picture(const QString& code, const QRectF& box, QRect& place, bool withColours)
{
    const QString file = m_pictures.fileOf(code);
    if (file.isEmpty())
        return nullptr;
    auto size = m_sizes.find(file);
    if (size == m_sizes.end()) {
        const QSvgRenderer svg(file);
        size = m_sizes.emplace(file, svg.isValid() ? std::optional<QSizeF>(QSizeF(svg.defaultSize())) : std::nullopt).first;
    }
    if (!size->second)
        return nullptr;
    const QSizeF natural = size->second->isEmpty() ? box.size() : *size->second;
    const QSizeF fitted = natural.scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF exact(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    place = QRect(static_cast<int>(std::lround(exact.left())), static_cast<int>(std::lround(exact.top())),
                  static_cast<int>(std::lround(exact.width())), static_cast<int>(std::lround(exact.height())));
    if (place.isEmpty())
        return nullptr;

    auto& drawn = m_drawn[{file, {place.width(), place.height()}}];
    if (drawn) {
        if (withColours && !drawn->coloursChosen)
            choosePictureColours(*drawn);
        return &*drawn;
    }
    QSvgRenderer svg(file);
    if (!svg.isValid())
        return nullptr;
    DrawnPicture picture;
    picture.file = file;
    picture.image = QImage(place.size(), QImage::Format_ARGB32_Premultiplied);
    picture.image.fill(Qt::transparent);
    {
        QPainter painter(&picture.image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(place.size())));
    }
    if (withColours)
        choosePictureColours(picture);
    ++m_drawCount;
    drawn = std::move(picture);
    return &*drawn;
}

} // namespace vantrel::labels
