#pragma once
// The pages of the FedEx wizard as lists of fields: which columns each page
// edits, with the captions of the paper form, in the order the wizard shows
// them. The window builds its boxes from these lists, so that no window
// spells a column name.

#include "core/fedex/waybill_flags.h"

#include <QString>

#include <vector>

namespace vantrel::fedex {

enum class FieldKind {
    Section,          // a heading of the form ("1  From")
    Note,             // a line of explanation
    Text,             // an edit box for the column
    Number,           // an edit box for a number column (DIM/VOL)
    Date,             // a date box
    Flag,             // a tick box for the flag column
    WeightUnits,      // "lb." / "kg" over MetricWeight
    MeasureUnits,     // "in." / "cm" over MetricMeasure
    BlockShipper,     // "Do not print the shipper address on the FedEx Waybill" (a setting)
    Commodities,      // the grid of the six commodity lines
    CurrencyCountry,  // the country whose currency symbol prints before values
    ColumnBreak,      // the fields after it go into the page's second column
};

struct PageField {
    FieldKind kind;
    QString column;
    QString caption;
};

struct WizardPage {
    QString name;   // the page's class name, TFedExCanShipper, ...
    std::vector<PageField> fields;
    bool isShipperPage = false;
    bool isShipmentPage = false;   // the international shipment page with the currency country
};

// The pages of the form type, without the print page that ends both.
const std::vector<WizardPage>& wizardPages(FormType form);

// "FedEx Domestic Air Waybill" or "FedEx International Air Waybill".
QString wizardCaption(FormType form);
// "FedEx Domestic Waybill Printout" or "FedEx International Waybill Printout".
QString printPageTitle(FormType form);

// The captions of the commodity grid's columns, and the columns.
struct CommodityField {
    QString column;
    QString caption;
};
const std::vector<CommodityField>& commodityFields();

} // namespace vantrel::fedex
