#pragma once
// Placing buttons and finding a control's window.

#include <QWidget>

namespace vantrel::ui {

// Places the pair centred in the panel's client width with gap pixels between them.
void CentreTwoButtons(QWidget* first, QWidget* second, QWidget* panel, int gap);

// Centres the middle button in the container; the others follow at gap on each side.
void CentreThreeButtons(QWidget* first, QWidget* middle, QWidget* last, int gap, QWidget* container);

// The nearest parent of the control that is a T, or nullptr.
template <typename T>
T* FindParentOfClass(QWidget* control)
{
    for (QWidget* parent = control ? control->parentWidget() : nullptr; parent; parent = parent->parentWidget())
        if (T* found = qobject_cast<T*>(parent))
            return found;
    return nullptr;
}

} // namespace vantrel::ui
