/*
 * Answers the print run's dialogs from command-line options through OptionPrintDialogs: the output
 * choices, the signing date, the emergency contact, a simple output and the totals. Some questions
 * that no option answers end in a UsageError instead of waiting for input. runPrintCommand builds
 * the report setup, the dialogs and the PrintServices, runs the given print function, and reports
 * its files and errors through reportPrintResult. onlyOption and printLabelJob are shared by the
 * print commands for --only and for the label texts.
 */
#include "cli/commands/print_options.h"

#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"
#include "core/data/documents_folder.h"
#include "core/data/settings.h"
#include "output/report_system.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

namespace {

// Without the option one copy is printed; with it, the value must be a positive number.
int copiesOption(const CliContext& context, const QString& name)
{
    return context.args().has(name) ? positiveOption(context, name) : 1;
}

} // namespace

// A PDF target is split into an absolute folder with a trailing slash and a file name. --pdf
// out/dec.pdf gives folder "<current dir>/out/" and "dec.pdf". When AcceptPdfTarget refuses the
// target, nullopt cancels the run.
std::optional<printing::PrintChoices> OptionPrintDialogs::AskOutputOptions(const QString&, const printing::PrintChoices& start)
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
    // Without --erf, the forms follow the "Always Print ERF" setting, which counts as on when it
    // is not set.
    choices.erf = yesNoOption(m_context, QStringLiteral("erf"),
                              settings.GetDomainBool(QStringLiteral("Always Print ERF"), true));
    choices.tsca = yesNoOption(m_context, QStringLiteral("tsca"), false);
    // Each copy count defaults to 1 on its own.
    choices.shipDecCopies = copiesOption(m_context, QStringLiteral("copies"));
    choices.erfCopies = copiesOption(m_context, QStringLiteral("erf-copies"));
    choices.tscaCopies = copiesOption(m_context, QStringLiteral("tsca-copies"));
    choices.bookingCopy = yesNoOption(m_context, QStringLiteral("booking-copy"), false);
    choices.hatching = yesNoOption(m_context, QStringLiteral("hatching"), false);
    // The start choices play no part: every choice comes from its option or its default.
    Q_UNUSED(start);
    return choices;
}

// The answer is trimmed and lowercased. Only today, dec and cancel are taken; anything else,
// including no --date, throws with both dates in the message.
declaration::SigningDateChoice OptionPrintDialogs::AskSigningDate(const QDate& today, const QDate& declarationDate)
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

// Without --emergency-contact the question gets no answer; with it, the text is returned as given,
// even when empty.
std::optional<QString> OptionPrintDialogs::AskEmergencyContact(const QString&)
{
    if (!m_context.args().has(QStringLiteral("emergency-contact")))
        return std::nullopt;
    return m_context.args().option(QStringLiteral("emergency-contact"));
}

// Follows the same destination rules as the output options. For a PDF the absolute file path is
// stored once AcceptPdfTarget has accepted it.
std::optional<printing::SimpleOutput> OptionPrintDialogs::AskSimpleOutput(const QString&)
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

// Exactly one of --pdf and --printer must be given, since having both or neither makes the two
// has() results equal. It is checked on every call, so each dialog enforces it.
printing::Destination OptionPrintDialogs::destination() const
{
    const CliArgs& args = m_context.args();
    if (args.has(QStringLiteral("pdf")) == args.has(QStringLiteral("printer")))
        throw UsageError(QStringLiteral("%1 writes PDF files (--pdf FILE) or prints (--printer NAME): give one of them.").arg(m_command));
    if (args.has(QStringLiteral("pdf")) && args.option(QStringLiteral("pdf")).trimmed().isEmpty())
        throw UsageError(QStringLiteral("--pdf takes the PDF file's name."));
    return args.has(QStringLiteral("pdf")) ? printing::Destination::Pdf : printing::Destination::Printer;
}


// Starts from the computed totals. Each given option replaces its text with a fixed prefix and the
// trimmed value, so --total-weight " 120 kg" gives "Total Gross Weight = 120 kg".
printing::TotalsTexts OptionPrintDialogs::AskTotals(const printing::TotalsTexts& computed, const printing::TotalsCheck&)
{
    printing::TotalsTexts totals = computed;
    if (m_context.args().has(QStringLiteral("total-packages")))
        totals.packages = QStringLiteral("Total Package Count = ") + m_context.args().option(QStringLiteral("total-packages")).trimmed();
    if (m_context.args().has(QStringLiteral("total-weight")))
        totals.weight = QStringLiteral("Total Gross Weight = ") + m_context.args().option(QStringLiteral("total-weight")).trimmed();
    return totals;
}

// An empty --only means every document. Otherwise the lowercased value must be one of the given
// documents, so "ERF" is accepted as "erf".
QString onlyOption(const CliContext& context, const QStringList& documents)
{
    const QString only = context.args().option(QStringLiteral("only")).trimmed().toLower();
    if (!only.isEmpty() && !documents.contains(only))
        throw UsageError(QStringLiteral("--only takes %1.").arg(documents.join(QStringLiteral(" or "))));
    return only;
}

// JSON carries files, errors and the stopped flag; text lists the files only. A stopped run throws
// after this output, so files already written are still reported.
void reportPrintResult(CliContext& context, const printing::PrintResult& result, int declarationID)
{
    if (context.args().json) {
        context.printJson(QJsonObject{{QStringLiteral("files"), QJsonArray::fromStringList(result.files)},
                                      {QStringLiteral("errors"), QJsonArray::fromStringList(result.errors)},
                                      {QStringLiteral("stopped"), result.stopped}});
    } else {
        for (const QString& file : result.files)
            context.out() << file << '\n';
    }
    if (result.stopped)
        throw RuleError(QStringLiteral("The printing of declaration %1 was stopped.").arg(declarationID));
    // A report that could not be produced was shown as an error: the program
    // then ends with the file-error code.
}

void runPrintCommand(CliContext& context, const char* command, int declarationID,
                     const std::function<printing::PrintResult(const printing::PrintServices&)>& print)
{
    // The report project is found by the user's report file name; without an engine factory
    // nothing can be printed.
    const printing::ReportSetup reports = output::MakeReportSetup(output::FindReportProject(context.user().ReportFileName));
    if (!reports.createEngine)
        throw DatabaseError(QStringLiteral("The report project \"%1\" was not found.").arg(context.user().ReportFileName));
    OptionPrintDialogs dialogs(context, command);
    // The dialogs live on this stack frame and are passed into the services, so print must not
    // keep them after it returns. Today's date is taken once for the whole run.
    const printing::PrintServices services{dialogs, reports.createEngine, reports.pictureFolder, data::DocumentsFolder(),
                                           QDate::currentDate()};
    reportPrintResult(context, print(services), declarationID);
}

// JSON gives the shipper, the consignee and each item's text and label count. Text gives the item
// count, then the items numbered from 1.
void printLabelJob(CliContext& context, const declaration::LabelJob& job)
{
    if (context.args().json) {
        QJsonArray items;
        for (const declaration::LabelItem& item : job.items)
            items.append(QJsonObject{{QStringLiteral("Text"), item.text}, {QStringLiteral("LabelCount"), item.props.LabelCount()}});
        context.printJson(QJsonObject{{QStringLiteral("Shipper"), job.shipper},
                                      {QStringLiteral("Consignee"), job.consignee},
                                      {QStringLiteral("Items"), items}});
        return;
    }
    QTextStream& out = context.out();
    out << "Labels: " << job.items.size() << '\n';
    int number = 0;
    for (const declaration::LabelItem& item : job.items)
        out << ++number << ": " << item.text << "   LabelCount=" << item.props.LabelCount() << '\n';
}

} // namespace vantrel::cli
