#pragma once
// What the print runs of every mode share: the program's services a run
// needs, its result, and the steps every run takes the same way (a report
// that could not be produced, the pictures of the logo and the signature,
// the emergency response forms of the lines).

#include "core/printing/print_dialogs.h"
#include "core/printing/printed_copies.h"
#include "core/printing/report_engine.h"
#include "core/printing/report_setup.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel {
class Prompter;
}

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::data {
class Connection;
class Settings;
}

namespace vantrel::printing {

struct PrintServices {
    PrintDialogs& dialogs;
    ReportEngineFactory createEngine;
    QString pictureFolder;      // where the logo and the signature pictures lie
    QString documentsFolder;    // the PDF folder when none was used before
    QDate today = QDate::currentDate();
};

struct PrintResult {
    bool stopped = false;       // the user stopped the run at a question or dialog
    QStringList files;          // the PDF files written
    QStringList errors;         // reports that could not be produced (already shown)
    // The PDF of each document rendered beside its print to a printer (a
    // signed declaration's), for the archive; and that printer.
    std::vector<PrinterCopy> printerCopies;
    QString printer;
};

inline const QString kReportOutputAborted = QStringLiteral("Report Output Aborted");

// The result of a run the user stopped before anything was printed.
inline PrintResult StoppedRun()
{
    PrintResult result;
    result.stopped = true;
    return result;
}

// A new engine of the run with the document's title and the installation's paper.
std::unique_ptr<ReportEngine> NewEngine(const PrintServices& services, const QString& title,
                                        const data::Settings& settings);

// The picture a report shows from the picture folder: the file as named, or
// a PNG of the same base name. Empty when neither exists.
QString PictureFile(const QString& folder, const QString& fileName);

// Shows the picture element with the file, or hides it when there is none
// or it cannot be read.
void ShowPicture(ReportEngine& engine, const QString& element, const QString& file);

// The current user's signature picture ("<LOGON ID>Signature.bmp", or the
// PNG of that name) on the element when `shown`; hidden otherwise or when
// there is none.
void ShowSignature(ReportEngine& engine, const QString& element, const PrintServices& services,
                   const declaration::Declaration& declaration, bool shown);

// "Unable to output the <what> for the following reason:" and the reason,
// shown under "Report Output Aborted" and kept in the result.
void ReportFailure(Prompter& prompter, PrintResult& result, const QString& what, const QString& reason);

// The questions about the declaration's signatory before it prints. A
// signatory other than the user's own asks with `mismatchQuestion` (the
// last line of the question); an empty one asks "missing a signatory" when
// askWhenMissing. nullopt: the user stopped; true: the user prints another
// signatory's declaration (a reference copy).
std::optional<bool> CheckSignatory(declaration::Declaration& declaration, const QString& mismatchQuestion,
                                   bool askWhenMissing);

// The date the document prints with: the date column's value, or today when
// there is none; when today is later the user chooses, and "use today"
// stores today in the column. nullopt: the user cancelled printing.
std::optional<QDate> CheckPrintDate(declaration::Declaration& declaration, PrintDialogs& dialogs, const QDate& today,
                                    const QString& dateColumn);

// The last check before a report prints: what the engine says would not
// print whole (a value too long for its box, letters no installed font has)
// is shown under "Values That Do Not Print" with the question whether to
// print anyway (default No). True when nothing was found or the user prints
// anyway.
bool ConfirmWholePrint(ReportEngine& engine, Prompter& prompter, const QString& reportName, const QString& what);

// The name a declaration is known by in file names: its transport
// document's number (waybill, booking, bill of lading) as typed, else its
// reference number, else "Declaration <key>".
QString DeclarationFileTitle(const declaration::Declaration& declaration);
// The output options a print of the declaration starts from: the user's
// remembered choices, and for "PDF File" the file named after the declaration.
PrintChoices StartPrintChoices(const declaration::Declaration& declaration, const data::Settings& settings,
                               const QString& documentsFolder);

// Posts pending edits; RuleError unless the declaration is stored and has lines.
void RequireLinesToPrint(declaration::Declaration& declaration);

// Runs the declaration's report (its kind's) once per copy the choices ask
// for, to their destination ("<base> - DEC.pdf" for a PDF), after
// ConfirmWholePrint (a No stops the run: result.stopped); a report that
// cannot be produced is shown as "Unable to output the <what> …" and kept
// in the result. True when it produced output.
bool RunDeclarationCopies(ReportEngine& engine, declaration::Declaration& declaration, const PrintChoices& choices,
                          const QString& pdfBase, const QString& what, PrintResult& result);

// After the report went to a printer for a signed declaration: renders the
// same report with the same values once more as a PDF and keeps it in the
// result as `document` for the archive (nothing for another destination or
// an unsigned declaration). The engine is left on the printer.
void KeepPrinterCopy(ReportEngine& engine, const declaration::Declaration& declaration, Destination destination,
                     const QString& report, const QString& document, const QString& fileName, PrintResult& result);

struct ErfEntry;

// The emergency response forms of a declaration's lines, read when they print.
using ErfEntriesOfLines = std::function<std::vector<ErfEntry>()>;

// The emergency response forms of the declaration's lines (`entries`), each
// page naming the declaration's transport document and `emergencyContact`; a
// form that cannot be produced is shown and kept in the result. False when
// the user aborted one.
bool RunDeclarationForms(ReportEngine& engine, declaration::Declaration& declaration, const data::Connection& reference,
                         const std::vector<ErfEntry>& entries, const QString& emergencyContact, Destination destination,
                         const QString& pdfBase, PrintResult& result);

// What a mode's print hands the output every mode shares.
struct ModeOutput {
    QString what;                   // names the declaration when it cannot be produced
    ErfEntriesOfLines forms;        // the emergency response forms of its lines
    QString emergencyContact;       // named on each page of the forms
    // What the mode prints besides, after the forms (destination and PDF base name); may be empty.
    std::function<void(Destination, const QString&)> further;
};

// What follows the output options of every mode: the chosen printer, the
// declaration once per copy, the emergency response forms when chosen,
// then what the mode prints besides, and the note of the run in the history.
void RunChosenOutput(ReportEngine& engine, declaration::Declaration& declaration, const data::Connection& reference,
                     const PrintChoices& choices, const ModeOutput& output, PrintResult& result);

// A document printed on its own, after its small output choice.
struct StandaloneRun {
    std::unique_ptr<ReportEngine> engine;   // titled, with the installation's paper, copies and printer
    Destination destination = Destination::Printer;
    QString pdfBase;                        // the PDF base name; empty unless to PDF
    QString printer;                        // the chosen printer (empty: the default)
};

// Asks the output choice under `caption`; nullopt when the user cancelled.
std::optional<StandaloneRun> StartStandaloneRun(declaration::Declaration& declaration, const PrintServices& services,
                                                const QString& caption, const QString& title);

// The forms on their own, with the "ERF Output Options" choice, naming the
// declaration's emergency contact (pending edits are posted first;
// RuleError when there are no lines to print).
PrintResult PrintFormsOnTheirOwn(declaration::Declaration& declaration, const data::Connection& reference,
                                 const ErfEntriesOfLines& entries, const PrintServices& services);

// The history notes a run that produced something: the files, or the printer.
void NotePrinted(declaration::Declaration& declaration, const PrintResult& result, bool producedOutput);

} // namespace vantrel::printing
