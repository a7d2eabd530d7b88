// ocean search: the "Searc&h Decs" page of the ocean window (the date
// criterion is the signing date).

#include "cli/commands/command.h"
#include "cli/commands/declaration_search_command.h"
#include "cli/commands/ocean_cli.h"
#include "core/declaration/declaration_kind.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_kind.h"

namespace vantrel::cli {

int runOceanSearch(CliContext& context)
{
    return runDeclarationSearch(context, {.name = "ocean search",
                                          .kind = ocean::oceanKind(),
                                          .requireRights = requireOceanRights,
                                          .signedAtInText = true,
                                          .quantityColumn = ocean::OceanLineColumn::QtyAndPackingType});
}

} // namespace vantrel::cli
