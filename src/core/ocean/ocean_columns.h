/*
 * Names the ocean-only columns as shared QString constants, one namespace for the declaration
 * header and one for its lines. Each namespace pulls in the shared names with a using-directive,
 * so OceanLineColumn::SortOrder reads as readily as OceanLineColumn::FlashPoint. A third namespace
 * repeats some header names as constexpr Latin-1 views for use at compile time. Record sets look
 * values up by these texts, so each must equal the table's column name.
 */
#pragma once
// The column names of the ocean declaration tables that only ShipDecIMO and
// ShipDecIMO_Detail have; those every mode shares are in
// core/declaration/header_columns.h.

#include "core/declaration/header_columns.h"

#include <QLatin1StringView>
#include <QString>

namespace vantrel::ocean {

namespace OceanHeaderColumn {
using namespace declaration::HeaderColumn;
// Inline constants, so every translation unit shares one object per name.
inline const QString BookingNo = QStringLiteral("BookingNo");
inline const QString ShipsName = QStringLiteral("ShipsName");
inline const QString VoyageNo = QStringLiteral("VoyageNo");
inline const QString PortOfLoading = QStringLiteral("PortOfLoading");
inline const QString PortOfDischarge = QStringLiteral("PortOfDischarge");
inline const QString PackerName = QStringLiteral("PackerName");
inline const QString PackerCompany = QStringLiteral("PackerCompany");
inline const QString PackerSignedAt = QStringLiteral("PackerSignedAt");
inline const QString PackerSignedOn = QStringLiteral("PackerSignedOn");
inline const QString ContainerType = QStringLiteral("ContainerType");
inline const QString ContainerNo = QStringLiteral("ContainerNo");
inline const QString SealNo = QStringLiteral("SealNo");
// The boxes of the multimodal form besides those above.
inline const QString ForwarderRef = QStringLiteral("ForwarderRef");
inline const QString Carrier = QStringLiteral("Carrier");
inline const QString SailingOn = QStringLiteral("SailingOn");
inline const QString Destination = QStringLiteral("Destination");
inline const QString ShippingMarks = QStringLiteral("ShippingMarks");
inline const QString TareMass = QStringLiteral("TareMass");
inline const QString TotalGrossMass = QStringLiteral("TotalGrossMass");
inline const QString HaulierName = QStringLiteral("HaulierName");
inline const QString VehicleRegNo = QStringLiteral("VehicleRegNo");
} // namespace OceanHeaderColumn

namespace OceanLineColumn {
using namespace declaration::LineColumn;
// Ties a line to its declaration; InsertEmptyLine selects and renumbers ShipDecIMO_Detail rows by
// it.
inline const QString ShipDecIMO_ID = QStringLiteral("ShipDecIMO_ID");
inline const QString TechnicalName = QStringLiteral("TechnicalName");
inline const QString DescriptiveText = QStringLiteral("DescriptiveText");
inline const QString ClassSubrisk = QStringLiteral("ClassSubrisk");
// QtyAndPackingType, GrossWeight, NetQuantity and NetWeight are the fields the check names as
// missing when null.
inline const QString QtyAndPackingType = QStringLiteral("QtyAndPackingType");
inline const QString NoOfOuters = QStringLiteral("NoOfOuters");
// IsMarPol holds the user's answer: null on a new line, 1 or 0 once EditLine writes it. MarPol is
// "N" on a new line, and "P" there with no answer is a check error.
inline const QString IsMarPol = QStringLiteral("IsMarPol");
inline const QString MarPol = QStringLiteral("MarPol");
inline const QString GrossWeight = QStringLiteral("GrossWeight");
inline const QString NetQuantity = QStringLiteral("NetQuantity");
inline const QString NetWeight = QStringLiteral("NetWeight");
inline const QString Cube = QStringLiteral("Cube");
// Stored as text once FlashPointRefusal accepts it and it fits the schema width.
inline const QString FlashPoint = QStringLiteral("FlashPoint");
inline const QString EmS = QStringLiteral("EmS");
inline const QString Segregation = QStringLiteral("Segregation");
inline const QString Stowage = QStringLiteral("Stowage");
inline const QString SP76_Authorization = QStringLiteral("SP76_Authorization");
// The user's 0/1 choice, set to 0 for each new line. Where LtdQtyType is 0, refusalOf refuses a 1,
// while a null LtdQtyType allows it.
inline const QString IsLtdQty = QStringLiteral("IsLtdQty");
// A new empty line gets "None".
inline const QString LtdQty = QStringLiteral("LtdQty");
inline const QString LtdQtyType = QStringLiteral("LtdQtyType");
inline const QString IMO_SegregationID = QStringLiteral("IMO_SegregationID");
inline const QString SegregationClasses = QStringLiteral("SegregationClasses");
inline const QString ExplosivesSuffix = QStringLiteral("ExplosivesSuffix");
inline const QString AcidSegText = QStringLiteral("AcidSegText");
inline const QString CorrosiveType = QStringLiteral("CorrosiveType");
// Computed whenever a line is read, never stored.
inline const QString PSN_NOS = QStringLiteral("PSN_NOS");
inline const QString DisplayLtdQty = QStringLiteral("DisplayLtdQty");
inline const QString DGDesc = QStringLiteral("DGDesc");
} // namespace OceanLineColumn

// The columns the descriptor names, as constants of the compiler (see
// declaration::KindColumn).
namespace OceanKindColumn {
// Each text matches its QString counterpart above, but as a constexpr view usable where a
// compile-time constant is needed.
inline constexpr QLatin1StringView ShipDecIMO_ID{"ShipDecIMO_ID"};
inline constexpr QLatin1StringView BookingNo{"BookingNo"};
inline constexpr QLatin1StringView QtyAndPackingType{"QtyAndPackingType"};
inline constexpr QLatin1StringView ShipsName{"ShipsName"};
inline constexpr QLatin1StringView VoyageNo{"VoyageNo"};
inline constexpr QLatin1StringView PortOfLoading{"PortOfLoading"};
inline constexpr QLatin1StringView PortOfDischarge{"PortOfDischarge"};
inline constexpr QLatin1StringView PackerName{"PackerName"};
inline constexpr QLatin1StringView PackerCompany{"PackerCompany"};
inline constexpr QLatin1StringView PackerSignedAt{"PackerSignedAt"};
inline constexpr QLatin1StringView PackerSignedOn{"PackerSignedOn"};
inline constexpr QLatin1StringView ContainerType{"ContainerType"};
inline constexpr QLatin1StringView ContainerNo{"ContainerNo"};
inline constexpr QLatin1StringView SealNo{"SealNo"};
inline constexpr QLatin1StringView Carrier{"Carrier"};
inline constexpr QLatin1StringView SailingOn{"SailingOn"};
inline constexpr QLatin1StringView Destination{"Destination"};
inline constexpr QLatin1StringView ShippingMarks{"ShippingMarks"};
inline constexpr QLatin1StringView TareMass{"TareMass"};
inline constexpr QLatin1StringView TotalGrossMass{"TotalGrossMass"};
inline constexpr QLatin1StringView HaulierName{"HaulierName"};
inline constexpr QLatin1StringView VehicleRegNo{"VehicleRegNo"};
} // namespace OceanKindColumn

} // namespace vantrel::ocean
