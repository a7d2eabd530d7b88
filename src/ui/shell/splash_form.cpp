/*
 * A fixed-size, frameless, always-on-top splash window that draws an SVG resource scaled to its
 * whole area and deletes itself when closed.
 */
#include "ui/shell/splash_form.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

namespace vantrel::ui {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(568, 324);
    setWindowOpacity(0.97);
    // The fixed size comes first, so rect() is final when the window is centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is loaded again on every paint.
    QSvgRenderer renderer(QStringLiteral(":/ui/splash.svg"));
    renderer.render(&painter, rect());
}

} // namespace vantrel::ui
