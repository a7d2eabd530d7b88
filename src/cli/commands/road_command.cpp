// road new, edit, show, sign, clone, delete and delete-lines: the road
// declaration (bill of lading) as a whole, through the rules of the window.

#include "cli/commands/command.h"
#include "cli/commands/declaration_commands.h"
#include "cli/commands/road_cli.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/data/record_set.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/header_view.h"
#include "core/road/road_codes.h"
#include "core/road/road_columns.h"
#include "core/road/road_line_view.h"

#include <QDate>
#include <QStringList>

#include <utility>
#include <vector>

namespace vantrel::cli {

namespace {

namespace RH = road::RoadHeaderColumn;
namespace RL = road::RoadLineColumn;
namespace LineColumn = declaration::LineColumn;

// Calls edit() only when the header is not already editing, so several options of one run share a
// single edit and none of them starts a second one.
void beginHeaderEdit(data::RecordSet& header)
{
    if (!header.isEditing())
        header.edit();
}

// The reference, carrier and charge fields a declaration takes from options.
void setRoadHeaderOptions(CliContext& context, road::RoadDeclaration& declaration)
{
    data::RecordSet& header = declaration.header();
    // Pairs each text option name with the header column it belongs to; the date, yes/no and
    // choice options are handled one by one below.
    setTextOptions(context, header,
                   {{"bill-of-lading", RH::BillOfLadingNo},
                    {"ref", declaration::HeaderColumn::RefNumber},
                    {"add-ref-info", declaration::HeaderColumn::AddRefInfo},
                    {"carrier", RH::Carrier},
                    {"emergency-contact", declaration::HeaderColumn::EmergencyContactInfo},
                    {"emergency-registrant", declaration::HeaderColumn::EmergencyRegistrant},
                    {"placard-types", RH::PlacardTypes},
                    {"declared-value", RH::DeclaredValue},
                    {"declared-value-per", RH::DeclaredValuePer},
                    {"freight-charges", RH::FreightCharges},
                    {"total-charges", RH::TotalCharges},
                    {"remit-cod-to", RH::RemitCODtoName},
                    {"remit-cod-address", RH::RemitCODtoAddr},
                    {"cod-fee", RH::CODAmount},
                    {"cust-ref", declaration::HeaderColumn::CustRef}});
    setDateOption(context, header, "ship-date", RH::ShipDate);
    // --freight-cod is stored as 1 for yes and 0 for no, after beginHeaderEdit has made sure the
    // header is editing.
    if (context.args().has(QStringLiteral("freight-cod"))) {
        beginHeaderEdit(header);
        header.setValue(RH::FreightCOD, yesNoOption(context, QStringLiteral("freight-cod")) ? 1 : 0);
    }
    if (context.args().has(QStringLiteral("cod"))) {
        // Trimmed and lower-cased before the check, so " Collect " counts as collect; any other
        // text throws here, before the Save below, so this function does not save the fields it
        // has already set.
        const QString payment = context.args().option(QStringLiteral("cod")).trimmed().toLower();
        if (payment != QLatin1String("prepaid") && payment != QLatin1String("collect"))
            throw UsageError(QStringLiteral("--cod takes prepaid or collect."));
        beginHeaderEdit(header);
        header.setValue(RH::CODCollect, int(payment == QLatin1String("collect") ? road::CODPayment::Collect : road::CODPayment::Prepaid));
    }
    setVtlNumberOption(context, header);
    // Save posts the header fields set above; the placard and emergency response settings that
    // follow go through declaration methods of their own rather than through the header record.
    declaration.Save();
    // The controls that post at once in the window.
    if (context.args().has(QStringLiteral("placarded")))
        declaration.SetPlacarded(yesNoOption(context, QStringLiteral("placarded")));
    if (context.args().has(QStringLiteral("placards-affixed")))
        declaration.SetPlacardAffixed(yesNoOption(context, QStringLiteral("placards-affixed")));
    if (context.args().has(QStringLiteral("er-info"))) {
        const QString text = context.args().option(QStringLiteral("er-info")).trimmed();
        const QStringList names{QStringLiteral("none"), QStringLiteral("guide"), QStringLiteral("form"), QStringLiteral("msds")};
        // The position in names is the value stored: none 0, guide 1, form 2, msds 3. "Form" is
        // lower-cased and stored as 2, and text not in the list gives -1 and a UsageError.
        const qsizetype position = names.indexOf(text.toLower());
        if (position < 0)
            throw UsageError(QStringLiteral("--er-info takes none, guide, form or msds."));
        declaration.SetERInfoType(int(position));
    }
}

// The options of road new (road edit takes --dec too).
const QStringList kRoadHeaderOptions{"shipper", "shipper-contact", "consignee", "consignee-contact", "bill-of-lading",
                                     "ref", "add-ref-info", "carrier", "emergency-contact", "emergency-registrant", "placard-types",
                                     "declared-value", "declared-value-per", "freight-charges", "total-charges",
                                     "remit-cod-to", "remit-cod-address", "cod-fee", "cust-ref", "ship-date",
                                     "freight-cod", "cod", "vtl-number", "placarded", "placards-affixed", "er-info"};

// The command takes no words and only the options named.
void requireRoadOptions(const CliContext& context, const char* command, const QStringList& known)
{
    // Any word on the command line fails here, before the options are looked at.
    requireNoWords(context, command);
    requireKnownOptions(context, command, known);
}

void applyRoadOptions(CliContext& context, road::RoadDeclaration& declaration)
{
    // The road header step is handed to applyHeaderOptions as a lambda, so it runs wherever that
    // shared helper calls it rather than at this point.
    applyHeaderOptions(context, declaration, [&] { setRoadHeaderOptions(context, declaration); });
}

void printRoadDeclaration(CliContext& context, road::RoadDeclaration& declaration)
{
    // When showAsJson has produced the output, the text form is skipped.
    if (showAsJson(context, declaration))
        return;
    data::RecordSet& header = declaration.header();
    data::RecordSet& lines = declaration.lines();
    QTextStream& out = context.out();
    const declaration::HeaderView head(header);
    const auto text = [&](const QString& column) { return header.value(column).toString().trimmed(); };
    printDeclarationHeading(out, declaration, QStringLiteral("Bill of Lading"), text(RH::BillOfLadingNo));
    out << "Shipping Date: " << isoDate(header.value(RH::ShipDate).toDate()) << '\n';
    out << "Carrier: " << text(RH::Carrier) << '\n';
    printParties(out, head);
    // Placarded prints yes only for the value 1, and ", affixed" is added whenever PlacardAffixed
    // is 1, on its own, so the values 0 and 1 print "no, affixed".
    out << "Placarded: " << (header.value(RH::Placarded).toInt() == 1 ? "yes" : "no")
        << (header.value(RH::PlacardAffixed).toInt() == 1 ? ", affixed" : "") << '\n';
    out << "E. R. Information provided on: " << road::kERInfoTypeTexts.value(header.value(RH::ERInfoType).toInt()) << '\n';
    out << "Emergency Response Number: " << text(declaration::HeaderColumn::EmergencyContactInfo) << '\n';
    out << "Emergency Response Registrant: " << text(declaration::HeaderColumn::EmergencyRegistrant) << '\n';
    out << "Lines:\n";
    // One tab-separated row per line in record order: sort order, units, dangerous goods mark,
    // description, total quantity, weight and flash point.
    for (int i = 0; i < lines.recordCount(); ++i) {
        const road::RoadLineView line(lines, i);
        out << "  "
            << QStringList{QString::number(line.sortOrder()), line.noOfUnits(), line.trimmed(RL::IsDG),
                           line.description().trimmed(), line.totalQty(), line.weight(), line.flashPoint()}
                   .join(QLatin1Char('\t'))
            << '\n';
    }
    out << "Signatory: " << text(declaration::HeaderColumn::Signatory) << '\n';
    // The signing date comes through HeaderView::signedOn and not straight from a header column.
    out << "Date Signed: " << isoDate(head.signedOn()) << '\n';
}

} // namespace

int runRoadNew(CliContext& context)
{
    // Options are checked before rights; then a fresh session starts a new declaration before the
    // options are applied to it.
    requireRoadOptions(context, "road new", kRoadHeaderOptions);
    requireRoadRights(context, true);
    std::unique_ptr<road::RoadDeclaration> declaration = roadSession(context);
    declaration->NewDeclaration();
    applyRoadOptions(context, *declaration);
    return 0;
}

int runRoadEdit(CliContext& context)
{
    requireRoadOptions(context, "road edit", QStringList{QStringLiteral("dec")} + kRoadHeaderOptions);
    requireRoadRights(context, true);
    // The session lives only for this statement: the pointer from openRoadDeclaration is a
    // temporary that is released once applyRoadOptions returns.
    applyRoadOptions(context, *openRoadDeclaration(context));
    return 0;
}

int runRoadShow(CliContext& context)
{
    requireRoadOptions(context, "road show", {QStringLiteral("dec")});
    // Showing needs only the right to open road declarations.
    requireRoadRights(context, false);
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    printRoadDeclaration(context, *declaration);
    return 0;
}

int runRoadSign(CliContext& context)
{
    requireRoadOptions(context, "road sign", {QStringLiteral("dec")});
    // Signing asks for SignDeclarations on road instead of the change right; a false result from
    // Sign becomes an AccessError, and the signatory printed is read back from the header
    // afterwards.
    context.require(security::Operation::SignDeclarations, TransportMode::Road);
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    if (!declaration->Sign())
        throw AccessError(QStringLiteral("The declaration was not signed."));
    context.out() << declaration->header().value(declaration::HeaderColumn::Signatory).toString() << '\n';
    return 0;
}

int runRoadClone(CliContext& context)
{
    requireRoadOptions(context, "road clone", {QStringLiteral("dec")});
    requireRoadRights(context, true);
    // Cloning needs the change right on road, as road new does.
    cloneDeclaration(context, *openRoadDeclaration(context));
    return 0;
}

int runRoadDelete(CliContext& context)
{
    requireRoadOptions(context, "road delete", {QStringLiteral("dec"), QStringLiteral("confirm")});
    requireRoadRights(context, true);
    // --confirm is accepted here, but how it is answered is left to deleteDeclaration.
    deleteDeclaration(context, *openRoadDeclaration(context));
    return 0;
}

int runRoadDeleteLines(CliContext& context)
{
    requireRoadOptions(context, "road delete-lines", {QStringLiteral("dec"), QStringLiteral("lines"), QStringLiteral("confirm")});
    requireRoadRights(context, true);
    linesOption(context);   // a usage error before anything is opened
    deleteDeclarationLines(context, *openRoadDeclaration(context));
    return 0;
}

} // namespace vantrel::cli
