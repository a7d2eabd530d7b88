#include "core/ocean/ocean_line_edits.h"

#include "core/base/errors.h"
#include "core/data/column_widths.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration_kind.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_description.h"
#include "core/ocean/ocean_line_panels.h"
#include "core/ocean/ocean_window_rules.h"

namespace vantrel::ocean {

namespace {

data::RecordSet& lineAt(OceanDeclaration& declaration, int sortOrder)
{
    declaration.requireChangeRight();
    data::RecordSet& lines = declaration.lines();
    if (!lines.isActive() || !lines.locate(OceanLineColumn::SortOrder, sortOrder))
        throw RuleError(QStringLiteral("The declaration %1 has no line %2.").arg(declaration.id()).arg(sortOrder));
    return lines;
}

template <typename Fill>
void postEdit(data::RecordSet& lines, Fill fill)
{
    if (!lines.isEditing())
        lines.edit();
    try {
        fill();
        lines.post();
    } catch (...) {
        if (lines.isEditing())
            lines.cancel();
        throw;
    }
}

} // namespace

std::optional<QString> EditEmptyRow(OceanDeclaration& declaration, int sortOrder, const EmptyRowEdits& edits)
{
    data::RecordSet& lines = lineAt(declaration, sortOrder);
    if (lines.value(OceanLineColumn::DGRegID).toInt() > 0)
        return QStringLiteral("The UN number, name, class and packing group of line %1 come from its dangerous goods entry "
                              "and cannot be changed.")
            .arg(sortOrder);
    struct Width {
        const std::optional<QString>* text;
        const QString& column;
        const char* what;
    };
    for (const Width& w : {Width{&edits.unNumber, OceanLineColumn::UN_Number, "UN number"},
                           Width{&edits.psn, OceanLineColumn::PSN, "proper shipping name"},
                           Width{&edits.dgClass, OceanLineColumn::DGClass, "class"},
                           Width{&edits.packingGroup, OceanLineColumn::PackingGroup, "packing group"}})
        if (const std::optional<int> width =
                data::customerColumnWidth(declaration::oceanKind().lineTable, w.column);
            width && *w.text && data::textLength((*w.text)->trimmed()) > *width)
            return QStringLiteral("The %1 takes at most %2 characters; \"%3\" has %4.")
                .arg(QLatin1String(w.what))
                .arg(*width)
                .arg((*w.text)->trimmed())
                .arg(data::textLength((*w.text)->trimmed()));
    postEdit(lines, [&] {
        if (edits.unNumber)
            lines.setValue(OceanLineColumn::UN_Number, edits.unNumber->trimmed().toUpper());
        if (edits.psn)
            lines.setValue(OceanLineColumn::PSN, edits.psn->trimmed());
        if (edits.packingGroup)
            lines.setValue(OceanLineColumn::PackingGroup, edits.packingGroup->trimmed().toUpper());
        if (edits.dgClass) {
            const QString dgClass = edits.dgClass->trimmed();
            lines.setValue(OceanLineColumn::DGClass, dgClass);
            lines.setValue(OceanLineColumn::ClassSubrisk,
                           ClassSubrisk(dgClass, lines.value(OceanLineColumn::Subrisk).toString()));
        }
    });
    return std::nullopt;
}

std::optional<QString> ApplyPackages(OceanDeclaration& declaration, int sortOrder, int count,
                                     const OceanPackaging& package)
{
    if (count < 1 || count > kMaxPackages)
        return QStringLiteral("The number of packages must be between 1 and 1,000,000.");
    if (package.singular.trimmed().isEmpty() && package.plural.trimmed().isEmpty())
        return QStringLiteral("Choose an outer or a single packaging first.");
    data::RecordSet& lines = lineAt(declaration, sortOrder);
    const QString plural = package.plural.trimmed().isEmpty() ? package.singular : package.plural;
    const QString text = PackagesText(count, package.singular, plural);
    postEdit(lines, [&] {
        lines.setValue(OceanLineColumn::QtyAndPackingType, text);
        lines.setValue(OceanLineColumn::NoOfOuters, count);
    });
    return std::nullopt;
}

} // namespace vantrel::ocean
