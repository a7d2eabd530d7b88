#include "core/fedex/wizard_pages.h"

namespace vantrel::fedex {

namespace {

PageField section(const char* caption)
{
    return {FieldKind::Section, {}, QString::fromUtf8(caption)};
}
PageField note(const char* caption)
{
    return {FieldKind::Note, {}, QString::fromUtf8(caption)};
}
PageField text(const char* column, const char* caption)
{
    return {FieldKind::Text, QString::fromLatin1(column), QString::fromUtf8(caption)};
}
PageField number(const char* column, const char* caption)
{
    return {FieldKind::Number, QString::fromLatin1(column), QString::fromUtf8(caption)};
}
PageField flag(const char* column, const char* caption)
{
    return {FieldKind::Flag, QString::fromLatin1(column), QString::fromUtf8(caption)};
}
PageField kind(FieldKind kind, const char* caption = "")
{
    return {kind, {}, QString::fromUtf8(caption)};
}
PageField columnBreak()
{
    return {FieldKind::ColumnBreak, {}, {}};
}

std::vector<PageField> shipperFields(FormType form)
{
    std::vector<PageField> fields = {
        section("1  From"),
        {FieldKind::Date, QStringLiteral("WaybillDate"), QStringLiteral("Date")},
        text("FedExAcctNo", "  Sender's FedEx Account Number"),
        text("ShipperName", "Sender's Name"),
        text("ShipperPhone", "Phone"),
        text("ShipperCompany", "Company"),
        text("ShipperAddress1", "Address"),
        text("ShipperAddress2", ""),
        text("ShipperCity", "City"),
        text("ShipperRegion", "Province"),
        text("ShipperPostalCode", "Postal Code"),
        columnBreak(),
    };
    if (form == FormType::Domestic) {
        fields.push_back(text("Freight", "Freight"));
        fields.push_back(text("GST", "G.S.T."));
        fields.push_back(text("PST", "P.S.T."));
        fields.push_back(text("OtherTax", "Other"));
        fields.push_back(text("TotalTaxAndFreight", "Total"));
    }
    fields.push_back(kind(FieldKind::BlockShipper, "Do not print the shipper address on the FedEx Waybill"));
    return fields;
}

std::vector<PageField> consigneeFields()
{
    return {
        section("3  To"),
        text("ConsigneeName", "Recipient's Name"),
        text("ConsigneePhone", "Phone"),
        text("ConsigneeCompany", "Company"),
        text("ConsigneeAddress1", "Address"),
        text("ConsigneeAddress2", ""),
        columnBreak(),
        text("ConsigneeCity", "City"),
        text("ConsigneeRegion", "State/Province"),
        text("ConsigneeCountry", "Country"),
        text("ConsigneePostalCode", "Zip/Postal Code"),
        note("Recipient's Tax I.D. number required for Customs Purposes"),
        text("CustomsTaxID", ""),
    };
}

std::vector<PageField> shipmentTotals()
{
    return {
        text("TotalNoOfPackages", "Total Packages"),
        text("TotalWeight", "Total Weight"),
        kind(FieldKind::WeightUnits),
        number("DimLength", "DIM/VOL  L"),
        number("DimWidth", "W"),
        number("DimHeight", "H"),
        kind(FieldKind::MeasureUnits),
    };
}

std::vector<PageField> handlingFields(bool withDescription)
{
    std::vector<PageField> fields = {
        section("7  Special Handling"),
        flag("SH_Hold", "HOLD at FedEx Location"),
        flag("SH_SatDelivery", "SATURDAY Delivery"),
        flag("SH_Other", "Other"),
        text("SH_OtherDesc", ""),
        note("Does this shipment contain dangerous goods?"),
        flag("SH_NoShipDec", "No"),
        flag("SH_ShipDecAttached", "Yes (As per attached Shipper's Declaration.)"),
        flag("SH_ShipDecNotRequired", "Yes (Shipper's Declaration not required.)"),
        flag("SH_DryIce", "Dry Ice  9, UN 1845"),
        text("SH_PG9Qty", "x"),
        text("SH_PG9Weight", "kg"),
    };
    if (withDescription) {
        fields.push_back(flag("SH_DescCheck", "Description"));
        fields.push_back(text("SH_Description", ""));
    }
    fields.push_back(flag("SH_CAO", "Cargo Aircraft Only"));
    fields.push_back(note("Dangerous Goods (including Dry Ice) cannot be shipped in FedEx packaging"));
    return fields;
}

std::vector<PageField> paymentFields(const char* heading)
{
    return {
        section(heading),
        note("Bill transportation charges to:"),
        flag("BillSender", "Sender"),
        flag("BillRecipient", "Recipient"),
        flag("BillThirdParty", "Third Party"),
        flag("BillCreditCard", "Credit Card"),
        flag("BillCash", "Cash/Cheque"),
        text("BillFedExAcctNo", "FedEx Acct. No."),
        text("BillCreditCardNo", "Credit Card No."),
        text("BillCreditCardExpiry", "Credit Card Expiry Date"),
        text("BillCreditCardAuth", "Credit Card Authorization"),
    };
}

template <class... Parts>
std::vector<PageField> join(Parts... parts)
{
    std::vector<PageField> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

std::vector<WizardPage> domesticPages()
{
    std::vector<WizardPage> pages;
    pages.push_back({QStringLiteral("TFedExCanShipper"), shipperFields(FormType::Domestic), true});
    pages.push_back({QStringLiteral("TFedExCanConsignee"), consigneeFields()});
    pages.push_back({QStringLiteral("TFedExCanSec4to6"),
                     join(std::vector<PageField>{section("4  Shipment Information")}, shipmentTotals(),
                          std::vector<PageField>{
                              text("TotalDeclaredValue", "Total Declared Value   $"),
                              columnBreak(),
                              section("5a  Express Package Service"),
                              flag("FedExDomPriority", "FedEx Priority Overnight"),
                              flag("FedExDomFirst", "FedEx First Overnight"),
                              flag("FedEx2Day", "FedEx 2Day"),
                              flag("FedExDomOther", "Other"),
                              text("FedExDomOtherDesc", ""),
                              section("5b Express Freight Service"),
                              flag("FedEx1DayFreight", "FedEx 1Day Freight"),
                              text("FedExFreightBookingNo", "Booking Number:"),
                              section("6  Packaging"),
                              flag("FedExDomEnvelope", "FedEx Envelope"),
                              flag("FedExDomPak", "FedEx Pak"),
                              flag("FedExPackBox", "FedEx Box"),
                              flag("FedExPackTube", "FedEx Tube"),
                              flag("FedExDomOther1", "Other"),
                          })});
    pages.push_back({QStringLiteral("TFedExCanSec7to8"),
                     join(handlingFields(true), std::vector<PageField>{columnBreak()}, paymentFields("8  Payment"))});
    return pages;
}

std::vector<WizardPage> internationalPages()
{
    std::vector<WizardPage> pages;
    pages.push_back({QStringLiteral("TFedExIntlShipper"), shipperFields(FormType::International), true});
    pages.push_back({QStringLiteral("TFedExIntlConsignee"), consigneeFields()});
    WizardPage shipment{QStringLiteral("TFedExIntlShipInfo"),
                        join(std::vector<PageField>{section("4  Shipment Information")}, shipmentTotals(),
                             std::vector<PageField>{
                                 kind(FieldKind::Commodities),
                                 columnBreak(),
                                 text("TotalValueForCarriage", "Total Declared Value for Carriage"),
                                 text("TotalDeclaredValue", "Total Declared Value for Customs"),
                                 text("AuthID", "Auth. ID."),
                                 flag("NoB13A_Required", "No B13A required"),
                                 flag("B13A_SummaryReporting", "B13A summary reporting"),
                                 flag("ManualB13A_Attached", "Manual B13A attached"),
                                 flag("B13A_FiledElectronically", "B13A filed electronically"),
                                 kind(FieldKind::CurrencyCountry,
                                      " When printing the waybill, use the currency symbol for this country:"),
                             })};
    shipment.isShipmentPage = true;
    pages.push_back(shipment);
    pages.push_back({QStringLiteral("TFedExIntlSec5to6"),
                     {
                         section("5a  Express Package Service"),
                         flag("FedExIntlPriority", "FedEx International Priority"),
                         flag("FedExIntlFirst", "FedEx International First"),
                         flag("FedExIntlEconomy", "FedEx International Economy"),
                         flag("FedExIntlOther", "Other"),
                         text("FedExIntlOtherDesc", ""),
                         section("5b  Express Freight Service"),
                         flag("FedExIntlPriorityFreight", "FedEx International Priority Overnight"),
                         flag("FedExIntlFreightOther", "Other"),
                         text("FedExIntlFreightOtherDesc", ""),
                         columnBreak(),
                         section("6  Packaging"),
                         flag("FedExPackEnvelope", "FedEx Envelope"),
                         flag("FedExPackPak", "FedEx Pak"),
                         flag("FedExPackBox", "FedEx Box"),
                         flag("FedExPackTube", "FedEx Tube"),
                         flag("FedExPack10kgBox", "FedEx 10 kg Box"),
                         flag("FedExPack25kgBox", "FedEx 25 kg Box"),
                         flag("FedExPackOther", "Other"),
                         text("FedExPackOtherDesc", ""),
                         text("BookingNo", "Booking Number"),
                     }});
    pages.push_back({QStringLiteral("TFedExIntlSec7to8"),
                     join(handlingFields(false),
                          std::vector<PageField>{
                              columnBreak(),
                              section("8  Broker Selection"),
                              note("Optional"),
                              flag("Broker", "International Broker Select"),
                              text("BrokerName", "Broker's name"),
                              text("BrokerAddress", "City/State/Country"),
                              text("BrokerPostalCode", "ZIP/Postal Code"),
                              text("BrokerPhone", "Phone"),
                              note("Available for FedEx International Priority and FedEx International Economy only"),
                          })});
    pages.push_back({QStringLiteral("TFedExIntlSec9"),
                     join(paymentFields("9a  Payment"),
                          std::vector<PageField>{
                              columnBreak(),
                              section("9b  Payment"),
                              note("Bill customs charges to:"),
                              flag("BillCustomsSender", "Sender"),
                              flag("BillCustomsRecipient", "Recipient"),
                              flag("BillCustomsThirdParty", "Third Party"),
                              text("BillCustomsFedExAcctNo", "FedEx Acct. No."),
                              text("Freight", "Freight"),
                              text("OtherTax", "Other"),
                              text("TotalTaxAndFreight", "Total"),
                          })});
    return pages;
}

} // namespace

const std::vector<WizardPage>& wizardPages(FormType form)
{
    static const std::vector<WizardPage> domestic = domesticPages();
    static const std::vector<WizardPage> international = internationalPages();
    return form == FormType::Domestic ? domestic : international;
}

QString wizardCaption(FormType form)
{
    return form == FormType::Domestic ? QStringLiteral("FedEx Domestic Air Waybill")
                                      : QStringLiteral("FedEx International Air Waybill");
}

QString printPageTitle(FormType form)
{
    return form == FormType::Domestic ? QStringLiteral("FedEx Domestic Waybill Printout")
                                      : QStringLiteral("FedEx International Waybill Printout");
}

const std::vector<CommodityField>& commodityFields()
{
    static const std::vector<CommodityField> fields = {
        {QStringLiteral("CommodityDesc"), QStringLiteral("Commodity Description")},
        {QStringLiteral("HarmonizedCode"), QStringLiteral("Harmonized Code")},
        {QStringLiteral("CountryOfManufacturer"), QStringLiteral("Country Of Manufacturer")},
        {QStringLiteral("ValueForCustoms"), QStringLiteral("Value For Customs")},
    };
    return fields;
}

} // namespace vantrel::fedex
