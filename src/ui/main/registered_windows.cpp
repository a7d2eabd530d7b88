// The declaration windows of the program's transport modes: one line per
// mode, in the order of the menus.

#include "ui/air/air_window_module.h"
#include "ui/ocean/ocean_window_module.h"
#include "ui/road/road_window_module.h"

namespace vantrel::ui {

std::span<const DeclarationWindowModule* const> declarationWindowModules()
{
    static const DeclarationWindowModule* const modules[] = {
        &airWindowModule(),
        &oceanWindowModule(),
        &roadWindowModule(),
    };
    return modules;
}

const DeclarationWindowModule* declarationWindowModule(TransportMode mode)
{
    for (const DeclarationWindowModule* module : declarationWindowModules())
        if (module->mode == mode)
            return module;
    return nullptr;
}

} // namespace vantrel::ui
