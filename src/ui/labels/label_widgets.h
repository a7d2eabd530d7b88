#pragma once
// The controls the label windows build alike: the address and PSN text boxes,
// the buttons, a captioned frame around a control and the "n of m" counter.

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QString;
class QWidget;

namespace vantrel::ui::label_widgets {

// A text box without wrapping that Tab leaves.
QPlainTextEdit* textBox(const QString& name, QWidget* parent);

// A button that Enter does not press unless it has the focus.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent);

// A group box with the caption around one control.
QGroupBox* framed(const QString& caption, QWidget* inside, QWidget* parent);

// The label between the browse buttons that shows "n of m".
QLabel* counterLabel(QWidget* parent);

} // namespace vantrel::ui::label_widgets
