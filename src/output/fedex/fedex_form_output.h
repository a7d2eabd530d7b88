#pragma once
// Paints a FedEx waybill printout: every text at its position on the form
// moved by the margins, in the form type's font (with the fonts of other
// scripts after it) at the size and on the lines fitting gave it, onto a printer
// (the pre-printed form in its tray) or into a PDF file. A PDF made to check
// the positions can show a faint outline of the form's boxes; the form
// itself never gets one.

#include "core/fedex/fedex_print_run.h"

class QPainter;

namespace vantrel::output {

// Paints the printout with the painter on a device of that resolution.
void PaintFedExForm(QPainter& painter, int dotsPerInch, const fedex::FormPrintout& printout,
                    const fedex::FormPrintSettings& settings, bool outline);

// Writes a one-page PDF (Letter) of the printout; replaces the file only once it is complete.
void WriteFedExFormPdf(const QString& file, const fedex::FormPrintout& printout,
                       const fedex::FormPrintSettings& settings, bool outline);

// Prints the printout as one job on the settings' printer (the system's
// default when none is named); Error when that printer is not set up.
void PrintFedExFormOnPrinter(const fedex::FormPrintout& printout, const fedex::FormPrintSettings& settings);

// The FormPrinter of a print run: a PDF file (with or without the outline) or the printer.
class FedExFormOutput : public fedex::FormPrinter {
public:
    static FedExFormOutput toPdf(const QString& file, bool outline) { return FedExFormOutput(file, outline); }
    static FedExFormOutput toPrinter() { return FedExFormOutput({}, false); }

    void PrintForm(const fedex::FormPrintout& printout, const fedex::FormPrintSettings& settings) override;
    QByteArray PrintedCopy(const fedex::FormPrintout& printout, const fedex::FormPrintSettings& settings) override;
    QString Destination(const fedex::FormPrintSettings& settings) const override;

private:
    FedExFormOutput(QString file, bool outline) : m_file(std::move(file)), m_outline(outline) {}

    QString m_file;   // empty: the printer
    bool m_outline;
};

} // namespace vantrel::output
