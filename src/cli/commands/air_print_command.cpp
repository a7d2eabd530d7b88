// air print: the shipper's documents of an air declaration (declaration,
// emergency response forms, TSCA certification) as PDF files or on a
// printer, through the same print run as the window; the output options and
// the questions are answered by options. The declaration goes through the
// acceptance check first (as "air check"): its findings go to standard error,
// and an error refuses the run unless --force yes.

#include "core/air/acceptance_check.h"
#include "core/air/air_declaration.h"
#include "cli/support/cli_context.h"
#include "cli/commands/air_cli.h"
#include "cli/commands/command.h"
#include "core/data/documents_folder.h"
#include "core/data/settings.h"
#include "core/printing/air_print_run.h"
#include "output/report_system.h"
#include "core/base/errors.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

namespace {

int copiesOption(const CliContext& context, const QString& name)
{
    return context.args().has(name) ? positiveOption(context, name) : 1;
}

// The dialogs, answered from the command's options.
class OptionPrintDialogs : public printing::PrintDialogs {
public:
    explicit OptionPrintDialogs(CliContext& context) : m_context(context) {}

    std::optional<printing::PrintChoices> AskOutputOptions(const QString&, const printing::PrintChoices& start) override
    {
        printing::PrintChoices choices;
        choices.destination = destination();
        choices.printer = m_context.args().option(QStringLiteral("printer"));
        if (choices.destination == printing::Destination::Pdf) {
            const QFileInfo file(m_context.args().option(QStringLiteral("pdf")));
            choices.folder = file.absolutePath() + QLatin1Char('/');
            choices.fileName = file.fileName();
            if (!printing::AcceptPdfTarget(choices.folder, choices.fileName, m_context.prompter()))
                return std::nullopt;
        }
        // Without options: the declaration, the forms when "Always Print ERF" is on.
        const data::Settings settings(m_context.dataModule().CustDB());
        choices.shipDec = yesNoOption(m_context, QStringLiteral("declaration"), true);
        choices.erf = yesNoOption(m_context, QStringLiteral("erf"),
                                  settings.GetDomainBool(QStringLiteral("Always Print ERF"), true));
        choices.tsca = yesNoOption(m_context, QStringLiteral("tsca"), false);
        choices.shipDecCopies = copiesOption(m_context, QStringLiteral("copies"));
        choices.erfCopies = copiesOption(m_context, QStringLiteral("erf-copies"));
        choices.tscaCopies = copiesOption(m_context, QStringLiteral("tsca-copies"));
        choices.bookingCopy = yesNoOption(m_context, QStringLiteral("booking-copy"), false);
        choices.hatching = yesNoOption(m_context, QStringLiteral("hatching"), false);
        Q_UNUSED(start);
        return choices;
    }

    declaration::SigningDateChoice AskSigningDate(const QDate& today, const QDate& declarationDate) override
    {
        const QString answer = m_context.args().option(QStringLiteral("date")).trimmed().toLower();
        if (answer == QLatin1String("today"))
            return declaration::SigningDateChoice::UseToday;
        if (answer == QLatin1String("dec"))
            return declaration::SigningDateChoice::UseDeclarationDate;
        if (answer == QLatin1String("cancel"))
            return declaration::SigningDateChoice::CancelPrinting;
        throw UsageError(QStringLiteral("The declaration is signed on %1, before today (%2): answer with --date today "
                                        "(store and print today's date), --date dec or --date cancel.")
                             .arg(declaration::VerifyDateText(declarationDate), declaration::VerifyDateText(today)));
    }

    std::optional<QString> AskEmergencyContact(const QString&) override
    {
        if (!m_context.args().has(QStringLiteral("emergency-contact")))
            return std::nullopt;
        return m_context.args().option(QStringLiteral("emergency-contact"));
    }

    std::optional<printing::SimpleOutput> AskSimpleOutput(const QString&) override
    {
        printing::SimpleOutput output;
        output.destination = destination();
        output.printer = m_context.args().option(QStringLiteral("printer"));
        output.copies = copiesOption(m_context, QStringLiteral("copies"));
        if (output.destination == printing::Destination::Pdf) {
            const QFileInfo file(m_context.args().option(QStringLiteral("pdf")));
            if (!printing::AcceptPdfTarget(file.absolutePath(), file.fileName(), m_context.prompter()))
                return std::nullopt;
            output.pdfFile = file.absoluteFilePath();
        }
        return output;
    }

private:
    printing::Destination destination() const
    {
        const CliArgs& args = m_context.args();
        if (args.has(QStringLiteral("pdf")) == args.has(QStringLiteral("printer")))
            throw UsageError(QStringLiteral("air print writes PDF files (--pdf FILE) or prints (--printer NAME): give one of them."));
        if (args.has(QStringLiteral("pdf")) && args.option(QStringLiteral("pdf")).trimmed().isEmpty())
            throw UsageError(QStringLiteral("--pdf takes the PDF file's name."));
        return args.has(QStringLiteral("pdf")) ? printing::Destination::Pdf : printing::Destination::Printer;
    }

    CliContext& m_context;
};

// The acceptance check: its findings on standard error; an error refuses
// the run unless --force yes.
void checkBeforePrinting(CliContext& context, const air::AirDeclaration& declaration)
{
    const bool force = yesNoOption(context, QStringLiteral("force"), false);
    std::optional<QString> emergencyContact;
    if (context.args().has(QStringLiteral("emergency-contact")))
        emergencyContact = context.args().option(QStringLiteral("emergency-contact"));
    const std::vector<air::Finding> findings = air::acceptanceFindings(declaration, emergencyContact);
    for (const air::Finding& finding : findings)
        context.err() << air::findingText(finding) << '\n';
    if (air::hasErrors(findings) && !force)
        throw RuleError(QStringLiteral("Declaration %1 has findings an acceptance clerk would reject: correct them, "
                                       "or print anyway with --force yes.")
                            .arg(declaration.id()));
}

} // namespace

int runAirPrint(CliContext& context)
{
    requireAirRights(context, false);
    const QString only = context.args().option(QStringLiteral("only")).trimmed().toLower();
    if (!only.isEmpty() && only != QLatin1String("erf") && only != QLatin1String("tsca"))
        throw UsageError(QStringLiteral("--only takes erf or tsca."));
    const printing::ReportSetup reports = output::MakeReportSetup(output::FindReportProject(context.user().ReportFileName));
    if (!reports.createEngine)
        throw DatabaseError(QStringLiteral("The report project \"%1\" was not found.").arg(context.user().ReportFileName));

    // The option answers the question the installation asks before a print;
    // without the question the declaration's own text prints.
    if (context.args().has(QStringLiteral("emergency-contact"))
        && !printing::AsksEmergencyContact(data::Settings(context.dataModule().CustDB())))
        throw UsageError(QStringLiteral("--emergency-contact changes the emergency contact text for one print, which this "
                                        "installation does not allow (the preference to show the emergency contact "
                                        "pop-up before printing is off): type the text into the declaration instead."));
    std::unique_ptr<air::AirDeclaration> declaration = openDeclaration(context);
    if (only.isEmpty())
        checkBeforePrinting(context, *declaration);
    OptionPrintDialogs dialogs(context);
    const printing::PrintServices services{dialogs, reports.createEngine, reports.pictureFolder, data::DocumentsFolder(),
                                         QDate::currentDate()};
    const printing::PrintResult result = only == QLatin1String("erf")    ? printing::PrintAirEmergencyForms(*declaration, services)
                                       : only == QLatin1String("tsca") ? printing::PrintAirTscaDeclaration(*declaration, services)
                                                                       : printing::PrintAirDeclaration(*declaration, services);
    if (context.args().json) {
        context.printJson(QJsonObject{{QStringLiteral("files"), QJsonArray::fromStringList(result.files)},
                                      {QStringLiteral("errors"), QJsonArray::fromStringList(result.errors)},
                                      {QStringLiteral("stopped"), result.stopped}});
    } else {
        for (const QString& file : result.files)
            context.out() << file << '\n';
    }
    if (result.stopped)
        throw RuleError(QStringLiteral("The printing of declaration %1 was stopped.").arg(declaration->id()));
    // A report that could not be produced was shown as an error: the program
    // then ends with the file-error code.
    return 0;
}

} // namespace vantrel::cli
