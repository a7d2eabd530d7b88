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

namespace {

// The frame's title bar and borders come on top of the window's size;
// before the window is shown, room for a usual one.
QSize frameOf(const QWidget* window)
{
    return window->isVisible() ? window->frameGeometry().size() - window->size() : QSize(8, 36);
}

WindowGeometry fitted(const QWidget* window, QSize wanted, const std::optional<WindowGeometry>& place)
{
    if (!wanted.isValid())
        wanted = window->sizeHint();
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    return chooseWindowGeometry(wanted, minimum, place, availableScreenSize(window) - frameOf(window));
}

} // namespace

void resizeToFit(QWidget* window, QSize wanted)
{
    const WindowGeometry geometry = fitted(window, wanted, std::nullopt);
    window->resize(geometry.width, geometry.height);
}

void placeToFit(QWidget* window, QSize wanted, QPoint place)
{
    // The place goes in as a remembered one of no size: the size comes from `wanted`.
    const WindowGeometry geometry = fitted(window, wanted, WindowGeometry{place.y(), place.x(), 0, 0});
    window->resize(geometry.width, geometry.height);
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint(0, 0);
    window->move(origin + QPoint(geometry.left, geometry.top));
}

} // namespace vantrel::ui
