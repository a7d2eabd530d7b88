/*
 * Caps a line edit's length at the width stored for a header column of the declaration kind, when
 * that width is known.
 */
#include "ui/declaration/header_width.h"

#include "core/data/column_widths.h"
#include "core/declaration/declaration_kind.h"

#include <QLineEdit>

namespace vantrel::ui {

void limitToHeaderColumn(QLineEdit* edit, const declaration::DeclarationKind& kind, const QString& column)
{
    if (const std::optional<int> width = data::customerColumnWidth(kind.headerTable, column))
        edit->setMaxLength(*width);
}

} // namespace vantrel::ui
