#include "core/air/transport_tabs.h"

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
    return {};
}

namespace {
QString columnPrefix(TransportType type)
{
    switch (type) {
    case TransportType::LimitedQuantity: return QStringLiteral("LtdQty");
    case TransportType::PassengerAndCargo: return QStringLiteral("PAX_");
    case TransportType::CargoOnly: return QStringLiteral("CAO_");
    }
    return {};
}
} // namespace

QString PackingInstructionColumn(TransportType type)
{
    return columnPrefix(type) + QStringLiteral("PI");
}

QString MaxQtyColumn(TransportType type)
{
    return columnPrefix(type) + QStringLiteral("MaxQty");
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
    tabs.cargoOnly = !a.caoPI.trimmed().isEmpty()
                     && (a.caoPI.trimmed() != a.paxPI.trimmed() || a.caoMaxQty != a.paxMaxQty);
    return tabs;
}

std::optional<TransportType> SelectedTransportTab(std::optional<TransportType> lineType, const VisibleTabs& tabs)
{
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
    for (TransportType type : {TransportType::PassengerAndCargo, TransportType::LimitedQuantity,
                               TransportType::CargoOnly})
        if (tabs.isVisible(type))
            return type;
    return std::nullopt;
}

} // namespace vantrel::air
