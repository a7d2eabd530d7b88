#include "label_output/label_picture_cache.h"

#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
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

// Where the compatibility group letter goes on a class 1 picture that shows
// "*" in its place: the middle of the star, as fractions of the picture.
constexpr double kLetterX = 0.497;
constexpr double kLetterY = 0.722;

// Covers the "*" of a class 1 picture with the picture's ground and draws the
// compatibility group letter there, as large as the division's digits.
void drawCompatibilityLetter(QPainter& painter, const QImage& drawn, const QRectF& area, QChar letter)
{
    const QPointF centre(area.left() + area.width() * kLetterX, area.top() + area.height() * kLetterY);
    // The ground beside the star (the orange of the label).
    const QPoint sample(static_cast<int>(area.width() * (kLetterX - 0.09)), static_cast<int>(area.height() * kLetterY));
    const QColor ground = drawn.rect().contains(sample) ? QColor(drawn.pixel(sample)) : QColor(0xfc, 0x7e, 0x0c);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRect(QRectF(centre.x() - area.width() * 0.05, centre.y() - area.height() * 0.045, area.width() * 0.1,
                            area.height() * 0.085));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(area.height() * 0.1)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(centre.x() - area.width() * 0.08, centre.y() - area.height() * 0.06, area.width() * 0.16,
                            area.height() * 0.12),
                     Qt::AlignCenter, QString(letter));
    painter.restore();
}

} // namespace

QChar CompatibilityLetterToDraw(const QString& code, const QString& file)
{
    static const QRegularExpression lettered(QStringLiteral("^1\\.[1-6]([A-HJKLNS])$"));
    const QRegularExpressionMatch match = lettered.match(code.trimmed());
    if (!match.hasMatch() || file.isEmpty())
        return {};
    // A file of its own for the lettered label shows the letter already.
    if (QFileInfo(file).completeBaseName().endsWith(match.captured(1)))
        return {};
    return match.captured(1).at(0);
}

void DrawLabelPicture(QPainter& painter, const LabelPictures& pictures, const QString& code, const QRectF& box)
{
    const QString file = pictures.fileOf(code);
    if (file.isEmpty())
        return;
    QSvgRenderer svg(file);
    if (!svg.isValid())
        return;
    const QSizeF natural = svg.defaultSize().isEmpty() ? box.size() : QSizeF(svg.defaultSize());
    const QSizeF fitted = natural.scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF area(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    svg.render(&painter, area);
    if (const QChar letter = CompatibilityLetterToDraw(code, file); !letter.isNull()) {
        // The ground colour is that of the picture itself, drawn small for the sample.
        QImage sample(64, 64, QImage::Format_ARGB32_Premultiplied);
        sample.fill(Qt::transparent);
        {
            QPainter small(&sample);
            svg.render(&small, QRectF(0, 0, 64, 64));
        }
        const QColor ground = sample.pixel(static_cast<int>(64 * (kLetterX - 0.09)), static_cast<int>(64 * kLetterY));
        QImage patch(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        patch.fill(ground);
        drawCompatibilityLetter(painter, patch, area, letter);
    }
}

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

    const QChar letter = CompatibilityLetterToDraw(code, file);
    auto& drawn = m_drawn[{file + QLatin1Char('#') + QString(letter), {place.width(), place.height()}}];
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
        if (!letter.isNull())
            drawCompatibilityLetter(painter, picture.image, QRectF(QPointF(0, 0), QSizeF(place.size())), letter);
    }
    if (withColours)
        choosePictureColours(picture);
    ++m_drawCount;
    drawn = std::move(picture);
    return &*drawn;
}

} // namespace vantrel::labels
