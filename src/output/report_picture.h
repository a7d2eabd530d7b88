#pragma once
// A picture element's content: a bitmap (PNG, BMP, JPEG...) or an SVG drawing.

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace vantrel::output {

class Picture {
public:
    // A null picture when the file is missing or cannot be read.
    static Picture Load(const QString& file);

    bool IsNull() const { return m_image.isNull() && !m_svg; }
    // Paints the picture fitted into target (device pixels), keeping its
    // proportions; bitmaps are resampled to dpi.
    void Paint(QPainter& painter, const QRectF& target, double dpi) const;

private:
    QImage m_image;
    std::shared_ptr<QSvgRenderer> m_svg;
};

} // namespace vantrel::output
