#pragma once
// The choices of the output-options dialog: printer, destination, PDF folder
// and file, which documents with how many copies, booking copy and hatching.
// The dialog remembers them per user; the rules of its OK button and the
// names of the PDF files a run writes live here too.

#include "core/base/transport_mode.h"
#include "core/printing/report_engine.h"

#include <QString>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Settings;
}

namespace vantrel::printing {

struct PrintChoices {
    QString printer;                     // empty: the system's default printer
    Destination destination = Destination::Printer;
    QString folder;                      // with "PDF File": ends with a path delimiter
    QString fileName;                    // as typed
    bool shipDec = true;
    int shipDecCopies = 1;
    bool erf = false;
    int erfCopies = 1;
    bool tsca = false;
    int tscaCopies = 1;
    bool bookingCopy = false;
    bool hatching = false;
};

// Which of the dialog's choices a mode's declaration offers: the TSCA
// declaration goes with air shipments only; the booking copy mark and the
// hatching bars are on the air and ocean forms, not on the bill of lading.
struct PrintOptionsShown {
    bool tsca = true;          // "TSCA" with its copies
    bool bookingCopy = true;   // "Booking Copy"
    bool hatching = true;      // "Show Hatching Bars"
};
PrintOptionsShown PrintOptionsShownFor(TransportMode mode);

// The paper this installation prints on (the preferences' "Paper Size").
Paper InstallationPaper(const data::Settings& settings);

// The dialog's start: the remembered ticks and destination of this user;
// "ERF" is ticked when the domain setting "Always Print ERF" is on or it was
// chosen last time. The folder is the start folder of the destination.
PrintChoices RememberedPrintChoices(const data::Settings& settings, const QString& documentsFolder);
// Stores the seven remembered settings (ticks, destination, hatching).
void RememberPrintChoices(const data::Settings& settings, const PrintChoices& choices);
// A non-empty folder becomes "Last Folder Saved To".
void RememberLastFolder(const data::Settings& settings, const QString& folder);

// The folder a destination change shows: the remembered last folder, else
// the documents folder, ending with a path delimiter.
QString StartFolder(const QString& lastFolder, const QString& documentsFolder);

// The copies a document is produced with: its "Copies:" box when the box is
// enabled (the document ticked and the printer chosen), else 1.
int CopiesOf(bool ticked, int copies, Destination destination);

// OK with "PDF File": false keeps the dialog open. Asks to create a missing
// folder (and creates it), asks before overwriting, refuses a blank name.
// Throws RuleError when a link, a FIFO, a device or a folder stands at the
// name (data::checkOutputTarget).
bool AcceptPdfTarget(const QString& folder, const QString& fileName, Prompter& prompter);

// The folder and file name joined.
QString OutputPath(const QString& folder, const QString& fileName);

// The file name the "PDF File" destination proposes for a declaration:
// "<name> - DEC.pdf", its name made safe for a file name (a path delimiter,
// a character some file systems refuse and a control character become "_",
// leading dots and blanks go); "Declaration - DEC.pdf" for an empty name.
QString ProposedPdfFileName(const QString& declarationName);

// The names of the PDF files of one run, from the chosen path:
// "Dec01" or "Dec01.txt" -> ".../Dec01.pdf" (the base name); a name that
// already ends with " - DEC" (as proposed) loses it: "Dec01 - DEC.pdf" ->
// ".../Dec01.pdf", so that its declaration is written under the name shown.
QString PdfBaseName(const QString& outputPath);
// ".../Dec01.pdf" -> ".../Dec01 - DEC.pdf".
QString DeclarationPdfName(const QString& baseName);
// ".../Dec01.pdf", 1, "UN1203" -> ".../Dec01 - ERF (01) UN1203.pdf"; a UN
// number that is no ID number is left out (".../Dec01 - ERF (01).pdf").
QString ErfPdfName(const QString& baseName, int number, const QString& unNumber);
// ".../Dec01.pdf" -> ".../Dec01 - TSCA.pdf".
QString TscaPdfName(const QString& baseName);

} // namespace vantrel::printing
