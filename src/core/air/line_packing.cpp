/*
 * Edits the packing columns of an AirDeclaration's current line. The Choose functions record a
 * packaging choice and clear the composed texts and any identifiers that conflict with it.
 * ClosePacking builds the composition input from a PackingEntry and composes the text, asking the
 * A51 question through the prompter and composing again when needed; it then writes the columns
 * and saves. CloseFreeForm checks the typed text and total, converts the per-package quantity into
 * the maximum's unit before checking it, then stores the line and posts it. startEdit is the
 * shared entry step: it throws RuleError when there is no line.
 */
#include "core/air/line_packing.h"

#include "core/air/air_columns.h"
#include "core/air/air_declaration.h"
#include "core/air/clerk_entries.h"
#include "core/air/free_form_close.h"
#include "core/air/units.h"
#include "core/data/record_set.h"
#include "core/base/errors.h"
#include "core/base/number_reading.h"
#include "core/base/prompter.h"

namespace vantrel::air {

namespace {

namespace PackingCol = AirLineColumn;

void startEdit(data::RecordSet& lines)
{
    // The edit starts only when none is pending, so values already set in the edit are kept.
    if (!lines.isActive() || lines.isEmpty())
        throw RuleError(QStringLiteral("There is no line to pack."));
    if (!lines.isEditing())
        lines.edit();
}

void clearTexts(data::RecordSet& lines)
{
    // The shown text and its holder are always cleared together.
    lines.setValue(PackingCol::QtyAndPackingType, QVariant());
    lines.setValue(PackingCol::QtyAndPackingTypeHolder, QVariant());
}

// QtyAndPackingTypeHolder keeps the text and holds 200 characters.
constexpr int kQtyTextMaxLength = 200;

QVariant nullIfEmpty(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

std::optional<ChosenPackaging> FindPackaging(const std::vector<PackagingRow>& list, const QString& identifier)
{
    for (const PackagingRow& row : list) {
        // Only the requested identifier is trimmed, and case is ignored. The first matching row
        // wins.
        if (row.identifier.compare(identifier.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        ChosenPackaging chosen;
        chosen.identifier = row.identifier;
        chosen.singular = row.singular;
        chosen.plural = row.plural;
        // A row without a maximum gives -1, which the composition reads as no limit.
        chosen.maxQty = row.maximum.value_or(-1);
        chosen.unit = row.unit;
        return chosen;
    }
    return std::nullopt;
}

void ChooseInner(data::RecordSet& lines, const QString& identifier)
{
    startEdit(lines);
    clearTexts(lines);
    // An inner or outer choice clears the single packaging, and ChooseSingle clears the inner, the
    // outer and the inner count.
    lines.setValue(PackingCol::SingleIdentifier, QVariant());
    // An empty identifier is stored as null.
    lines.setValue(PackingCol::InnerIdentifier, nullIfEmpty(identifier));
}

void ChooseOuter(data::RecordSet& lines, const QString& identifier)
{
    startEdit(lines);
    clearTexts(lines);
    lines.setValue(PackingCol::SingleIdentifier, QVariant());
    lines.setValue(PackingCol::OuterIdentifier, nullIfEmpty(identifier));
}

void ChooseSingle(data::RecordSet& lines, const QString& identifier)
{
    startEdit(lines);
    clearTexts(lines);
    lines.setValue(PackingCol::InnerIdentifier, QVariant());
    lines.setValue(PackingCol::OuterIdentifier, QVariant());
    lines.setValue(PackingCol::NoOfInnersPerOuter, QVariant());
    lines.setValue(PackingCol::SingleIdentifier, nullIfEmpty(identifier));
}

void ClearComposedText(data::RecordSet& lines)
{
    // This acts only while the line is being edited and already has a composed text; otherwise
    // nothing changes.
    if (lines.isEditing() && !lines.isNull(PackingCol::QtyAndPackingType))
        clearTexts(lines);
}

QtyAndPackingResult ClosePacking(AirDeclaration& declaration, const PackingEntry& entry,
                                 const QStringList& specialProvisions)
{
    data::RecordSet& lines = declaration.lines();
    if (!lines.isActive() || lines.isEmpty())
        throw RuleError(QStringLiteral("There is no line to pack."));
    // The line is in the open group only when the declaration has one open and the line's
    // AllPackedInOne equals it.
    const bool inOpenGroup = declaration.openAllPackedInOne() != NoGroup
                             && lines.value(PackingCol::AllPackedInOne).toInt() == declaration.openAllPackedInOne();
    // The outer packaging is preferred over the single one. A line in the open group may close
    // without either.
    const std::optional<ChosenPackaging>& package = entry.outer ? entry.outer : entry.single;
    if (!package && !inOpenGroup)
        throw RuleError(QStringLiteral("Choose an outer or a single packaging before closing the packing."));
    // The clerk's packing instruction is checked first, and a refusal comes back as Refused before
    // the line is touched.
    if (std::optional<Message> refusal = CheckClerkPackingInstruction(entry.packingInstruction, entry.type)) {
        QtyAndPackingResult result;
        result.status = QtyAndPackingResult::Status::Refused;
        result.message = refusal;
        return result;
    }

    QtyAndPackingInput input;
    // The inner count is used only when an inner is chosen; a missing count becomes 0.
    if (entry.inner)
        input.noOfInnersPerOuter = entry.innersPerOuter.value_or(0);
    input.innerMaxQty = entry.inner ? std::optional<double>(entry.inner->maxQty) : std::nullopt;
    // In the open group the number of outers stays unset, and it is stored as null below.
    if (!inOpenGroup)
        input.noOfOuters = entry.packages.value_or(0);
    input.qtyPerInner = entry.quantity;
    if (package) {
        input.packageTypeSingular = package->singular;
        input.packageTypePlural = package->plural;
        input.maxQtyPerPackage = package->maxQty;
        input.packagingUnit = package->unit;
    }
    input.tabUnit = entry.tabUnit;
    input.inOpenAllPackedInOne = inOpenGroup;
    input.specialProvisions = specialProvisions;
    input.authorizationColumn = lines.value(PackingCol::AuthorizationColumn).toString();
    input.rounding = entry.rounding;

    QtyAndPackingResult result = ComposeQtyAndPackingType(input);
    // On NeedsAnswer, a Yes to the question sets applyA51 and the text is composed again. Any
    // status other than Composed is then returned without editing the line.
    if (result.status == QtyAndPackingResult::Status::NeedsAnswer) {
        input.applyA51 = declaration.prompter().prompt(*result.message) == MessageButton::Yes;
        result = ComposeQtyAndPackingType(input);
    }
    if (result.status != QtyAndPackingResult::Status::Composed)
        return result;

    // The line is put into edit only after the composition has succeeded.
    if (!lines.isEditing())
        lines.edit();
    const auto identifier = [](const std::optional<ChosenPackaging>& p) {
        return p ? nullIfEmpty(p->identifier) : QVariant();
    };
    lines.setValue(PackingCol::InnerIdentifier, identifier(entry.inner));
    lines.setValue(PackingCol::OuterIdentifier, identifier(entry.outer));
    lines.setValue(PackingCol::SingleIdentifier, identifier(entry.single));
    // Counts left unset are stored as null.
    lines.setValue(PackingCol::NoOfInnersPerOuter,
                   input.noOfInnersPerOuter ? QVariant(*input.noOfInnersPerOuter) : QVariant());
    lines.setValue(PackingCol::QtyPerInner, entry.quantity);
    lines.setValue(PackingCol::NoOfOuters, input.noOfOuters ? QVariant(*input.noOfOuters) : QVariant());
    lines.setValue(PackingCol::UnitOfMeasure, result.unitOfMeasure);
    lines.setValue(PackingCol::QtyAndPackingTypeHolder, result.text);
    lines.setValue(PackingCol::QtyAndPackingType, result.text);
    lines.setValue(PackingCol::IATA_TransportTypeID, int(entry.type));
    lines.setValue(PackingCol::PackingInstruction, nullIfEmpty(entry.packingInstruction.trimmed()));
    lines.setValue(PackingCol::AuthorizationColumn, result.authorizationColumn);
    // The battery count is written only when the composition returned one; otherwise the column
    // keeps its value.
    if (result.noOfAcBatteries)
        lines.setValue(PackingCol::NoOfAC_Batteries, *result.noOfAcBatteries);
    try {
        declaration.Save();
    } catch (...) {
        lines.cancel();   // the line stays as it was before the attempt
        throw;
    }
    return result;
}

double FreeFormQuantityPerPackage(double total, std::optional<int> packages)
{
    // For a total of 10 in 4 packages this gives 2.5. With packages missing, 0 or 1, the total
    // comes back unchanged.
    return packages && *packages > 1 ? total / *packages : total;
}

bool IsFreeFormLine(const QString& innerIdentifier, const QString& outerIdentifier, const QString& singleIdentifier,
                    std::optional<int> innersPerOuter, const QString& qtyAndPackingType)
{
    // Any inner count rules out free form, even with no identifiers. A blank text also rules it
    // out.
    return !innersPerOuter && innerIdentifier.trimmed().isEmpty() && outerIdentifier.trimmed().isEmpty()
           && singleIdentifier.trimmed().isEmpty() && !qtyAndPackingType.trimmed().isEmpty();
}

std::optional<Message> CloseFreeForm(AirDeclaration& declaration, const FreeFormEntry& entry)
{
    // Checks run in order, and the first failure comes back as a warning before the line is even
    // looked at.
    if (entry.text.trimmed().isEmpty())
        return WarningMessage(QStringLiteral("Type the quantity and type of packing of this DG."));
    if (entry.text.size() > kQtyTextMaxLength)
        return WarningMessage(QStringLiteral("The quantity and type of packing can hold at most %1 characters.")
                           .arg(kQtyTextMaxLength));
    // The number of packages may be missing, but when it is given it must be at least 1.
    if (entry.packages && *entry.packages < 1)
        return WarningMessage(QStringLiteral("Enter the number of packages: at least 1."));
    // A total that cannot exist (zero or below, not finite, beyond any quantity).
    if (!(entry.total > 0) || !(entry.total <= kMaxAmount))
        return WarningMessage(NonPositiveQuantityText());
    if (std::optional<Message> refusal = CheckClerkPackingInstruction(entry.packingInstruction, entry.type))
        return refusal;
    data::RecordSet& lines = declaration.lines();
    if (!lines.isActive() || lines.isEmpty())
        throw RuleError(QStringLiteral("There is no line to pack."));
    const QString lineUnit = lines.value(PackingCol::UnitOfMeasure).toString().trimmed();
    // A blank unit falls back to the line's stored unit; the maximum's unit falls back the same
    // way below.
    const QString unit = entry.unit.trimmed().isEmpty() ? lineUnit : entry.unit.trimmed();
    // A missing number of packages counts as 1 for the division, while NoOfOuters is stored as
    // null.
    const int packages = entry.packages.value_or(1);
    const double perPackage = FreeFormQuantityPerPackage(entry.total, packages);
    // The quantity is compared in the maximum's unit.
    const QString maximumUnit = entry.maximumUnit.trimmed().isEmpty() ? lineUnit : entry.maximumUnit.trimmed();
    double compared = perPackage;
    // The conversion happens only when the units differ, there is a positive maximum, and the
    // maximum's unit is of a known kind; otherwise the quantity is compared as typed.
    if (unit != maximumUnit && entry.tabMaximum && *entry.tabMaximum > 0
        && UnitScaleOf(maximumUnit).kind != UnitKind::Unknown) {
        const std::optional<double> converted = ConvertQuantity(perPackage, unit, maximumUnit);
        // ConvertQuantity gives nullopt for units it cannot convert between, and that is refused.
        if (!converted)
            return WarningMessage(QStringLiteral("The quantity is in %1 but the maximum of this DG is in %2: enter it in a "
                                          "unit of the same kind.")
                               .arg(unit, maximumUnit));
        compared = *converted;
    }
    if (std::optional<Message> refusal = CheckFreeFormTotal(entry.tabMaximum, compared))
        return refusal;
    // This also keeps values already set in a pending edit.
    startEdit(lines);
    lines.setValue(PackingCol::IATA_TransportTypeID, int(entry.type));
    lines.setValue(PackingCol::PackingInstruction, nullIfEmpty(entry.packingInstruction.trimmed()));
    lines.setValue(PackingCol::QtyPerInner, entry.total);
    lines.setValue(PackingCol::NoOfInnersPerOuter, QVariant());
    lines.setValue(PackingCol::NoOfOuters, entry.packages ? QVariant(packages) : QVariant());
    lines.setValue(PackingCol::UnitOfMeasure, unit);
    lines.setValue(PackingCol::QtyAndPackingType, entry.text);
    lines.setValue(PackingCol::QtyAndPackingTypeHolder, entry.text);
    lines.postOrCancel();
    return std::nullopt;
}

} // namespace vantrel::air
