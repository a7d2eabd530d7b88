#include "ui/shell/window_fit.h"

#include "core/shell/window_layout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vantrel::ui {

QSize availableScreenSize(const QWidget* window)
{
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

void resizeToFit(QWidget* window, QSize wanted)
{
    if (!wanted.isValid())
        wanted = window->sizeHint();
    // The frame's title bar and borders come on top of the window's size;
    // before the window is shown, room for a usual one.
    const QSize frame = window->isVisible() ? window->frameGeometry().size() - window->size() : QSize(8, 36);
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    const WindowGeometry geometry =
        chooseWindowGeometry(wanted, minimum, std::nullopt, availableScreenSize(window) - frame);
    window->resize(geometry.width, geometry.height);
}

} // namespace vantrel::ui
