/*
 * Prints the air shipper's declaration and its companion documents. PrintAirDeclaration checks the
 * signatory and signing date, strikes out the shipment-type and aircraft boxes from queries on the
 * stored lines, and sets the report parameters. It then warns about lines without quantity text,
 * loads the line data and asks for output options. Last, it hands the engine to RunChosenOutput,
 * which prints the emergency forms and, through the further callback, the TSCA certification when
 * chosen. PrintAirEmergencyForms and PrintAirTscaDeclaration print those parts on their own. Any
 * declined prompt ends the run with StoppedRun.
 */
#include "core/air/air_print_run.h"
#include "core/printing/printed_copies.h"
#include "core/printing/quantity_text.h"

#include "core/air/air_columns.h"
#include "core/air/air_declaration.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/emergency_response.h"
#include "core/declaration/header_columns.h"
#include "core/printing/emergency_forms.h"
#include "core/printing/report_data.h"
#include "core/printing/tsca_declaration.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/base/text_utils.h"
#include "core/air/air_kind.h"

#include <QLocale>
#include <QSqlQuery>

namespace vantrel::printing {

namespace {

const QString kAirPrintCaption = QStringLiteral("Print IATA Shipper's Declaration");

// Header texts are trimmed, so a column holding only blanks counts as empty wherever callers test
// isEmpty or join texts.
QString airHeaderText(air::AirDeclaration& declaration, const QString& column)
{
    return declaration.header().value(column).toString().trimmed();
}

// True when the query returns at least one row; the id binds the single ? placeholder.
bool exists(const data::Connection& customer, const QString& sql, int id)
{
    return customer.exec(sql, {id}).next();
}

// A line without its quantity and type of packing (none, or only blanks).
bool missingQuantityText(const data::Connection& customer, int id)
{
    return exists(customer,
                  QStringLiteral("SELECT 1 FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? "
                                 "AND (QtyAndPackingType IS NULL OR TRIM(QtyAndPackingType) = '')"),
                  id);
}

ErfEntriesOfLines airFormsOf(const air::AirDeclaration& declaration)
{
    // The lambda captures the declaration by reference. The forms are queried only when it is
    // called, so the declaration must outlive the returned callable.
    return [&declaration] { return ErfEntriesOf(AirErfLines(declaration.customer(), declaration.reference(), declaration.id())); };
}

void runTsca(ReportEngine& engine, air::AirDeclaration& declaration, Destination destination, const QString& pdfBase,
             const QDate& today, PrintResult& result)
{
    // A file name is made only for PDF output. Other destinations get an empty name, and that
    // keeps result.files unchanged after the run.
    const QString file = destination == Destination::Pdf ? TscaPdfName(pdfBase) : QString();
    engine.SetDestination(destination, file);
    try {
        const QString waybill = airHeaderText(declaration, air::AirHeaderColumn::Waybill);
        // Nothing is added to result unless RunTscaDeclaration reports a run. An Error is reported
        // into result instead of propagating, so a TSCA failure does not undo what the declaration
        // print already produced.
        if (RunTscaDeclaration(engine, declaration.header(), waybill, today, &declaration.prompter())) {
            if (!file.isEmpty())
                result.files << file;
            // What a printer received is kept as the PDF the same report renders.
            KeepPrinterCopy(engine, declaration, destination, QStringLiteral("ToxicSubstanceControl"),
                            QStringLiteral("TSCA"), QStringLiteral("TSCA.pdf"), result);
        }
    } catch (const Error& error) {
        ReportFailure(declaration.prompter(), result, QStringLiteral("TSCA Declaration"), error.message());
    }
}

} // namespace

QString SignatoryAndTitle(const QString& signatory, const QString& title)
{
    return JoinNonEmpty(signatory, title, QStringLiteral("/"));
}

QString DisclaimerText(const QString& emergencyContact, const QString& consigneeContact, bool handlingDisclaimer)
{
    // The emergency contact and the consignee contact are separated by two blanks. The ICAO/IATA
    // sentence is appended after them only when handlingDisclaimer is set.
    const QString twoBlanks = QStringLiteral("  ");
    QString text = JoinNonEmpty(emergencyContact, consigneeContact, twoBlanks);
    if (handlingDisclaimer)
        text = JoinNonEmpty(text, QStringLiteral("\"Prepared in accordance with ICAO/IATA\""), twoBlanks);
    return text;
}

bool AsksEmergencyContact(const data::Settings& settings)
{
    // The popup stays off unless the domain setting turns it on.
    return settings.GetDomainBool(QStringLiteral("IATA_DisplayEmergencyContactPopup"), false);
}

QString PlaceAndDate(const QString& place, const QDate& date)
{
    // QLocale::c() keeps the month abbreviation in English whatever the user's locale: a two-digit
    // day, a three-letter month and a four-digit year joined by hyphens.
    return JoinNonEmpty(place, QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy")), QStringLiteral(" "));
}

ReportData AirShipDecData(const data::Connection& customer, int declarationID)
{
    // The join pairs the header row with each detail row, so every data row repeats the header
    // columns.
    ReportData data = QueryReportData(customer,
                                      QStringLiteral("SELECT * FROM ShipDecIATA, ShipDecIATA_Detail WHERE ID = ? AND "
                                                     "ID = ShipDecIATA_ID ORDER BY Overpack, AllPackedInOne, SortOrder"),
                                      {declarationID});
    // The quantity column keeps each number with its unit and multiplier.
    const qsizetype quantity = ColumnIndex(data, air::AirLineColumn::QtyAndPackingType);
    // Skipped when the result has no such column; null quantities are left as null.
    if (quantity >= 0)
        for (QVariantList& row : data.rows)
            if (!row[quantity].isNull())
                row[quantity] = KeepQuantitiesTogether(row[quantity].toString());
    return data;
}

PrintResult PrintAirDeclaration(air::AirDeclaration& declaration, const PrintServices& services)
{
    PrintResult result;
    RequireLinesToPrint(declaration);
    Prompter& prompter = declaration.prompter();
    const int id = declaration.id();
    const data::Connection& customer = declaration.customer();
    const data::Settings settings(declaration.customer(), declaration.user().ID);

    // 1. Signatory; 2. signing date.
    const std::optional<bool> referenceCopy =
        CheckSignatory(declaration, QStringLiteral("Would you like to print this shipper's declaration anyways?"), true);
    if (!referenceCopy)
        return StoppedRun();
    const std::optional<QDate> signingDate =
        CheckPrintDate(declaration, services.dialogs, services.today, declaration::HeaderColumn::SignedOn);
    if (!signingDate)
        return StoppedRun();

    std::unique_ptr<ReportEngine> engine = NewEngine(services, air::airKind().documentTitle, settings);

    // 3. The boxes struck out: shipment type and aircraft.
    const bool radioactive = exists(
        customer, QStringLiteral("SELECT 1 FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND TRIM(DGClass) = '7'"), id);
    const bool cargoOnly = exists(
        customer, QStringLiteral("SELECT 1 FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND IATA_TransportTypeID = 3"), id);
    // Each pair is set as opposites: the applying caption is bold over a white box, and the other
    // box is filled black to strike it out.
    engine->SetElementVisible(QStringLiteral("RefCopy"), *referenceCopy);
    engine->SetElementBold(QStringLiteral("Radio"), radioactive);
    engine->SetElementBold(QStringLiteral("NonRadio"), !radioactive);
    engine->SetElementFill(QStringLiteral("NonRadioRect"), radioactive ? Fill::Black : Fill::White);
    engine->SetElementFill(QStringLiteral("RadioRect"), radioactive ? Fill::White : Fill::Black);
    engine->SetElementBold(QStringLiteral("CaoOnly"), cargoOnly);
    engine->SetElementBold(QStringLiteral("PaxCao"), !cargoOnly);
    engine->SetElementFill(QStringLiteral("PaxCaoRect"), cargoOnly ? Fill::Black : Fill::White);
    engine->SetElementFill(QStringLiteral("CaoOnlyRect"), cargoOnly ? Fill::White : Fill::Black);

    // 4. Parameters.
    engine->SetParameter(QStringLiteral("SignatoryAndTitle"),
                         SignatoryAndTitle(airHeaderText(declaration, air::AirHeaderColumn::Signatory), airHeaderText(declaration, air::AirHeaderColumn::SignatoryTitle)));
    QString emergency = airHeaderText(declaration, air::AirHeaderColumn::EmergencyContactInfo);
    // A cancelled dialog keeps the stored contact. Either way, EmergencyResponseText then combines
    // it with the registrant.
    if (AsksEmergencyContact(settings))
        if (const std::optional<QString> typed = services.dialogs.AskEmergencyContact(emergency))
            emergency = *typed;
    emergency = declaration::EmergencyResponseText(emergency, airHeaderText(declaration, air::AirHeaderColumn::EmergencyRegistrant));
    engine->SetParameter(QStringLiteral("Disclaimer"),
                         DisclaimerText(emergency, airHeaderText(declaration, air::AirHeaderColumn::ConsigneeContactInfo),
                                        settings.GetDomainBool(QStringLiteral("IATA_AdditionalHandlingDisclaimer"), true)));
    // Dereferencing is sound here because an empty signingDate already returned StoppedRun above.
    engine->SetParameter(QStringLiteral("PlaceAndDate"), PlaceAndDate(airHeaderText(declaration, air::AirHeaderColumn::SignedAt), *signingDate));
    engine->SetParameter(QStringLiteral("Waybill"), airHeaderText(declaration, air::AirHeaderColumn::Waybill));

    // 5. Lines without their quantity and type of packing.
    if (missingQuantityText(customer, id)
        && !prompter.AskYesNo(QStringLiteral("Please note that some of the details lines are missing\r\n"
                                             "an entry for \"Quantity and Type of Packing.\"\r\n"
                                             "Do you wish to continue with the printing of this dec?"),
                              QStringLiteral("Missing Data"), false, QStringLiteral("missing-data")))
        return StoppedRun();

    // 6. The lines; 7. the output options.
    engine->SetData(QStringLiteral("ShipDec"), AirShipDecData(customer, id));
    const std::optional<PrintChoices> choices =
        services.dialogs.AskOutputOptions(kAirPrintCaption, StartPrintChoices(declaration, settings, services.documentsFolder));
    if (!choices)
        return StoppedRun();

    // 8. Marks and pictures. The signature picture belongs to the current
    // user: it is printed only under the user's own signatory name.
    engine->SetElementVisible(QStringLiteral("BookCopy"), choices->bookingCopy && !*referenceCopy);
    ShowPicture(*engine, QStringLiteral("Logo"), PictureFile(services.pictureFolder, air::airKind().logoFile));
    ShowSignature(*engine, QStringLiteral("Signature"), services, declaration,
                  !airHeaderText(declaration, air::AirHeaderColumn::Signatory).isEmpty() && !*referenceCopy);
    engine->SetElementVisible(QStringLiteral("HatchLeft"), choices->hatching);
    engine->SetElementVisible(QStringLiteral("HatchRight"), choices->hatching);

    // 9. Files; 10. the declaration, one run per copy; 11. emergency response
    // forms, with the emergency contact as this print shows it; 12. the TSCA
    // certification.
    RunChosenOutput(*engine, declaration, declaration.reference(), *choices,
                    {.what = QStringLiteral("ICAO Shipper's Declaration"),
                     .forms = airFormsOf(declaration),
                     .emergencyContact = emergency,
                     .further =
                         [&](Destination destination, const QString& pdfBase) {
                             if (choices->tsca) {
                                 engine->SetCopies(CopiesOf(true, choices->tscaCopies, destination));
                                 runTsca(*engine, declaration, destination, pdfBase, services.today, result);
                             }
                         }},
                    result);
    return result;
}

PrintResult PrintAirEmergencyForms(air::AirDeclaration& declaration, const PrintServices& services)
{
    return PrintFormsOnTheirOwn(declaration, declaration.reference(), airFormsOf(declaration), services);
}

PrintResult PrintAirTscaDeclaration(air::AirDeclaration& declaration, const PrintServices& services)
{
    PrintResult result;
    // The save and the id check mirror ReadAirDeclarationRecord: pending edits are posted first,
    // and an unstored declaration stops with RuleError before any dialog opens.
    declaration.Save();
    if (!declaration.hasHeader() || declaration.id() == 0)
        throw RuleError(QStringLiteral("There is no shipper's declaration to print."));
    std::optional<StandaloneRun> run =
        StartStandaloneRun(declaration, services, QStringLiteral("TSCA Output Options"), QStringLiteral("TSCA Printing"));
    if (!run)
        return StoppedRun();
    runTsca(*run->engine, declaration, run->destination, run->pdfBase, services.today, result);
    // Only the files and printer copies that the TSCA run added to result are archived, with the
    // printer this run was started for.
    ArchivePrinted(declaration, result.files, result.printerCopies, run->printer);
    return result;
}

} // namespace vantrel::printing
