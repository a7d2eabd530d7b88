#pragma once
// The road commands of vantrel-cli, as the command table lists them.

#include "cli/commands/command.h"

#include <vector>

namespace vantrel::cli {

std::vector<Command> roadCommands();

} // namespace vantrel::cli
