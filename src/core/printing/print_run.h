#pragma once
// What the print runs of every mode share: the program's services a run
// needs, its result, and the steps every run takes the same way (a report
// that could not be produced, the pictures of the logo and the signature,
// the emergency response forms of the lines).

#include "core/printing/print_dialogs.h"
#include "core/printing/report_engine.h"
#include "core/printing/report_setup.h"

#include <QDate>
#include <QString>
#include <QStringList>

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
};

inline const QString kReportOutputAborted = QStringLiteral("Report Output Aborted");

// The picture a report shows from the picture folder: the file as named, or
// a PNG of the same base name. Empty when neither exists.
QString PictureFile(const QString& folder, const QString& fileName);

// Shows the picture element with the file, or hides it when there is none
// or it cannot be read.
void ShowPicture(ReportEngine& engine, const QString& element, const QString& file);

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

// Posts pending edits; RuleError unless the declaration is stored and has lines.
void RequireLinesToPrint(declaration::Declaration& declaration);

// Runs the declaration's report (its kind's) once per copy the choices ask
// for, to their destination ("<base> - DEC.pdf" for a PDF); a report that
// cannot be produced is shown as "Unable to output the <what> …" and kept
// in the result. True when it produced output.
bool RunDeclarationCopies(ReportEngine& engine, declaration::Declaration& declaration, const PrintChoices& choices,
                          const QString& pdfBase, const QString& what, PrintResult& result);

struct ErfEntry;

// The emergency response forms of the declaration's lines (`entries`), each
// page naming the declaration's transport document and `emergencyContact`; a
// form that cannot be produced is shown and kept in the result. False when
// the user aborted one.
bool RunDeclarationForms(ReportEngine& engine, declaration::Declaration& declaration, const data::Connection& reference,
                         const std::vector<ErfEntry>& entries, const QString& emergencyContact, Destination destination,
                         const QString& pdfBase, PrintResult& result);

// The forms on their own, with the "ERF Output Options" choice.
PrintResult PrintFormsOnTheirOwn(declaration::Declaration& declaration, const data::Connection& reference,
                                 const std::vector<ErfEntry>& entries, const PrintServices& services);

// The history notes a run that produced something: the files, or the printer.
void NotePrinted(declaration::Declaration& declaration, const PrintResult& result, bool producedOutput);

} // namespace vantrel::printing
