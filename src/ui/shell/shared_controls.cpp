/*
 * Helpers that act on a control passed by pointer and do nothing when it is null.
 */
#include "ui/shell/shared_controls.h"

#include "ui/data/field_binding.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>

namespace vantrel::ui {

void StretchToParent(QWidget* control, int margin, int minimum)
{
    if (!control || !control->parentWidget())
        return;
    const QRect client = control->parentWidget()->contentsRect();
    // Example: parent contentsRect x 2 and width 400, control at x 10, margin 8: width 2 + 400 -
    // 18 = 384.
    const int width = client.x() + client.width() - (control->x() + margin);
    control->resize(std::max(width, minimum), control->height());
}

void AddRecent(QComboBox* combo, const QString& text, int maximum)
{
    // MatchFixedString compares without case, so "abc" is not added when "ABC" is present.
    if (!combo || combo->findText(text, Qt::MatchFixedString) >= 0)
        return;
    const int limit = std::max(maximum, 1);
    while (combo->count() >= limit)
        combo->removeItem(0);
    combo->addItem(text);
}

void SetPanelEditsReadOnly(QWidget* panel, bool readOnly)
{
    if (!panel)
        return;
    const auto children = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (!qobject_cast<QLineEdit*>(child) && !qobject_cast<QPlainTextEdit*>(child))
            continue;
        // Read-only is set through the binding alone, so an edit without a binding is left
        // unchanged.
        if (auto* binding = child->findChild<FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
            binding->setReadOnly(readOnly);
    }
}

} // namespace vantrel::ui
