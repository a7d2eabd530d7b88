/*
 * Shared string constants for the columns of the waybill header table and its commodity-line
 * table, each text the same as its identifier. The form layout keys its position tables and
 * commodity bands on them, and composing a printout looks each one up in the waybill or line
 * record set by that text, so changing a constant's text changes which column every lookup reads.
 */
#pragma once
// The column names of the FedEx waybill: the waybill (FedExWaybill) and its
// commodity lines (FedExWaybillDetails). Code outside the data layer names
// these columns only through these constants.

#include <QString>

namespace vantrel::fedex {

namespace WaybillColumn {
inline const QString ID = QStringLiteral("ID");
inline const QString DomesticWaybill = QStringLiteral("DomesticWaybill");
inline const QString Freight = QStringLiteral("Freight");
// GST and PST have positions only on the domestic form's charges row; the international form
// prints Freight, OtherTax and TotalTaxAndFreight in its own payment row near the page foot.
inline const QString GST = QStringLiteral("GST");
inline const QString PST = QStringLiteral("PST");
inline const QString OtherTax = QStringLiteral("OtherTax");
inline const QString TotalTaxAndFreight = QStringLiteral("TotalTaxAndFreight");
// Printed through dateText, so the stored value may be a date-time or an ISO text with
// milliseconds; a value that is neither prints nothing.
inline const QString WaybillDate = QStringLiteral("WaybillDate");
inline const QString WaybillNo = QStringLiteral("WaybillNo");
// Like the shipper's name, phone, company, address lines, city, region and postal code below, this
// is placed with senderText, so a blocked shipper leaves it off both forms.
inline const QString FedExAcctNo = QStringLiteral("FedExAcctNo");
inline const QString ShipperCompany = QStringLiteral("ShipperCompany");
inline const QString ShipperName = QStringLiteral("ShipperName");
inline const QString ShipperPhone = QStringLiteral("ShipperPhone");
inline const QString ShipperAddress1 = QStringLiteral("ShipperAddress1");
inline const QString ShipperAddress2 = QStringLiteral("ShipperAddress2");
inline const QString ShipperCity = QStringLiteral("ShipperCity");
inline const QString ShipperRegion = QStringLiteral("ShipperRegion");
inline const QString ShipperCountry = QStringLiteral("ShipperCountry");
inline const QString ShipperPostalCode = QStringLiteral("ShipperPostalCode");
inline const QString InternalReference = QStringLiteral("InternalReference");
inline const QString ConsigneeCompany = QStringLiteral("ConsigneeCompany");
inline const QString ConsigneeName = QStringLiteral("ConsigneeName");
inline const QString ConsigneePhone = QStringLiteral("ConsigneePhone");
inline const QString ConsigneeAddress1 = QStringLiteral("ConsigneeAddress1");
inline const QString ConsigneeAddress2 = QStringLiteral("ConsigneeAddress2");
inline const QString ConsigneeCity = QStringLiteral("ConsigneeCity");
inline const QString ConsigneeRegion = QStringLiteral("ConsigneeRegion");
// Has a position only on the international form.
inline const QString ConsigneeCountry = QStringLiteral("ConsigneeCountry");
inline const QString ConsigneePostalCode = QStringLiteral("ConsigneePostalCode");
// Sits in the recipient's section on both forms, at 5.42 in from the top on the domestic one and
// 5.71 in on the international one.
inline const QString CustomsTaxID = QStringLiteral("CustomsTaxID");
inline const QString TotalNoOfPackages = QStringLiteral("TotalNoOfPackages");
inline const QString TotalWeight = QStringLiteral("TotalWeight");
// Read as a whole number choosing one of two stacked tick boxes on both forms: 0 marks the upper
// box and 1 the lower, while a null or any other number marks neither.
inline const QString MetricWeight = QStringLiteral("MetricWeight");
inline const QString DimLength = QStringLiteral("DimLength");
inline const QString DimWidth = QStringLiteral("DimWidth");
inline const QString DimHeight = QStringLiteral("DimHeight");
// Works the same way as MetricWeight, with its pair of boxes to the right of the DIM values.
inline const QString MetricMeasure = QStringLiteral("MetricMeasure");
// International only, printed with the currency symbol in front when its text is an amount.
inline const QString TotalValueForCarriage = QStringLiteral("TotalValueForCarriage");
// Printed as plain text on the domestic form but through the currency prefix on the international
// one, so a symbol appears before it only there.
inline const QString TotalDeclaredValue = QStringLiteral("TotalDeclaredValue");
inline const QString NoB13A_Required = QStringLiteral("NoB13A_Required");
inline const QString ManualB13A_Attached = QStringLiteral("ManualB13A_Attached");
inline const QString B13A_FiledElectronically = QStringLiteral("B13A_FiledElectronically");
inline const QString B13A_SummaryReporting = QStringLiteral("B13A_SummaryReporting");
inline const QString AuthID = QStringLiteral("AuthID");
// The tick-box columns among the service, packaging, special-handling and billing ones below print
// their X only when the column's whole number is 1; the Desc and number columns beside them print
// as text.
inline const QString FedExDomPriority = QStringLiteral("FedExDomPriority");
inline const QString FedExDomFirst = QStringLiteral("FedExDomFirst");
inline const QString FedExDomOther = QStringLiteral("FedExDomOther");
inline const QString FedExDomOtherDesc = QStringLiteral("FedExDomOtherDesc");
inline const QString FedExDomEnvelope = QStringLiteral("FedExDomEnvelope");
inline const QString FedExDomPak = QStringLiteral("FedExDomPak");
inline const QString FedExDomOther1 = QStringLiteral("FedExDomOther1");
inline const QString FedExDomOther2 = QStringLiteral("FedExDomOther2");
inline const QString FedExDomOther2Desc = QStringLiteral("FedExDomOther2Desc");
inline const QString FedExIntlPriority = QStringLiteral("FedExIntlPriority");
inline const QString FedExIntlFirst = QStringLiteral("FedExIntlFirst");
inline const QString FedExIntlEconomy = QStringLiteral("FedExIntlEconomy");
inline const QString FedExIntlOther = QStringLiteral("FedExIntlOther");
inline const QString FedExIntlOtherDesc = QStringLiteral("FedExIntlOtherDesc");
inline const QString FedExIntlPriorityFreight = QStringLiteral("FedExIntlPriorityFreight");
inline const QString FedExIntlFreightOther = QStringLiteral("FedExIntlFreightOther");
inline const QString FedExIntlFreightOtherDesc = QStringLiteral("FedExIntlFreightOtherDesc");
inline const QString BookingNo = QStringLiteral("BookingNo");
inline const QString FedExPackEnvelope = QStringLiteral("FedExPackEnvelope");
inline const QString FedExPackPak = QStringLiteral("FedExPackPak");
inline const QString FedExPack10kgBox = QStringLiteral("FedExPack10kgBox");
inline const QString FedExPack25kgBox = QStringLiteral("FedExPack25kgBox");
inline const QString FedExPackOther = QStringLiteral("FedExPackOther");
inline const QString SH_Hold = QStringLiteral("SH_Hold");
inline const QString SH_SatDelivery = QStringLiteral("SH_SatDelivery");
inline const QString SH_Other = QStringLiteral("SH_Other");
inline const QString SH_OtherDesc = QStringLiteral("SH_OtherDesc");
inline const QString SH_NoShipDec = QStringLiteral("SH_NoShipDec");
inline const QString SH_ShipDecAttached = QStringLiteral("SH_ShipDecAttached");
inline const QString SH_ShipDecNotRequired = QStringLiteral("SH_ShipDecNotRequired");
inline const QString SH_DryIce = QStringLiteral("SH_DryIce");
// On the domestic form this and SH_PG9Weight print together as one text, quantity then " x " then
// weight, beside the dry-ice tick box, and only when the quantity is not empty; the international
// form gives each its own box.
inline const QString SH_PG9Qty = QStringLiteral("SH_PG9Qty");
inline const QString SH_PG9Weight = QStringLiteral("SH_PG9Weight");
inline const QString SH_DescCheck = QStringLiteral("SH_DescCheck");
inline const QString SH_Description = QStringLiteral("SH_Description");
inline const QString SH_CAO = QStringLiteral("SH_CAO");
inline const QString Broker = QStringLiteral("Broker");
inline const QString BrokerName = QStringLiteral("BrokerName");
inline const QString BrokerAddress = QStringLiteral("BrokerAddress");
inline const QString BrokerPostalCode = QStringLiteral("BrokerPostalCode");
inline const QString BrokerPhone = QStringLiteral("BrokerPhone");
inline const QString BillSender = QStringLiteral("BillSender");
inline const QString BillRecipient = QStringLiteral("BillRecipient");
inline const QString BillThirdParty = QStringLiteral("BillThirdParty");
inline const QString BillCreditCard = QStringLiteral("BillCreditCard");
inline const QString BillCash = QStringLiteral("BillCash");
inline const QString BillFedExAcctNo = QStringLiteral("BillFedExAcctNo");
inline const QString BillCreditCardNo = QStringLiteral("BillCreditCardNo");
inline const QString BillCreditCardExpiry = QStringLiteral("BillCreditCardExpiry");
inline const QString BillCreditCardAuth = QStringLiteral("BillCreditCardAuth");
inline const QString BillCustomsSender = QStringLiteral("BillCustomsSender");
inline const QString BillCustomsRecipient = QStringLiteral("BillCustomsRecipient");
inline const QString BillCustomsThirdParty = QStringLiteral("BillCustomsThirdParty");
inline const QString BillCustomsFedExAcctNo = QStringLiteral("BillCustomsFedExAcctNo");
// Not placed itself: it is read once per printout and put before the amount texts of currency
// entries and of the commodity lines' customs value.
inline const QString CurrencySymbol = QStringLiteral("CurrencySymbol");
inline const QString FedExPackBox = QStringLiteral("FedExPackBox");
inline const QString FedExPackTube = QStringLiteral("FedExPackTube");
inline const QString FedExPackOtherDesc = QStringLiteral("FedExPackOtherDesc");
inline const QString FedEx2Day = QStringLiteral("FedEx2Day");
inline const QString FedEx1DayFreight = QStringLiteral("FedEx1DayFreight");
inline const QString FedExFreightBookingNo = QStringLiteral("FedExFreightBookingNo");
} // namespace WaybillColumn

namespace WaybillLineColumn {
inline const QString FedExID = QStringLiteral("FedExID");
inline const QString OrderID = QStringLiteral("OrderID");
// The commodity columns printed in the international form's bands are, left to right, this,
// HarmonizedCode, CountryOfManufacturer and ValueForCustoms; a blank cell is skipped.
inline const QString CommodityDesc = QStringLiteral("CommodityDesc");
inline const QString HarmonizedCode = QStringLiteral("HarmonizedCode");
inline const QString CountryOfManufacturer = QStringLiteral("CountryOfManufacturer");
// The only commodity-line column printed with the currency symbol before it.
inline const QString ValueForCustoms = QStringLiteral("ValueForCustoms");
} // namespace WaybillLineColumn

} // namespace vantrel::fedex
