/*
 * Holds the position tables of the two pre-printed waybill forms, turns a waybill row and its
 * commodity lines into placed texts, and lists the boxes of a check print. The maker helpers fill
 * each FormEntry with its kind, position and box, and formEntries picks the domestic table for
 * FormType::Domestic and the international one for any other type. ComposeFormPrintout walks the
 * chosen table, formats each value by its PrintKind and skips empty results. It then adds the
 * domestic dry-ice text or the international commodity bands and attaches FormOutline's boxes.
 * DevicePosition converts an inch position and margin to device dots.
 */
#include "core/fedex/fedex_form_layout.h"

#include "core/fedex/fedex_columns.h"
#include "core/data/record_set.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vantrel::fedex {

namespace {

FormEntry boxedText(const QString& column, double top, double left, double width, double height, int lines = 1)
{
    // xValue is 0 because only XWhen entries compare it; lines defaults to one, so only the
    // description boxes that pass 2 or 3 may wrap.
    return {column, PrintKind::Text, 0, top, left, false, {width, height, lines}};
}
FormEntry senderText(const QString& column, double top, double left, double width, double height)
{
    // Same as a one-line boxedText but flagged shipperBlock, so ComposeFormPrintout drops it when
    // blockShipper is set.
    return {column, PrintKind::Text, 0, top, left, true, {width, height, 1}};
}
FormEntry boxedDate(const QString& column, double top, double left, double width, double height)
{
    return {column, PrintKind::Date, 0, top, left, false, {width, height, 1}};
}
FormEntry boxedCurrency(const QString& column, double top, double left, double width, double height)
{
    return {column, PrintKind::CurrencyText, 0, top, left, false, {width, height, 1}};
}
// An "X" fills its tick box: it prints smaller than a large chosen size.
FormEntry tickBox(const QString& column, int value, double top, double left)
{
    // Every tick box gets the same 0.11 in by 0.15 in one-line box; value is the whole number that
    // marks it.
    return {column, PrintKind::XWhen, value, top, left, false, {0.11, 0.15, 1}};
}

// The boxes run to the next value of their row (or the edge of their section:
// 4.3 in on the left half, 8.4 in on the right), and down to the next value
// below them.
const std::vector<FormEntry>& domesticEntries()
{
    namespace C = WaybillColumn;
    // Built once on first call and returned by reference. As a worked edge, ShipperName starts at
    // 1.05 in with width 1.9 and ends at 2.95 in, just before ShipperPhone at 3 in, and
    // ShipperPostalCode ends at 3.5 + 0.78 = 4.28 in, inside the 4.3 in edge. Entries are composed
    // in table order, so this order is the order of the printout's texts.
    static const std::vector<FormEntry> entries = {
        boxedText(C::Freight, 0.97, 0.38, 0.82, 0.2),
        boxedText(C::GST, 0.97, 1.25, 0.9, 0.2),
        boxedText(C::PST, 0.97, 2.2, 0.65, 0.2),
        boxedText(C::OtherTax, 0.97, 2.9, 0.7, 0.2),
        boxedText(C::TotalTaxAndFreight, 0.97, 3.65, 0.63, 0.2),
        boxedDate(C::WaybillDate, 1.4, 0.55, 2.1, 0.3),
        senderText(C::FedExAcctNo, 1.4, 2.75, 1.53, 0.3),
        senderText(C::ShipperName, 1.75, 1.05, 1.9, 0.3),
        senderText(C::ShipperPhone, 1.75, 3, 1.28, 0.3),
        senderText(C::ShipperCompany, 2.09, 1, 3.28, 0.3),
        senderText(C::ShipperAddress1, 2.42, 0.75, 3.53, 0.3),
        senderText(C::ShipperAddress2, 2.74, 0.75, 3.53, 0.3),
        senderText(C::ShipperCity, 3.06, 0.55, 2.15, 0.28),
        senderText(C::ShipperRegion, 3.06, 2.75, 0.7, 0.28),
        senderText(C::ShipperPostalCode, 3.06, 3.5, 0.78, 0.28),
        boxedText(C::InternalReference, 3.37, 1.5, 2.78, 0.25),
        boxedText(C::ConsigneeName, 3.895, 1, 1.95, 0.33),
        boxedText(C::ConsigneePhone, 3.895, 3, 1.28, 0.33),
        boxedText(C::ConsigneeCompany, 4.25, 1, 3.28, 0.3),
        boxedText(C::ConsigneeAddress1, 4.5625, 0.75, 3.53, 0.3),
        boxedText(C::ConsigneeAddress2, 4.875, 0.75, 3.53, 0.35),
        boxedText(C::ConsigneeCity, 5.25, 0.5, 2.14, 0.3),
        boxedText(C::ConsigneeRegion, 5.25, 2.69, 0.76, 0.17),
        boxedText(C::ConsigneePostalCode, 5.25, 3.5, 0.78, 0.17),
        // The recipient's tax number is part of the recipient's section, on
        // the line below the city: at 5.8 in it printed over the DIM values
        // of the shipment section (5.75 in).
        boxedText(C::CustomsTaxID, 5.42, 2.75, 1.53, 0.16),
        boxedText(C::TotalNoOfPackages, 5.75, 0.9375, 0.83, 0.18),
        boxedText(C::TotalWeight, 5.75, 1.8125, 0.65, 0.18),
        tickBox(C::MetricWeight, 0, 5.58, 2.5),
        tickBox(C::MetricWeight, 1, 5.76, 2.5),
        boxedText(C::DimLength, 5.75, 3.0625, 0.29, 0.4),
        boxedText(C::DimWidth, 5.75, 3.375, 0.29, 0.4),
        boxedText(C::DimHeight, 5.75, 3.6875, 0.29, 0.4),
        tickBox(C::MetricMeasure, 0, 5.58, 4),
        tickBox(C::MetricMeasure, 1, 5.76, 4),
        boxedText(C::TotalDeclaredValue, 5.935, 1.25, 1.2, 0.24),
        tickBox(C::FedExDomPriority, 1, 6.1875, 0.22),
        tickBox(C::FedExDomFirst, 1, 6.1875, 1.375),
        tickBox(C::FedEx2Day, 1, 6.1875, 2.5),
        tickBox(C::FedExDomOther, 1, 6.1875, 3.5),
        boxedText(C::FedExDomOtherDesc, 6.1875, 3.63, 0.65, 0.34, 3),
        tickBox(C::FedEx1DayFreight, 1, 6.735, 0.22),
        boxedText(C::FedExFreightBookingNo, 6.6875, 2.375, 1.9, 0.25),
        tickBox(C::FedExDomEnvelope, 1, 7.1, 0.22),
        tickBox(C::FedExDomPak, 1, 7.1, 1),
        tickBox(C::FedExPackBox, 1, 7.1, 1.845),
        tickBox(C::FedExPackTube, 1, 7.1, 2.87),
        tickBox(C::FedExDomOther1, 1, 7.1, 3.25),
        tickBox(C::FedExDomOther2, 1, 7.18, 3.65),
        tickBox(C::SH_Hold, 1, 2.27, 4.5),
        tickBox(C::SH_SatDelivery, 1, 2.27, 6),
        tickBox(C::SH_Other, 1, 2.27, 7.685),
        boxedText(C::SH_OtherDesc, 2.27, 7.8, 0.6, 0.45, 3),
        tickBox(C::SH_NoShipDec, 1, 2.77, 4.5),
        tickBox(C::SH_ShipDecAttached, 1, 2.77, 5),
        tickBox(C::SH_ShipDecNotRequired, 1, 2.77, 6.125),
        tickBox(C::SH_DryIce, 1, 2.77, 7.1),
        tickBox(C::SH_DescCheck, 1, 3.1, 4.5),
        boxedText(C::SH_Description, 3.1, 4.68, 2.95, 0.3),
        tickBox(C::SH_CAO, 1, 3.1, 7.6875),
        tickBox(C::BillSender, 1, 3.75, 4.5),
        tickBox(C::BillRecipient, 1, 3.75, 5.625),
        tickBox(C::BillThirdParty, 1, 3.75, 6.28),
        tickBox(C::BillCreditCard, 1, 3.75, 7),
        tickBox(C::BillCash, 1, 3.75, 7.6875),
        boxedText(C::BillFedExAcctNo, 4.0825, 5.19, 3.2, 0.175),
        boxedText(C::BillCreditCardNo, 4.26, 5.19, 3.2, 0.15),
        boxedText(C::BillCreditCardExpiry, 4.41, 5.55, 1.78, 0.25),
        boxedText(C::BillCreditCardAuth, 4.41, 7.38, 1.0, 0.25),
    };
    return entries;
}

const std::vector<FormEntry>& internationalEntries()
{
    namespace C = WaybillColumn;
    // Same shape as the domestic table but with the international form's sections: the charges row
    // moves to 10.625 in near the page foot, the B13A and customs-billing tick boxes are added,
    // and currency entries replace plain text for the carriage and declared values.
    static const std::vector<FormEntry> entries = {
        boxedDate(C::WaybillDate, 1.28, 0.62, 2.2, 0.33),
        senderText(C::FedExAcctNo, 1.28, 2.87, 1.5, 0.33),
        senderText(C::ShipperName, 1.64, 1.12, 2.01, 0.3),
        senderText(C::ShipperPhone, 1.64, 3.18, 1.2, 0.3),
        senderText(C::ShipperCompany, 1.96, 1.12, 3.26, 0.32),
        senderText(C::ShipperAddress1, 2.3, 0.75, 3.63, 0.3),
        senderText(C::ShipperAddress2, 2.62, 0.75, 3.63, 0.3),
        senderText(C::ShipperCity, 2.94, 0.62, 1.83, 0.25),
        senderText(C::ShipperRegion, 2.94, 2.5, 1.01, 0.25),
        senderText(C::ShipperPostalCode, 2.94, 3.56, 0.82, 0.25),
        boxedText(C::InternalReference, 3.21, 1.75, 2.63, 0.3),
        boxedText(C::ConsigneeName, 3.78, 1.12, 2.01, 0.32),
        boxedText(C::ConsigneePhone, 3.78, 3.18, 1.2, 0.32),
        boxedText(C::ConsigneeCompany, 4.12, 1.12, 3.26, 0.32),
        boxedText(C::ConsigneeAddress1, 4.46, 0.75, 3.63, 0.3),
        boxedText(C::ConsigneeAddress2, 4.78, 0.75, 3.63, 0.32),
        boxedText(C::ConsigneeCity, 5.12, 0.62, 2.66, 0.3),
        boxedText(C::ConsigneeRegion, 5.12, 3.33, 1.05, 0.3),
        boxedText(C::ConsigneeCountry, 5.44, 0.75, 1.95, 0.25),
        boxedText(C::ConsigneePostalCode, 5.44, 3.33, 1.05, 0.25),
        boxedText(C::CustomsTaxID, 5.71, 2.75, 1.63, 0.25),
        boxedText(C::TotalNoOfPackages, 6.31, 1.18, 0.83, 0.3),
        boxedText(C::TotalWeight, 6.31, 2.06, 0.41, 0.3),
        tickBox(C::MetricWeight, 0, 6.18, 2.49),
        tickBox(C::MetricWeight, 1, 6.31, 2.49),
        boxedText(C::DimLength, 6.31, 3.06, 0.36, 0.3),
        boxedText(C::DimWidth, 6.31, 3.44, 0.29, 0.3),
        boxedText(C::DimHeight, 6.31, 3.75, 0.29, 0.3),
        tickBox(C::MetricMeasure, 0, 6.18, 4.07),
        tickBox(C::MetricMeasure, 1, 6.31, 4.07),
        boxedCurrency(C::TotalValueForCarriage, 9.06, 3.25, 1.13, 0.33),
        boxedCurrency(C::TotalDeclaredValue, 9.41, 3.81, 0.57, 0.3),
        tickBox(C::NoB13A_Required, 1, 9.21, 0.44),
        tickBox(C::ManualB13A_Attached, 1, 9.21, 1.39),
        tickBox(C::B13A_FiledElectronically, 1, 9.21, 2.7),
        tickBox(C::B13A_SummaryReporting, 1, 9.41, 0.6),
        boxedText(C::AuthID, 9.41, 2.37, 1.4, 0.3),
        boxedText(C::Freight, 10.625, 0.6, 0.72, 0.25),
        boxedText(C::OtherTax, 10.625, 1.37, 1.0, 0.25),
        boxedText(C::TotalTaxAndFreight, 10.625, 3.91, 0.47, 0.25),
        tickBox(C::FedExIntlPriority, 1, 2.32, 4.67),
        tickBox(C::FedExIntlFirst, 1, 2.32, 5.88),
        tickBox(C::FedExIntlOther, 1, 2.64, 4.67),
        boxedText(C::FedExIntlOtherDesc, 2.63, 4.81, 1.02, 0.35, 2),
        tickBox(C::FedExIntlEconomy, 1, 2.64, 5.88),
        tickBox(C::FedExIntlPriorityFreight, 1, 3.16, 4.67),
        tickBox(C::FedExIntlFreightOther, 1, 3.16, 6.39),
        boxedText(C::FedExIntlFreightOtherDesc, 3.14, 6.52, 1.78, 0.15),
        // Two hundredths below the freight service's tick box, which its longer numbers ran under.
        boxedText(C::BookingNo, 3.31, 5.12, 3.18, 0.28),
        tickBox(C::FedExPackEnvelope, 1, 3.81, 4.67),
        tickBox(C::FedExPackPak, 1, 3.81, 5.67),
        tickBox(C::FedExPackBox, 1, 3.81, 6.48),
        tickBox(C::FedExPackTube, 1, 3.81, 7.3),
        tickBox(C::FedExPackOther, 1, 4, 4.8),
        boxedText(C::FedExPackOtherDesc, 4, 5.2, 0.86, 0.3, 2),
        tickBox(C::FedExPack10kgBox, 1, 4, 6.11),
        tickBox(C::FedExPack25kgBox, 1, 4, 7.11),
        tickBox(C::SH_Hold, 1, 4.32, 4.67),
        tickBox(C::SH_SatDelivery, 1, 4.32, 6.06),
        tickBox(C::SH_Other, 1, 4.64, 6.99),
        boxedText(C::SH_OtherDesc, 4.63, 7.15, 1.15, 0.33, 2),
        tickBox(C::SH_NoShipDec, 1, 4.98, 4.67),
        tickBox(C::SH_ShipDecAttached, 1, 4.98, 5.07),
        tickBox(C::SH_ShipDecNotRequired, 1, 4.98, 5.86),
        tickBox(C::SH_DryIce, 1, 4.98, 6.78),
        boxedText(C::SH_PG9Qty, 5.11, 7.19, 0.35, 0.2),
        boxedText(C::SH_PG9Weight, 5.11, 7.56, 0.74, 0.2),
        tickBox(C::SH_CAO, 1, 5.32, 7.07),
        tickBox(C::Broker, 1, 5.68, 6.6),
        boxedText(C::BrokerName, 5.95, 5.55, 2.75, 0.15),
        boxedText(C::BrokerAddress, 6.1, 5.37, 2.93, 0.195, 2),
        boxedText(C::BrokerPostalCode, 6.3, 5.25, 1.45, 0.3),
        boxedText(C::BrokerPhone, 6.3, 6.75, 1.55, 0.3),
        tickBox(C::BillSender, 1, 6.8, 4.67),
        tickBox(C::BillRecipient, 1, 6.8, 5.58),
        tickBox(C::BillThirdParty, 1, 6.8, 6.18),
        tickBox(C::BillCreditCard, 1, 6.8, 6.79),
        tickBox(C::BillCash, 1, 6.8, 7.38),
        boxedText(C::BillFedExAcctNo, 7.12, 5.12, 3.18, 0.16),
        boxedText(C::BillCreditCardNo, 7.28, 5.12, 3.18, 0.12),
        boxedText(C::BillCreditCardExpiry, 7.4, 5.5, 1.7, 0.4),
        boxedText(C::BillCreditCardAuth, 7.4, 7.25, 1.05, 0.4),
        tickBox(C::BillCustomsSender, 1, 7.98, 4.67),
        tickBox(C::BillCustomsRecipient, 1, 7.98, 5.58),
        tickBox(C::BillCustomsThirdParty, 1, 7.98, 6.18),
        // A hundredth below the third party's tick box above it.
        boxedText(C::BillCustomsFedExAcctNo, 8.13, 5.81, 2.49, 0.25),
    };
    return entries;
}

QString waybillText(const data::RecordSet& set, const QString& column)
{
    // Used for the currency symbol and the dry-ice parts; a null value gives an empty string.
    return set.value(column).toString();
}

QString dateText(const QVariant& value)
{
    // A value QVariant can convert to a QDateTime is used directly; otherwise its text is tried as
    // an ISO 8601 timestamp with milliseconds.
    QDateTime when = value.toDateTime();
    if (!when.isValid())
        when = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    // With neither giving a valid date-time the entry prints nothing, and ComposeFormPrintout adds
    // no text for it.
    if (!when.isValid())
        return {};
    // The C locale keeps the month abbreviation in English whatever the system locale:
    // abbreviation, day without a leading zero, comma, four-digit year.
    return QLocale::c().toString(when.date(), QStringLiteral("MMM d, yyyy"));
}

// An amount: digits with their separators, and a sign.
bool isAmount(const QString& text)
{
    // After an optional sign the first character must be a digit, then any mix of digits, dots,
    // commas, apostrophes, spaces, no-break spaces and narrow no-break spaces. "1,234.50", "-12"
    // and "1 000" match, while "NVD", ".5" and an empty text do not.
    static const QRegularExpression amount(QStringLiteral("^[-+]?[0-9][0-9.,' \\x{00A0}\\x{202F}]*$"));
    return amount.match(text.trimmed()).hasMatch();
}

// The currency symbol goes before an amount only: "NVD" (no value declared) prints alone.
QString withCurrency(const QString& symbol, const QString& text)
{
    // Symbol and text are both trimmed when joined, e.g. " EUR" and "26,321.43 " give
    // "EUR26,321.43"; with a blank symbol or a text that is no amount, the text returns untrimmed.
    return !symbol.trimmed().isEmpty() && isAmount(text) ? symbol.trimmed() + text.trimmed() : text;
}

} // namespace

const std::vector<FormEntry>& formEntries(FormType form)
{
    return form == FormType::Domestic ? domesticEntries() : internationalEntries();
}

// For the description column this gives width 2.4375 − 0.375 = 2.0625 in and height 0.332 − 0.01 =
// 0.322 in, on two lines.
FormBox CommodityColumn::box() const
{
    // A little room between the bands, so that the lines of two bands never touch.
    return {right - left, kCommodityBandHeight - 0.01, 2};
}

FormBox domesticDryIceBox()
{
    // 0.95 in wide from the 7.45 in left position, it ends at 8.4 in, the right half's section
    // edge.
    return {0.95, 0.33, 1};
}

const std::vector<CommodityColumn>& commodityColumns()
{
    // Each column's left edge sits a little past the previous right edge (2.4375 to 2.5, 3.125 to
    // 3.1875, 3.75 to 3.81), and only the customs value carries the currency flag.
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
    // Read once per printout and shared by the CurrencyText entries and the commodity lines'
    // currency column.
    const QString symbol = waybillText(waybill, WaybillColumn::CurrencySymbol);
    for (const FormEntry& entry : formEntries(form)) {
        // Only senderText entries carry shipperBlock, so blocking removes the sender's account
        // number and address but none of the recipient's values.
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
            // The null check comes first because a null value's toInt is 0, which would otherwise
            // tick the xValue 0 box of MetricWeight or MetricMeasure.
            if (!data::isNullValue(value) && value.toInt() == entry.xValue)
                text = QStringLiteral("X");
            break;
        case PrintKind::CurrencyText:
            text = withCurrency(symbol, value.toString());
            break;
        }
        // Empty results are dropped, so unticked boxes, blank columns and unreadable dates add no
        // PlacedText; each kept text copies its entry's box for fitting.
        if (!text.isEmpty())
            printout.texts.push_back(
                {entry.column, text, entry.top, entry.left, entry.box.width, entry.box.height, entry.box.lines});
    }
    if (form == FormType::Domestic) {
        const QString quantity = waybillText(waybill, WaybillColumn::SH_PG9Qty);
        // The dry-ice quantity and weight print as one text only when the quantity is not empty,
        // e.g. "2" and "5" become "2 x 5".
        if (!quantity.isEmpty()) {
            const FormBox box = domesticDryIceBox();
            printout.texts.push_back({WaybillColumn::SH_PG9Qty,
                                      quantity + QStringLiteral(" x ") + waybillText(waybill, WaybillColumn::SH_PG9Weight),
                                      kDomesticDryIceTop, kDomesticDryIceLeft, box.width, box.height, box.lines});
        }
    } else {
        // At most six commodity lines fit the bands: with nine lines only the first six print, and
        // an empty set prints none.
        const int lines = std::min(details.recordCount(), 6);
        for (int row = 0; row < lines; ++row) {
            // Row 2 starts at 6.96 + 2 × 0.332 = 7.624 in.
            const double top = kCommodityFirstTop + row * kCommodityBandHeight;
            for (const CommodityColumn& column : commodityColumns()) {
                QString text = details.valueAt(row, column.column).toString();
                // A cell that is blank after trimming is skipped, but a printed non-currency cell
                // keeps its surrounding spaces.
                if (text.trimmed().isEmpty())
                    continue;
                if (column.currency)
                    text = withCurrency(symbol, text);
                const FormBox box = column.box();
                printout.texts.push_back({column.column, text, top, column.left, box.width, box.height, box.lines});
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
        // Each initializer is top, left, width, height and caption in inches; the domestic form's
        // ten sections run 4.1 in wide from 0.2 in on the left half and 4.0 in wide from 4.4 in,
        // ending at 8.4 in, on the right.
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
        // The commodity grid adds 6 × 4 = 24 boxes, one per column per band, each the full 0.332
        // in band height, so the 0.322 in text boxes sit inside them.
        for (int row = 0; row < 6; ++row)
            for (const CommodityColumn& column : commodityColumns())
                boxes.push_back({kCommodityFirstTop + row * kCommodityBandHeight, column.left, column.right - column.left,
                                 kCommodityBandHeight, {}});
    }
    // A square at each tick box, around the place its "X" prints.
    for (const FormEntry& entry : formEntries(form))
        if (entry.kind == PrintKind::XWhen)
            boxes.push_back({entry.top - 0.02, entry.left - 0.03, 0.15, 0.15, {}});
    // Each tick square is 0.15 in on a side and set 0.02 in above and 0.03 in left of its X's
    // position, so the 0.11 in wide X falls inside it.
    return boxes;
}

QString CurrencyText(const QString& symbol, const QString& text)
{
    // Exposes the same rule ComposeFormPrintout applies, so callers outside the layout format
    // amounts identically.
    return withCurrency(symbol, text);
}

int DevicePosition(double inches, double marginInches, int dotsPerInch)
{
    // Rounded first to a millionth of a dot, so that 0.25 * 300 is 75 and not 76.
    const auto upToDot = [dotsPerInch](double value) {
        // The millionth rounding only removes floating-point excess; a real fraction still goes
        // up, e.g. 0.3333 in at 300 dpi is 99.99 dots and becomes 100.
        return static_cast<int>(std::ceil(std::round(value * dotsPerInch * 1e6) / 1e6));
    };
    // Position and margin are rounded up separately before adding: 0.001 in plus a 0.001 in margin
    // at 300 dpi gives 1 + 1 = 2 dots, where rounding their sum up would give 1.
    return upToDot(inches) + upToDot(marginInches);
}

} // namespace vantrel::fedex
