#pragma once
// The last page of the FedEx wizard (FedExPrintPage): the printer, font, size
// and margins of the form type, the waybill number, the TSCA declaration
// option, "Print" onto the pre-printed form, and "Check PDF..." for a PDF
// with the form's boxes outlined to check the positions first.

#include "core/fedex/fedex_print_run.h"
#include "core/printing/report_setup.h"
#include "ui/fedex/fedex_page.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vantrel::data {
class Settings;
}

namespace vantrel::ui {

class FedExPrintPage : public FedExPage {
    Q_OBJECT

public:
    FedExPrintPage(fedex::FedExWaybill& waybill, Prompter& prompter, const data::Settings& settings,
                printing::ReportSetup reports, QWidget* parent = nullptr);

    void Enter() override;

    // The values the page shows, as a print would use them.
    fedex::FormPrintSettings values() const;

    // "Print": the form on the chosen printer, then the TSCA declaration.
    void PrintClick();
    // "Check PDF...": the printout with the outline into the file (no settings stored).
    void CheckPdf(const QString& file);

private:
    void fillPrinters();

    const data::Settings& m_settings;
    printing::ReportSetup m_reports;
    QLabel* m_title;
    QComboBox* m_printer;
    QLineEdit* m_waybillNo;
    QLineEdit* m_leftMargin;
    QLineEdit* m_topMargin;
    QFontComboBox* m_font;
    QSpinBox* m_fontSize;
    QCheckBox* m_includeTsca;
    QComboBox* m_tscaPrinter;
    QPushButton* m_print;
    QPushButton* m_checkPdf;
};

} // namespace vantrel::ui
