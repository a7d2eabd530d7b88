// The commands of the program's transport modes: one line per mode, in the
// order of the command list.

#include "cli/commands/air_command_table.h"
#include "cli/commands/ocean_command_table.h"
#include "cli/commands/road_command_table.h"

namespace vantrel::cli {

std::vector<Command> registeredModeCommands()
{
    std::vector<Command> all;
    for (std::vector<Command> (*commands)() : {&airCommands, &oceanCommands, &roadCommands})
        for (Command& command : commands())
            all.push_back(std::move(command));
    return all;
}

} // namespace vantrel::cli
