/*
 * Names the columns of the air header and line tables as string constants. Each namespace pulls in
 * the shared header or line names with a using-directive, so one namespace reaches every column. A
 * third namespace repeats a few names as compile-time Latin-1 views.
 */
#pragma once
// The columns of the air declaration tables: ShipDecIATA (AirHeaderColumn)
// and ShipDecIATA_Detail (AirLineColumn), those every mode shares included.

#include "core/declaration/header_columns.h"

#include <QLatin1StringView>

namespace vantrel::air {

namespace AirHeaderColumn {
using namespace declaration::HeaderColumn;
inline const QString Waybill = QStringLiteral("Waybill");
inline const QString DepartureAirport = QStringLiteral("DepartureAirport");
inline const QString DestinationAirport = QStringLiteral("DestinationAirport");
inline const QString CAO = QStringLiteral("CAO");
} // namespace AirHeaderColumn

namespace AirLineColumn {
using namespace declaration::LineColumn;
// Each text must equal the database column name exactly. air_declaration.cpp also spells several
// of these names inside its SQL, so changing a text here does not change those queries.
inline const QString ShipDecIATA_ID = QStringLiteral("ShipDecIATA_ID");
inline const QString TechnicalName = QStringLiteral("TechnicalName");
// Holds the transport type as a number: type 1 gets the limited quantity prefix in the
// authorization, and a highest type of 3 draws a warning when cloning.
inline const QString IATA_TransportTypeID = QStringLiteral("IATA_TransportTypeID");
inline const QString PackingInstruction = QStringLiteral("PackingInstruction");
inline const QString QtyAndPackingType = QStringLiteral("QtyAndPackingType");
inline const QString QtyAndPackingTypeHolder = QStringLiteral("QtyAndPackingTypeHolder");
// Holds the authorization text that AuthorizationForType rewrites before a line is posted.
inline const QString AuthorizationColumn = QStringLiteral("AuthorizationColumn");
inline const QString InnerIdentifier = QStringLiteral("InnerIdentifier");
inline const QString OuterIdentifier = QStringLiteral("OuterIdentifier");
inline const QString SingleIdentifier = QStringLiteral("SingleIdentifier");
inline const QString NoOfInnersPerOuter = QStringLiteral("NoOfInnersPerOuter");
// Multiplied by NoOfInnersPerOuter to give the quantity per package that the acceptance check
// compares with the limit.
inline const QString QtyPerInner = QStringLiteral("QtyPerInner");
inline const QString NoOfOuters = QStringLiteral("NoOfOuters");
inline const QString MaxQtyPerPackage = QStringLiteral("MaxQtyPerPackage");
inline const QString UnitOfMeasure = QStringLiteral("UnitOfMeasure");
inline const QString LtdQtyPI = QStringLiteral("LtdQtyPI");
inline const QString PAX_PI = QStringLiteral("PAX_PI");
inline const QString CAO_PI = QStringLiteral("CAO_PI");
inline const QString LtdQtyMaxQty = QStringLiteral("LtdQtyMaxQty");
inline const QString PAX_MaxQty = QStringLiteral("PAX_MaxQty");
inline const QString CAO_MaxQty = QStringLiteral("CAO_MaxQty");
// AllPackedInOne and Overpack hold a group number, or NoGroup when the line is in none; new lines
// start with NoGroup in both.
inline const QString AllPackedInOne = QStringLiteral("AllPackedInOne");
inline const QString NoOfAllPackedInOnes = QStringLiteral("NoOfAllPackedInOnes");
inline const QString Overpack = QStringLiteral("Overpack");
inline const QString OverpackDesc = QStringLiteral("OverpackDesc");
inline const QString OverpackNumbering = QStringLiteral("OverpackNumbering");
inline const QString OverpackNetQty = QStringLiteral("OverpackNetQty");
inline const QString OverpackQty = QStringLiteral("OverpackQty");
inline const QString OverpackFirstNumber = QStringLiteral("OverpackFirstNumber");
inline const QString OverpackLastNumber = QStringLiteral("OverpackLastNumber");
inline const QString OverpackNetQtyForLabel = QStringLiteral("OverpackNetQtyForLabel");
// Summed over the declaration's lines when the handling information is refreshed; new lines start
// at 0.
inline const QString NoOfAC_Batteries = QStringLiteral("NoOfAC_Batteries");
// Set to 0 on every new line.
inline const QString Approved = QStringLiteral("Approved");
inline const QString ApprovedOn = QStringLiteral("ApprovedOn");
} // namespace AirLineColumn

// The columns the descriptor names, as constants of the compiler (see
// declaration::KindColumn).
namespace AirKindColumn {
// Each view must spell the same text as the QString constant of the same name.
inline constexpr QLatin1StringView ShipDecIATA_ID{"ShipDecIATA_ID"};
inline constexpr QLatin1StringView Overpack{"Overpack"};
inline constexpr QLatin1StringView AllPackedInOne{"AllPackedInOne"};
inline constexpr QLatin1StringView Waybill{"Waybill"};
inline constexpr QLatin1StringView QtyAndPackingType{"QtyAndPackingType"};
inline constexpr QLatin1StringView DepartureAirport{"DepartureAirport"};
inline constexpr QLatin1StringView DestinationAirport{"DestinationAirport"};
inline constexpr QLatin1StringView CAO{"CAO"};
} // namespace AirKindColumn

} // namespace vantrel::air
