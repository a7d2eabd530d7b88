// fedex start|set|show|print: the FedEx air waybill of an air declaration,
// through the same FedExWaybill the wizard uses. The waybill's ID is its
// declaration's; fields are named by their columns (as "fedex show --json"
// prints them), tick boxes take yes or no and clear the other boxes of
// their group as the wizard's do.

#include "cli/commands/air_cli.h"
#include "cli/commands/command.h"
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"
#include "core/data/documents_folder.h"
#include "core/data/settings.h"
#include "core/fedex/fedex_columns.h"
#include "core/fedex/fedex_print_run.h"
#include "core/fedex/fedex_waybill.h"
#include "core/fedex/wizard_pages.h"
#include "core/printing/print_choices.h"
#include "output/fedex/fedex_form_font.h"
#include "output/fedex/fedex_form_output.h"
#include "output/report_system.h"

#include <QDateTime>
#include <QLocale>

#include <optional>

namespace vantrel::cli {

namespace {

// A waybill session: the declaration opened and the waybill on it.
struct WaybillSession {
    // Each object lives on the heap, so moving the session out of openSession does not move the
    // declaration and settings the waybill was constructed from.
    std::unique_ptr<air::AirDeclaration> declaration;
    std::unique_ptr<data::Settings> settings;
    std::unique_ptr<fedex::FedExWaybill> waybill;
};

WaybillSession openSession(CliContext& context, const QString& idOption)
{
    // The id comes from the option named by idOption: dec for start, waybill for the other
    // commands. The id is read first, then the air declaration is loaded by it, then the user's
    // settings and the waybill are built, and the FedEx measure is set before the session is
    // returned.
    const int id = positiveOption(context, idOption);
    WaybillSession session;
    session.declaration = airSession(context);
    session.declaration->LoadDeclaration(id, false);
    session.settings = std::make_unique<data::Settings>(context.dataModule().CustDB(), context.user().ID);
    session.waybill = std::make_unique<fedex::FedExWaybill>(*session.declaration, *session.settings);
    session.waybill->setMeasure(output::FedExMeasureFactory());
    return session;
}

fedex::FormType formOption(const CliContext& context)
{
    // Any case and surrounding spaces are accepted; any other text, including an empty one, is a
    // usage error, since there is no default form.
    const QString form = context.args().option(QStringLiteral("form")).trimmed().toLower();
    if (form == QLatin1String("domestic"))
        return fedex::FormType::Domestic;
    if (form == QLatin1String("international"))
        return fedex::FormType::International;
    throw UsageError(QStringLiteral("--form takes domestic or international."));
}

bool yesNoFlag(const QString& value, const QString& field)
{
    // Accepts yes/no or 1/0 in any case: " YES " is true and "0" is false. Anything else is an
    // error that names the field.
    const QString text = value.trimmed().toLower();
    if (text == QLatin1String("yes") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("no") || text == QLatin1String("0"))
        return false;
    throw UsageError(QStringLiteral("%1 is a tick box: its value is yes or no.").arg(field));
}

// The column of the set as it spells it; UsageError for another name.
QString columnOf(const data::RecordSet& set, const QString& name, const QStringList& refused)
{
    // Matching ignores case but returns the set's own spelling. Columns in refused are reported as
    // if they did not exist, with the same error as an unknown name.
    const QStringList names = set.fieldNames();
    for (const QString& column : names)
        if (column.compare(name, Qt::CaseInsensitive) == 0 && !refused.contains(column, Qt::CaseInsensitive))
            return column;
    throw UsageError(QStringLiteral("The FedEx air waybill has no field %1 to set.").arg(name));
}

QVariant typedValue(const QString& column, const QString& value)
{
    // An empty value becomes a null QVariant. Only WaybillDate is converted, to midnight of the
    // ISO date given; every other column keeps the text.
    if (value.isEmpty())
        return QVariant();
    if (column.compare(fedex::WaybillColumn::WaybillDate, Qt::CaseInsensitive) == 0) {
        const QDate date = QDate::fromString(value.trimmed(), Qt::ISODate);
        if (!date.isValid())
            throw UsageError(QStringLiteral("WaybillDate takes a date as YYYY-MM-DD."));
        return QDateTime(date, QTime(0, 0));
    }
    return value;
}

void printWaybill(CliContext& context, const fedex::FedExWaybill& waybill)
{
    const data::RecordSet& row = waybill.waybill();
    const data::RecordSet& lines = waybill.details();
    // JSON prints the waybill row and its lines through documentJson. Text prints the form caption
    // and id, then each filled field, then one line per commodity with its OrderID and its
    // commodity fields joined by " | ".
    if (context.args().json) {
        context.printJson(documentJson(row, lines));
        return;
    }
    QTextStream& out = context.out();
    out << fedex::wizardCaption(waybill.form()) << ' ' << waybill.id() << '\n';
    for (const QString& field : row.fieldNames()) {
        const QVariant value = row.value(field);
        // Null and empty values are skipped, so only filled fields show.
        if (data::isNullValue(value) || value.toString().isEmpty())
            continue;
        out << field << ": "
            << (value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString(Qt::ISODate) : value.toString())
            << '\n';
    }
    for (int i = 0; i < lines.recordCount(); ++i) {
        QStringList texts;
        for (const fedex::CommodityField& field : fedex::commodityFields())
            texts << lines.valueAt(i, field.column).toString();
        out << "Line " << lines.valueAt(i, fedex::WaybillLineColumn::OrderID).toInt() << ": "
            << texts.join(QStringLiteral(" | ")) << '\n';
    }
}

} // namespace

int runFedExStart(CliContext& context)
{
    requireKnownOptions(context, "fedex start", {QStringLiteral("dec"), QStringLiteral("form"), QStringLiteral("mode")});
    // --mode is optional and only air is allowed, ignoring case and spaces; it is checked before
    // the form and before the rights.
    if (context.args().has(QStringLiteral("mode")) && context.args().option(QStringLiteral("mode")).trimmed().toLower() != QLatin1String("air"))
        throw UsageError(QStringLiteral("A FedEx air waybill is filled from an air declaration: --mode takes air only."));
    const fedex::FormType form = formOption(context);
    requireAirRights(context, true);
    WaybillSession session = openSession(context, QStringLiteral("dec"));
    fedex::FedExWaybill& waybill = *session.waybill;
    // Starting the waybill and entering the shipper page are passed to Apply in one call.
    waybill.Apply([&] {
        waybill.Start(form);
        // The wizard opens on the shipper page, which takes the installation's account number.
        waybill.EnterShipperPage();
    });
    // The id printed is the one set, show and print take as --waybill.
    context.out() << waybill.id() << '\n';
    return 0;
}

int runFedExSet(CliContext& context)
{
    requireKnownOptions(context, "fedex set",
                        {QStringLiteral("waybill"), QStringLiteral("field"), QStringLiteral("value"), QStringLiteral("line"),
                         QStringLiteral("block-shipper-address"), QStringLiteral("currency-country")});
    requireAirRights(context, true);
    const CliArgs& args = context.args();
    // --field and --value must both be present or both absent, and --line needs --field. At least
    // one of a field, the shipper-address block or the currency country must be asked for.
    if (args.has(QStringLiteral("field")) != args.has(QStringLiteral("value")))
        throw UsageError(QStringLiteral("--field and --value go together."));
    if (args.has(QStringLiteral("line")) && !args.has(QStringLiteral("field")))
        throw UsageError(QStringLiteral("--line names the commodity line whose --field is set."));
    if (!args.has(QStringLiteral("field")) && !args.has(QStringLiteral("block-shipper-address"))
        && !args.has(QStringLiteral("currency-country")))
        throw UsageError(QStringLiteral("fedex set needs --field NAME --value TEXT, --block-shipper-address yes|no or "
                                        "--currency-country NAME."));
    // Every option is read before anything is stored; then all of it is stored, or nothing.
    const std::optional<bool> blockShipper =
        args.has(QStringLiteral("block-shipper-address"))
            ? std::optional<bool>(yesNoOption(context, QStringLiteral("block-shipper-address")))
            : std::nullopt;
    // The yes/no and the line number are parsed before the session opens, so a bad value fails
    // with nothing loaded.
    const std::optional<int> line =
        args.has(QStringLiteral("line")) ? std::optional<int>(positiveOption(context, QStringLiteral("line"))) : std::nullopt;
    WaybillSession session = openSession(context, QStringLiteral("waybill"));
    fedex::FedExWaybill& waybill = *session.waybill;
    // Open comes before any read or change of the waybill, as it does in show and print.
    waybill.Open();
    QString cutColumn;
    waybill.Apply([&] {
        if (args.has(QStringLiteral("field"))) {
            const QString name = args.option(QStringLiteral("field"));
            const QString value = args.option(QStringLiteral("value"));
            // With --line, the name is looked up among the commodity columns, FedExID and OrderID
            // excluded, and an empty value is stored as null.
            if (line) {
                const QString column = columnOf(waybill.details(), name,
                                                {fedex::WaybillLineColumn::FedExID, fedex::WaybillLineColumn::OrderID});
                waybill.SetCommodity(*line, column, value.isEmpty() ? QVariant() : QVariant(value));
            } else {
                // Without --line, the name is a waybill column, ID and DomesticWaybill excluded.
                // Flag columns take yes/no through SetFlag. A column whose enabling flag is not
                // ticked refuses a non-empty value but still accepts an empty one.
                const QString column = columnOf(waybill.waybill(), name,
                                                {fedex::WaybillColumn::ID, fedex::WaybillColumn::DomesticWaybill});
                if (fedex::isFlagColumn(column)) {
                    waybill.SetFlag(column, yesNoFlag(value, column));
                } else {
                    const QString enabling = fedex::enablingFlag(column);
                    if (!enabling.isEmpty() && !value.isEmpty() && !waybill.flag(enabling))
                        throw RuleError(QStringLiteral("%1 is filled in only when %2 is ticked.").arg(column, enabling));
                    // A false result from SetText is reported after Apply as a cut text, on the
                    // error stream.
                    if (!waybill.SetText(column, typedValue(column, value)))
                        cutColumn = column;
                }
            }
        }
        // The shipper-address block is stored as a setting keyed by the waybill's form, not on the
        // waybill row.
        if (blockShipper)
            session.settings->SetDomainBool(fedex::blockShipperSetting(waybill.form()), *blockShipper);
        // Leaving the shipment page with the currency country comes after any field has been set.
        if (args.has(QStringLiteral("currency-country")))
            waybill.LeaveShipmentPage(args.option(QStringLiteral("currency-country")).trimmed());
    });
    // The warning goes to the error stream and the command still returns 0.
    if (!cutColumn.isEmpty())
        context.err() << "warning: " << cutColumn << " was cut to its first 54 characters.\n";
    return 0;
}

int runFedExShow(CliContext& context)
{
    requireKnownOptions(context, "fedex show", {QStringLiteral("waybill")});
    requireAirRights(context, false);
    WaybillSession session = openSession(context, QStringLiteral("waybill"));
    session.waybill->Open();
    printWaybill(context, *session.waybill);
    return 0;
}

int runFedExPrint(CliContext& context)
{
    requireKnownOptions(context, "fedex print",
                        {QStringLiteral("waybill"), QStringLiteral("pdf"), QStringLiteral("printer"),
                         QStringLiteral("outline"), QStringLiteral("tsca"), QStringLiteral("tsca-printer"),
                         QStringLiteral("left-margin"), QStringLiteral("top-margin"), QStringLiteral("font"),
                         QStringLiteral("font-size"), QStringLiteral("waybill-no"), QStringLiteral("overwrite")});
    const CliArgs& args = context.args();
    // Exactly one of --pdf and --printer is allowed, and --outline only with --pdf.
    if (args.has(QStringLiteral("pdf")) == args.has(QStringLiteral("printer")))
        throw UsageError(QStringLiteral("fedex print writes either --pdf FILE or to --printer NAME."));
    if (args.has(QStringLiteral("outline")) && !args.has(QStringLiteral("pdf")))
        throw UsageError(QStringLiteral("--outline is for a PDF to check the positions: the pre-printed form never gets one."));
    // Whoever may print declarations prints the waybill. Recording a number
    // (--waybill-no) changes it and needs the right to change declarations,
    // as the form's settings, which a print stores for those who have it.
    requireAirRights(context, false);
    WaybillSession session = openSession(context, QStringLiteral("waybill"));
    fedex::FedExWaybill& waybill = *session.waybill;
    waybill.Open();
    // The print page is entered before the waybill number is set and before the form settings are
    // read.
    fedex::EnterPrintPage(waybill);
    if (args.has(QStringLiteral("waybill-no")))
        waybill.SetText(fedex::WaybillColumn::WaybillNo, args.option(QStringLiteral("waybill-no")).trimmed());

    // The settings stored for the form are the defaults, and each option given overrides its own
    // value; --tsca keeps the stored choice when absent.
    fedex::FormPrintSettings values = fedex::ReadFormPrintSettings(*session.settings, waybill.form());
    if (args.has(QStringLiteral("printer")))
        values.printer = args.option(QStringLiteral("printer"));
    if (args.has(QStringLiteral("left-margin")))
        values.leftMargin = args.option(QStringLiteral("left-margin"));
    if (args.has(QStringLiteral("top-margin")))
        values.topMargin = args.option(QStringLiteral("top-margin"));
    if (args.has(QStringLiteral("font")))
        values.font = args.option(QStringLiteral("font"));
    if (args.has(QStringLiteral("font-size")))
        values.fontSize = positiveOption(context, QStringLiteral("font-size"));
    values.includeTsca = yesNoOption(context, QStringLiteral("tsca"), values.includeTsca);
    if (args.has(QStringLiteral("tsca-printer")))
        values.tscaPrinter = args.option(QStringLiteral("tsca-printer"));

    const QString pdf = args.option(QStringLiteral("pdf"));
    // Both PDF targets are checked before anything is printed: the waybill file and, with TSCA
    // included, the file TscaPdfName derives from it.
    if (!pdf.isEmpty()) {
        requireOutputTarget(context, pdf);
        if (values.includeTsca)
            requireOutputTarget(context, printing::TscaPdfName(pdf));
    }
    output::FedExFormOutput form = pdf.isEmpty() ? output::FedExFormOutput::toPrinter()
                                                 : output::FedExFormOutput::toPdf(pdf, yesNoOption(context, QStringLiteral("outline"), true));
    fedex::TscaOutput tsca;
    // The TSCA engine comes from the user's report project. Destination and file are set only for
    // a PDF run; otherwise they stay as TscaOutput leaves them.
    if (values.includeTsca) {
        tsca.createEngine = output::MakeReportSetup(output::FindReportProject(context.user().ReportFileName)).createEngine;
        if (!pdf.isEmpty()) {
            tsca.destination = printing::Destination::Pdf;
            tsca.pdfFile = printing::TscaPdfName(pdf);
        }
    }
    const fedex::FedExPrintResult result =
        fedex::PrintFedExWaybill(waybill, *session.settings, values, form, tsca, context.prompter());
    // Prints the PDF path given, then any TSCA file the print produced, one per line.
    if (!pdf.isEmpty())
        context.out() << pdf << '\n';
    if (!result.tscaFile.isEmpty())
        context.out() << result.tscaFile << '\n';
    return 0;
}

} // namespace vantrel::cli
