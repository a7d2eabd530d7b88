#pragma once
// What the ocean commands share: the declaration named by --dec, opened
// through the same OceanDeclaration the window uses.

#include "cli/commands/declaration_cli.h"
#include "cli/support/option_values.h"
#include "core/ocean/ocean_declaration.h"

#include <map>
#include <memory>

namespace vantrel::cli {

class CliContext;

// Logs on and checks that the user's role may open ocean declarations, or
// with changes create and change them.
void requireOceanRights(CliContext& context, bool changes);

// A session on the customer and reference databases with the user's settings.
std::unique_ptr<ocean::OceanDeclaration> oceanSession(CliContext& context);

// The session with the declaration of --dec opened (RuleError when it does not exist).
std::unique_ptr<ocean::OceanDeclaration> openOceanDeclaration(CliContext& context);

// --corrosive N=base|acid[,N=base|acid...]: the answers to the corrosive
// question of the lines with those sort orders (empty when not given);
// UsageError for anything else.
std::map<int, int> corrosiveAnswersOption(const CliContext& context);

} // namespace vantrel::cli
