/*
 * Shows a horizontal row of label cells, each a picture above an identifier caption. The
 * constructor leaves only a trailing stretch in the row. addLabel inserts each new cell just
 * before that stretch, so labels appear left to right in the order they were added. addLabel also
 * counts how many cells received a picture.
 */
#include "ui/air/hazard_label_view.h"

#include "core/air/iata_dm.h"
#include "ui/declaration/label_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace vantrel::ui {

HazardLabelView::HazardLabelView(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    // The stretch must stay the last item, because addLabel inserts at count() - 1.
    row->addStretch();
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
        // The medium image is used only when it was asked for and is non-empty; otherwise the
        // small image is drawn.
        const QPixmap pixmap = RenderLabelPicture(medium && !image->medium.isEmpty() ? image->medium : image->small,
                                                  image->format, size);
        // A null pixmap leaves the cell without a picture and is not counted in m_pictures.
        if (!pixmap.isNull()) {
            picture->setPixmap(pixmap);
            ++m_pictures;
        }
    }
    column->addWidget(picture);
    auto* caption = new QLabel(identifier, cell);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    // This cast relies on the constructor having installed a QHBoxLayout as the widget's layout.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->count() - 1, cell);
}

} // namespace vantrel::ui
