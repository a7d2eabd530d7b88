// ocean labels and ocean print: the label texts of an ocean declaration, and
// its multimodal dangerous goods form with the emergency response forms as
// PDF files or on a printer, through the same print run as the window; the
// output options and the questions are answered by options. The declaration
// goes through the check of "ocean check" first: its findings go to standard
// error, and an error refuses the run unless --force yes --reason TEXT.

#include "cli/commands/check_findings.h"
#include "cli/commands/command.h"
#include "cli/commands/ocean_cli.h"
#include "cli/commands/print_options.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/ocean/ocean_labels.h"
#include "core/ocean/ocean_print_run.h"


namespace vantrel::cli {

namespace {

// The check before printing: its findings on standard error; an error
// refuses the run unless --force yes.
void checkOceanBeforePrinting(CliContext& context, ocean::OceanDeclaration& declaration)
{
    checkBeforePrinting(context, declaration, QStringLiteral("Declaration %1").arg(declaration.id()));
}

} // namespace

int runOceanLabels(CliContext& context)
{
    requireNoWords(context, "ocean labels");
    requireKnownOptions(context, "ocean labels", {QStringLiteral("dec")});
    requireOceanRights(context, false);
    std::unique_ptr<ocean::OceanDeclaration> declaration = openOceanDeclaration(context);
    printLabelJob(context, ocean::OceanLabelItems(*declaration));
    return 0;
}

int runOceanPrint(CliContext& context)
{
    requireNoWords(context, "ocean print");
    requireKnownOptions(context, "ocean print",
                        {"dec", "pdf", "printer", "only", "declaration", "erf", "copies", "erf-copies", "booking-copy", "hatching",
                         "date", "force", "reason", "signatory-mismatch", "missing-signatory", "missing-data", "create-folder", "overwrite",
                         "values-not-printed"});
    requireOceanRights(context, false);
    const QString only = onlyOption(context, {QStringLiteral("erf")});
    std::unique_ptr<ocean::OceanDeclaration> declaration = openOceanDeclaration(context);
    if (only.isEmpty())
        checkOceanBeforePrinting(context, *declaration);
    runPrintCommand(context, "ocean print", declaration->id(), [&](const printing::PrintServices& services) {
        return only.isEmpty() ? printing::PrintOceanDeclaration(*declaration, services) : printing::PrintOceanEmergencyForms(*declaration, services);
    });
    return 0;
}

} // namespace vantrel::cli
