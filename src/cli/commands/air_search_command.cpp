// air search: the "Searc&h Decs" page of the air window.

#include "cli/commands/air_cli.h"
#include "cli/commands/command.h"
#include "cli/commands/declaration_search_command.h"
#include "core/air/air_columns.h"
#include "core/declaration/declaration_kind.h"
#include "core/air/air_kind.h"

namespace vantrel::cli {

// Runs the shared declaration search with the air kind and the air rights check. The line's
// quantity and packing type is passed as the column to use for quantity.
int runAirSearch(CliContext& context)
{
    return runDeclarationSearch(context, {.name = "air search",
                                          .kind = air::airKind(),
                                          .requireRights = requireAirRights,
                                          .quantityColumn = air::AirLineColumn::QtyAndPackingType});
}

} // namespace vantrel::cli
