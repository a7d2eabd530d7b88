/*
 * Centres two or three buttons across a parent widget's width, moving each one only horizontally
 * so its current y stays.
 */
#include "ui/shell/control_utils.h"

namespace vantrel::ui {

void CentreTwoButtons(QWidget* first, QWidget* second, QWidget* panel, int gap)
{
    const int total = first->width() + gap + second->width();
    // Example: a panel 300 wide with buttons 80 and 100 wide and a gap of 10 gives a total of 190
    // and a left edge of (300 - 190) / 2 = 55.
    const int left = (panel->width() - total) / 2;
    first->move(left, first->y());
    second->move(left + first->width() + gap, second->y());
}

void CentreThreeButtons(QWidget* first, QWidget* middle, QWidget* last, int gap, QWidget* container)
{
    const int middleLeft = (container->width() - middle->width()) / 2;
    middle->move(middleLeft, middle->y());
    first->move(middleLeft - gap - first->width(), first->y());
    last->move(middleLeft + middle->width() + gap, last->y());
}

} // namespace vantrel::ui
