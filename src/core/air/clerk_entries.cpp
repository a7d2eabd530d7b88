/*
 * Works out, checks and stores the packing instruction of an air goods line. TabPackingOf starts
 * from the line's own values and lets the reference's air packing rows override them.
 * PrintedPackingInstruction prefers what the clerk typed and drops 49 CFR sections.
 * CheckClerkPackingInstruction validates typed text. SetClerkLimitedQuantity runs that check, and
 * its own further checks, before it writes a limited quantity into the current row of the
 * declaration's lines record set.
 */
#include "core/air/clerk_entries.h"

#include "core/air/air_columns.h"
#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/air/packaging_lists.h"
#include "core/air/units.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"

namespace vantrel::air {

TabPacking TabPackingOf(const data::Connection& reference, int dgID, const QString& packingGroup, TransportType type,
                        const QString& lineInstruction, const QString& lineUnit)
{
    // The trimmed line values come first, marked Licensed. A reference row of the same transport
    // type replaces the instruction and the source, but it replaces the unit only when its unit is
    // non-empty. There is no break, so when several rows share the type, the last one read wins.
    TabPacking tab{lineInstruction.trimmed(), refdata::ReferenceSource::Licensed, lineUnit.trimmed()};
    for (const AirPackingGroupRow& row : ReadAirPackingGroups(reference, dgID, packingGroup))
        if (row.transportTypeID == int(type)) {
            tab.instruction = row.packingInstruction;
            tab.source = row.source;
            if (!row.unitOfMeasure.isEmpty())
                tab.unit = row.unitOfMeasure;
        }
    return tab;
}

// Text the clerk typed always wins, whatever the tab holds: " y341 " gives "y341".
QString PrintedPackingInstruction(const TabPacking& tab, const QString& clerkEntry)
{
    const QString typed = clerkEntry.trimmed();
    if (!typed.isEmpty())
        return typed;
    const QString instruction = tab.instruction.trimmed();
    // A tab marked Cfr, or text shaped like a CFR section, gives an empty string. The line then
    // carries no instruction instead of a 49 CFR reference.
    if (tab.source == refdata::ReferenceSource::Cfr || refdata::LooksLikeCfrSection(instruction))
        return {};
    return instruction;
}

std::optional<Message> CheckClerkPackingInstruction(const QString& text, TransportType type)
{
    // The text is trimmed first, so spaces alone count as no entry and the width is measured
    // without surrounding blanks.
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    // The checks run in order (width, CFR section, "Y" prefix), and only the first one that fails
    // is reported.
    if (typed.size() > kPackingInstructionWidth)
        return WarningMessage(QStringLiteral("The packing instruction can hold at most %1 characters.")
                           .arg(kPackingInstructionWidth));
    if (refdata::LooksLikeCfrSection(typed))
        return WarningMessage(QStringLiteral("\"%1\" is a section of 49 CFR, not an air packing instruction: type the "
                                      "packing instruction the ICAO Technical Instructions or the IATA DGR give.")
                           .arg(typed));
    // The "Y" test ignores case, so "y341" passes for a limited quantity.
    const bool y = typed.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive);
    if (type == TransportType::LimitedQuantity && !y)
        return WarningMessage(QStringLiteral("A limited-quantity packing instruction begins with \"Y\" (Y341, for "
                                      "example)."));
    // Only CargoOnly is named "cargo aircraft only". Every other type that is not a limited
    // quantity is named "passenger aircraft" in the message.
    if (type != TransportType::LimitedQuantity && y)
        return WarningMessage(QStringLiteral("\"%1\" is a limited-quantity packing instruction: it goes with the limited "
                                      "quantity type, not with %2.")
                           .arg(typed, type == TransportType::CargoOnly ? QStringLiteral("cargo aircraft only")
                                                                        : QStringLiteral("passenger aircraft")));
    return std::nullopt;
}

std::optional<Message> SetClerkLimitedQuantity(AirDeclaration& declaration, const QString& instruction,
                                               double limit, const QString& limitUnit)
{
    // Every refusal returns before lines.edit(), so a refused call leaves the row untouched.
    data::RecordSet& lines = declaration.lines();
    if (!lines.isActive() || lines.currentIndex() < 0)
        return WarningMessage(QStringLiteral("Choose the line first."));
    const AirLineView line(lines);
    if (!line.qtyAndPackingType().trimmed().isEmpty())
        return WarningMessage(QStringLiteral("The line is packed already; delete its quantity and type of packing first."));
    // A licensed limited-quantity row in the reference refuses the clerk's entry. Rows from other
    // sources do not.
    for (const AirPackingGroupRow& row : ReadAirPackingGroups(declaration.reference(), line.dgRegID(),
                                                               line.packingGroup()))
        if (row.transportTypeID == int(TransportType::LimitedQuantity) && row.source == refdata::ReferenceSource::Licensed)
            return WarningMessage(QStringLiteral("The reference data gives this line its limited quantity (%1): it applies.")
                               .arg(row.packingInstruction));
    if (instruction.trimmed().isEmpty())
        return WarningMessage(QStringLiteral("Type the limited-quantity packing instruction (Y341, for example)."));
    if (std::optional<Message> refusal = CheckClerkPackingInstruction(instruction, TransportType::LimitedQuantity))
        return refusal;
    // This is narrower than the 75 characters the shared check allows. A 25-character "Y"
    // instruction passes that check but is refused here by the 20-character LtdQtyPI column.
    if (instruction.trimmed().size() > kAllowanceInstructionWidth)
        return WarningMessage(QStringLiteral("The limited-quantity packing instruction can hold at most %1 characters.")
                           .arg(kAllowanceInstructionWidth));
    // Written as a negation so that NaN is refused too, since NaN > 0 is false.
    if (!(limit > 0))
        return WarningMessage(QStringLiteral("The limited-quantity limit per package must be above 0."));
    const QString lineUnit = line.unitOfMeasure();
    double value = limit;
    // A blank unit, or the line's own unit, takes the limit as it is. Any other unit goes through
    // ConvertQuantity. An empty result refuses the entry, and the message shows "no unit" when the
    // line has none.
    if (!limitUnit.trimmed().isEmpty() && limitUnit.trimmed() != lineUnit) {
        const std::optional<double> converted = ConvertQuantity(limit, limitUnit, lineUnit);
        if (!converted)
            return WarningMessage(QStringLiteral("The limit is in %1 but the line's quantities are in %2: give the limit "
                                          "in %2.")
                               .arg(limitUnit.trimmed(), lineUnit.isEmpty() ? QStringLiteral("no unit") : lineUnit));
        value = *converted;
    }
    // Editing starts only when no edit is open. An edit already in progress keeps its other
    // pending values alongside these two.
    if (!lines.isEditing())
        lines.edit();
    // The instruction is stored upper-cased: "y341" becomes "Y341".
    lines.setValue(AirLineColumn::LtdQtyPI, instruction.trimmed().toUpper());
    lines.setValue(AirLineColumn::LtdQtyMaxQty, value);
    lines.postOrCancel();
    return std::nullopt;
}

} // namespace vantrel::air
