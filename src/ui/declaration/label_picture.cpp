/*
 * Turns hazard-label bytes into a square pixmap: SVG is drawn onto a transparent canvas, and other
 * formats are decoded and scaled, both keeping the aspect ratio.
 */
#include "ui/declaration/label_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vantrel::ui {

QPixmap RenderLabelPicture(const QByteArray& bytes, const QString& format, int size)
{
    if (bytes.isEmpty())
        return {};
    // Bytes that begin with "<" after whitespace are drawn as SVG even when the format names
    // another type.
    if (format.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0 || bytes.trimmed().startsWith("<")) {
        QSvgRenderer renderer(bytes);
        if (!renderer.isValid())
            return {};
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter);
        return pixmap;
    }
    QPixmap pixmap;
    // An empty format lets Qt detect the type from the bytes.
    if (!pixmap.loadFromData(bytes, format.isEmpty() ? nullptr : format.toLatin1().constData()))
        return {};
    return pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace vantrel::ui
