#pragma once
// What the road commands share: the declaration named by --dec, opened
// through the same RoadDeclaration the window uses.

#include "cli/commands/declaration_cli.h"
#include "cli/support/option_values.h"
#include "core/road/road_declaration.h"

#include <memory>

namespace vantrel::cli {

class CliContext;

// Logs on and checks that the user's role may open road declarations, or
// with changes create and change them.
void requireRoadRights(CliContext& context, bool changes);

// A session on the customer and reference databases with the user's settings.
std::unique_ptr<road::RoadDeclaration> roadSession(CliContext& context);

// The session with the declaration of --dec opened (RuleError when it does not exist).
std::unique_ptr<road::RoadDeclaration> openRoadDeclaration(CliContext& context);

int runRoadSearch(CliContext& context);
int runRoadCheck(CliContext& context);

} // namespace vantrel::cli
