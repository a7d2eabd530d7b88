/*
 * The wizard's print page: a two-column form of printer, waybill number, margins, font, size and
 * TSCA option, filled on Enter from the stored print settings of the waybill's form type and read
 * back through values() by both Print and Check PDF. Only the waybill number writes to the waybill
 * as it is typed; every other box is read only when a print or check runs. Print hands those
 * values, with a printer destination, to PrintFedExWaybill. Check PDF posts pending edits, fits
 * the printout, writes it with the boxes outlined, and then warns about what did not fit.
 */
#include "ui/fedex/fedex_print_page.h"

#include "core/base/prompter.h"
#include "core/data/settings.h"
#include "core/fedex/fedex_columns.h"
#include "core/fedex/fedex_waybill.h"
#include "output/fedex/fedex_form_output.h"
#include "ui/shell/error_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vantrel::ui {

namespace {

// A page with an empty field list, so the FedExPage base builds no boxes for it. It is static
// because the base keeps only a reference to the page, and that reference must stay valid for the
// widget's whole life.
const fedex::WizardPage& printPageFields()
{
    static const fedex::WizardPage page{QStringLiteral("TFedExPrint"), {}};
    return page;
}

const QString kMarginHint = QStringLiteral(
    "Adjust left and top margins in inches.  (Minus value shifts left or up; positive, right and down)");

} // namespace

FedExPrintPage::FedExPrintPage(fedex::FedExWaybill& waybill, Prompter& prompter, const data::Settings& settings,
                         printing::ReportSetup reports, QWidget* parent)
    : FedExPage(printPageFields(), waybill, prompter, parent), m_settings(settings), m_reports(std::move(reports))
{
    // A widget holds one layout, so whatever the base constructor set must go before
    // QVBoxLayout(this) can take its place. When there is none, layout() is null and deleting it
    // does nothing.
    delete layout();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 6, 8, 6);
    // Set here so the page has a caption before its first Enter, which sets it again from the
    // waybill's current form.
    m_title = new QLabel(fedex::printPageTitle(waybill.form()), this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    page->addWidget(m_title);

    auto* columns = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(16);
    columns->addLayout(right, 1);
    page->addLayout(columns);

    m_printer = new QComboBox(this);
    m_printer->setObjectName(QStringLiteral("PrinterCombo"));
    left->addRow(QStringLiteral("Select Printer:"), m_printer);
    m_waybillNo = new QLineEdit(this);
    m_waybillNo->setObjectName(QStringLiteral("WaybillNo"));
    m_waybillNo->setMaxLength(20);
    // Recording the number changes the waybill: a reader prints it only.
    m_waybillNo->setReadOnly(!waybill.mayChange());
    left->addRow(QStringLiteral("FedEx Waybill No."), m_waybillNo);
    m_leftMargin = new QLineEdit(this);
    m_leftMargin->setObjectName(QStringLiteral("LeftMargin"));
    m_topMargin = new QLineEdit(this);
    m_topMargin->setObjectName(QStringLiteral("TopMargin"));
    for (QLineEdit* margin : {m_leftMargin, m_topMargin})
        margin->setToolTip(kMarginHint);
    left->addRow(QStringLiteral("Left Margin:"), m_leftMargin);
    left->addRow(QStringLiteral("Top Margin:"), m_topMargin);

    m_font = new QFontComboBox(this);
    m_font->setObjectName(QStringLiteral("FontCombo"));
    right->addRow(QStringLiteral("Select Font:"), m_font);
    m_fontSize = new QSpinBox(this);
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    // QSpinBox clamps what it is given, so a stored size of 24 shows, and then prints, as 20.
    m_fontSize->setRange(6, 20);
    right->addRow(QStringLiteral("Font Size:"), m_fontSize);
    m_includeTsca = new QCheckBox(QStringLiteral("Include Toxic Substance Control Act Declaration"), this);
    m_includeTsca->setObjectName(QStringLiteral("IncludeTsca"));
    right->addRow(m_includeTsca);
    m_tscaPrinter = new QComboBox(this);
    m_tscaPrinter->setObjectName(QStringLiteral("TscaPrinterCombo"));
    right->addRow(QStringLiteral("Toxic Dec. Printer:"), m_tscaPrinter);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_checkPdf = new QPushButton(QStringLiteral("Check PDF..."), this);
    m_checkPdf->setObjectName(QStringLiteral("CheckPdfButton"));
    m_checkPdf->setToolTip(QStringLiteral("Writes the waybill with the form's boxes outlined into a PDF file, to check "
                                          "the positions before printing on a form."));
    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("PrintButton"));
    buttons->addWidget(m_checkPdf);
    buttons->addWidget(m_print);
    page->addStretch();
    page->addLayout(buttons);

    // textEdited fires only on typing, not on the setText in Enter, so loading the number never
    // writes it back. The value is trimmed before it is stored: typing " 1234 " records "1234"
    // while the box keeps the spaces.
    connect(m_waybillNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        runGuarded(this->prompter(), [&] { this->waybill().SetText(fedex::WaybillColumn::WaybillNo, text.trimmed()); });
    });
    connect(m_print, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(m_checkPdf, &QPushButton::clicked, this, [this] {
        // The suggested name carries the waybill id, so id 42 gives "FedEx Waybill 42.pdf". A
        // cancelled dialog returns an empty name, and then nothing is written.
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Check PDF"),
                                                          QStringLiteral("FedEx Waybill %1.pdf").arg(this->waybill().id()),
                                                          QStringLiteral("PDF files (*.pdf)"));
        if (!file.isEmpty())
            CheckPdf(file);
    });
    // The list is read once, when the page is built, so a printer installed while the wizard is
    // open does not appear.
    fillPrinters();
}

// Both combos get the same names in the same order, so an index chosen in one picks the same
// printer in the other. Enter relies on this when it falls back for the TSCA printer.
void FedExPrintPage::fillPrinters()
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    m_printer->clear();
    m_printer->addItems(printers);
    m_tscaPrinter->clear();
    m_tscaPrinter->addItems(printers);
}

// The page step runs first, and only then are the form type's stored settings read into the boxes.
// If anything throws, the boxes not yet reached keep what they showed before.
void FedExPrintPage::Enter()
{
    runGuarded(prompter(), [&] {
        fedex::EnterPrintPage(waybill());
        const fedex::FormPrintSettings stored = fedex::ReadFormPrintSettings(m_settings, waybill().form());
        m_title->setText(fedex::printPageTitle(waybill().form()));
        // The box shows the number already recorded on the waybill row, which may be empty.
        m_waybillNo->setText(waybill().waybill().value(fedex::WaybillColumn::WaybillNo).toString());
        // A reader's print goes with the declaration's air waybill number while the waybill has none.
        if (!waybill().mayChange())
            m_waybillNo->setPlaceholderText(waybill().declarationWaybill());
        m_leftMargin->setText(stored.leftMargin);
        m_topMargin->setText(stored.topMargin);
        m_fontSize->setValue(stored.fontSize);
        // The stored font keeps its name even where this computer shows another in its place.
        m_font->setCurrentFont(QFont(stored.font));
        // values() reads currentText, so the stored name goes back unchanged into the next print,
        // even when the combo matched a different family.
        m_font->setEditText(stored.font);
        // The stored printer is chosen when it is installed.
        if (const int index = m_printer->findText(stored.printer); index >= 0)
            m_printer->setCurrentIndex(index);
        else if (const int fallback = m_printer->findText(QPrinterInfo::defaultPrinterName()); fallback >= 0)
            m_printer->setCurrentIndex(fallback);
        m_includeTsca->setChecked(stored.includeTsca);
        if (const int index = m_tscaPrinter->findText(stored.tscaPrinter); index >= 0)
            m_tscaPrinter->setCurrentIndex(index);
        else
            m_tscaPrinter->setCurrentIndex(m_printer->currentIndex());
    });
    // Outside the guard, so Print has the focus even when loading failed.
    m_print->setFocus();
}

// Reads the boxes as they stand, not the stored settings. The margins go out as the raw typed
// text, and only the font name is trimmed.
fedex::FormPrintSettings FedExPrintPage::values() const
{
    fedex::FormPrintSettings values;
    values.printer = m_printer->currentText();
    values.font = m_font->currentText().trimmed();
    values.fontSize = m_fontSize->value();
    values.leftMargin = m_leftMargin->text();
    values.topMargin = m_topMargin->text();
    values.includeTsca = m_includeTsca->isChecked();
    values.tscaPrinter = m_tscaPrinter->currentText();
    return values;
}

void FedExPrintPage::PrintClick()
{
    runGuarded(prompter(), [&] {
        // A printer output for the form and a printer destination for the declaration report, both
        // handed to one call that prints the form and then the declaration.
        output::FedExFormOutput form = output::FedExFormOutput::toPrinter();
        const fedex::TscaOutput tsca{m_reports.createEngine, printing::Destination::Printer, {}};
        fedex::PrintFedExWaybill(waybill(), m_settings, values(), form, tsca, prompter());
    });
}

void FedExPrintPage::CheckPdf(const QString& file)
{
    runGuarded(prompter(), [&] {
        // Posted first so the check prints the edits that have not yet been written to the row.
        waybill().PostPending();
        // The check print shows what the form would get, and says what does not print as typed.
        const fedex::FittedPrintout fitted = fedex::FitWaybillPrintout(waybill(), m_settings, values());
        // The last argument asks for the outlined boxes. The file is written before any warning is
        // shown, so the file exists even when the warnings follow.
        output::WriteFedExFormPdf(file, fitted.printout, values(), true);
        if (!fitted.findings.tooLong.isEmpty())
            prompter().ShowWarning(fedex::TooLongFindingsMessage(fitted.findings.tooLong, values().font));
        if (!fitted.findings.uncovered.isEmpty())
            prompter().ShowWarning(fedex::UncoveredFindingsMessage(fitted.findings.uncovered));
    });
}

} // namespace vantrel::ui
