#include "cli/commands/ocean_cli.h"

#include "cli/support/cli_context.h"
#include "core/data/settings.h"
#include "core/declaration/declaration_kind.h"

namespace vantrel::cli {

void requireOceanRights(CliContext& context, bool changes)
{
    context.require(changes ? security::Operation::ChangeDeclarations : security::Operation::OpenDeclarations,
                    TransportMode::Ocean);
}

std::unique_ptr<ocean::OceanDeclaration> oceanSession(CliContext& context)
{
    data::TMainDM& module = context.dataModule();
    const security::TDGUser& user = context.user();
    const data::Settings settings(module.CustDB(), user.ID);
    declaration::DeclarationSettings read;
    declaration::readDeclarationSettings(settings, declaration::oceanKind(), read);
    return std::make_unique<ocean::OceanDeclaration>(module.CustDB(), module.MainDB(), user, context.prompter(),
                                                     std::move(read));
}

std::unique_ptr<ocean::OceanDeclaration> openOceanDeclaration(CliContext& context)
{
    const int id = positiveOption(context, QStringLiteral("dec"));
    std::unique_ptr<ocean::OceanDeclaration> declaration = oceanSession(context);
    declaration->LoadDeclaration(id);
    return declaration;
}

} // namespace vantrel::cli
