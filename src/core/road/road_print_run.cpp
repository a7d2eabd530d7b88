/*
 * Prints the road shipper's declaration and, with it or alone, its emergency response forms.
 * PrintRoadDeclaration runs its steps in order: lines and signatory checked, header-and-line rows
 * loaded by RoadShipDecData, totals computed by RoadTotalsOf and confirmed by the clerk against
 * TotalsRefusal, print date checked, then the report engine gets RoadReportParameters, the placard
 * text and the rows before the output options and the run. RoadErfEntries finds the distinct guide
 * entries of the lines, used both for the guide numbers on the form and for the forms printed. A
 * stop at any question ends the run with StoppedRun.
 */
#include "core/road/road_print_run.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/emergency_response.h"
#include "core/declaration/header_columns.h"
#include "core/printing/print_choices.h"
#include "core/printing/report_data.h"
#include "core/road/road_check.h"
#include "core/road/road_columns.h"
#include "core/road/road_declaration.h"
#include "core/road/road_description.h"
#include "core/road/road_line_view.h"
#include "core/road/road_totals.h"
#include "core/road/road_kind.h"

#include <QLocale>
#include <QSqlQuery>

#include <optional>

namespace vantrel::printing {

namespace {

namespace RoadHeaderColumn = road::RoadHeaderColumn;

const QString kRoadPrintCaption = QStringLiteral("Print CFR Shipper's Declaration");
const QString kRoadWhat = QStringLiteral("CFR Shipper's Declaration");

// Ticks a box on the form: "X" when on, empty otherwise.
QString mark(bool on)
{
    return on ? QStringLiteral("X") : QString();
}

// The column of the data set's first row, trimmed ("" without rows or column).
QString firstValue(const ReportData& data, const QString& column)
{
    // Every row repeats the header's columns, so the first row is enough to read a header value.
    const qsizetype index = ColumnIndex(data, column);
    if (index < 0 || data.rows.empty())
        return {};
    return data.rows.front().value(index).toString().trimmed();
}

// Text that is not a whole number, or is empty, reads as 0.
int firstNumber(const ReportData& data, const QString& column)
{
    return firstValue(data, column).toInt();
}

// Returns a callable that captures the declaration by reference, so the declaration must outlive
// it; the entries are looked up each time it is called.
ErfEntriesOfLines roadFormsOf(const road::RoadDeclaration& declaration)
{
    return [&declaration] { return RoadErfEntries(declaration.customer(), declaration.reference(), declaration.id()); };
}

} // namespace

// Joins the header to its lines, one row per line in sort order, then rewrites two printed columns
// on every row.
ReportData RoadShipDecData(const data::Connection& customer, int declarationID)
{
    ReportData data = QueryReportData(
        customer,
        QStringLiteral("SELECT * FROM ShipDecCFR INNER JOIN ShipDecCFR_Detail ON ShipDecCFR.ID = ShipDecCFR_Detail.ShipDecCFR_ID "
                       "WHERE ShipDecCFR.ID = ? ORDER BY ShipDecCFR_Detail.SortOrder"),
        {declarationID});
    // The registrant of the emergency response provider beside the number.
    const qsizetype emergency = ColumnIndex(data, declaration::HeaderColumn::EmergencyContactInfo);
    const qsizetype registrant = ColumnIndex(data, declaration::HeaderColumn::EmergencyRegistrant);
    // Both columns are needed; otherwise the emergency text prints as stored.
    if (emergency >= 0 && registrant >= 0)
        for (QVariantList& row : data.rows)
            row[emergency] = declaration::EmergencyResponseText(row[emergency].toString(), row[registrant].toString());
    // A marine pollutant in bulk packaging says so in its description.
    const qsizetype description = ColumnIndex(data, declaration::LineColumn::PSN);
    // Descriptions are rewritten only when the line's marine pollutant and packing type columns
    // are present, with an unknown marine pollutant flag read as no.
    if (description >= 0 && ColumnIndex(data, road::RoadLineColumn::IsMarPol) >= 0
        && ColumnIndex(data, road::RoadLineColumn::PackingTypeID) >= 0)
        for (int row = 0; row < int(data.rows.size()); ++row) {
            const road::RoadLineView line(data, row);
            const QString printed = road::PrintedDescription(line.description(), line.isMarinePollutant().value_or(false),
                                                             line.inBulk());
            data.rows[size_t(row)][description] = printed;
        }
    return data;
}

// Reads the packages, weight text and sort order of each row for ComputeTotals; with no rows it
// gets an empty list.
TotalsTexts RoadTotalsOf(const ReportData& data)
{
    std::vector<road::LineQuantities> lines;
    for (int row = 0; row < int(data.rows.size()); ++row) {
        const road::RoadLineView line(data, row);
        lines.push_back({line.text(road::RoadLineColumn::NoOfUnits), line.text(road::RoadLineColumn::Weight), line.sortOrder()});
    }
    const road::RoadTotals totals = road::ComputeTotals(lines);
    return {totals.packageText(), totals.weightText()};
}

// Passes only the typed totals that differ from the computed ones, so a typed weight equal to the
// computed weight reaches TypedTotalsRefusal as nullopt.
std::optional<QString> TotalsRefusal(const TotalsTexts& computed, const TotalsTexts& typed)
{
    const auto changed = [](const QString& before, const QString& after) {
        return after != before ? std::optional<QString>(after) : std::nullopt;
    };
    return road::TypedTotalsRefusal(changed(computed.packages, typed.packages), changed(computed.weight, typed.weight));
}

// BoLDate uses the C locale, so its month abbreviation does not follow the system language;
// Affixed is ticked only on a placarded declaration.
std::map<QString, QString> RoadReportParameters(const ReportData& data, const TotalsTexts& totals, const QDate& printDate,
                                                const std::vector<ErfEntry>& guides)
{
    // ERInfoType picks one box: 1 ticks ERGuide, and only when guide numbers exist, 2 ERForm, 3
    // ERMSDS; any other value ticks none.
    const int erInfo = firstNumber(data, RoadHeaderColumn::ERInfoType);
    const bool placarded = firstNumber(data, RoadHeaderColumn::Placarded) == 1;
    // Prepaid or collect says how a C.O.D. is paid: nothing to tick without one.
    const bool cod = !firstValue(data, RoadHeaderColumn::CODAmount).isEmpty()
                     || !firstValue(data, RoadHeaderColumn::RemitCODtoName).isEmpty()
                     || !firstValue(data, RoadHeaderColumn::RemitCODtoAddr).isEmpty();
    // Any value of 1 or more reads as collect; without a C.O.D. amount or remittance neither
    // collect nor prepaid is ticked.
    const bool collect = firstNumber(data, RoadHeaderColumn::CODCollect) >= 1;
    // Distinct positive guide numbers in order of first appearance: guides 128, 128 and 153 print
    // "128, 153".
    QStringList guideNumbers;
    for (const ErfEntry& entry : guides)
        if (entry.erfID > 0 && !guideNumbers.contains(QString::number(entry.erfID)))
            guideNumbers << QString::number(entry.erfID);
    const bool guide = erInfo == 1 && !guideNumbers.isEmpty();
    // A parameter that prints a column's value (or its mark) is named after the column.
    std::map<QString, QString> parameters{
        {QStringLiteral("TotalPackageCount"), totals.packages},
        {QStringLiteral("TotalGrossWeight"), totals.weight},
        {QStringLiteral("BoLDate"), QLocale::c().toString(printDate, QStringLiteral("dd-MMM-yyyy"))},
        {RoadHeaderColumn::FreightCOD, mark(firstNumber(data, RoadHeaderColumn::FreightCOD) >= 1)},
        {RoadHeaderColumn::CODCollect, mark(cod && collect)},
        {QStringLiteral("CODPrepaid"), mark(cod && !collect)},
        {QStringLiteral("ERGuide"), mark(guide)},
        {QStringLiteral("ERGuideNumbers"), guide ? guideNumbers.join(QStringLiteral(", ")) : QString()},
        // The amounts as typed, their thousands grouped, under their columns' names.
        {RoadHeaderColumn::DeclaredValue, road::GroupedAmount(firstValue(data, RoadHeaderColumn::DeclaredValue))},
        {RoadHeaderColumn::CODAmount, road::GroupedAmount(firstValue(data, RoadHeaderColumn::CODAmount))},
        {RoadHeaderColumn::FreightCharges, road::GroupedAmount(firstValue(data, RoadHeaderColumn::FreightCharges))},
        {RoadHeaderColumn::TotalCharges, road::GroupedAmount(firstValue(data, RoadHeaderColumn::TotalCharges))},
        {QStringLiteral("ERForm"), mark(erInfo == 2)},
        {QStringLiteral("ERMSDS"), mark(erInfo == 3)},
        {QStringLiteral("PlacardedYes"), mark(placarded)},
        {QStringLiteral("PlacardedNo"), mark(!placarded)},
        {QStringLiteral("Affixed"), mark(placarded && firstNumber(data, RoadHeaderColumn::PlacardAffixed) == 1)},
        {RoadHeaderColumn::BillOfLadingNo, firstValue(data, RoadHeaderColumn::BillOfLadingNo)},
        {QStringLiteral("Disclaimer"), firstValue(data, declaration::HeaderColumn::ConsigneeContactInfo)},
    };
    return parameters;
}

// Only lines with a DGRegID, in sort order; a guide that is missing, blank or not a positive
// number skips the line, and an entry equal to one already found is not added again.
std::vector<ErfEntry> RoadErfEntries(const data::Connection& customer, const data::Connection& reference, int declarationID)
{
    QSqlQuery lines = customer.exec(QStringLiteral("SELECT DGRegID, PSN, UN_Number FROM ShipDecCFR_Detail "
                                                   "WHERE ShipDecCFR_ID = ? AND DGRegID IS NOT NULL ORDER BY SortOrder"),
                                    {declarationID});
    GuideLookup guides(reference);
    std::vector<ErfEntry> entries;
    while (lines.next()) {
        const int guide = guides.guideOf(lines.value(0).toInt()).value_or(QString()).trimmed().toInt();
        if (guide <= 0)
            continue;
        // The stored description is the form's title, as the bill of lading prints it.
        ErfEntry entry{lines.value(1).toString().trimmed(), guide, lines.value(2).toString().trimmed()};
        if (std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(std::move(entry));
    }
    return entries;
}

PrintResult PrintRoadDeclaration(road::RoadDeclaration& declaration, const PrintServices& services)
{
    PrintResult result;
    // Checked before anything is read or asked.
    RequireLinesToPrint(declaration);
    const data::Settings settings(declaration.customer(), declaration.user().ID);
    // Declining at the signatory question stops the run without printing.
    if (!CheckSignatory(declaration, QStringLiteral("Do you wish to continue with printing the declaration?"), false))
        return StoppedRun();
    ReportData data = RoadShipDecData(declaration.customer(), declaration.id());
    const TotalsTexts computed = RoadTotalsOf(data);
    // The dialog gets TotalsRefusal to refuse edits as the clerk types; the result is checked
    // again so that refused totals cannot reach the report.
    const TotalsTexts totals = services.dialogs.AskTotals(
        computed, [&computed](const TotalsTexts& typed) { return TotalsRefusal(computed, typed); });
    if (const std::optional<QString> refusal = TotalsRefusal(computed, totals))
        throw RuleError(*refusal);
    const std::optional<QDate> printDate = CheckPrintDate(declaration, services.dialogs, services.today, RoadHeaderColumn::ShipDate);
    if (!printDate)
        return StoppedRun();

    std::unique_ptr<ReportEngine> engine = NewEngine(services, QStringLiteral("CFR Shipper's Declaration"), settings);
    // The guide entries are queried here for the parameters and again, through roadFormsOf, when
    // the forms are printed.
    for (const auto& [name, value] :
         RoadReportParameters(data, totals, *printDate, RoadErfEntries(declaration.customer(), declaration.reference(), declaration.id())))
        engine->SetParameter(name, value);
    // The placards the lines call for, printed beside those offered.
    engine->SetParameter(QStringLiteral("PlacardsRequired"),
                         road::PlacardsRequiredText(road::ProposePlacards(road::PlacardLinesOf(declaration))));
    // The placard text above is proposed with no clerk answers; SetData takes the rows by move, so
    // data is not read after this.
    engine->SetData(road::roadKind().reportName, std::move(data));

    PrintChoices start = StartPrintChoices(declaration, settings, services.documentsFolder);
    // The TSCA and booking copy choices are turned off before the clerk sees the options.
    start.tsca = false;
    start.bookingCopy = false;
    const std::optional<PrintChoices> choices = services.dialogs.AskOutputOptions(kRoadPrintCaption, start);
    if (!choices)
        return StoppedRun();
    ShowPicture(*engine, QStringLiteral("ShipDecCFR.Page1.Logo"),
                PictureFile(services.pictureFolder, road::roadKind().logoFile));
    // Built from the header the same way RoadShipDecData builds it for each row.
    const QString emergencyContact =
        declaration::EmergencyResponseText(declaration.header().value(declaration::HeaderColumn::EmergencyContactInfo).toString(),
                                           declaration.header().value(declaration::HeaderColumn::EmergencyRegistrant).toString());
    // The signature is shown only when a signatory is named.
    ShowSignature(*engine, QStringLiteral("ShipDecCFR.Page1.Signature"), services, declaration,
                  !declaration.header().value(declaration::HeaderColumn::Signatory).toString().trimmed().isEmpty());
    RunChosenOutput(*engine, declaration, declaration.reference(), *choices,
                    {.what = kRoadWhat, .forms = roadFormsOf(declaration), .emergencyContact = emergencyContact}, result);
    return result;
}

// Prints only the emergency response forms of the declaration's lines, without the declaration.
PrintResult PrintRoadEmergencyForms(road::RoadDeclaration& declaration, const PrintServices& services)
{
    return PrintFormsOnTheirOwn(declaration, declaration.reference(), roadFormsOf(declaration), services);
}

} // namespace vantrel::printing
