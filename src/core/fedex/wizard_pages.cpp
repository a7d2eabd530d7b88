/*
 * Builds the field lists of the FedEx wizard's pages for the domestic and the international form,
 * in the order the wizard shows them. Small helpers each make one PageField, and the sections that
 * both forms share (shipper, recipient, totals, special handling, payment) are functions, some
 * taking a parameter where the two forms differ. join concatenates these pieces and each form's
 * page-specific fields into one page. wizardPages builds both forms' lists once, on its first
 * call, and hands out references to them; the caption, title and commodity-grid functions are
 * plain lookups.
 */
#include "core/fedex/wizard_pages.h"

#include "core/fedex/fedex_columns.h"

namespace vantrel::fedex {

namespace {

// Section and note rows edit no column, so the column stays empty; the caption is read as UTF-8.
PageField section(const char* caption)
{
    return {FieldKind::Section, {}, QString::fromUtf8(caption)};
}
PageField note(const char* caption)
{
    return {FieldKind::Note, {}, QString::fromUtf8(caption)};
}
// The kind alone tells the window which box to build for the column; text, number and flag rows
// differ only in it.
PageField textField(const QString& column, const char* caption)
{
    return {FieldKind::Text, column, QString::fromUtf8(caption)};
}
PageField numberField(const QString& column, const char* caption)
{
    return {FieldKind::Number, column, QString::fromUtf8(caption)};
}
PageField flagField(const QString& column, const char* caption)
{
    return {FieldKind::Flag, column, QString::fromUtf8(caption)};
}
// Used for rows whose kind implies what they edit (unit switches, the shipper-address setting, the
// commodity grid, the currency country), so no column is given; the caption defaults to empty, as
// kind(FieldKind::WeightUnits) shows.
PageField kind(FieldKind kind, const char* caption = "")
{
    return {kind, {}, QString::fromUtf8(caption)};
}
// Carries neither column nor caption: the row only moves the fields after it into the page's
// second column.
PageField columnBreak()
{
    return {FieldKind::ColumnBreak, {}, {}};
}

// The first column is the same for both forms. After the column break only the domestic form adds
// its freight and tax boxes, and the BlockShipper setting comes last in both.
std::vector<PageField> shipperFields(FormType form)
{
    std::vector<PageField> fields = {
        section("1  From"),
        {FieldKind::Date, WaybillColumn::WaybillDate, QStringLiteral("Date")},
        textField(WaybillColumn::FedExAcctNo, "  Sender's FedEx Account Number"),
        textField(WaybillColumn::ShipperName, "Sender's Name"),
        textField(WaybillColumn::ShipperPhone, "Phone"),
        textField(WaybillColumn::ShipperCompany, "Company"),
        textField(WaybillColumn::ShipperAddress1, "Address"),
        textField(WaybillColumn::ShipperAddress2, ""),
        textField(WaybillColumn::ShipperCity, "City"),
        textField(WaybillColumn::ShipperRegion, "Province"),
        textField(WaybillColumn::ShipperPostalCode, "Postal Code"),
        columnBreak(),
    };
    // The international form has no G.S.T. or P.S.T. rows; its Freight, Other and Total boxes sit
    // on the section 9 page instead.
    if (form == FormType::Domestic) {
        fields.push_back(textField(WaybillColumn::Freight, "Freight"));
        fields.push_back(textField(WaybillColumn::GST, "G.S.T."));
        fields.push_back(textField(WaybillColumn::PST, "P.S.T."));
        fields.push_back(textField(WaybillColumn::OtherTax, "Other"));
        fields.push_back(textField(WaybillColumn::TotalTaxAndFreight, "Total"));
    }
    fields.push_back(kind(FieldKind::BlockShipper, "Do not print the shipper address on the FedEx Waybill"));
    return fields;
}

// Shared unchanged by both forms. Rows with an empty caption (the second address line, the tax ID)
// continue the caption or note just above them.
std::vector<PageField> consigneeFields()
{
    return {
        section("3  To"),
        textField(WaybillColumn::ConsigneeName, "Recipient's Name"),
        textField(WaybillColumn::ConsigneePhone, "Phone"),
        textField(WaybillColumn::ConsigneeCompany, "Company"),
        textField(WaybillColumn::ConsigneeAddress1, "Address"),
        textField(WaybillColumn::ConsigneeAddress2, ""),
        columnBreak(),
        textField(WaybillColumn::ConsigneeCity, "City"),
        textField(WaybillColumn::ConsigneeRegion, "State/Province"),
        textField(WaybillColumn::ConsigneeCountry, "Country"),
        textField(WaybillColumn::ConsigneePostalCode, "Zip/Postal Code"),
        note("Recipient's Tax I.D. number required for Customs Purposes"),
        textField(WaybillColumn::CustomsTaxID, ""),
    };
}

// Starts without a heading so each caller can put its own section 4 heading and fields around it.
// The unit switches follow the weight and the three dimensions they apply to.
std::vector<PageField> shipmentTotals()
{
    return {
        textField(WaybillColumn::TotalNoOfPackages, "Total Packages"),
        textField(WaybillColumn::TotalWeight, "Total Weight"),
        kind(FieldKind::WeightUnits),
        numberField(WaybillColumn::DimLength, "DIM/VOL  L"),
        numberField(WaybillColumn::DimWidth, "W"),
        numberField(WaybillColumn::DimHeight, "H"),
        kind(FieldKind::MeasureUnits),
    };
}

// The empty-caption and short-caption text rows directly follow the box they belong to (Other, Dry
// Ice). withDescription is true for the domestic page and false for the international one.
std::vector<PageField> handlingFields(bool withDescription)
{
    std::vector<PageField> fields = {
        section("7  Special Handling"),
        flagField(WaybillColumn::SH_Hold, "HOLD at FedEx Location"),
        flagField(WaybillColumn::SH_SatDelivery, "SATURDAY Delivery"),
        flagField(WaybillColumn::SH_Other, "Other"),
        textField(WaybillColumn::SH_OtherDesc, ""),
        note("Does this shipment contain dangerous goods?"),
        flagField(WaybillColumn::SH_NoShipDec, "No"),
        flagField(WaybillColumn::SH_ShipDecAttached, "Yes (As per attached Shipper's Declaration.)"),
        flagField(WaybillColumn::SH_ShipDecNotRequired, "Yes (Shipper's Declaration not required.)"),
        flagField(WaybillColumn::SH_DryIce, "Dry Ice  9, UN 1845"),
        textField(WaybillColumn::SH_PG9Qty, "x"),
        textField(WaybillColumn::SH_PG9Weight, "kg"),
    };
    // The Description pair goes before Cargo Aircraft Only, so that box and the closing note stay
    // last in both forms.
    if (withDescription) {
        fields.push_back(flagField(WaybillColumn::SH_DescCheck, "Description"));
        fields.push_back(textField(WaybillColumn::SH_Description, ""));
    }
    fields.push_back(flagField(WaybillColumn::SH_CAO, "Cargo Aircraft Only"));
    fields.push_back(note("Dangerous Goods (including Dry Ice) cannot be shipped in FedEx packaging"));
    return fields;
}

// Only the heading differs between the forms: "8  Payment" on the domestic page, "9a  Payment" on
// the international one. The five billing boxes come before the account and card text boxes.
std::vector<PageField> paymentFields(const char* heading)
{
    return {
        section(heading),
        note("Bill transportation charges to:"),
        flagField(WaybillColumn::BillSender, "Sender"),
        flagField(WaybillColumn::BillRecipient, "Recipient"),
        flagField(WaybillColumn::BillThirdParty, "Third Party"),
        flagField(WaybillColumn::BillCreditCard, "Credit Card"),
        flagField(WaybillColumn::BillCash, "Cash/Cheque"),
        textField(WaybillColumn::BillFedExAcctNo, "FedEx Acct. No."),
        textField(WaybillColumn::BillCreditCardNo, "Credit Card No."),
        textField(WaybillColumn::BillCreditCardExpiry, "Credit Card Expiry Date"),
        textField(WaybillColumn::BillCreditCardAuth, "Credit Card Authorization"),
    };
}

// The comma fold appends each part in argument order, so join(a, b, c) with 2, 1 and 3 fields
// gives 6 fields, a's first and c's last.
template <class... Parts>
std::vector<PageField> join(Parts... parts)
{
    std::vector<PageField> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

// Four pages, each named after its page class.
std::vector<WizardPage> domesticPages()
{
    std::vector<WizardPage> pages;
    // The third member sets isShipperPage; the other domestic pages leave it and isShipmentPage
    // false.
    pages.push_back({QStringLiteral("TFedExCanShipper"), shipperFields(FormType::Domestic), true});
    pages.push_back({QStringLiteral("TFedExCanConsignee"), consigneeFields()});
    // Section 4 is the shared totals between its heading and the declared value; the column break
    // moves sections 5a, 5b and 6 into the second column.
    pages.push_back({QStringLiteral("TFedExCanSec4to6"),
                     join(std::vector<PageField>{section("4  Shipment Information")}, shipmentTotals(),
                          std::vector<PageField>{
                              textField(WaybillColumn::TotalDeclaredValue, "Total Declared Value   $"),
                              columnBreak(),
                              section("5a  Express Package Service"),
                              flagField(WaybillColumn::FedExDomPriority, "FedEx Priority Overnight"),
                              flagField(WaybillColumn::FedExDomFirst, "FedEx First Overnight"),
                              flagField(WaybillColumn::FedEx2Day, "FedEx 2Day"),
                              flagField(WaybillColumn::FedExDomOther, "Other"),
                              textField(WaybillColumn::FedExDomOtherDesc, ""),
                              section("5b Express Freight Service"),
                              flagField(WaybillColumn::FedEx1DayFreight, "FedEx 1Day Freight"),
                              textField(WaybillColumn::FedExFreightBookingNo, "Booking Number:"),
                              section("6  Packaging"),
                              flagField(WaybillColumn::FedExDomEnvelope, "FedEx Envelope"),
                              flagField(WaybillColumn::FedExDomPak, "FedEx Pak"),
                              flagField(WaybillColumn::FedExPackBox, "FedEx Box"),
                              flagField(WaybillColumn::FedExPackTube, "FedEx Tube"),
                              flagField(WaybillColumn::FedExDomOther1, "Other"),
                          })});
    // Special handling with the Description pair, then payment in the second column.
    pages.push_back({QStringLiteral("TFedExCanSec7to8"),
                     join(handlingFields(true), std::vector<PageField>{columnBreak()}, paymentFields("8  Payment"))});
    return pages;
}

// Six pages: shipper, recipient, shipment information, services and packaging, handling and
// broker, and payment.
std::vector<WizardPage> internationalPages()
{
    std::vector<WizardPage> pages;
    pages.push_back({QStringLiteral("TFedExIntlShipper"), shipperFields(FormType::International), true});
    pages.push_back({QStringLiteral("TFedExIntlConsignee"), consigneeFields()});
    // Built into a variable so that isShipmentPage can be set after the braced initialiser, which
    // fills the members in order and leaves both flags false.
    WizardPage shipment{QStringLiteral("TFedExIntlShipInfo"),
                        join(std::vector<PageField>{section("4  Shipment Information")}, shipmentTotals(),
                             std::vector<PageField>{
                                 kind(FieldKind::Commodities),
                                 columnBreak(),
                                 textField(WaybillColumn::TotalValueForCarriage, "Total Declared Value for Carriage"),
                                 textField(WaybillColumn::TotalDeclaredValue, "Total Declared Value for Customs"),
                                 textField(WaybillColumn::AuthID, "Auth. ID."),
                                 flagField(WaybillColumn::NoB13A_Required, "No B13A required"),
                                 flagField(WaybillColumn::B13A_SummaryReporting, "B13A summary reporting"),
                                 flagField(WaybillColumn::ManualB13A_Attached, "Manual B13A attached"),
                                 flagField(WaybillColumn::B13A_FiledElectronically, "B13A filed electronically"),
                                 kind(FieldKind::CurrencyCountry,
                                      " When printing the waybill, use the currency symbol for this country:"),
                             })};
    // This is the only page of either form with isShipmentPage set; it is the one holding the
    // CurrencyCountry row.
    shipment.isShipmentPage = true;
    pages.push_back(shipment);
    // Written out in full, as nothing here is shared with the domestic form; the column break puts
    // packaging and the booking number in the second column.
    pages.push_back({QStringLiteral("TFedExIntlSec5to6"),
                     {
                         section("5a  Express Package Service"),
                         flagField(WaybillColumn::FedExIntlPriority, "FedEx International Priority"),
                         flagField(WaybillColumn::FedExIntlFirst, "FedEx International First"),
                         flagField(WaybillColumn::FedExIntlEconomy, "FedEx International Economy"),
                         flagField(WaybillColumn::FedExIntlOther, "Other"),
                         textField(WaybillColumn::FedExIntlOtherDesc, ""),
                         section("5b  Express Freight Service"),
                         flagField(WaybillColumn::FedExIntlPriorityFreight, "FedEx International Priority Overnight"),
                         flagField(WaybillColumn::FedExIntlFreightOther, "Other"),
                         textField(WaybillColumn::FedExIntlFreightOtherDesc, ""),
                         columnBreak(),
                         section("6  Packaging"),
                         flagField(WaybillColumn::FedExPackEnvelope, "FedEx Envelope"),
                         flagField(WaybillColumn::FedExPackPak, "FedEx Pak"),
                         flagField(WaybillColumn::FedExPackBox, "FedEx Box"),
                         flagField(WaybillColumn::FedExPackTube, "FedEx Tube"),
                         flagField(WaybillColumn::FedExPack10kgBox, "FedEx 10 kg Box"),
                         flagField(WaybillColumn::FedExPack25kgBox, "FedEx 25 kg Box"),
                         flagField(WaybillColumn::FedExPackOther, "Other"),
                         textField(WaybillColumn::FedExPackOtherDesc, ""),
                         textField(WaybillColumn::BookingNo, "Booking Number"),
                     }});
    // Special handling without the Description pair, and the optional broker section in the second
    // column.
    pages.push_back({QStringLiteral("TFedExIntlSec7to8"),
                     join(handlingFields(false),
                          std::vector<PageField>{
                              columnBreak(),
                              section("8  Broker Selection"),
                              note("Optional"),
                              flagField(WaybillColumn::Broker, "International Broker Select"),
                              textField(WaybillColumn::BrokerName, "Broker's name"),
                              textField(WaybillColumn::BrokerAddress, "City/State/Country"),
                              textField(WaybillColumn::BrokerPostalCode, "ZIP/Postal Code"),
                              textField(WaybillColumn::BrokerPhone, "Phone"),
                              note("Available for FedEx International Priority and FedEx International Economy only"),
                          })});
    // The shared payment section, then the customs billing of 9b with the Freight, Other and Total
    // boxes that the domestic form shows on its shipper page.
    pages.push_back({QStringLiteral("TFedExIntlSec9"),
                     join(paymentFields("9a  Payment"),
                          std::vector<PageField>{
                              columnBreak(),
                              section("9b  Payment"),
                              note("Bill customs charges to:"),
                              flagField(WaybillColumn::BillCustomsSender, "Sender"),
                              flagField(WaybillColumn::BillCustomsRecipient, "Recipient"),
                              flagField(WaybillColumn::BillCustomsThirdParty, "Third Party"),
                              textField(WaybillColumn::BillCustomsFedExAcctNo, "FedEx Acct. No."),
                              textField(WaybillColumn::Freight, "Freight"),
                              textField(WaybillColumn::OtherTax, "Other"),
                              textField(WaybillColumn::TotalTaxAndFreight, "Total"),
                          })});
    return pages;
}

} // namespace

// Both lists are built on the first call, whichever form it asks for, and live until the program
// ends, so the returned reference stays valid. Any form other than Domestic gets the international
// pages.
const std::vector<WizardPage>& wizardPages(FormType form)
{
    static const std::vector<WizardPage> domestic = domesticPages();
    static const std::vector<WizardPage> international = internationalPages();
    return form == FormType::Domestic ? domestic : international;
}

// The two fixed window captions, one per form.
QString wizardCaption(FormType form)
{
    return form == FormType::Domestic ? QStringLiteral("FedEx Domestic Air Waybill")
                                      : QStringLiteral("FedEx International Air Waybill");
}

// The title of the print page, which wizardPages leaves out of both lists.
QString printPageTitle(FormType form)
{
    return form == FormType::Domestic ? QStringLiteral("FedEx Domestic Waybill Printout")
                                      : QStringLiteral("FedEx International Waybill Printout");
}

// The four columns of the commodity grid in the order they show, built on the first call and kept
// for the program's life.
const std::vector<CommodityField>& commodityFields()
{
    static const std::vector<CommodityField> fields = {
        {WaybillLineColumn::CommodityDesc, QStringLiteral("Commodity Description")},
        {WaybillLineColumn::HarmonizedCode, QStringLiteral("Harmonized Code")},
        {WaybillLineColumn::CountryOfManufacturer, QStringLiteral("Country Of Manufacturer")},
        {WaybillLineColumn::ValueForCustoms, QStringLiteral("Value For Customs")},
    };
    return fields;
}

} // namespace vantrel::fedex
