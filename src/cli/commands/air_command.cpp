// air new, show, sign, clone, delete and delete-lines: the air declaration as
// a whole, through the rules the declaration window runs.

#include "cli/support/cli_context.h"
#include "cli/commands/air_cli.h"
#include "cli/commands/command.h"
#include "cli/commands/declaration_commands.h"
#include "core/air/air_columns.h"
#include "core/data/connection.h"
#include "core/base/errors.h"

#include <QStringList>

#include <vector>

namespace vantrel::cli {

namespace {

// The reference and airport fields a declaration takes from options.
void setAirHeaderOptions(CliContext& context, air::AirDeclaration& declaration)
{
    namespace AirHeaderColumn = air::AirHeaderColumn;
    // setTextOptions writes into the header record set; each pair maps an option name to the
    // header column it fills. The two emergency columns come from declaration::HeaderColumn, not
    // from the air column set.
    data::RecordSet& header = declaration.header();
    setTextOptions(context, header,
                   {{"waybill", AirHeaderColumn::Waybill},
                    {"ref", AirHeaderColumn::RefNumber},
                    {"add-ref-info", AirHeaderColumn::AddRefInfo},
                    {"departure", AirHeaderColumn::DepartureAirport},
                    {"destination", AirHeaderColumn::DestinationAirport},
                    {"handling-info", AirHeaderColumn::AddHandlingInfo},
                    {"cust-ref", AirHeaderColumn::CustRef},
                    {"emergency-contact", declaration::HeaderColumn::EmergencyContactInfo},
                    {"emergency-registrant", declaration::HeaderColumn::EmergencyRegistrant}});
    // --vtl-number is left out of the text table and set by its own helper; the usage line gives
    // it as a number N, not free text.
    setVtlNumberOption(context, header);
}

// The parties, then the typed fields (typed airports win over the companies' local airports).
void applyAirOptions(CliContext& context, air::AirDeclaration& declaration)
{
    // setAirHeaderOptions is passed as a callback instead of being called here, so
    // applyHeaderOptions decides when the typed fields are written relative to the parties.
    applyHeaderOptions(context, declaration, [&] { setAirHeaderOptions(context, declaration); });
}

// The options of air new; air edit takes them with --dec.
const QStringList kAirHeaderOptions = {
    QStringLiteral("shipper"),   QStringLiteral("shipper-contact"), QStringLiteral("consignee"),
    QStringLiteral("consignee-contact"), QStringLiteral("waybill"), QStringLiteral("ref"),
    QStringLiteral("add-ref-info"), QStringLiteral("departure"), QStringLiteral("destination"),
    QStringLiteral("handling-info"), QStringLiteral("cust-ref"), QStringLiteral("vtl-number"),
    QStringLiteral("emergency-contact"), QStringLiteral("emergency-registrant")};

} // namespace

// Options are checked first, then stray words, then rights. A mistyped option therefore fails as a
// usage error before requireAirRights logs on or a database session is opened.
int runAirNew(CliContext& context)
{
    requireKnownOptions(context, "air new", kAirHeaderOptions);
    requireNoWords(context, "air new");
    requireAirRights(context, true);
    std::unique_ptr<air::AirDeclaration> declaration = airSession(context);
    // NewDeclaration runs before the options are applied, so the header fields land in the fresh
    // declaration and not in an empty session.
    declaration->NewDeclaration();
    applyAirOptions(context, *declaration);
    return 0;
}

int runAirEdit(CliContext& context)
{
    // air edit accepts --dec plus every option of air new, and nothing else.
    requireKnownOptions(context, "air edit", QStringList{QStringLiteral("dec")} + kAirHeaderOptions);
    requireNoWords(context, "air edit");
    requireAirRights(context, true);
    // openDeclaration throws RuleError for an unknown --dec, so nothing is applied. The returned
    // unique_ptr lives to the end of the full expression, which keeps the session alive while the
    // options are written.
    applyAirOptions(context, *openDeclaration(context));
    return 0;
}

int runAirShow(CliContext& context)
{
    requireKnownOptions(context, "air show", {QStringLiteral("dec")});
    requireNoWords(context, "air show");
    // false asks only for the right to open air declarations, because show changes nothing.
    requireAirRights(context, false);
    std::unique_ptr<air::AirDeclaration> declaration = openDeclaration(context);
    printDeclaration(context, *declaration);
    return 0;
}

int runAirSign(CliContext& context)
{
    requireKnownOptions(context, "air sign", {QStringLiteral("dec")});
    requireNoWords(context, "air sign");
    // Signing is checked against its own operation for the air mode, not against requireAirRights.
    context.require(security::Operation::SignDeclarations, TransportMode::Air);
    std::unique_ptr<air::AirDeclaration> declaration = openDeclaration(context);
    // A refused signature becomes an AccessError. The signatory text is printed only after Sign
    // succeeds.
    if (!declaration->Sign())
        throw AccessError(QStringLiteral("The declaration was not signed."));
    context.out() << declaration->SignatoryText() << '\n';
    return 0;
}

int runAirClone(CliContext& context)
{
    requireKnownOptions(context, "air clone", {QStringLiteral("dec")});
    requireNoWords(context, "air clone");
    requireAirRights(context, true);
    // The copy is made from the opened original. An unknown --dec fails in openDeclaration before
    // anything is copied.
    cloneDeclaration(context, *openDeclaration(context));
    return 0;
}

int runAirDelete(CliContext& context)
{
    requireKnownOptions(context, "air delete", {QStringLiteral("dec"), QStringLiteral("confirm")});
    requireNoWords(context, "air delete");
    requireAirRights(context, true);
    // --confirm is among the accepted options alongside --dec; without it in the list,
    // requireKnownOptions would reject the command.
    deleteDeclaration(context, *openDeclaration(context));
    return 0;
}

int runAirDeleteLines(CliContext& context)
{
    requireKnownOptions(context, "air delete-lines", {QStringLiteral("dec"), QStringLiteral("lines"), QStringLiteral("confirm")});
    requireNoWords(context, "air delete-lines");
    requireAirRights(context, true);
    linesOption(context);   // a usage error before anything is opened
    deleteDeclarationLines(context, *openDeclaration(context));
    return 0;
}

} // namespace vantrel::cli
