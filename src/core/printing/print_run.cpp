/*
 * Holds the steps that print runs share: creating an engine, showing pictures, checking the
 * signatory and the signing date, and confirming values that would not print whole. It also
 * produces the declaration copies and emergency forms, keeps PDF copies of what went to a printer,
 * and records the output. RunChosenOutput drives a full run: declaration copies, then forms, then
 * the mode's further output, then NotePrinted. PrintFormsOnTheirOwn runs the forms alone after
 * StartStandaloneRun. An Error during output is caught, added to result.errors and shown, so later
 * documents still run. result.stopped marks a run the user ended.
 */
#include "core/printing/print_run.h"
#include "core/printing/printed_copies.h"

#include "core/declaration/emergency_response.h"
#include "core/printing/emergency_forms.h"
#include "core/printing/print_choices.h"
#include "core/data/settings.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/declaration/declaration_kind.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/signing_date_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantrel::printing {

QString PictureFile(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    // An empty folder returns nothing rather than resolving against the current directory.
    if (folder.isEmpty())
        return {};
    const QString named = dir.filePath(fileName);
    if (QFileInfo(named).isFile())
        return named;
    // A missing file is tried as a PNG with the same base name: "ABCSignature.bmp" falls back to
    // "ABCSignature.png".
    const QString png = dir.filePath(QFileInfo(fileName).completeBaseName() + QStringLiteral(".png"));
    if (QFileInfo(png).isFile())
        return png;
    return {};
}

void ShowPicture(ReportEngine& engine, const QString& element, const QString& file)
{
    // An empty file skips LoadPicture; the element is shown only when a picture actually loaded.
    engine.SetElementVisible(element, !file.isEmpty() && engine.LoadPicture(element, file));
}

std::unique_ptr<ReportEngine> NewEngine(const PrintServices& services, const QString& title, const data::Settings& settings)
{
    std::unique_ptr<ReportEngine> engine = services.createEngine();
    engine->SetTitle(title);
    engine->SetPaper(InstallationPaper(settings));
    return engine;
}

void ShowSignature(ReportEngine& engine, const QString& element, const PrintServices& services,
                   const declaration::Declaration& declaration, bool shown)
{
    // The signature file is named after the upper-cased logon ID. With `shown` false, the empty
    // name hides the element.
    ShowPicture(engine, element,
                shown ? PictureFile(services.pictureFolder, declaration.user().LogonID.toUpper() + QStringLiteral("Signature.bmp"))
                      : QString());
}

void ReportFailure(Prompter& prompter, PrintResult& result, const QString& what, const QString& reason)
{
    // The text goes into result.errors as well as to the prompter, so the caller still has it
    // after the run.
    const QString text = QStringLiteral("Unable to output the %1 for the following reason:\r\n").arg(what) + reason;
    result.errors << text;
    Message message{MessageKind::Error, text, kReportOutputAborted};
    prompter.prompt(message);
}

std::optional<bool> CheckSignatory(declaration::Declaration& declaration, const QString& mismatchQuestion,
                                   bool askWhenMissing)
{
    Prompter& prompter = declaration.prompter();
    const QString signatory = declaration.header().value(declaration::HeaderColumn::Signatory).toString().trimmed();
    // There are three outcomes. nullopt means the user declined. false means there is nothing to
    // flag: no signatory, or the user's own. true means a mismatch was accepted.
    if (signatory.isEmpty()) {
        if (askWhenMissing
            && !prompter.AskYesNo(QStringLiteral("This declaration is missing a signatory.\r\nDo you wish to continue with printing?"),
                                  QStringLiteral("Missing Signatory"), true, QStringLiteral("missing-signatory")))
            return std::nullopt;
        return false;
    }
    const QString own = declaration.user().SignatoryName.trimmed();
    // The comparison is exact after trimming, so "Signer" and "signer" count as a mismatch.
    if (signatory == own)
        return false;
    if (!prompter.AskYesNo(QStringLiteral("Your signatory name, \"%1\", does not match\r\n"
                                          "the signatory name listed on this shipper's declaration: \"%2\"\r\n\r\n")
                                   .arg(own, signatory)
                               + mismatchQuestion,
                           QStringLiteral("Signatory Name Mismatch"), true, QStringLiteral("signatory-mismatch")))
        return std::nullopt;
    return true;
}

std::optional<QDate> CheckPrintDate(declaration::Declaration& declaration, PrintDialogs& dialogs, const QDate& today,
                                    const QString& dateColumn)
{
    data::RecordSet& header = declaration.header();
    const QDate stored = header.value(dateColumn).toDate();
    const QDate printDate = declaration::PrintDate(stored, today);
    // When no check is needed, the print date is used without asking and nothing is stored.
    if (!declaration::SigningDateCheckNeeded(stored, today))
        return printDate;
    switch (dialogs.AskSigningDate(today, printDate)) {
    case declaration::SigningDateChoice::UseToday:
        // Choosing today writes it into the header's date column, so the stored declaration
        // carries the printed date.
        header.edit();
        header.setValue(dateColumn, today);
        header.post();
        return today;
    case declaration::SigningDateChoice::UseDeclarationDate:
        return printDate;
    case declaration::SigningDateChoice::CancelPrinting:
        break;
    }
    // Cancel, and any choice not listed, ends in nullopt.
    return std::nullopt;
}

bool ConfirmWholePrint(ReportEngine& engine, Prompter& prompter, const QString& reportName, const QString& what)
{
    const QStringList problems = engine.CheckPrint(reportName);
    if (problems.isEmpty())
        return true;
    // The user decides whether to print values the engine reports as not printing whole; a No
    // stops the caller's run.
    return prompter.AskYesNo(QStringLiteral("Some of what the %1 holds would not print whole:\r\n\r\n").arg(what)
                                 + problems.join(QStringLiteral("\r\n"))
                                 + QStringLiteral("\r\n\r\nDo you wish to print it anyway?"),
                             QStringLiteral("Values That Do Not Print"), false, QStringLiteral("values-not-printed"));
}

QString DeclarationFileTitle(const declaration::Declaration& declaration)
{
    const data::RecordSet& header = declaration.header();
    // The document column comes first, then the reference number. An inactive or empty header, or
    // blanks in both columns, gives "Declaration 42" for ID 42.
    if (header.isActive() && !header.isEmpty())
        for (const QString& column : {declaration.kind().documentColumn, declaration::HeaderColumn::RefNumber})
            if (const QString shown = header.value(column).toString().trimmed(); !shown.isEmpty())
                return shown;
    return QStringLiteral("Declaration %1").arg(declaration.id());
}

PrintChoices StartPrintChoices(const declaration::Declaration& declaration, const data::Settings& settings,
                               const QString& documentsFolder)
{
    PrintChoices start = RememberedPrintChoices(settings, documentsFolder);
    // The proposed file name is built anew from the declaration each time and is not among the
    // remembered settings.
    start.fileName = ProposedPdfFileName(DeclarationFileTitle(declaration));
    return start;
}

void RequireLinesToPrint(declaration::Declaration& declaration)
{
    // Saving happens before the checks. They then throw RuleError for a missing header, an ID of 0
    // or a declaration without lines.
    declaration.Save();
    if (!declaration.hasHeader() || declaration.id() == 0)
        throw RuleError(QStringLiteral("There is no shipper's declaration to print."));
    if (declaration.lines().isEmpty())
        throw RuleError(QStringLiteral("This shipper's declaration has no lines to print."));
}

bool RunDeclarationCopies(ReportEngine& engine, declaration::Declaration& declaration, const PrintChoices& choices,
                          const QString& pdfBase, const QString& what, PrintResult& result)
{
    if (!choices.shipDec)
        return false;
    const Destination destination = choices.destination;
    const QString file = destination == Destination::Pdf ? DeclarationPdfName(pdfBase) : QString();
    // The engine prints one copy per Run, and the loop repeats Run for each copy. For PDF or
    // preview, CopiesOf gives 1, so a file is listed only once.
    engine.SetCopies(1);
    engine.SetDestination(destination, file);
    bool produced = false;
    try {
        // A No here sets stopped, which makes RunChosenOutput skip the forms, the further output
        // and NotePrinted.
        if (!ConfirmWholePrint(engine, declaration.prompter(), declaration.kind().reportName, what)) {
            result.stopped = true;
            return false;
        }
        for (int copy = 0, copies = CopiesOf(true, choices.shipDecCopies, destination); copy < copies; ++copy) {
            // A failed Run ends the loop; copies already produced still count.
            if (!engine.Run(declaration.kind().reportName))
                break;
            produced = true;
            if (!file.isEmpty() && copy == 0)
                result.files << file;
        }
        // What a printer received is kept as the PDF the same report renders.
        if (produced)
            KeepPrinterCopy(engine, declaration, destination, declaration.kind().reportName, QStringLiteral("DEC"),
                            declaration.kind().reportName + QStringLiteral(".pdf"), result);
    } catch (const Error& error) {
        // The message is reported, and the function still returns whether any copy was produced
        // before the error.
        ReportFailure(declaration.prompter(), result, what, error.message());
    }
    return produced;
}

void KeepPrinterCopy(ReportEngine& engine, const declaration::Declaration& declaration, Destination destination,
                     const QString& report, const QString& document, const QString& fileName, PrintResult& result)
{
    // Only a signed declaration with a nonzero ID that was sent to a printer gets a kept copy.
    if (destination != Destination::Printer || declaration.id() == 0 || !declaration.IsSigned())
        return;
    const QString copy = PrinterCopyPath();
    // The same report is rendered again into a PDF at PrinterCopyPath, and then the original
    // destination is restored.
    engine.SetDestination(Destination::Pdf, copy);
    try {
        if (engine.Run(report))
            result.printerCopies.push_back({document, fileName, copy});
    } catch (...) {
        // On an exception, the destination is restored and the partial file removed before the
        // error passes on to the caller's catch.
        engine.SetDestination(destination);
        QFile::remove(copy);
        throw;
    }
    engine.SetDestination(destination);
}

bool RunDeclarationForms(ReportEngine& engine, declaration::Declaration& declaration, const data::Connection& reference,
                         const std::vector<ErfEntry>& entries, const QString& emergencyContact, Destination destination,
                         const QString& pdfBase, PrintResult& result)
{
    const declaration::DeclarationKind& kind = declaration.kind();
    // The waybill comes from the kind's document column. The caption is the kind's
    // emergencyFormDocument, or its documentCaption when that is empty.
    const ErfShipment shipment{declaration.header().value(kind.documentColumn).toString(), emergencyContact,
                               kind.emergencyFormDocument.isEmpty() ? kind.documentCaption : kind.emergencyFormDocument};
    try {
        // Each form a printer received is kept as the PDF the same report renders.
        const auto printed = [&](const QString& document) {
            KeepPrinterCopy(engine, declaration, destination, QStringLiteral("ERF"), document,
                            document + QStringLiteral(".pdf"), result);
        };
        // Returns false only when a form was refused or aborted. An Error is reported below and
        // yields true, so the caller carries on.
        return RunEmergencyForms(engine, reference, entries, shipment, destination, pdfBase, result.files,
                                 &declaration.prompter(), printed);
    } catch (const Error& error) {
        ReportFailure(declaration.prompter(), result, QStringLiteral("emergency response forms"), error.message());
    }
    return true;
}

void RunChosenOutput(ReportEngine& engine, declaration::Declaration& declaration, const data::Connection& reference,
                     const PrintChoices& choices, const ModeOutput& output, PrintResult& result)
{
    engine.SetPrinterName(choices.printer);
    result.printer = choices.printer;
    const Destination destination = choices.destination;
    // Only PDF output needs a base; other destinations pass an empty one.
    const QString pdfBase = destination == Destination::Pdf ? PdfBaseName(OutputPath(choices.folder, choices.fileName)) : QString();
    const bool producedOutput = RunDeclarationCopies(engine, declaration, choices, pdfBase, output.what, result);
    if (result.stopped)
        return;
    if (choices.erf) {
        // Forms use the engine's copy count. The declaration copies, by contrast, were set to 1
        // and looped over.
        engine.SetCopies(CopiesOf(true, choices.erfCopies, destination));
        RunDeclarationForms(engine, declaration, reference, output.forms(), output.emergencyContact, destination, pdfBase,
                            result);
    }
    // The forms' return value is not consulted here; further output and NotePrinted follow in any
    // case.
    if (output.further)
        output.further(destination, pdfBase);
    NotePrinted(declaration, result, producedOutput);
}

std::optional<StandaloneRun> StartStandaloneRun(declaration::Declaration& declaration, const PrintServices& services,
                                                const QString& caption, const QString& title)
{
    const std::optional<SimpleOutput> output = services.dialogs.AskSimpleOutput(caption);
    if (!output)
        return std::nullopt;
    StandaloneRun run;
    run.engine = NewEngine(services, title, data::Settings(declaration.customer(), declaration.user().ID));
    // Copies below 1 are raised to 1. The settings come from the declaration's customer connection
    // and user ID.
    run.engine->SetCopies(std::max(1, output->copies));
    run.engine->SetPrinterName(output->printer);
    run.destination = output->destination;
    run.printer = output->printer;
    // The PDF base is derived from pdfFile only for a PDF destination.
    run.pdfBase = output->destination == Destination::Pdf ? PdfBaseName(output->pdfFile) : QString();
    return run;
}

PrintResult PrintFormsOnTheirOwn(declaration::Declaration& declaration, const data::Connection& reference,
                                 const ErfEntriesOfLines& entries, const PrintServices& services)
{
    // The checks throw before the dialog appears, so nothing is asked for a declaration that
    // cannot print.
    RequireLinesToPrint(declaration);
    std::optional<StandaloneRun> run = StartStandaloneRun(declaration, services, QStringLiteral("ERF Output Options"),
                                                          QStringLiteral("Emergency Response Information"));
    if (!run)
        return StoppedRun();
    PrintResult result;
    // The emergency text is composed from the header's contact info and registrant columns.
    const QString emergency =
        declaration::EmergencyResponseText(declaration.header().value(declaration::HeaderColumn::EmergencyContactInfo).toString(),
                                           declaration.header().value(declaration::HeaderColumn::EmergencyRegistrant).toString());
    if (!RunDeclarationForms(*run->engine, declaration, reference, entries(), emergency, run->destination, run->pdfBase,
                             result))
        result.stopped = true;
    // Archiving runs even after a stop, with whatever files and printer copies were produced.
    // RecordPrinted is not called on this path.
    ArchivePrinted(declaration, result.files, result.printerCopies, run->printer);
    return result;
}

void NotePrinted(declaration::Declaration& declaration, const PrintResult& result, bool producedOutput)
{
    // The declaration counts as printed when a copy was produced or any file was written, forms
    // included. Archiving runs either way.
    if (producedOutput || !result.files.isEmpty())
        declaration.RecordPrinted(result.files);
    ArchivePrinted(declaration, result.files, result.printerCopies, result.printer);
}

} // namespace vantrel::printing
