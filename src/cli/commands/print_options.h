#pragma once
// What the print commands of every mode share: the print run's dialogs
// answered from the command's options (--pdf or --printer, the documents and
// their copies, --date, --emergency-contact, the totals), and the files or
// the errors of the run on standard output.

#include "core/declaration/label_job.h"
#include "core/printing/print_dialogs.h"
#include "core/printing/print_run.h"

#include <functional>

namespace vantrel::cli {

class CliContext;

class OptionPrintDialogs : public printing::PrintDialogs {
public:
    // command: the command's name for its messages ("air print").
    OptionPrintDialogs(CliContext& context, const char* command) : m_context(context), m_command(QLatin1String(command)) {}

    std::optional<printing::PrintChoices> AskOutputOptions(const QString& caption, const printing::PrintChoices& start) override;
    declaration::SigningDateChoice AskSigningDate(const QDate& today, const QDate& declarationDate) override;
    std::optional<QString> AskEmergencyContact(const QString& text) override;
    std::optional<printing::SimpleOutput> AskSimpleOutput(const QString& caption) override;
    // --total-packages N and --total-weight "560 kg" replace what the lines gave.
    // The totals of --total-packages and --total-weight; the run refuses those the check refuses.
    printing::TotalsTexts AskTotals(const printing::TotalsTexts& computed, const printing::TotalsCheck&) override;

private:
    printing::Destination destination() const;

    CliContext& m_context;
    QString m_command;
};

// The files written (or, with --json, files, errors and whether the run was
// stopped); RuleError when the user's answers stopped the run.
void reportPrintResult(CliContext& context, const printing::PrintResult& result, int declarationID);

// A print command: the user's report project, the dialogs answered from the
// options, the mode's run (`print`), and its result on standard output.
void runPrintCommand(CliContext& context, const char* command, int declarationID,
                     const std::function<printing::PrintResult(const printing::PrintServices&)>& print);

// --only: the one document of the declaration to print, lower-cased, of
// `documents` ("erf", "tsca"); empty without it. UsageError for another.
QString onlyOption(const CliContext& context, const QStringList& documents);

// The label texts of a declaration with their label counts (--json: the
// shipper, the consignee and the items).
void printLabelJob(CliContext& context, const declaration::LabelJob& job);

} // namespace vantrel::cli
