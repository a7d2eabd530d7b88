/*
 * Prints an ocean declaration through a report engine and collects the emergency response forms of
 * its lines. PrintOceanDeclaration runs its steps in a fixed order: signatory, signing date,
 * engine parameters, the missing-data question, the ShipDec data set, output options, element
 * visibility, then the chosen output runs. A refused question or a cancelled dialog returns
 * StoppedRun() before RunChosenOutput is reached. OceanShipDecData takes the customer query's rows
 * and overlays descriptions built from the reference data, matched by sort order. OceanErfEntries
 * turns each line with a guide into a form entry, and oceanFormsOf defers that work until the
 * forms are wanted.
 */
#include "core/ocean/ocean_print_run.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/base/text_utils.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/emergency_response.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_description.h"
#include "core/ocean/ocean_line_view.h"
#include "core/printing/print_choices.h"
#include "core/printing/report_data.h"

#include <QSqlQuery>

#include <map>
#include <optional>

namespace vantrel::printing {

namespace {

namespace OceanHeaderCol = ocean::OceanHeaderColumn;

// Caption of the output-options dialog; kOceanWhat names the document for the output runs.
const QString kOceanPrintCaption = QStringLiteral("Print IMO Shipper's Declaration");
const QString kOceanWhat = QStringLiteral("IMO Shipper's Declaration");

// Values are trimmed, so padding in fixed-width header columns never reaches a printed parameter,
// and a signatory of only spaces counts as empty when the signature is decided.
QString oceanHeaderText(const ocean::OceanDeclaration& declaration, const QString& column)
{
    return declaration.header().value(column).toString().trimmed();
}

// Lines whose quantity text or weights were never given (NULL; an empty text counts as given).
bool missingData(const data::Connection& customer, int id)
{
    // Only existence matters: next() is true as soon as one line of the declaration matches, so a
    // single incomplete line is enough to raise the question.
    return customer
        .exec(QStringLiteral("SELECT 1 FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? AND (QtyAndPackingType IS NULL "
                             "OR GrossWeight IS NULL OR NetWeight IS NULL OR NetQuantity IS NULL)"),
              {id})
        .next();
}

// Returns a callable rather than the entries, so the queries run only when the forms are actually
// produced; it captures the declaration by reference, so the declaration must outlive the
// callable.
ErfEntriesOfLines oceanFormsOf(const ocean::OceanDeclaration& declaration)
{
    return [&declaration] { return OceanErfEntries(declaration.customer(), declaration.reference(), declaration.id()); };
}

} // namespace

ReportData OceanShipDecData(const data::Connection& customer, const data::Connection& reference, int declarationID)
{
    // The report query is bound to the declaration ID as its only value.
    ReportData data = QueryReportData(customer, ocean::ReportQuery(customer.dialect()), {declarationID});
    // Each description with what only the reference data knows: the inhalation hazard wording.
    const std::map<int, QString> descriptions = ocean::OceanReportDescriptions(customer, reference, declarationID);
    // The overlay needs both the description and the sort-order columns; if the query lacks
    // either, the rows are returned exactly as queried.
    const qsizetype description = ColumnIndex(data, ocean::OceanLineColumn::DGDesc);
    if (description >= 0 && ColumnIndex(data, ocean::OceanLineColumn::SortOrder) >= 0)
        for (int row = 0; row < int(data.rows.size()); ++row)
            if (const auto found = descriptions.find(ocean::OceanLineView(data, row).sortOrder());
                found != descriptions.end())
                data.rows[size_t(row)][description] = found->second;
    return data;
}

std::vector<ErfEntry> OceanErfEntries(const data::Connection& customer, const data::Connection& reference, int declarationID)
{
    // Only lines tied to a list entry can have a guide, so lines with a null DGRegID never make a
    // form; ORDER BY SortOrder keeps the forms in line order.
    QSqlQuery lines = customer.exec(QStringLiteral("SELECT DGRegID, UN_Number, PSN, TechnicalName, DGClass, Subrisk, PackingGroup "
                                                   "FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? AND DGRegID IS NOT NULL "
                                                   "ORDER BY SortOrder"),
                                    {declarationID});
    GuideLookup guides(reference);
    std::vector<ErfLine> found;
    while (lines.next()) {
        const std::optional<QString> guide = guides.guideOf(lines.value(0).toInt());
        // An entry without a guide produces no form, so its line is skipped.
        if (!guide)
            continue;
        // Columns are read by position, so indexes 1 to 6 must follow the SELECT list: UN number,
        // PSN, technical name, class, subsidiary risk, packing group; the guide comes last.
        found.push_back(ErfLine{lines.value(1).toString(), lines.value(2).toString(), lines.value(3).toString(),
                                lines.value(4).toString(), lines.value(5).toString(), lines.value(6).toString(), *guide});
    }
    return ErfEntriesOf(found);
}

PrintResult PrintOceanDeclaration(ocean::OceanDeclaration& declaration, const PrintServices& services)
{
    PrintResult result;
    RequireLinesToPrint(declaration);
    const int id = declaration.id();
    // The same settings feed both the engine setup and the starting output choices.
    const data::Settings settings(declaration.customer(), declaration.user().ID);

    // 1. Signatory (another's prints as a reference copy); 2. signing date.
    const std::optional<bool> referenceCopy =
        CheckSignatory(declaration, QStringLiteral("Do you wish to continue with printing the declaration?"), true);
    if (!referenceCopy)
        return StoppedRun();
    const std::optional<QDate> printDate =
        CheckPrintDate(declaration, services.dialogs, services.today, OceanHeaderCol::SignedOn);
    if (!printDate)
        return StoppedRun();

    std::unique_ptr<ReportEngine> engine = NewEngine(services, QStringLiteral("IMO Shipper's Declaration"), settings);
    // The reference-copy mark follows the signatory answer; the booking-copy mark set later also
    // requires that this is not a reference copy, so the two marks never show together.
    engine->SetElementVisible(QStringLiteral("ShipDecIMO.Page1.RefCopy"), *referenceCopy);

    // 3. Parameters.
    engine->SetParameter(QStringLiteral("Disclaimer"),
                         JoinNonEmpty(declaration::EmergencyResponseText(
                                          oceanHeaderText(declaration, OceanHeaderCol::EmergencyContactInfo),
                                          oceanHeaderText(declaration, OceanHeaderCol::EmergencyRegistrant)),
                                      oceanHeaderText(declaration, OceanHeaderCol::ConsigneeContactInfo), QStringLiteral("  ")));
    // Nested joins put "/" between signatory name, title and company.
    engine->SetParameter(QStringLiteral("Signatory"),
                         JoinNonEmpty(JoinNonEmpty(oceanHeaderText(declaration, OceanHeaderCol::Signatory),
                                                   oceanHeaderText(declaration, OceanHeaderCol::SignatoryTitle),
                                                   QStringLiteral("/")),
                                      oceanHeaderText(declaration, OceanHeaderCol::SignatoryCompany), QStringLiteral("/")));
    // The date printed is the one returned by the signing-date check, which need not be
    // services.today.
    engine->SetParameter(QStringLiteral("PlaceAndDate"),
                         JoinNonEmpty(oceanHeaderText(declaration, OceanHeaderCol::SignedAt),
                                      ocean::PrintedDate(*printDate), QStringLiteral(" ")));
    // The parameter is named after the column it prints.
    engine->SetParameter(OceanHeaderCol::BookingNo, oceanHeaderText(declaration, OceanHeaderCol::BookingNo));

    // 4. Lines without their quantity text or weights.
    if (missingData(declaration.customer(), id)
        && !declaration.prompter().AskYesNo(
            QStringLiteral("Please note that some of the DG listed under the \"DG Details\" tab are missing data.\r\n\r\n"
                           "Please check the following columns for missing information:\r\n"
                           "  \"Quantity and Type of Packing\"\r\n  \"Gross Weight\"\r\n  \"Net Quantity\"\r\n  \"Net Weight\"\r\n\r\n"
                           "Do you want to continue with printing the declaration?"),
            QStringLiteral("Missing Information"), false, QStringLiteral("missing-data")))
        return StoppedRun();

    // 5. The data; 6. the output options.
    engine->SetData(QStringLiteral("ShipDec"), OceanShipDecData(declaration.customer(), declaration.reference(), id));
    // The starting choices come from the declaration, the settings and the documents folder; tsca
    // is cleared before the dialog shows them.
    PrintChoices start = StartPrintChoices(declaration, settings, services.documentsFolder);
    start.tsca = false;
    // Cancelling here stops the run after the data has been set on the engine but before any
    // output runs.
    const std::optional<PrintChoices> choices = services.dialogs.AskOutputOptions(kOceanPrintCaption, start);
    if (!choices)
        return StoppedRun();

    // 7. Marks and pictures: the signature belongs to the current user.
    engine->SetElementVisible(QStringLiteral("ShipDecIMO.Page1.BookCopy"), choices->bookingCopy && !*referenceCopy);
    // The last argument is true only when the trimmed Signatory header value is non-empty.
    ShowSignature(*engine, QStringLiteral("ShipDecIMO.Page1.Signature"), services, declaration,
                  !oceanHeaderText(declaration, OceanHeaderCol::Signatory).isEmpty());
    // Both hatch elements follow the single hatching choice.
    engine->SetElementVisible(QStringLiteral("ShipDecIMO.Page1.HatchLeft"), choices->hatching);
    engine->SetElementVisible(QStringLiteral("ShipDecIMO.Page1.HatchRight"), choices->hatching);

    // 8. The declaration, one run per copy; 9. the forms.
    RunChosenOutput(*engine, declaration, declaration.reference(), *choices,
                    {.what = kOceanWhat,
                     .forms = oceanFormsOf(declaration),
                     .emergencyContact = declaration::EmergencyResponseText(
                         oceanHeaderText(declaration, OceanHeaderCol::EmergencyContactInfo),
                         oceanHeaderText(declaration, OceanHeaderCol::EmergencyRegistrant))},
                    result);
    // Filled only by RunChosenOutput; every earlier exit returns StoppedRun() instead.
    return result;
}

PrintResult PrintOceanEmergencyForms(ocean::OceanDeclaration& declaration, const PrintServices& services)
{
    // Prints the forms alone, skipping the declaration's questions, with the same deferred entries
    // the full run uses.
    return PrintFormsOnTheirOwn(declaration, declaration.reference(), oceanFormsOf(declaration), services);
}

} // namespace vantrel::printing
