#pragma once
// What the air commands share: the declaration named by --dec, opened
// through the same AirDeclaration the window uses, and its output.

#include "cli/commands/declaration_cli.h"
#include "cli/support/option_values.h"
#include "core/air/air_declaration.h"

#include <QJsonObject>

#include <memory>

namespace vantrel::cli {

class CliContext;

// Logs on and checks that the user's role may open air declarations, or
// with changes create and change them.
void requireAirRights(CliContext& context, bool changes);

// A session on the customer and reference databases with the user's settings.
std::unique_ptr<air::AirDeclaration> airSession(CliContext& context);

// The session with the declaration of --dec opened (RuleError when it does not exist).
std::unique_ptr<air::AirDeclaration> openDeclaration(CliContext& context);

// The declaration as "air show" prints it.
void printDeclaration(CliContext& context, air::AirDeclaration& declaration);

} // namespace vantrel::cli
