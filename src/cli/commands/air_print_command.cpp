// air print: the shipper's documents of an air declaration (declaration,
// emergency response forms, TSCA certification) as PDF files or on a
// printer, through the same print run as the window; the output options and
// the questions are answered by options. The declaration goes through the
// acceptance check first (as "air check"): its findings go to standard error,
// and an error refuses the run unless --force yes --reason TEXT.

#include "core/air/air_declaration.h"
#include "cli/support/cli_context.h"
#include "cli/commands/air_cli.h"
#include "cli/commands/check_findings.h"
#include "cli/commands/command.h"
#include "cli/commands/print_options.h"
#include "core/data/settings.h"
#include "core/air/air_print_run.h"
#include "core/base/errors.h"


namespace vantrel::cli {

namespace {

// The acceptance check, with the emergency contact given for this print.
void checkAirBeforePrinting(CliContext& context, air::AirDeclaration& declaration)
{
    declaration::CheckOptions options;
    if (context.args().has(QStringLiteral("emergency-contact")))
        options.emergencyContact = context.args().option(QStringLiteral("emergency-contact"));
    checkBeforePrinting(context, declaration, QStringLiteral("Declaration %1").arg(declaration.id()), options);
}

} // namespace

int runAirPrint(CliContext& context)
{
    requireKnownOptions(context, "air print",
                        {QStringLiteral("dec"), QStringLiteral("pdf"), QStringLiteral("printer"), QStringLiteral("only"),
                         QStringLiteral("declaration"), QStringLiteral("erf"), QStringLiteral("tsca"),
                         QStringLiteral("copies"), QStringLiteral("erf-copies"), QStringLiteral("tsca-copies"),
                         QStringLiteral("booking-copy"), QStringLiteral("hatching"), QStringLiteral("date"),
                         QStringLiteral("emergency-contact"), QStringLiteral("force"), QStringLiteral("reason"),
                         // the questions of the print run
                         QStringLiteral("create-folder"), QStringLiteral("overwrite"),
                         QStringLiteral("missing-signatory"), QStringLiteral("signatory-mismatch"),
                         QStringLiteral("missing-data"),
                         QStringLiteral("values-not-printed")});
    requireAirRights(context, false);
    const QString only = onlyOption(context, {QStringLiteral("erf"), QStringLiteral("tsca")});
    // The option answers the question the installation asks before a print;
    // without the question the declaration's own text prints.
    if (context.args().has(QStringLiteral("emergency-contact"))
        && !printing::AsksEmergencyContact(data::Settings(context.dataModule().CustDB())))
        throw UsageError(QStringLiteral("--emergency-contact changes the emergency contact text for one print, which this "
                                        "installation does not allow (the preference to show the emergency contact "
                                        "pop-up before printing is off): type the text into the declaration instead."));
    std::unique_ptr<air::AirDeclaration> declaration = openDeclaration(context);
    if (only.isEmpty())
        checkAirBeforePrinting(context, *declaration);
    runPrintCommand(context, "air print", declaration->id(), [&](const printing::PrintServices& services) {
        return only == QLatin1String("erf")    ? printing::PrintAirEmergencyForms(*declaration, services)
               : only == QLatin1String("tsca") ? printing::PrintAirTscaDeclaration(*declaration, services)
                                               : printing::PrintAirDeclaration(*declaration, services);
    });
    return 0;
}

} // namespace vantrel::cli
