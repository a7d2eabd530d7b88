// road search: the "Searc&h Decs" page of the road window (the date criterion
// is the shipping date; a road declaration shows no signer).

#include "cli/commands/declaration_search_command.h"
#include "cli/commands/road_cli.h"
#include "core/declaration/declaration_kind.h"
#include "core/road/road_kind.h"

namespace vantrel::cli {

int runRoadSearch(CliContext& context)
{
    return runDeclarationSearch(context, {.name = "road search",
                                          .kind = road::roadKind(),
                                          .requireRights = requireRoadRights});
}

} // namespace vantrel::cli
