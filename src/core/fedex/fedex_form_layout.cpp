#include "core/fedex/fedex_form_layout.h"

#include "core/fedex/fedex_columns.h"
#include "core/data/record_set.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace vantrel::fedex {

namespace {

const std::vector<FormEntry>& domesticEntries()
{
    static const std::vector<FormEntry> entries = {
        {WaybillColumn::Freight, PrintKind::Text, 0, 0.97, 0.38, false},
        {WaybillColumn::GST, PrintKind::Text, 0, 0.97, 1.25, false},
        {WaybillColumn::PST, PrintKind::Text, 0, 0.97, 2.2, false},
        {WaybillColumn::OtherTax, PrintKind::Text, 0, 0.97, 2.9, false},
        {WaybillColumn::TotalTaxAndFreight, PrintKind::Text, 0, 0.97, 3.65, false},
        {WaybillColumn::WaybillDate, PrintKind::Date, 0, 1.4, 0.55, false},
        {WaybillColumn::FedExAcctNo, PrintKind::Text, 0, 1.4, 2.75, true},
        {WaybillColumn::ShipperName, PrintKind::Text, 0, 1.75, 1.05, true},
        {WaybillColumn::ShipperPhone, PrintKind::Text, 0, 1.75, 3, true},
        {WaybillColumn::ShipperCompany, PrintKind::Text, 0, 2.09, 1, true},
        {WaybillColumn::ShipperAddress1, PrintKind::Text, 0, 2.42, 0.75, true},
        {WaybillColumn::ShipperAddress2, PrintKind::Text, 0, 2.74, 0.75, true},
        {WaybillColumn::ShipperCity, PrintKind::Text, 0, 3.06, 0.55, true},
        {WaybillColumn::ShipperRegion, PrintKind::Text, 0, 3.06, 2.75, true},
        {WaybillColumn::ShipperPostalCode, PrintKind::Text, 0, 3.06, 3.5, true},
        {WaybillColumn::InternalReference, PrintKind::Text, 0, 3.37, 1.5, false},
        {WaybillColumn::ConsigneeName, PrintKind::Text, 0, 3.895, 1, false},
        {WaybillColumn::ConsigneePhone, PrintKind::Text, 0, 3.895, 3, false},
        {WaybillColumn::ConsigneeCompany, PrintKind::Text, 0, 4.25, 1, false},
        {WaybillColumn::ConsigneeAddress1, PrintKind::Text, 0, 4.5625, 0.75, false},
        {WaybillColumn::ConsigneeAddress2, PrintKind::Text, 0, 4.875, 0.75, false},
        {WaybillColumn::ConsigneeCity, PrintKind::Text, 0, 5.25, 0.5, false},
        {WaybillColumn::ConsigneeRegion, PrintKind::Text, 0, 5.25, 2.69, false},
        {WaybillColumn::ConsigneePostalCode, PrintKind::Text, 0, 5.25, 3.5, false},
        {WaybillColumn::CustomsTaxID, PrintKind::Text, 0, 5.8, 2.75, false},
        {WaybillColumn::TotalNoOfPackages, PrintKind::Text, 0, 5.75, 0.9375, false},
        {WaybillColumn::TotalWeight, PrintKind::Text, 0, 5.75, 1.8125, false},
        {WaybillColumn::MetricWeight, PrintKind::XWhen, 0, 5.58, 2.5, false},
        {WaybillColumn::MetricWeight, PrintKind::XWhen, 1, 5.76, 2.5, false},
        {WaybillColumn::DimLength, PrintKind::Text, 0, 5.75, 3.0625, false},
        {WaybillColumn::DimWidth, PrintKind::Text, 0, 5.75, 3.375, false},
        {WaybillColumn::DimHeight, PrintKind::Text, 0, 5.75, 3.6875, false},
        {WaybillColumn::MetricMeasure, PrintKind::XWhen, 0, 5.58, 4, false},
        {WaybillColumn::MetricMeasure, PrintKind::XWhen, 1, 5.76, 4, false},
        {WaybillColumn::TotalDeclaredValue, PrintKind::Text, 0, 5.935, 1.25, false},
        {WaybillColumn::FedExDomPriority, PrintKind::XWhen, 1, 6.1875, 0.22, false},
        {WaybillColumn::FedExDomFirst, PrintKind::XWhen, 1, 6.1875, 1.375, false},
        {WaybillColumn::FedEx2Day, PrintKind::XWhen, 1, 6.1875, 2.5, false},
        {WaybillColumn::FedExDomOther, PrintKind::XWhen, 1, 6.1875, 3.5, false},
        {WaybillColumn::FedExDomOtherDesc, PrintKind::Text, 0, 6.1875, 3.63, false},
        {WaybillColumn::FedEx1DayFreight, PrintKind::XWhen, 1, 6.735, 0.22, false},
        {WaybillColumn::FedExFreightBookingNo, PrintKind::Text, 0, 6.6875, 2.375, false},
        {WaybillColumn::FedExDomEnvelope, PrintKind::XWhen, 1, 7.1, 0.22, false},
        {WaybillColumn::FedExDomPak, PrintKind::XWhen, 1, 7.1, 1, false},
        {WaybillColumn::FedExPackBox, PrintKind::XWhen, 1, 7.1, 1.845, false},
        {WaybillColumn::FedExPackTube, PrintKind::XWhen, 1, 7.1, 2.87, false},
        {WaybillColumn::FedExDomOther1, PrintKind::XWhen, 1, 7.1, 3.25, false},
        {WaybillColumn::FedExDomOther2, PrintKind::XWhen, 1, 7.18, 3.65, false},
        {WaybillColumn::SH_Hold, PrintKind::XWhen, 1, 2.27, 4.5, false},
        {WaybillColumn::SH_SatDelivery, PrintKind::XWhen, 1, 2.27, 6, false},
        {WaybillColumn::SH_Other, PrintKind::XWhen, 1, 2.27, 7.685, false},
        {WaybillColumn::SH_OtherDesc, PrintKind::Text, 0, 2.27, 7.8, false},
        {WaybillColumn::SH_NoShipDec, PrintKind::XWhen, 1, 2.77, 4.5, false},
        {WaybillColumn::SH_ShipDecAttached, PrintKind::XWhen, 1, 2.77, 5, false},
        {WaybillColumn::SH_ShipDecNotRequired, PrintKind::XWhen, 1, 2.77, 6.125, false},
        {WaybillColumn::SH_DryIce, PrintKind::XWhen, 1, 2.77, 7.1, false},
        {WaybillColumn::SH_DescCheck, PrintKind::XWhen, 1, 3.1, 4.5, false},
        {WaybillColumn::SH_Description, PrintKind::Text, 0, 3.1, 4.68, false},
        {WaybillColumn::SH_CAO, PrintKind::XWhen, 1, 3.1, 7.6875, false},
        {WaybillColumn::BillSender, PrintKind::XWhen, 1, 3.75, 4.5, false},
        {WaybillColumn::BillRecipient, PrintKind::XWhen, 1, 3.75, 5.625, false},
        {WaybillColumn::BillThirdParty, PrintKind::XWhen, 1, 3.75, 6.28, false},
        {WaybillColumn::BillCreditCard, PrintKind::XWhen, 1, 3.75, 7, false},
        {WaybillColumn::BillCash, PrintKind::XWhen, 1, 3.75, 7.6875, false},
        {WaybillColumn::BillFedExAcctNo, PrintKind::Text, 0, 4.0825, 5.19, false},
        {WaybillColumn::BillCreditCardNo, PrintKind::Text, 0, 4.26, 5.19, false},
        {WaybillColumn::BillCreditCardExpiry, PrintKind::Text, 0, 4.41, 5.55, false},
        {WaybillColumn::BillCreditCardAuth, PrintKind::Text, 0, 4.41, 7.38, false},
    };
    return entries;
}

const std::vector<FormEntry>& internationalEntries()
{
    static const std::vector<FormEntry> entries = {
        {WaybillColumn::WaybillDate, PrintKind::Date, 0, 1.28, 0.62, false},
        {WaybillColumn::FedExAcctNo, PrintKind::Text, 0, 1.28, 2.87, true},
        {WaybillColumn::ShipperName, PrintKind::Text, 0, 1.64, 1.12, true},
        {WaybillColumn::ShipperPhone, PrintKind::Text, 0, 1.64, 3.18, true},
        {WaybillColumn::ShipperCompany, PrintKind::Text, 0, 1.96, 1.12, true},
        {WaybillColumn::ShipperAddress1, PrintKind::Text, 0, 2.3, 0.75, true},
        {WaybillColumn::ShipperAddress2, PrintKind::Text, 0, 2.62, 0.75, true},
        {WaybillColumn::ShipperCity, PrintKind::Text, 0, 2.94, 0.62, true},
        {WaybillColumn::ShipperRegion, PrintKind::Text, 0, 2.94, 2.5, true},
        {WaybillColumn::ShipperPostalCode, PrintKind::Text, 0, 2.94, 3.56, true},
        {WaybillColumn::InternalReference, PrintKind::Text, 0, 3.21, 1.75, false},
        {WaybillColumn::ConsigneeName, PrintKind::Text, 0, 3.78, 1.12, false},
        {WaybillColumn::ConsigneePhone, PrintKind::Text, 0, 3.78, 3.18, false},
        {WaybillColumn::ConsigneeCompany, PrintKind::Text, 0, 4.12, 1.12, false},
        {WaybillColumn::ConsigneeAddress1, PrintKind::Text, 0, 4.46, 0.75, false},
        {WaybillColumn::ConsigneeAddress2, PrintKind::Text, 0, 4.78, 0.75, false},
        {WaybillColumn::ConsigneeCity, PrintKind::Text, 0, 5.12, 0.62, false},
        {WaybillColumn::ConsigneeRegion, PrintKind::Text, 0, 5.12, 3.33, false},
        {WaybillColumn::ConsigneeCountry, PrintKind::Text, 0, 5.44, 0.75, false},
        {WaybillColumn::ConsigneePostalCode, PrintKind::Text, 0, 5.44, 3.33, false},
        {WaybillColumn::CustomsTaxID, PrintKind::Text, 0, 5.71, 2.75, false},
        {WaybillColumn::TotalNoOfPackages, PrintKind::Text, 0, 6.31, 1.18, false},
        {WaybillColumn::TotalWeight, PrintKind::Text, 0, 6.31, 2.06, false},
        {WaybillColumn::MetricWeight, PrintKind::XWhen, 0, 6.18, 2.49, false},
        {WaybillColumn::MetricWeight, PrintKind::XWhen, 1, 6.31, 2.49, false},
        {WaybillColumn::DimLength, PrintKind::Text, 0, 6.31, 3.06, false},
        {WaybillColumn::DimWidth, PrintKind::Text, 0, 6.31, 3.44, false},
        {WaybillColumn::DimHeight, PrintKind::Text, 0, 6.31, 3.75, false},
        {WaybillColumn::MetricMeasure, PrintKind::XWhen, 0, 6.18, 4.07, false},
        {WaybillColumn::MetricMeasure, PrintKind::XWhen, 1, 6.31, 4.07, false},
        {WaybillColumn::TotalValueForCarriage, PrintKind::CurrencyText, 0, 9.06, 3.25, false},
        {WaybillColumn::TotalDeclaredValue, PrintKind::CurrencyText, 0, 9.41, 3.81, false},
        {WaybillColumn::NoB13A_Required, PrintKind::XWhen, 1, 9.21, 0.44, false},
        {WaybillColumn::ManualB13A_Attached, PrintKind::XWhen, 1, 9.21, 1.39, false},
        {WaybillColumn::B13A_FiledElectronically, PrintKind::XWhen, 1, 9.21, 2.7, false},
        {WaybillColumn::B13A_SummaryReporting, PrintKind::XWhen, 1, 9.41, 0.6, false},
        {WaybillColumn::AuthID, PrintKind::Text, 0, 9.41, 2.37, false},
        {WaybillColumn::Freight, PrintKind::Text, 0, 10.625, 0.6, false},
        {WaybillColumn::OtherTax, PrintKind::Text, 0, 10.625, 1.37, false},
        {WaybillColumn::TotalTaxAndFreight, PrintKind::Text, 0, 10.625, 3.91, false},
        {WaybillColumn::FedExIntlPriority, PrintKind::XWhen, 1, 2.32, 4.67, false},
        {WaybillColumn::FedExIntlFirst, PrintKind::XWhen, 1, 2.32, 5.88, false},
        {WaybillColumn::FedExIntlOther, PrintKind::XWhen, 1, 2.64, 4.67, false},
        {WaybillColumn::FedExIntlOtherDesc, PrintKind::Text, 0, 2.63, 4.81, false},
        {WaybillColumn::FedExIntlEconomy, PrintKind::XWhen, 1, 2.64, 5.88, false},
        {WaybillColumn::FedExIntlPriorityFreight, PrintKind::XWhen, 1, 3.16, 4.67, false},
        {WaybillColumn::FedExIntlFreightOther, PrintKind::XWhen, 1, 3.16, 6.39, false},
        {WaybillColumn::FedExIntlFreightOtherDesc, PrintKind::Text, 0, 3.14, 6.52, false},
        {WaybillColumn::BookingNo, PrintKind::Text, 0, 3.29, 5.12, false},
        {WaybillColumn::FedExPackEnvelope, PrintKind::XWhen, 1, 3.81, 4.67, false},
        {WaybillColumn::FedExPackPak, PrintKind::XWhen, 1, 3.81, 5.67, false},
        {WaybillColumn::FedExPackBox, PrintKind::XWhen, 1, 3.81, 6.48, false},
        {WaybillColumn::FedExPackTube, PrintKind::XWhen, 1, 3.81, 7.3, false},
        {WaybillColumn::FedExPackOther, PrintKind::XWhen, 1, 4, 4.8, false},
        {WaybillColumn::FedExPackOtherDesc, PrintKind::Text, 0, 4, 5.2, false},
        {WaybillColumn::FedExPack10kgBox, PrintKind::XWhen, 1, 4, 6.11, false},
        {WaybillColumn::FedExPack25kgBox, PrintKind::XWhen, 1, 4, 7.11, false},
        {WaybillColumn::SH_Hold, PrintKind::XWhen, 1, 4.32, 4.67, false},
        {WaybillColumn::SH_SatDelivery, PrintKind::XWhen, 1, 4.32, 6.06, false},
        {WaybillColumn::SH_Other, PrintKind::XWhen, 1, 4.64, 6.99, false},
        {WaybillColumn::SH_OtherDesc, PrintKind::Text, 0, 4.63, 7.15, false},
        {WaybillColumn::SH_NoShipDec, PrintKind::XWhen, 1, 4.98, 4.67, false},
        {WaybillColumn::SH_ShipDecAttached, PrintKind::XWhen, 1, 4.98, 5.07, false},
        {WaybillColumn::SH_ShipDecNotRequired, PrintKind::XWhen, 1, 4.98, 5.86, false},
        {WaybillColumn::SH_DryIce, PrintKind::XWhen, 1, 4.98, 6.78, false},
        {WaybillColumn::SH_PG9Qty, PrintKind::Text, 0, 5.11, 7.19, false},
        {WaybillColumn::SH_PG9Weight, PrintKind::Text, 0, 5.11, 7.56, false},
        {WaybillColumn::SH_CAO, PrintKind::XWhen, 1, 5.32, 7.07, false},
        {WaybillColumn::Broker, PrintKind::XWhen, 1, 5.68, 6.6, false},
        {WaybillColumn::BrokerName, PrintKind::Text, 0, 5.95, 5.55, false},
        {WaybillColumn::BrokerAddress, PrintKind::Text, 0, 6.1, 5.37, false},
        {WaybillColumn::BrokerPostalCode, PrintKind::Text, 0, 6.3, 5.25, false},
        {WaybillColumn::BrokerPhone, PrintKind::Text, 0, 6.3, 6.75, false},
        {WaybillColumn::BillSender, PrintKind::XWhen, 1, 6.8, 4.67, false},
        {WaybillColumn::BillRecipient, PrintKind::XWhen, 1, 6.8, 5.58, false},
        {WaybillColumn::BillThirdParty, PrintKind::XWhen, 1, 6.8, 6.18, false},
        {WaybillColumn::BillCreditCard, PrintKind::XWhen, 1, 6.8, 6.79, false},
        {WaybillColumn::BillCash, PrintKind::XWhen, 1, 6.8, 7.38, false},
        {WaybillColumn::BillFedExAcctNo, PrintKind::Text, 0, 7.12, 5.12, false},
        {WaybillColumn::BillCreditCardNo, PrintKind::Text, 0, 7.28, 5.12, false},
        {WaybillColumn::BillCreditCardExpiry, PrintKind::Text, 0, 7.4, 5.5, false},
        {WaybillColumn::BillCreditCardAuth, PrintKind::Text, 0, 7.4, 7.25, false},
        {WaybillColumn::BillCustomsSender, PrintKind::XWhen, 1, 7.98, 4.67, false},
        {WaybillColumn::BillCustomsRecipient, PrintKind::XWhen, 1, 7.98, 5.58, false},
        {WaybillColumn::BillCustomsThirdParty, PrintKind::XWhen, 1, 7.98, 6.18, false},
        {WaybillColumn::BillCustomsFedExAcctNo, PrintKind::Text, 0, 8.12, 5.81, false},
    };
    return entries;
}

QString waybillText(const data::RecordSet& set, const QString& column)
{
    return set.value(column).toString();
}

QString dateText(const QVariant& value)
{
    QDateTime when = value.toDateTime();
    if (!when.isValid())
        when = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!when.isValid())
        return {};
    return QLocale::c().toString(when.date(), QStringLiteral("MMM d, yyyy"));
}

QString withCurrency(const QString& symbol, const QString& text)
{
    return !symbol.trimmed().isEmpty() && !text.trimmed().isEmpty() ? symbol.trimmed() + text : text;
}

} // namespace

const std::vector<FormEntry>& formEntries(FormType form)
{
    return form == FormType::Domestic ? domesticEntries() : internationalEntries();
}

const std::vector<CommodityColumn>& commodityColumns()
{
    static const std::vector<CommodityColumn> columns = {
        {WaybillLineColumn::CommodityDesc, 0.375, 2.4375, false},
        {WaybillLineColumn::HarmonizedCode, 2.5, 3.125, false},
        {WaybillLineColumn::CountryOfManufacturer, 3.1875, 3.75, false},
        {WaybillLineColumn::ValueForCustoms, 3.81, 4.375, true},
    };
    return columns;
}

FormPrintout ComposeFormPrintout(FormType form, const data::RecordSet& waybill, const data::RecordSet& details,
                                 bool blockShipper)
{
    FormPrintout printout;
    printout.form = form;
    const QString symbol = waybillText(waybill, WaybillColumn::CurrencySymbol);
    for (const FormEntry& entry : formEntries(form)) {
        if (entry.shipperBlock && blockShipper)
            continue;
        const QVariant value = waybill.value(entry.column);
        QString text;
        switch (entry.kind) {
        case PrintKind::Text:
            text = value.toString();
            break;
        case PrintKind::Date:
            text = dateText(value);
            break;
        case PrintKind::XWhen:
            if (!data::isNullValue(value) && value.toInt() == entry.xValue)
                text = QStringLiteral("X");
            break;
        case PrintKind::CurrencyText:
            text = withCurrency(symbol, value.toString());
            break;
        }
        if (!text.isEmpty())
            printout.texts.push_back({entry.column, text, entry.top, entry.left});
    }
    if (form == FormType::Domestic) {
        const QString quantity = waybillText(waybill, WaybillColumn::SH_PG9Qty);
        if (!quantity.isEmpty())
            printout.texts.push_back({WaybillColumn::SH_PG9Qty,
                                      quantity + QStringLiteral(" x ") + waybillText(waybill, WaybillColumn::SH_PG9Weight),
                                      2.77, 7.45});
    } else {
        const int lines = std::min(details.recordCount(), 6);
        for (int row = 0; row < lines; ++row) {
            const double top = kCommodityFirstTop + row * kCommodityBandHeight;
            for (const CommodityColumn& column : commodityColumns()) {
                QString text = details.valueAt(row, column.column).toString();
                if (text.trimmed().isEmpty())
                    continue;
                if (column.currency)
                    text = symbol.trimmed() + text;
                printout.texts.push_back({column.column, text, top, column.left,
                                          column.right - column.left, kCommodityBandHeight});
            }
        }
    }
    printout.outline = FormOutline(form);
    return printout;
}

std::vector<OutlineBox> FormOutline(FormType form)
{
    std::vector<OutlineBox> boxes;
    if (form == FormType::Domestic) {
        boxes = {
            {0.8, 0.2, 4.1, 0.4, QStringLiteral("Freight  G.S.T.  P.S.T.  Other  Total")},
            {1.25, 0.2, 4.1, 2.05, QStringLiteral("1 From")},
            {3.3, 0.2, 4.1, 0.3, QStringLiteral("2 Your Internal Billing Reference")},
            {3.65, 0.2, 4.1, 1.95, QStringLiteral("3 To")},
            {5.6, 0.2, 4.1, 0.55, QStringLiteral("4 Shipment Information")},
            {6.15, 0.2, 4.1, 0.4, QStringLiteral("5a Express Package Service")},
            {6.55, 0.2, 4.1, 0.4, QStringLiteral("5b Express Freight Service")},
            {6.95, 0.2, 4.1, 0.45, QStringLiteral("6 Packaging")},
            {2.1, 4.4, 4.0, 1.3, QStringLiteral("7 Special Handling")},
            {3.55, 4.4, 4.0, 1.1, QStringLiteral("8 Payment")},
        };
    } else {
        boxes = {
            {1.15, 0.2, 4.2, 1.95, QStringLiteral("1 From")},
            {3.12, 0.2, 4.2, 0.3, QStringLiteral("2 Your Internal Billing Reference")},
            {3.6, 0.2, 4.2, 2.3, QStringLiteral("3 To")},
            {6.05, 0.2, 4.2, 3.65, QStringLiteral("4 Shipment Information")},
            {10.45, 0.2, 4.2, 0.4, QStringLiteral("9b Payment  Freight  Other  Total")},
            {2.2, 4.5, 3.8, 0.8, QStringLiteral("5a Express Package Service")},
            {3.02, 4.5, 3.8, 0.58, QStringLiteral("5b Express Freight Service")},
            {3.65, 4.5, 3.8, 0.6, QStringLiteral("6 Packaging")},
            {4.25, 4.5, 3.8, 1.3, QStringLiteral("7 Special Handling")},
            {5.55, 4.5, 3.8, 0.95, QStringLiteral("8 Broker Selection")},
            {6.65, 4.5, 3.8, 1.0, QStringLiteral("9a Payment")},
            {7.85, 4.5, 3.8, 0.5, QStringLiteral("9b Payment: Bill customs charges to")},
        };
        for (int row = 0; row < 6; ++row)
            for (const CommodityColumn& column : commodityColumns())
                boxes.push_back({kCommodityFirstTop + row * kCommodityBandHeight, column.left, column.right - column.left,
                                 kCommodityBandHeight, {}});
    }
    // A square at each tick box, around the place its "X" prints.
    for (const FormEntry& entry : formEntries(form))
        if (entry.kind == PrintKind::XWhen)
            boxes.push_back({entry.top - 0.02, entry.left - 0.03, 0.15, 0.15, {}});
    return boxes;
}

int DevicePosition(double inches, double marginInches, int dotsPerInch)
{
    // Rounded first to a millionth of a dot, so that 0.25 * 300 is 75 and not 76.
    const auto upToDot = [dotsPerInch](double value) {
        return static_cast<int>(std::ceil(std::round(value * dotsPerInch * 1e6) / 1e6));
    };
    return upToDot(inches) + upToDot(marginInches);
}

} // namespace vantrel::fedex
