/*
 * A small dialog that offers a printer from the installed list, a Printer or Preview destination
 * and a copy count, and turns them into a printing::SimpleOutput. The constructor builds and wires
 * the controls, and Output() reads them back after exec; the widgets hold all its state.
 */
#include "ui/printing/simple_output_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace vantrel::ui {

SimpleOutputDialog::SimpleOutputDialog(const QString& caption, QWidget* parent)
    : QDialog(parent),
      m_printer(new QComboBox(this)),
      m_toPrinter(new QRadioButton(QStringLiteral("Printer"), this)),
      m_toPreview(new QRadioButton(QStringLiteral("Preview"), this)),
      m_copies(new QSpinBox(this))
{
    setWindowTitle(caption);
    m_printer->addItems(QPrinterInfo::availablePrinterNames());
    // The default printer is selected only when it is in the installed list; otherwise the combo
    // keeps its first item, or stays empty when no printer is installed.
    if (const int index = m_printer->findText(QPrinterInfo::defaultPrinterName()); index >= 0)
        m_printer->setCurrentIndex(index);
    auto* setup = new QPushButton(QStringLiteral("&Setup"), this);
    // The set-up works on a temporary QPrinter named after the combo's current text, so the page
    // settings it collects are dropped when the lambda ends.
    connect(setup, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        printer.setPrinterName(m_printer->currentText());
        QPageSetupDialog(&printer, this).exec();
    });
    m_toPrinter->setChecked(true);
    m_copies->setRange(1, 99);
    // Copies can be edited only while Printer is chosen: toggling the printer radio enables or
    // disables the spin box.
    connect(m_toPrinter, &QRadioButton::toggled, m_copies, &QSpinBox::setEnabled);

    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(m_printer, 1);
    printerRow->addWidget(setup);
    auto* destinations = new QHBoxLayout;
    destinations->addWidget(m_toPrinter);
    destinations->addWidget(m_toPreview);
    destinations->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Printer:"), printerRow);
    form->addRow(QStringLiteral("Destination:"), destinations);
    form->addRow(QStringLiteral("Copies:"), m_copies);
    form->addRow(buttons);
}

printing::SimpleOutput SimpleOutputDialog::Output() const
{
    printing::SimpleOutput output;
    output.destination = m_toPreview->isChecked() ? printing::Destination::Preview : printing::Destination::Printer;
    // Preview always counts as one copy, whatever the spin box holds; for example, 5 copies with
    // Preview gives copies 1.
    output.copies = m_toPrinter->isChecked() ? m_copies->value() : 1;
    output.printer = m_printer->currentText();
    return output;
}

} // namespace vantrel::ui
