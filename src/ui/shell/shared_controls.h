#pragma once
// Operations on controls that many windows share: stretching a control to its
// parent's width, the recent-entries combo box and read-only panels of bound
// edit boxes.

#include <QString>

class QComboBox;
class QWidget;

namespace vantrel::ui {

// The control's width becomes its parent's client width minus (its left +
// margin), but at least minimum. Nothing happens when it has no parent.
void StretchToParent(QWidget* control, int margin, int minimum);

// When the text is not yet one of the combo box's items (compared without
// case): removes the first item while there are maximum or more, then appends
// the text. A maximum below 1 is taken as 1.
void AddRecent(QComboBox* combo, const QString& text, int maximum);

// Every direct child of the panel that is an edit box bound to a field
// (a line or plain-text edit with a FieldBinding) becomes read-only, or
// writable again, through its binding.
void SetPanelEditsReadOnly(QWidget* panel, bool readOnly);

} // namespace vantrel::ui
