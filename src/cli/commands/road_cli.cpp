/*
 * Gives the road commands their shared steps: a right check scoped to road, a RoadDeclaration
 * session built from the logged-on user's declaration settings in the customer database, and that
 * session with the --dec declaration loaded. openRoadDeclaration reads --dec before it builds the
 * session, then calls LoadDeclaration on it.
 */
#include "cli/commands/road_cli.h"

#include "cli/support/cli_context.h"
#include "core/data/settings.h"
#include "core/declaration/declaration_kind.h"
#include "core/road/road_kind.h"

namespace vantrel::cli {

void requireRoadRights(CliContext& context, bool changes)
{
    // A true changes asks for ChangeDeclarations and a false one for OpenDeclarations, both only
    // for TransportMode::Road.
    context.require(changes ? security::Operation::ChangeDeclarations : security::Operation::OpenDeclarations,
                    TransportMode::Road);
}

std::unique_ptr<road::RoadDeclaration> roadSession(CliContext& context)
{
    data::DataModule& module = context.dataModule();
    const data::Settings settings(module.CustDB(), context.user().ID);
    declaration::DeclarationSettings read;
    declaration::readDeclarationSettings(settings, road::roadKind(), read);
    return std::make_unique<road::RoadDeclaration>(module.CustDB(), module.MainDB(), context.user(), context.prompter(),
                                                   std::move(read));
}

std::unique_ptr<road::RoadDeclaration> openRoadDeclaration(CliContext& context)
{
    const int id = positiveOption(context, QStringLiteral("dec"));
    std::unique_ptr<road::RoadDeclaration> declaration = roadSession(context);
    declaration->LoadDeclaration(id);
    return declaration;
}

} // namespace vantrel::cli
