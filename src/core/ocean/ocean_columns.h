#pragma once
// The column names of the ocean declaration tables that only ShipDecIMO and
// ShipDecIMO_Detail have; those every mode shares are in
// core/declaration/header_columns.h.

#include "core/declaration/header_columns.h"

#include <QString>

namespace vantrel::ocean {

namespace OceanHeaderColumn {
using namespace declaration::HeaderColumn;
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
inline const QString ShipDecIMO_ID = QStringLiteral("ShipDecIMO_ID");
inline const QString TechnicalName = QStringLiteral("TechnicalName");
inline const QString DescriptiveText = QStringLiteral("DescriptiveText");
inline const QString ClassSubrisk = QStringLiteral("ClassSubrisk");
inline const QString QtyAndPackingType = QStringLiteral("QtyAndPackingType");
inline const QString NoOfOuters = QStringLiteral("NoOfOuters");
inline const QString IsMarPol = QStringLiteral("IsMarPol");
inline const QString MarPol = QStringLiteral("MarPol");
inline const QString GrossWeight = QStringLiteral("GrossWeight");
inline const QString NetQuantity = QStringLiteral("NetQuantity");
inline const QString NetWeight = QStringLiteral("NetWeight");
inline const QString Cube = QStringLiteral("Cube");
inline const QString FlashPoint = QStringLiteral("FlashPoint");
inline const QString EmS = QStringLiteral("EmS");
inline const QString Segregation = QStringLiteral("Segregation");
inline const QString Stowage = QStringLiteral("Stowage");
inline const QString SP76_Authorization = QStringLiteral("SP76_Authorization");
inline const QString IsLtdQty = QStringLiteral("IsLtdQty");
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

} // namespace vantrel::ocean
