/*
 * Builds and runs the Output Options dialog: the printer, the destination (printer, preview, or a
 * PDF file with folder and name), the documents with their copy counts, and the booking copy and
 * hatching options, all seeded from the starting choices. Options the mode does not offer are
 * hidden, and Choices reports them as off. Toggling a destination or a document re-runs
 * updateEnabling, so folder and file are editable only for PDF, and a copy count only when
 * printing a ticked document. OK on PDF must pass AcceptPdfTarget, and every close, OK or Cancel,
 * stores the choices through done.
 */
#include "ui/printing/print_dialog.h"

#include "core/data/settings.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vantrel::ui {

namespace {

// Copy count box limited to 1 through 99; a start value of 0 or below shows 1, and a value above
// 99 is clamped by the spin box, e.g. 150 shows 99.
QSpinBox* copiesBox(QWidget* parent, int value)
{
    auto* box = new QSpinBox(parent);
    box->setRange(1, 99);
    box->setValue(std::max(1, value));
    return box;
}

} // namespace

OutputOptionsDialog::OutputOptionsDialog(const data::Settings& settings, Prompter& prompter, const printing::PrintChoices& start,
                           const QString& documentsFolder, printing::PrintOptionsShown shown, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_prompter(prompter), m_shown(shown), m_documentsFolder(documentsFolder)
{
    setWindowTitle(QStringLiteral("Output Options"));

    // Selected printer.
    auto* printerGroup = new QGroupBox(QStringLiteral(" Selected Printer "), this);
    m_printer = new QComboBox(printerGroup);
    m_printer->setObjectName(QStringLiteral("PrinterCombo"));
    m_printer->addItems(QPrinterInfo::availablePrinterNames());
    // An empty remembered printer falls back to the system default; when that name is not listed,
    // the combo keeps its first entry.
    const QString current = start.printer.isEmpty() ? QPrinterInfo::defaultPrinterName() : start.printer;
    if (const int index = m_printer->findText(current); index >= 0)
        m_printer->setCurrentIndex(index);
    auto* setup = new QPushButton(QStringLiteral("&Setup"), printerGroup);
    connect(setup, &QPushButton::clicked, this, &OutputOptionsDialog::printerSetup);
    auto* printerLayout = new QHBoxLayout(printerGroup);
    printerLayout->addWidget(m_printer, 1);
    printerLayout->addWidget(setup);

    // Destination.
    auto* destinationGroup = new QGroupBox(QStringLiteral(" Report Destination "), this);
    m_toPrinter = new QRadioButton(QStringLiteral("Printer"), destinationGroup);
    m_toPreview = new QRadioButton(QStringLiteral("Preview"), destinationGroup);
    m_toPdf = new QRadioButton(QStringLiteral("PDF File"), destinationGroup);
    m_folder = new QLineEdit(destinationGroup);
    m_folder->setObjectName(QStringLiteral("FolderEdit"));
    m_fileName = new QLineEdit(start.fileName, destinationGroup);
    m_fileName->setObjectName(QStringLiteral("FileNameEdit"));
    m_browse = new QPushButton(QStringLiteral("Browse..."), destinationGroup);
    connect(m_browse, &QPushButton::clicked, this, &OutputOptionsDialog::browse);
    auto* destinationLayout = new QGridLayout(destinationGroup);
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_toPrinter);
    radios->addWidget(m_toPreview);
    radios->addWidget(m_toPdf);
    radios->addStretch();
    destinationLayout->addLayout(radios, 0, 0, 1, 3);
    destinationLayout->addWidget(new QLabel(QStringLiteral("Folder:"), destinationGroup), 1, 0);
    destinationLayout->addWidget(m_folder, 1, 1);
    destinationLayout->addWidget(m_browse, 1, 2);
    destinationLayout->addWidget(new QLabel(QStringLiteral("Filename:"), destinationGroup), 2, 0);
    destinationLayout->addWidget(m_fileName, 2, 1, 1, 2);

    // Documents.
    auto* optionsGroup = new QGroupBox(QStringLiteral(" Printing Options "), this);
    m_shipDec = new QCheckBox(QStringLiteral("Shipper's Dec."), optionsGroup);
    m_erf = new QCheckBox(QStringLiteral("ERF"), optionsGroup);
    m_tsca = new QCheckBox(QStringLiteral("TSCA"), optionsGroup);
    m_shipDecCopies = copiesBox(optionsGroup, start.shipDecCopies);
    m_erfCopies = copiesBox(optionsGroup, start.erfCopies);
    m_tscaCopies = copiesBox(optionsGroup, start.tscaCopies);
    m_bookingCopy = new QCheckBox(QStringLiteral("Booking Copy"), optionsGroup);
    m_hatching = new QCheckBox(QStringLiteral("Show Hatching Bars"), optionsGroup);
    auto* optionsLayout = new QGridLayout(optionsGroup);
    int row = 0;
    // Rows are numbered only for shown documents, so a hidden TSCA leaves no gap; its boxes are
    // hidden but are still read by Choices and done.
    for (auto [check, copies] : {std::pair{m_shipDec, m_shipDecCopies}, std::pair{m_erf, m_erfCopies},
                                 std::pair{m_tsca, m_tscaCopies}}) {
        // What the mode does not offer stays out of the dialog.
        if (check == m_tsca && !shown.tsca) {
            check->hide();
            copies->hide();
            continue;
        }
        optionsLayout->addWidget(check, row, 0);
        auto* label = new QLabel(QStringLiteral("Copies:"), optionsGroup);
        label->setBuddy(copies);
        optionsLayout->addWidget(label, row, 1);
        optionsLayout->addWidget(copies, row, 2);
        ++row;
    }
    // Booking copy and hatching each take a full-width row when the mode offers them.
    for (auto [check, offered] : {std::pair{m_bookingCopy, shown.bookingCopy}, std::pair{m_hatching, shown.hatching}}) {
        if (offered)
            optionsLayout->addWidget(check, row++, 0, 1, 3);
        else
            check->hide();
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // OK goes through the accept override below, which can refuse a PDF target.
    connect(buttons, &QDialogButtonBox::accepted, this, &OutputOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OutputOptionsDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addWidget(destinationGroup);
    layout->addWidget(optionsGroup);
    layout->addWidget(buttons);

    // The remembered state.
    m_shipDec->setChecked(start.shipDec);
    m_erf->setChecked(start.erf);
    m_tsca->setChecked(start.tsca);
    m_bookingCopy->setChecked(start.bookingCopy);
    m_hatching->setChecked(start.hatching);
    switch (start.destination) {
    case printing::Destination::Printer: m_toPrinter->setChecked(true); break;
    case printing::Destination::Preview: m_toPreview->setChecked(true); break;
    case printing::Destination::Pdf: m_toPdf->setChecked(true); break;
    }
    m_folder->setText(start.folder);
    for (QRadioButton* radio : {m_toPrinter, m_toPreview, m_toPdf})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                destinationChanged();
        });
    for (QCheckBox* check : {m_shipDec, m_erf, m_tsca})
        connect(check, &QCheckBox::toggled, this, &OutputOptionsDialog::updateEnabling);
    updateEnabling();
}

printing::PrintChoices OutputOptionsDialog::Choices() const
{
    printing::PrintChoices choices;
    choices.printer = m_printer->currentText();
    // PDF wins over preview, then printer; with no radio checked the result is Printer.
    choices.destination = m_toPdf->isChecked()       ? printing::Destination::Pdf
                          : m_toPreview->isChecked() ? printing::Destination::Preview
                                                     : printing::Destination::Printer;
    choices.folder = m_folder->text();
    choices.fileName = m_fileName->text();
    choices.shipDec = m_shipDec->isChecked();
    choices.shipDecCopies = m_shipDecCopies->value();
    choices.erf = m_erf->isChecked();
    choices.erfCopies = m_erfCopies->value();
    // Hidden options are reported off whatever their box holds; copy counts are reported even for
    // unticked documents.
    choices.tsca = m_shown.tsca && m_tsca->isChecked();
    choices.tscaCopies = m_tscaCopies->value();
    choices.bookingCopy = m_shown.bookingCopy && m_bookingCopy->isChecked();
    choices.hatching = m_shown.hatching && m_hatching->isChecked();
    return choices;
}

void OutputOptionsDialog::destinationChanged()
{
    // Every destination switch replaces the folder with the start folder worked out from the last
    // folder saved to and the documents folder, dropping any typed folder.
    m_folder->setText(printing::StartFolder(m_settings.GetUserString(QStringLiteral("Last Folder Saved To")),
                                          m_documentsFolder));
    updateEnabling();
}

void OutputOptionsDialog::updateEnabling()
{
    const bool pdf = m_toPdf->isChecked();
    const bool printer = m_toPrinter->isChecked();
    m_folder->setEnabled(pdf);
    m_fileName->setEnabled(pdf);
    m_browse->setEnabled(pdf);
    // A copy count is editable only when the destination is the printer and its document is
    // ticked.
    m_shipDecCopies->setEnabled(printer && m_shipDec->isChecked());
    m_erfCopies->setEnabled(printer && m_erf->isChecked());
    m_tscaCopies->setEnabled(printer && m_tsca->isChecked());
}

void OutputOptionsDialog::browse()
{
    // Opens on the folder box's text, as a save dialog that appends .pdf to a name typed without a
    // suffix.
    QFileDialog dialog(this, QString(), m_folder->text(), QStringLiteral("Portable Document Format (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The run asks about overwriting the files it writes.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QFileInfo chosen(dialog.selectedFiles().constFirst());
    // The choice is split back into the two boxes, with a trailing slash on the folder:
    // "C:/out/a.pdf" gives "C:/out/" and "a.pdf".
    m_folder->setText(chosen.absolutePath() + QLatin1Char('/'));
    m_fileName->setText(chosen.fileName());
}

void OutputOptionsDialog::printerSetup()
{
    // Page setup runs on a local printer object named after the printer chosen in the combo.
    QPrinter printer;
    printer.setPrinterName(m_printer->currentText());
    QPageSetupDialog setup(&printer, this);
    setup.exec();
}

void OutputOptionsDialog::accept()
{
    // Only a PDF target is checked. AcceptPdfTarget returning false keeps the dialog open, and so
    // does a thrown Error, whose message is shown as a warning. The folder is remembered only
    // after the target passes.
    if (m_toPdf->isChecked()) {
        try {
            if (!printing::AcceptPdfTarget(m_folder->text(), m_fileName->text(), m_prompter))
                return;
        } catch (const Error& refused) {
            m_prompter.ShowWarning(refused.message());
            return;
        }
        printing::RememberLastFolder(m_settings, m_folder->text());
    }
    QDialog::accept();
}

// QDialog's accept and reject both end here, so the choices are remembered on Cancel too.
void OutputOptionsDialog::done(int result)
{
    // A choice the mode does not show is remembered as it was, for the modes that do.
    printing::PrintChoices remembered = Choices();
    // TSCA and hatching are stored from their boxes rather than masked by the mode; booking copy
    // keeps the masked value from Choices.
    remembered.tsca = m_tsca->isChecked();
    remembered.hatching = m_hatching->isChecked();
    printing::RememberPrintChoices(m_settings, remembered);
    QDialog::done(result);
}

} // namespace vantrel::ui
