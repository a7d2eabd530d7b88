#pragma once
// The air commands of vantrel-cli, as the command table lists them.

#include "cli/commands/command.h"

#include <vector>

namespace vantrel::cli {

std::vector<Command> airCommands();

} // namespace vantrel::cli
