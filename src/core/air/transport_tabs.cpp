/*
 * Maps the stored transport-type IDs to types, tab captions and line columns, and decides which
 * packing tabs a line's allowances show and which tab is selected. SelectedTransportTab and
 * TabAfterAddingLine both work from the VisibleTabs that VisibleTransportTabs computes, but they
 * prefer different orders.
 */
#include "core/air/transport_tabs.h"

#include "core/air/air_columns.h"

namespace vantrel::air {

std::optional<TransportType> TransportTypeFromId(int id)
{
    switch (id) {
    case 1: return TransportType::LimitedQuantity;
    case 2: return TransportType::PassengerAndCargo;
    case 3: return TransportType::CargoOnly;
    default: return std::nullopt;
    }
}

QString TransportTabCaption(TransportType type)
{
    switch (type) {
    case TransportType::LimitedQuantity: return QStringLiteral("Ltd. &Qty.");
    case TransportType::PassengerAndCargo: return QStringLiteral("PA&X");
    case TransportType::CargoOnly: return QStringLiteral("&CAO");
    }
    // Reached only for a value outside the three enumerators, such as one cast from an unchecked
    // integer.
    return {};
}

QString PackingInstructionColumn(TransportType type)
{
    switch (type) {
    case TransportType::LimitedQuantity: return AirLineColumn::LtdQtyPI;
    case TransportType::PassengerAndCargo: return AirLineColumn::PAX_PI;
    case TransportType::CargoOnly: return AirLineColumn::CAO_PI;
    }
    return {};
}

QString MaxQtyColumn(TransportType type)
{
    switch (type) {
    case TransportType::LimitedQuantity: return AirLineColumn::LtdQtyMaxQty;
    case TransportType::PassengerAndCargo: return AirLineColumn::PAX_MaxQty;
    case TransportType::CargoOnly: return AirLineColumn::CAO_MaxQty;
    }
    return {};
}

bool VisibleTabs::isVisible(TransportType type) const
{
    switch (type) {
    case TransportType::LimitedQuantity: return limitedQuantity;
    case TransportType::PassengerAndCargo: return passengerAndCargo;
    case TransportType::CargoOnly: return cargoOnly;
    }
    return false;
}

VisibleTabs VisibleTransportTabs(const LineAllowances& a)
{
    VisibleTabs tabs;
    tabs.limitedQuantity = !a.ltdQtyPI.trimmed().isEmpty();
    tabs.passengerAndCargo = !a.paxPI.trimmed().isEmpty();
    // The PIs are compared trimmed, and two empty maximums count as equal. PAX "355" with 5 and
    // CAO "355 " with 5 show no CAO tab, while a CAO maximum of 60, or none at all, shows it.
    tabs.cargoOnly = !a.caoPI.trimmed().isEmpty()
                     && (a.caoPI.trimmed() != a.paxPI.trimmed() || a.caoMaxQty != a.paxMaxQty);
    return tabs;
}

std::optional<TransportType> SelectedTransportTab(std::optional<TransportType> lineType, const VisibleTabs& tabs)
{
    // A stored type whose tab is hidden falls through to the first visible tab.
    if (lineType && tabs.isVisible(*lineType))
        return lineType;
    for (TransportType type : {TransportType::LimitedQuantity, TransportType::PassengerAndCargo,
                               TransportType::CargoOnly})
        if (tabs.isVisible(type))
            return type;
    return std::nullopt;
}

std::optional<TransportType> TabAfterAddingLine(const VisibleTabs& tabs)
{
    // PAX comes first here, unlike the order in SelectedTransportTab.
    for (TransportType type : {TransportType::PassengerAndCargo, TransportType::LimitedQuantity,
                               TransportType::CargoOnly})
        if (tabs.isVisible(type))
            return type;
    return std::nullopt;
}

} // namespace vantrel::air
