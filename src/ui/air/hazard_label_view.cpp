#include "ui/air/hazard_label_view.h"

#include "core/air/iata_dm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace vantrel::ui {

HazardLabelView::HazardLabelView(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->addStretch();
}

QPixmap HazardLabelView::render(const QByteArray& bytes, const QString& format, int size)
{
    if (bytes.isEmpty())
        return {};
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
    if (!pixmap.loadFromData(bytes, format.isEmpty() ? nullptr : format.toLatin1().constData()))
        return {};
    return pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void HazardLabelView::addLabel(const QString& identifier, const std::optional<air::HazardLabelImage>& image,
                               bool medium, int size)
{
    auto* cell = new QWidget(this);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(2, 2, 2, 2);
    auto* picture = new QLabel(cell);
    picture->setObjectName(QStringLiteral("LabelPicture"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumSize(size, size);
    if (image) {
        const QPixmap pixmap = render(medium && !image->medium.isEmpty() ? image->medium : image->small,
                                      image->format, size);
        if (!pixmap.isNull()) {
            picture->setPixmap(pixmap);
            ++m_pictures;
        }
    }
    column->addWidget(picture);
    auto* caption = new QLabel(identifier, cell);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->count() - 1, cell);
}

} // namespace vantrel::ui
