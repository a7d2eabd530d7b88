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
PageField textField(const char* column, const char* caption)
{
    return {FieldKind::Text, QString::fromLatin1(column), QString::fromUtf8(caption)};
}
PageField numberField(const char* column, const char* caption)
{
    return {FieldKind::Number, QString::fromLatin1(column), QString::fromUtf8(caption)};
}
PageField flagField(const char* column, const char* caption)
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
        textField("FedExAcctNo", "  Sender's FedEx Account Number"),
        textField("ShipperName", "Sender's Name"),
        textField("ShipperPhone", "Phone"),
        textField("ShipperCompany", "Company"),
        textField("ShipperAddress1", "Address"),
        textField("ShipperAddress2", ""),
        textField("ShipperCity", "City"),
        textField("ShipperRegion", "Province"),
        textField("ShipperPostalCode", "Postal Code"),
        columnBreak(),
    };
    if (form == FormType::Domestic) {
        fields.push_back(textField("Freight", "Freight"));
        fields.push_back(textField("GST", "G.S.T."));
        fields.push_back(textField("PST", "P.S.T."));
        fields.push_back(textField("OtherTax", "Other"));
        fields.push_back(textField("TotalTaxAndFreight", "Total"));
    }
    fields.push_back(kind(FieldKind::BlockShipper, "Do not print the shipper address on the FedEx Waybill"));
    return fields;
}

std::vector<PageField> consigneeFields()
{
    return {
        section("3  To"),
        textField("ConsigneeName", "Recipient's Name"),
        textField("ConsigneePhone", "Phone"),
        textField("ConsigneeCompany", "Company"),
        textField("ConsigneeAddress1", "Address"),
        textField("ConsigneeAddress2", ""),
        columnBreak(),
        textField("ConsigneeCity", "City"),
        textField("ConsigneeRegion", "State/Province"),
        textField("ConsigneeCountry", "Country"),
        textField("ConsigneePostalCode", "Zip/Postal Code"),
        note("Recipient's Tax I.D. number required for Customs Purposes"),
        textField("CustomsTaxID", ""),
    };
}

std::vector<PageField> shipmentTotals()
{
    return {
        textField("TotalNoOfPackages", "Total Packages"),
        textField("TotalWeight", "Total Weight"),
        kind(FieldKind::WeightUnits),
        numberField("DimLength", "DIM/VOL  L"),
        numberField("DimWidth", "W"),
        numberField("DimHeight", "H"),
        kind(FieldKind::MeasureUnits),
    };
}

std::vector<PageField> handlingFields(bool withDescription)
{
    std::vector<PageField> fields = {
        section("7  Special Handling"),
        flagField("SH_Hold", "HOLD at FedEx Location"),
        flagField("SH_SatDelivery", "SATURDAY Delivery"),
        flagField("SH_Other", "Other"),
        textField("SH_OtherDesc", ""),
        note("Does this shipment contain dangerous goods?"),
        flagField("SH_NoShipDec", "No"),
        flagField("SH_ShipDecAttached", "Yes (As per attached Shipper's Declaration.)"),
        flagField("SH_ShipDecNotRequired", "Yes (Shipper's Declaration not required.)"),
        flagField("SH_DryIce", "Dry Ice  9, UN 1845"),
        textField("SH_PG9Qty", "x"),
        textField("SH_PG9Weight", "kg"),
    };
    if (withDescription) {
        fields.push_back(flagField("SH_DescCheck", "Description"));
        fields.push_back(textField("SH_Description", ""));
    }
    fields.push_back(flagField("SH_CAO", "Cargo Aircraft Only"));
    fields.push_back(note("Dangerous Goods (including Dry Ice) cannot be shipped in FedEx packaging"));
    return fields;
}

std::vector<PageField> paymentFields(const char* heading)
{
    return {
        section(heading),
        note("Bill transportation charges to:"),
        flagField("BillSender", "Sender"),
        flagField("BillRecipient", "Recipient"),
        flagField("BillThirdParty", "Third Party"),
        flagField("BillCreditCard", "Credit Card"),
        flagField("BillCash", "Cash/Cheque"),
        textField("BillFedExAcctNo", "FedEx Acct. No."),
        textField("BillCreditCardNo", "Credit Card No."),
        textField("BillCreditCardExpiry", "Credit Card Expiry Date"),
        textField("BillCreditCardAuth", "Credit Card Authorization"),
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
                              textField("TotalDeclaredValue", "Total Declared Value   $"),
                              columnBreak(),
                              section("5a  Express Package Service"),
                              flagField("FedExDomPriority", "FedEx Priority Overnight"),
                              flagField("FedExDomFirst", "FedEx First Overnight"),
                              flagField("FedEx2Day", "FedEx 2Day"),
                              flagField("FedExDomOther", "Other"),
                              textField("FedExDomOtherDesc", ""),
                              section("5b Express Freight Service"),
                              flagField("FedEx1DayFreight", "FedEx 1Day Freight"),
                              textField("FedExFreightBookingNo", "Booking Number:"),
                              section("6  Packaging"),
                              flagField("FedExDomEnvelope", "FedEx Envelope"),
                              flagField("FedExDomPak", "FedEx Pak"),
                              flagField("FedExPackBox", "FedEx Box"),
                              flagField("FedExPackTube", "FedEx Tube"),
                              flagField("FedExDomOther1", "Other"),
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
                                 textField("TotalValueForCarriage", "Total Declared Value for Carriage"),
                                 textField("TotalDeclaredValue", "Total Declared Value for Customs"),
                                 textField("AuthID", "Auth. ID."),
                                 flagField("NoB13A_Required", "No B13A required"),
                                 flagField("B13A_SummaryReporting", "B13A summary reporting"),
                                 flagField("ManualB13A_Attached", "Manual B13A attached"),
                                 flagField("B13A_FiledElectronically", "B13A filed electronically"),
                                 kind(FieldKind::CurrencyCountry,
                                      " When printing the waybill, use the currency symbol for this country:"),
                             })};
    shipment.isShipmentPage = true;
    pages.push_back(shipment);
    pages.push_back({QStringLiteral("TFedExIntlSec5to6"),
                     {
                         section("5a  Express Package Service"),
                         flagField("FedExIntlPriority", "FedEx International Priority"),
                         flagField("FedExIntlFirst", "FedEx International First"),
                         flagField("FedExIntlEconomy", "FedEx International Economy"),
                         flagField("FedExIntlOther", "Other"),
                         textField("FedExIntlOtherDesc", ""),
                         section("5b  Express Freight Service"),
                         flagField("FedExIntlPriorityFreight", "FedEx International Priority Overnight"),
                         flagField("FedExIntlFreightOther", "Other"),
                         textField("FedExIntlFreightOtherDesc", ""),
                         columnBreak(),
                         section("6  Packaging"),
                         flagField("FedExPackEnvelope", "FedEx Envelope"),
                         flagField("FedExPackPak", "FedEx Pak"),
                         flagField("FedExPackBox", "FedEx Box"),
                         flagField("FedExPackTube", "FedEx Tube"),
                         flagField("FedExPack10kgBox", "FedEx 10 kg Box"),
                         flagField("FedExPack25kgBox", "FedEx 25 kg Box"),
                         flagField("FedExPackOther", "Other"),
                         textField("FedExPackOtherDesc", ""),
                         textField("BookingNo", "Booking Number"),
                     }});
    pages.push_back({QStringLiteral("TFedExIntlSec7to8"),
                     join(handlingFields(false),
                          std::vector<PageField>{
                              columnBreak(),
                              section("8  Broker Selection"),
                              note("Optional"),
                              flagField("Broker", "International Broker Select"),
                              textField("BrokerName", "Broker's name"),
                              textField("BrokerAddress", "City/State/Country"),
                              textField("BrokerPostalCode", "ZIP/Postal Code"),
                              textField("BrokerPhone", "Phone"),
                              note("Available for FedEx International Priority and FedEx International Economy only"),
                          })});
    pages.push_back({QStringLiteral("TFedExIntlSec9"),
                     join(paymentFields("9a  Payment"),
                          std::vector<PageField>{
                              columnBreak(),
                              section("9b  Payment"),
                              note("Bill customs charges to:"),
                              flagField("BillCustomsSender", "Sender"),
                              flagField("BillCustomsRecipient", "Recipient"),
                              flagField("BillCustomsThirdParty", "Third Party"),
                              textField("BillCustomsFedExAcctNo", "FedEx Acct. No."),
                              textField("Freight", "Freight"),
                              textField("OtherTax", "Other"),
                              textField("TotalTaxAndFreight", "Total"),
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
