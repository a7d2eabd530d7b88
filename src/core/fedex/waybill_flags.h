#pragma once
// The tick boxes of a FedEx waybill: which form they belong to, the groups
// in which ticking one clears the others, and the fields a box enables
// ("Other" and its description, dry ice and its quantity and weight). A
// click becomes a list of column values to write, so that the wizard and
// the command line change a waybill the same way.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace vantrel::fedex {

enum class FormType { Domestic, International };

// "FedEx Domestic" or "FedEx International": the first words of the form's settings.
QString formPrefix(FormType form);
// "domestic" or "international".
QString formName(FormType form);

// Every flag column of the waybill (1 ticked, 0 not).
const QStringList& flagColumns();
bool isFlagColumn(const QString& column);

// The groups of the form in which at most one box is ticked.
const std::vector<QStringList>& exclusiveGroups(FormType form);

// The text columns a box enables; a box that is cleared empties them.
QStringList dependentColumns(const QString& flagColumn);
// The box that enables a text column, or empty when the column is always open.
QString enablingFlag(const QString& textColumn);

using ColumnValues = std::vector<std::pair<QString, QVariant>>;

// What ticking (checked) or clearing a box writes: the box itself, the
// other boxes of its group cleared, and the fields of every box cleared
// emptied (NULL).
ColumnValues flagClickChanges(FormType form, const QString& column, bool checked);

} // namespace vantrel::fedex
