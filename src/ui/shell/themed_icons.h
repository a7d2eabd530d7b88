#pragma once
// Icons of the menus and the tool bar: the desktop's icon theme by its
// freedesktop name, else the program's own picture of the same meaning
// (":/ui/icons/<name>.svg"), else the style's standard icon.

#include <QIcon>
#include <QStyle>

namespace vantrel::ui {

// The theme's icon of that name, else the bundled one of the same name, else
// the style's fallback.
QIcon themedIcon(const QString& name, QStyle::StandardPixmap fallback = QStyle::SP_CustomBase);

// The program's icon: the installed theme's "vantrel", else the bundled picture.
QIcon programIcon();

} // namespace vantrel::ui
