#pragma once
// What a user sees wrong on a shown window, found from its widgets:
// - a text that does not fit its control: a label (its word wrap and
//   margins counted), a button, tick box or option button, a group box's
//   title;
// - two visible controls of one parent that overlap;
// - a control that reaches out of its parent (so it is cut off), a frame
//   of the work area that reaches out of the area, a window that reaches out
//   of the available screen;
// - a text box or list squashed below what its text needs: an edit box or
//   drop-down lower than its font, a text box of several lines lower than
//   two lines, a grid that shows fewer than three rows.
// Each finding is one line naming the control's class and its name (or its
// text), e.g. "QLabel CompanyLabel: 'Company:' needs 58 px, has 44".
// Controls inside a scrolled area are checked against one another, not
// against the area's edge: scrolling reaches them.

#include <QStringList>

class QWidget;

namespace vantrel::test {

QStringList widgetFitFindings(const QWidget* window);

} // namespace vantrel::test
