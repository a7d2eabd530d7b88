#pragma once
// The size a window of its own (a dialog, the print preview, the wizard)
// opens at: what it asks for, at least what its layout needs, never larger
// than the available area of its screen (chooseWindowGeometry).

#include <QPoint>
#include <QSize>

class QWidget;

namespace vantrel::ui {

// Resizes the window to `wanted` within those limits; an invalid `wanted`
// stands for the window's own size hint.
void resizeToFit(QWidget* window, QSize wanted = QSize());
// The same, and places the window at `place` of the available area, moved
// up and left as far as it must to lie whole on the screen.
void placeToFit(QWidget* window, QSize wanted, QPoint place);

// The available area of the screen the window is on (of the primary screen
// before it has one).
QSize availableScreenSize(const QWidget* window);

} // namespace vantrel::ui
