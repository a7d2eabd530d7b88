/*
 * Resolves icons from sources tried in order; a later source is used only when the earlier one
 * yields nothing.
 */
#include "ui/shell/themed_icons.h"

#include <QApplication>
#include <QFile>

namespace vantrel::ui {

QIcon themedIcon(const QString& name, QStyle::StandardPixmap fallback)
{
    const QIcon themed = QIcon::fromTheme(name);
    if (!themed.isNull())
        return themed;
    const QString bundled = QStringLiteral(":/ui/icons/") + name + QStringLiteral(".svg");
    if (QFile::exists(bundled))
        return QIcon(bundled);
    // SP_CustomBase, the default, means no fallback: a null icon is returned.
    if (fallback != QStyle::SP_CustomBase)
        return QApplication::style()->standardIcon(fallback);
    return {};
}

QIcon programIcon()
{
    // The bundled picture is used when the theme has no "vantrel".
    return QIcon::fromTheme(QStringLiteral("vantrel"), QIcon(QStringLiteral(":/ui/vantrel.svg")));
}

} // namespace vantrel::ui
