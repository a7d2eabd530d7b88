#pragma once
// What the clerk types from the manual on the desk where the reference data
// holds no air value: the packing instruction of a line, and a limited
// quantity ("Y" instruction and its limit). The public data gives 49 CFR
// packaging sections, which are no air packing instructions; only licensed
// data gives those, and only it or the clerk gives a limited quantity.

#include "core/air/transport_tabs.h"
#include "core/base/prompter.h"
#include "core/refdata/reference_source.h"

#include <QString>

#include <optional>

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

class AirDeclaration;

// The width of the line's PackingInstruction column.
inline constexpr int kPackingInstructionWidth = 75;
// The width of the allowance columns (LtdQtyPI, PAX_PI, CAO_PI).
inline constexpr int kAllowanceInstructionWidth = 20;

// The instruction of a line's transport type as the reference gives it now,
// with its source and the unit of the type's maximum; the line's own values
// (lineInstruction, lineUnit) where the reference has no such row (a clerk's
// own limited quantity, a line of no reference entry).
struct TabPacking {
    QString instruction;
    refdata::ReferenceSource source = refdata::ReferenceSource::Licensed;
    QString unit;
};
TabPacking TabPackingOf(const data::Connection& reference, int dgID, const QString& packingGroup, TransportType type,
                        const QString& lineInstruction, const QString& lineUnit);

// The instruction a line is packed, stored and printed with: the clerk's
// entry when one was typed, else the tab's when it is licensed data; a 49 CFR
// section never (empty then, and the acceptance check asks for one).
QString PrintedPackingInstruction(const TabPacking& tab, const QString& clerkEntry);

// A typed instruction is refused when longer than its column, when it is a
// 49 CFR section, for a limited quantity when it does not begin with "Y", and
// for passenger or cargo aircraft when it does. Blank is no entry: accepted.
std::optional<Message> CheckClerkPackingInstruction(const QString& text, TransportType type);

// The clerk's limited quantity on the current line: its "Y" instruction and
// the limit per package, given in the line's unit or another of the same
// kind (converted: 500 mL on a line in L is 0.5). Refused (nothing stored)
// when the reference data gives the line a limited quantity of its own,
// when the line is packed already, for an instruction the check above
// refuses, a limit of 0 or below, or a unit of another kind.
std::optional<Message> SetClerkLimitedQuantity(AirDeclaration& declaration, const QString& instruction,
                                               double limit, const QString& limitUnit);

} // namespace vantrel::air
