#pragma once
// The transport types of an air goods line and which packing tabs its
// allowances show.

#include <QString>

#include <optional>

namespace vantrel::air {

enum class TransportType { LimitedQuantity = 1, PassengerAndCargo = 2, CargoOnly = 3 };

// The type's value in IATA_TransportTypeID (1, 2, 3); empty or unknown values give nothing.
std::optional<TransportType> TransportTypeFromId(int id);

// The packing tab's caption: "Ltd. &Qty.", "PA&X", "&CAO".
QString TransportTabCaption(TransportType type);

// The line's columns of a type: "LtdQtyPI"/"LtdQtyMaxQty", "PAX_PI"/"PAX_MaxQty",
// "CAO_PI"/"CAO_MaxQty".
QString PackingInstructionColumn(TransportType type);
QString MaxQtyColumn(TransportType type);

// The allowances of a line, as its columns hold them (an empty maximum is null).
struct LineAllowances {
    QString ltdQtyPI;
    std::optional<double> ltdQtyMaxQty;
    QString paxPI;
    std::optional<double> paxMaxQty;
    QString caoPI;
    std::optional<double> caoMaxQty;
};

struct VisibleTabs {
    bool limitedQuantity = false;
    bool passengerAndCargo = false;
    bool cargoOnly = false;
    bool isVisible(TransportType type) const;
};

// Limited quantity when its PI is not empty, PAX likewise; CAO when its PI is
// not empty and it differs from PAX in PI or maximum, so a CAO allowance that
// repeats PAX shows no tab of its own.
VisibleTabs VisibleTransportTabs(const LineAllowances& allowances);

// The tab to select for a line of the given type: the type's own tab when
// visible, else the first visible in the order limited quantity, PAX, CAO;
// nothing when no tab is visible.
std::optional<TransportType> SelectedTransportTab(std::optional<TransportType> lineType, const VisibleTabs& tabs);

// The tab shown right after a line was added: PAX when visible, else limited
// quantity when visible, else CAO.
std::optional<TransportType> TabAfterAddingLine(const VisibleTabs& tabs);

} // namespace vantrel::air
