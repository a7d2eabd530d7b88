#pragma once
// What the ocean window shows beside the current goods line, read from the
// reference data: the limited quantity of its entry and packing group, the
// packing instruction, packing provisions and special provisions, the
// packagings its instruction allows, and the hazard labels of the entries
// of a declaration with their pictures.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::ocean {

struct OceanLineTexts {
    std::optional<int> ltdQtyType;      // of the packing-group row; nothing when none is given
    QString ltdQty;
    QString instructionCaption;         // "  Packing Instructions" or, for a limited quantity, "  Instructions"
    QString instructions;
    QString packingProvisions;          // "Identifier - Content" per line
    QString specialProvisions;          // identifier, provision and a blank line each
};

// The texts for the entry and packing group; shippedAsLtdQty shows the
// limited-quantity instructions in place of the packing instruction.
OceanLineTexts OceanLineTextsOf(const data::Connection& reference, int dgID, const QString& packingGroup,
                                bool shippedAsLtdQty);

struct OceanPackaging {
    QString singular;   // the name the list shows
    QString plural;
};

struct OceanPackagings {
    QString packingInstruction;         // empty: the entry has none (the lists are empty)
    QStringList inners;                 // distinct, trimmed, sorted
    std::vector<OceanPackaging> outers; // distinct by name, sorted by name
    std::vector<OceanPackaging> singles;
};

// The packagings of the entry's first packing instruction (large packagings
// never count) for the packing group.
OceanPackagings OceanPackagingsOf(const data::Connection& reference, int dgID, const QString& packingGroup);

// The ocean hazard label identifiers of each entry, in their order.
std::map<int, QStringList> OceanHazardLabelsOf(const data::Connection& reference, const std::vector<int>& dgIDs);

struct OceanLabelPicture {
    QByteArray small;
    QByteArray medium;
    QString format;     // "svg", "png"
};

// The pictures of a label; nothing when the identifier is not known.
std::optional<OceanLabelPicture> OceanLabelPictureOf(const data::Connection& reference, const QString& identifier);

} // namespace vantrel::ocean
