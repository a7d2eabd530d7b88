#pragma once
// The hazard pictures of one label output, each read and drawn once for each
// size it prints at and kept for the labels that follow: a run of 99 shipping
// name labels draws the picture of each class once (twice when it prints on
// 4-inch and 7-inch labels), not 99 times. Each output object of a run owns
// its cache; nothing is kept between runs, so an edited picture file shows at
// the next run.

#include "label_output/label_renderer.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

#include <map>
#include <optional>
#include <utility>

namespace vantrel::labels {

// The most colours other than greys a picture keeps in a palette label
// (kPaletteGreys greys and four pictures fill the 256 entries of a palette).
inline constexpr int kPictureColours = 48;

// A picture drawn at one size.
struct DrawnPicture {
    QString file;          // the SVG file it was drawn from
    QImage image;          // ARGB32 premultiplied, the picture filling it
    // Its colours on a white ground that are not grey, at most
    // kPictureColours, the most frequent first; every colour of the picture
    // on white maps to the nearest of them or of the palette's greys
    // (colourIndex). Chosen when a palette label first asks for them.
    bool coloursChosen = false;
    QList<QRgb> colours;
    QHash<QRgb, int> colourIndex;   // colour on white -> index into colours; -1: its grey
};

// The compatibility group letter a picture needs drawn over its "*": the
// letter of a class 1 code ("1.4S": S) whose file is the division's picture
// without it; null otherwise.
QChar CompatibilityLetterToDraw(const QString& code, const QString& file);

// Draws the picture of a code into a box (proportions kept, centred), its
// compatibility group letter included: for painters that draw each picture
// once (the sheet labels).
void DrawLabelPicture(QPainter& painter, const LabelPictures& pictures, const QString& code, const QRectF& box);

class LabelPictureCache {
public:
    explicit LabelPictureCache(LabelPictures pictures = {});

    const LabelPictures& pictures() const { return m_pictures; }

    // The picture of a label code fitted into a box (in dots, proportions
    // kept, centred) with the place it prints at (whole dots), drawn on the
    // first call for its file and size. Null when the code has no shipped
    // picture or its file is not a picture. withColours: with its colours
    // chosen for a palette.
    const DrawnPicture* picture(const QString& code, const QRectF& box, QRect& place, bool withColours);

    // How many pictures have been drawn (for the tests: once per file and size).
    int drawnCount() const { return m_drawCount; }

private:
    LabelPictures m_pictures;
    // (file, width, height) -> the drawing.
    std::map<std::pair<QString, std::pair<int, int>>, std::optional<DrawnPicture>> m_drawn;
    // file -> its size as the file gives it (empty: none given; nullopt: unreadable).
    std::map<QString, std::optional<QSizeF>> m_sizes;
    int m_drawCount = 0;
};

} // namespace vantrel::labels
