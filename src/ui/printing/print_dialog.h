#pragma once
// "Output Options": the printer, the destination (printer, preview or a PDF
// file in a folder), the documents to produce with their copies, the booking
// copy and the hatching bars, each of the last three only for the modes
// whose declaration has it. It starts from the remembered choices and, when
// it closes either way, remembers what it shows; OK with "PDF File" checks the
// folder and the file first.

#include "core/printing/print_choices.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Settings;
}

namespace vantrel::ui {

class OutputOptionsDialog : public QDialog {
    Q_OBJECT

public:
    // shown: the choices the mode offers (printing::PrintOptionsShownFor);
    // the others are hidden.
    OutputOptionsDialog(const data::Settings& settings, Prompter& prompter, const printing::PrintChoices& start,
                 const QString& documentsFolder, printing::PrintOptionsShown shown = {}, QWidget* parent = nullptr);

    // The choices as the dialog shows them; a hidden one is not chosen.
    printing::PrintChoices Choices() const;

    QRadioButton* PrinterRadio() const { return m_toPrinter; }
    QRadioButton* PreviewRadio() const { return m_toPreview; }
    QRadioButton* PdfRadio() const { return m_toPdf; }
    QLineEdit* FolderEdit() const { return m_folder; }
    QLineEdit* FileNameEdit() const { return m_fileName; }
    QPushButton* BrowseButton() const { return m_browse; }
    QCheckBox* ShipDecCheck() const { return m_shipDec; }
    QCheckBox* ErfCheck() const { return m_erf; }
    QCheckBox* TscaCheck() const { return m_tsca; }
    QSpinBox* ShipDecCopies() const { return m_shipDecCopies; }
    QSpinBox* ErfCopies() const { return m_erfCopies; }
    QSpinBox* TscaCopies() const { return m_tscaCopies; }
    QCheckBox* BookingCopyCheck() const { return m_bookingCopy; }
    QCheckBox* HatchingCheck() const { return m_hatching; }
    QPushButton* OkButton() const { return m_ok; }

    void accept() override;
    void done(int result) override;

private:
    void destinationChanged();
    void updateEnabling();
    void browse();
    void printerSetup();

    const data::Settings& m_settings;
    Prompter& m_prompter;
    printing::PrintOptionsShown m_shown;
    QString m_documentsFolder;
    QComboBox* m_printer;
    QRadioButton* m_toPrinter;
    QRadioButton* m_toPreview;
    QRadioButton* m_toPdf;
    QLineEdit* m_folder;
    QLineEdit* m_fileName;
    QPushButton* m_browse;
    QCheckBox* m_shipDec;
    QCheckBox* m_erf;
    QCheckBox* m_tsca;
    QSpinBox* m_shipDecCopies;
    QSpinBox* m_erfCopies;
    QSpinBox* m_tscaCopies;
    QCheckBox* m_bookingCopy;
    QCheckBox* m_hatching;
    QPushButton* m_ok;
};

} // namespace vantrel::ui
