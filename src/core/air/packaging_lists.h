#pragma once
// What the packing tab of an air goods line reads from the reference data:
// the inner, outer and single packagings that the line's packing instruction
// allows for its dangerous good, transport type and packing group; the air
// packing-group rows of a dangerous good (no row: forbidden by air); its
// subsidiary risks; and its ID number.
//
// The reference holds UN numbers as four digits; a goods line holds them with
// their prefix ("UN1203", "NA1993") (core/refdata/id_numbers.h).

#include "core/base/prompter.h"
#include "core/refdata/id_numbers.h"
#include "core/refdata/reference_source.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

using refdata::UnNumberDigits;
using refdata::IdNumberOf;

// A packing group as the reference tables key it: trimmed, and "" (never
// NULL) for an entry without group, so that it matches the stored "".
QString PackingGroupKey(const QString& packingGroup);

// One row of an inner, outer or single list.
struct PackagingRow {
    QString identifier;             // trimmed
    QString packageType;            // inners: PackageType; outers and singles: FullPackageDescription
    QString singular;               // outers and singles: PackageTypeSingular
    QString plural;                 // outers and singles: PackageTypePlural
    QString fullDescription;        // outers and singles: FullPackageDescription
    // Inners: IATA_Inners.MaxQty; outers and singles: the packing group's
    // MaxQtyPerPackage. Negative: no limit; nullopt: the reference gives no figure.
    std::optional<double> maximum;
    QString unit;                   // the packing group's UnitOfMeasure, trimmed
    QString packingInstruction;     // the packing group's PI_Identifier, trimmed
    // "4G - Fibreboard box   (60.00 L)"; without a figure "4G - Fibreboard box".
    QString text;
};

struct PackagingLists {
    std::vector<PackagingRow> inners;
    std::vector<PackagingRow> outers;
    std::vector<PackagingRow> singles;
    bool outersOffered = false;     // off for a line in an all-packed-in-one
    bool singlesOffered = false;    // off for limited quantity and in an all-packed-in-one
    // A list whose query failed stays empty; its message (the query's name, a
    // line break and the error, under the application title + " Exception").
    std::vector<Message> errors;

    // No packaging at all: the line is packed in free form.
    bool allEmpty() const { return inners.empty() && outers.empty() && singles.empty(); }
};

// The lists of a dangerous good under a transport type (1, 2, 3) and packing
// group. A line in an all-packed-in-one reads only the inners; limited
// quantity offers no singles. Inners and outers are ordered by identifier,
// singles by packing instruction.
PackagingLists ReadPackagingLists(const data::Connection& reference, int dgID, int transportType,
                                  const QString& packingGroup, bool inAllPackedInOne);

// One air packing-group row of a dangerous good.
struct AirPackingGroupRow {
    int transportTypeID = 0;
    QString packingInstruction;     // PI_Identifier, trimmed; empty when null
    QVariant maxQtyPerPackage;      // null stays null; negative: no limit
    QString unitOfMeasure;          // trimmed
    refdata::ReferenceSource source = refdata::ReferenceSource::Licensed;   // CFR: the PI is a 49 CFR section
};

// The rows of the dangerous good and packing group (blanks around the group
// ignored), by transport type. None: forbidden by air.
std::vector<AirPackingGroupRow> ReadAirPackingGroups(const data::Connection& reference, int dgID,
                                                     const QString& packingGroup);

// The subsidiary risks of the dangerous good, trimmed, in their order. A risk
// that the reference repeats for several packing groups is given once.
QStringList ReadSubrisks(const data::Connection& reference, int dgID);

} // namespace vantrel::air
