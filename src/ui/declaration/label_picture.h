#pragma once
// The picture of a hazard label from the bytes the reference data holds for
// it, as the goods-line tabs of the air and ocean windows show it.

#include <QByteArray>
#include <QPixmap>
#include <QString>

namespace vantrel::ui {

// The picture of label bytes in the given format ("svg" or an image format Qt
// reads), `size` pixels square; a null pixmap when they cannot be drawn.
QPixmap RenderLabelPicture(const QByteArray& bytes, const QString& format, int size);

} // namespace vantrel::ui
