#pragma once
// The road tables' own columns (those every mode has are in
// core/declaration/header_columns.h).

#include <QLatin1StringView>
#include <QString>

namespace vantrel::road {

namespace RoadHeaderColumn {
inline const QString BillOfLadingNo = QStringLiteral("BillOfLadingNo");
inline const QString ShipDate = QStringLiteral("ShipDate");
inline const QString Carrier = QStringLiteral("Carrier");
inline const QString ERInfoType = QStringLiteral("ERInfoType");
inline const QString Placarded = QStringLiteral("Placarded");
inline const QString PlacardAffixed = QStringLiteral("PlacardAffixed");
inline const QString PlacardTypes = QStringLiteral("PlacardTypes");
inline const QString CODCollect = QStringLiteral("CODCollect");
inline const QString FreightCOD = QStringLiteral("FreightCOD");
// The charges and the C.O.D. box of the bill of lading.
inline const QString DeclaredValue = QStringLiteral("DeclaredValue");
inline const QString DeclaredValuePer = QStringLiteral("DeclaredValuePer");
inline const QString FreightCharges = QStringLiteral("FreightCharges");
inline const QString TotalCharges = QStringLiteral("TotalCharges");
inline const QString RemitCODtoName = QStringLiteral("RemitCODtoName");
inline const QString RemitCODtoAddr = QStringLiteral("RemitCODtoAddr");
inline const QString CODAmount = QStringLiteral("CODAmount");
} // namespace RoadHeaderColumn

namespace RoadLineColumn {
inline const QString IsDG = QStringLiteral("IsDG");
inline const QString IsLtdQty = QStringLiteral("IsLtdQty");
inline const QString LtdQtyPermitted = QStringLiteral("LtdQtyPermitted");
inline const QString NoOfUnits = QStringLiteral("NoOfUnits");
inline const QString FlashPoint = QStringLiteral("FlashPoint");
inline const QString IsMarPol = QStringLiteral("IsMarPol");   // 1 a marine pollutant, 0 not, NULL never answered
inline const QString PhysicalState = QStringLiteral("PhysicalState");   // kLiquidState, kSolidState, NULL never answered
inline const QString PackingTypeID = QStringLiteral("PackingTypeID");   // kBulkPackingType: in bulk
inline const QString TotalQty = QStringLiteral("TotalQty");
inline const QString Weight = QStringLiteral("Weight");
inline const QString Rate = QStringLiteral("Rate");
inline const QString Charges = QStringLiteral("Charges");
} // namespace RoadLineColumn

// IsDG of a dangerous-goods line ("HM" column of the bill of lading).
inline const QString kHazardousMark = QStringLiteral("X");

// PhysicalState of a line the clerk said is a liquid or a solid.
inline constexpr int kLiquidState = 1;
inline constexpr int kSolidState = 2;

// PackingTypeID of a line in bulk packaging.
inline constexpr int kBulkPackingType = 3;

// The columns the descriptor names, as constants of the compiler (see
// declaration::KindColumn).
namespace RoadKindColumn {
inline constexpr QLatin1StringView ShipDecCFR_ID{"ShipDecCFR_ID"};
inline constexpr QLatin1StringView BillOfLadingNo{"BillOfLadingNo"};
inline constexpr QLatin1StringView ShipDate{"ShipDate"};
inline constexpr QLatin1StringView NoOfUnits{"NoOfUnits"};
} // namespace RoadKindColumn

} // namespace vantrel::road
