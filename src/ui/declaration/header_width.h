#pragma once
// The text boxes of a declaration window take as many characters as the
// header's column holds (data::customerColumnWidth), never a number of their own.

#include <QString>

class QLineEdit;

namespace vantrel::declaration {
struct DeclarationKind;
}

namespace vantrel::ui {

// Limits the box to the width of the column of the kind's header table; a
// column without a width leaves the box unlimited.
void limitToHeaderColumn(QLineEdit* edit, const declaration::DeclarationKind& kind, const QString& column);

} // namespace vantrel::ui
