/*
 * Loads a picture file as SVG or as a raster image and paints it scaled into a box. Load treats
 * the data as SVG when the name ends in .svg or "<svg" appears in its first 256 bytes, and keeps
 * the renderer only when it is valid. A missing, unreadable or undecodable file yields an empty
 * picture, which Paint skips.
 */
#include "output/report_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace vantrel::output {

Picture Picture::Load(const QString& file)
{
    Picture picture;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return picture;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return picture;
    const QByteArray bytes = in.readAll();
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) || bytes.left(256).contains("<svg")) {
        auto svg = std::make_shared<QSvgRenderer>(bytes);
        if (svg->isValid())
            picture.m_svg = std::move(svg);
        return picture;
    }
    picture.m_image.loadFromData(bytes);
    return picture;
}

void Picture::Paint(QPainter& painter, const QRectF& target, double dpi) const
{
    const QSizeF natural = m_svg ? QSizeF(m_svg->defaultSize()) : QSizeF(m_image.size());
    if (natural.isEmpty() || target.isEmpty())
        return;
    // Keeps the aspect ratio, aligns left and centres vertically: 200×100 fitted into 50×50
    // becomes 50×25, drawn 12.5 below the top.
    const QSizeF fitted = natural.scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF box(target.left(), target.top() + (target.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    if (m_svg) {
        m_svg->render(&painter, box);
        return;
    }
    // The device may count more pixels per inch than the picture needs: store it at dpi.
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiX() : dpi;
    // This is the pixel size that prints at dpi. For example, a box 600 device pixels wide on a
    // 1200 dpi device at dpi 300 needs 150 pixels. Only larger images are scaled down; smaller
    // ones are drawn as they are.
    const QSize wanted(qMax(1, qRound(box.width() * dpi / deviceDpi)), qMax(1, qRound(box.height() * dpi / deviceDpi)));
    if (m_image.width() > wanted.width() || m_image.height() > wanted.height())
        painter.drawImage(box, m_image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        painter.drawImage(box, m_image);
}

} // namespace vantrel::output
