/*
 * Reads and stores each form type's print settings, fits the waybill's printout to the pre-printed
 * form, and prints it followed by the TSCA declaration. PrintFedExWaybill validates the settings,
 * gathers the TSCA report parameters and checks the print right. It then posts the waybill's
 * pending edits and fits the printout composed with the form's shipper-block setting. Next it
 * prints through the FormPrinter and, only after that succeeds, stores the settings in one
 * transaction, marks the waybill printed and archives a copy. The TSCA declaration is run through
 * a report engine last. Setting keys come from the form type's prefix, so reading and saving
 * always use the same entries.
 */
#include "core/fedex/fedex_print_run.h"
#include "core/printing/print_run.h"
#include "core/printing/printed_copies.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/base/text_utils.h"
#include "core/data/connection.h"
#include "core/data/settings.h"
#include "core/data/transaction.h"
#include "core/declaration/declaration.h"
#include "core/declaration/header_columns.h"
#include "core/fedex/fedex_columns.h"
#include "core/fedex/fedex_waybill.h"
#include "core/security/access.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlQuery>

#include <cmath>

namespace vantrel::fedex {

namespace {

// Parses a typed margin in the C locale first, so "0.25" works on any workstation, then in the
// workstation's locale. A blank entry is 0 inches. Text that neither locale parses, a non-finite
// value, or a value beyond 11 inches either way throws RuleError naming the margin; for example,
// "-12" as the top margin is refused.
double marginInches(const QString& typed, const char* which)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        value = QLocale().toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 11.0)
        throw RuleError(QStringLiteral("The %1 margin \"%2\" is not a number of inches.").arg(QLatin1String(which), typed));
    return value;
}

// Trimmed text of a column in the set's current row, so stray blanks never reach the TSCA report
// parameters.
QString trimmedText(const data::RecordSet& set, const QString& column)
{
    return set.value(column).toString().trimmed();
}

} // namespace

// Parsed again at each call; the stored margin stays the text as typed.
double FormPrintSettings::leftInches() const
{
    return marginInches(leftMargin, "left");
}

double FormPrintSettings::topInches() const
{
    return marginInches(topMargin, "top");
}

// Built from the form type's prefix: with prefix P the keys are "P Printer Left Margin", "P
// Printer Top Margin", "Default P Printer", "Default P Printer Font" and "Default P Printer Font
// Size".
FormSettingKeys formSettingKeys(FormType form)
{
    const QString prefix = formPrefix(form);
    return {prefix + QStringLiteral(" Printer Left Margin"), prefix + QStringLiteral(" Printer Top Margin"),
            QStringLiteral("Default ") + prefix + QStringLiteral(" Printer"),
            QStringLiteral("Default ") + prefix + QStringLiteral(" Printer Font"),
            QStringLiteral("Default ") + prefix + QStringLiteral(" Printer Font Size")};
}

// Missing settings fall back to the same defaults as FormPrintSettings' initializers. The TSCA
// option and TSCA printer use fixed keys shared by every form type.
FormPrintSettings ReadFormPrintSettings(const data::Settings& settings, FormType form)
{
    const FormSettingKeys keys = formSettingKeys(form);
    FormPrintSettings values;
    values.leftMargin = settings.GetDomainString(keys.leftMargin, QStringLiteral("0.00"));
    values.topMargin = settings.GetDomainString(keys.topMargin, QStringLiteral("-0.41"));
    values.printer = settings.GetDomainString(keys.printer);
    values.font = settings.GetDomainString(keys.font, QStringLiteral("Arial"));
    values.fontSize = settings.GetDomainInt(keys.fontSize, 9);
    values.includeTsca = settings.GetDomainBool(kIncludeTscaSetting, true);
    values.tscaPrinter = settings.GetDomainString(kTscaPrinterSetting);
    return values;
}

namespace {

// The margin getters are called only for the RuleError they throw; their results are discarded.
// The size bounds are inclusive: 6 and 20 pass, 5 and 21 throw.
void checkValues(const FormPrintSettings& values)
{
    values.leftInches();
    values.topInches();
    if (values.fontSize < 6 || values.fontSize > 20)
        throw RuleError(QStringLiteral("The font size of the FedEx waybill is 6 to 20 points, not %1.").arg(values.fontSize));
}

} // namespace

// Validation runs before any write, so a bad margin or size leaves every key as it was. Margins
// are saved as trimmed text, not as parsed numbers. The TSCA option and printer are not written
// here; PrintFedExWaybill stores them itself.
void SaveFormPrintSettings(const data::Settings& settings, FormType form, const FormPrintSettings& values)
{
    checkValues(values);
    const FormSettingKeys keys = formSettingKeys(form);
    settings.SetDomainString(keys.printer, values.printer);
    settings.SetDomainString(keys.font, values.font);
    settings.SetDomainString(keys.leftMargin, values.leftMargin.trimmed());
    settings.SetDomainString(keys.topMargin, values.topMargin.trimmed());
    settings.SetDomainInt(keys.fontSize, values.fontSize);
}

void EnterPrintPage(FedExWaybill& waybill)
{
    // A reader prints the waybill as it is stored.
    if (!waybill.mayChange())
        return;
    data::RecordSet& row = waybill.waybill();
    if (!row.isEditing())
        row.edit();
    // Only a blank number is prefilled, so a number already typed is kept; the prefill is stored
    // by the next PostPending.
    if (row.value(WaybillColumn::WaybillNo).toString().trimmed().isEmpty() && !waybill.declarationWaybill().isEmpty())
        row.setValue(WaybillColumn::WaybillNo, waybill.declarationWaybill());
}

FormPrintout ComposeWaybillPrintout(const FedExWaybill& waybill, const data::Settings& settings)
{
    // Read per form type with false as the default, the same setting the shipper page shows.
    const bool block = settings.GetDomainBool(blockShipperSetting(waybill.form()), false);
    return ComposeFormPrintout(waybill.form(), waybill.waybill(), waybill.details(), block);
}

FittedPrintout FitWaybillPrintout(const FedExWaybill& waybill, const data::Settings& settings,
                                  const FormPrintSettings& values)
{
    // waybill.measure throws Error when no font source is set, before anything is printed.
    FittedPrintout fitted{ComposeWaybillPrintout(waybill, settings), {}};
    const std::unique_ptr<FormTextMeasure> fonts = waybill.measure(values.font);
    fitted.findings = FitPrintout(fitted.printout, values.fontSize, *fonts);
    return fitted;
}

std::vector<std::pair<QString, QString>> FedExTscaParameters(const FedExWaybill& waybill)
{
    const data::RecordSet& row = waybill.waybill();
    namespace C = WaybillColumn;
    const QString twoBlanks = QStringLiteral("  ");
    // The street joins both address lines with ", ", and the city line joins city, region and
    // postal code with two blanks. The address is street, city line and country separated by CRLF.
    const QString street =
        JoinNonEmpty(trimmedText(row, C::ConsigneeAddress1), trimmedText(row, C::ConsigneeAddress2), QStringLiteral(", "));
    const QString city = JoinNonEmpty(
        JoinNonEmpty(trimmedText(row, C::ConsigneeCity), trimmedText(row, C::ConsigneeRegion), twoBlanks),
        trimmedText(row, C::ConsigneePostalCode), twoBlanks);
    const QString address =
        street + QStringLiteral("\r\n") + city + QStringLiteral("\r\n") + trimmedText(row, C::ConsigneeCountry);
    QString date;
    const QDateTime when = row.value(WaybillColumn::WaybillDate).toDateTime();
    if (when.isValid())
        date = QLocale::c().toString(when.date(), QStringLiteral("MMM d, yyyy"));
    QString signatory;
    QString title;
    // Signatory and title come from the declaration's stored row. With no row both stay empty, and
    // the declaration is then treated as unsigned.
    QSqlQuery query = waybill.declaration().customer().exec(
        QStringLiteral("SELECT Signatory, SignatoryTitle FROM ShipDecIATA WHERE ID = ?"), {waybill.id()});
    if (query.next()) {
        signatory = query.value(0).toString().trimmed();
        title = query.value(1).toString().trimmed();
    }
    // A waybill without its FedEx number yet goes with the declaration's air
    // waybill number, as the print page fills it in.
    QString awb = trimmedText(row, WaybillColumn::WaybillNo);
    if (awb.isEmpty())
        awb = waybill.declarationWaybill().trimmed();
    // The order is relied on: PrintFedExWaybill reads entry 4 as the signatory.
    return {
        {QStringLiteral("AWB"), awb},
        {QStringLiteral("Date"), date},
        {QStringLiteral("Company"), trimmedText(row, WaybillColumn::ConsigneeCompany)},
        {QStringLiteral("Address"), address},
        {QStringLiteral("Signatory"), signatory},
        {declaration::HeaderColumn::SignatoryTitle, title},
    };
}

FedExPrintResult PrintFedExWaybill(FedExWaybill& waybill, const data::Settings& settings,
                                   const FormPrintSettings& values, FormPrinter& printer, const TscaOutput& tsca,
                                   Prompter& prompter)
{
    // Everything is checked before anything is stored or printed.
    checkValues(values);
    const std::vector<std::pair<QString, QString>> parameters = FedExTscaParameters(waybill);
    // Entry 4 is "Signatory"; an empty signatory means the TSCA declaration is skipped later with
    // an information message.
    const bool tscaSigned = !parameters.at(4).second.isEmpty();
    // A missing report project stops the print only when the TSCA declaration would really be
    // printed.
    if (values.includeTsca && tscaSigned && !tsca.createEngine)
        throw Error(QStringLiteral("The report project \"ShipDec.rav\" was not found; the Toxic Substance Control Act "
                                   "Declaration cannot be printed."));
    // Printing needs the right to print air declarations; changing the waybill
    // (a number typed on the print page) and the form's settings the right to change it.
    security::requireOperation(waybill.declaration().user(), security::Operation::OpenDeclarations, TransportMode::Air);
    // Posting first makes the printout show stored values. For a reader, unmodified edits are
    // cancelled, and modified ones throw before printing.
    waybill.PostPending();
    // The check before printing: a value that would run out of its box stops
    // the print; a character without a font is printed as an empty box, and said.
    const FittedPrintout fitted = FitWaybillPrintout(waybill, settings, values);
    // Values too long for their box stop everything before printing, while uncovered characters
    // only raise a warning.
    if (!fitted.findings.tooLong.isEmpty())
        throw RuleError(TooLongFindingsMessage(fitted.findings.tooLong, waybill.measure(values.font)->family()));
    if (!fitted.findings.uncovered.isEmpty())
        prompter.ShowWarning(UncoveredFindingsMessage(fitted.findings.uncovered));
    // The settings are stored once the form has printed: a printer that
    // refuses the job leaves them as they were.
    printer.PrintForm(fitted.printout, values);
    // Only users with the change right store settings. The form's settings and the TSCA option
    // commit together, and the TSCA printer is saved only when it is going to be used.
    if (waybill.mayChange()) {
        data::Transaction transaction(settings.connection());
        SaveFormPrintSettings(settings, waybill.form(), values);
        settings.SetDomainBool(kIncludeTscaSetting, values.includeTsca);
        if (values.includeTsca && tscaSigned)
            settings.SetDomainString(kTscaPrinterSetting, values.tscaPrinter);
        transaction.commit();
    }
    waybill.MarkPrinted();
    // The form as printed goes to the shipper's archive (a signed declaration's only).
    if (const QByteArray copy = waybill.declaration().IsSigned() ? printer.PrintedCopy(fitted.printout, values)
                                                                 : QByteArray();
        !copy.isEmpty())
        printing::ArchiveDocument(waybill.declaration(), QStringLiteral("Waybill"),
                                  QStringLiteral("FedEx Air Waybill.pdf"), copy, printer.Destination(values));

    // The result stays all false and empty when the option is off or the declaration is unsigned.
    FedExPrintResult result;
    if (!values.includeTsca)
        return result;
    if (!tscaSigned) {
        prompter.ShowInfo(kTscaUnsigned);
        return result;
    }
    // createEngine cannot be empty here, because the check at the start threw for this same option
    // and signature.
    std::unique_ptr<printing::ReportEngine> engine = tsca.createEngine();
    engine->SetPrinterName(values.tscaPrinter);
    engine->SetCopies(1);
    engine->SetDestination(tsca.destination, tsca.pdfFile);
    for (const auto& [name, value] : parameters)
        engine->SetParameter(name, value);
    // Archiving follows only when Run reports success.
    result.tscaPrinted = engine->Run(QStringLiteral("ToxicSubstanceControl"));
    // A PDF destination archives the file written. A printer destination has KeepPrinterCopy
    // render the same report to PDF, and that copy is archived with the TSCA printer's name.
    if (tsca.destination == printing::Destination::Pdf && result.tscaPrinted) {
        result.tscaFile = tsca.pdfFile;
        printing::ArchivePrinted(waybill.declaration(), {tsca.pdfFile}, {}, {});
    } else if (result.tscaPrinted) {
        // What the printer received is kept as the PDF the same report renders.
        printing::PrintResult copies;
        printing::KeepPrinterCopy(*engine, waybill.declaration(), tsca.destination,
                                  QStringLiteral("ToxicSubstanceControl"), QStringLiteral("TSCA"),
                                  QStringLiteral("TSCA.pdf"), copies);
        printing::ArchivePrinted(waybill.declaration(), {}, copies.printerCopies, values.tscaPrinter);
    }
    return result;
}

} // namespace vantrel::fedex
