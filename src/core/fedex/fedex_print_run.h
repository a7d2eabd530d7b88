#pragma once
// Printing a FedEx waybill onto its pre-printed form: the settings of each
// form type (printer, font, size, margins), the print page's entry, the
// print itself through a FormPrinter, and the Toxic Substances Control Act
// declaration that follows it through the report project.

#include "core/fedex/fedex_form_layout.h"
#include "core/fedex/form_fit.h"
#include "core/printing/report_engine.h"
#include "core/printing/report_setup.h"

#include <QString>

#include <utility>
#include <vector>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Settings;
}

namespace vantrel::fedex {

class FedExWaybill;

inline const QString kIncludeTscaSetting = QStringLiteral("Include Toxic Substance Act Dec. in Printout");
inline const QString kTscaPrinterSetting = QStringLiteral("Default Printer for Toxic Substance Act Dec.");
inline const QString kTscaUnsigned = QStringLiteral(
    "The Shipper's Declaration has not been signed.  Therefore, no Toxic Substance Control Act Declaration will be printed.");

// The print page's values for one form type.
struct FormPrintSettings {
    QString printer;                       // empty: the system's default
    QString font = QStringLiteral("Arial");
    int fontSize = 9;                      // 6 to 20 points
    QString leftMargin = QStringLiteral("0.00");   // inches as typed; negative moves left
    QString topMargin = QStringLiteral("-0.41");   // negative moves up
    bool includeTsca = true;
    QString tscaPrinter;                   // empty: the current printer

    // The margins in inches; RuleError naming the margin when it is no number.
    double leftInches() const;
    double topInches() const;
};

// The setting keys of the form type ("FedEx Domestic Printer Left Margin", ...).
struct FormSettingKeys {
    QString leftMargin, topMargin, printer, font, fontSize;
};
FormSettingKeys formSettingKeys(FormType form);

FormPrintSettings ReadFormPrintSettings(const data::Settings& settings, FormType form);
// The printer, font, margins and size (RuleError for a margin that is no
// number or a size outside 6 to 20, nothing saved then).
void SaveFormPrintSettings(const data::Settings& settings, FormType form, const FormPrintSettings& values);

// Paints a printout on a printer or into a PDF file.
class FormPrinter {
public:
    virtual ~FormPrinter() = default;
    // Throws Error with the reason when the form cannot be printed.
    virtual void PrintForm(const FormPrintout& printout, const FormPrintSettings& settings) = 0;
    // For the shipper's archive, after PrintForm: the bytes printed (the PDF
    // written, or for a printer the PDF of the same form) and where they
    // went ("file <path>", "printer <name>"). None: nothing is archived.
    virtual QByteArray PrintedCopy(const FormPrintout& printout, const FormPrintSettings& settings)
    {
        return {};
    }
    virtual QString Destination(const FormPrintSettings& settings) const { return {}; }
};

// Where the TSCA declaration goes after the form.
struct TscaOutput {
    printing::ReportEngineFactory createEngine;   // empty: no report project, the declaration is not printed
    printing::Destination destination = printing::Destination::Printer;
    QString pdfFile;
};

struct FedExPrintResult {
    bool tscaPrinted = false;
    QString tscaFile;   // the PDF file written
};

// Entering the print page: the row in edit, an empty waybill number filled
// with the declaration's air waybill number.
void EnterPrintPage(FedExWaybill& waybill);

// "Print": checks that every value fits its box (RuleError naming those that
// do not, nothing printed or stored) and warns of characters no installed
// font prints, posts pending edits, prints the form as one job, then saves the
// settings of the form type and marks the waybill printed, saves the declaration
// option and, when it is on, prints the TSCA declaration (or says why not).
FedExPrintResult PrintFedExWaybill(FedExWaybill& waybill, const data::Settings& settings,
                                   const FormPrintSettings& values, FormPrinter& printer, const TscaOutput& tsca,
                                   Prompter& prompter);

// The printout of the waybill as it stands, with the form type's shipper block setting.
FormPrintout ComposeWaybillPrintout(const FedExWaybill& waybill, const data::Settings& settings);

// The printout fitted to the form's boxes in the print's font and size, and
// what the check before printing found on it.
struct FittedPrintout {
    FormPrintout printout;
    FitFindings findings;
};
FittedPrintout FitWaybillPrintout(const FedExWaybill& waybill, const data::Settings& settings,
                                  const FormPrintSettings& values);

// The report parameters of the TSCA declaration: "AWB", "Date", "Company",
// "Address", "Signatory", "SignatoryTitle".
std::vector<std::pair<QString, QString>> FedExTscaParameters(const FedExWaybill& waybill);

} // namespace vantrel::fedex
