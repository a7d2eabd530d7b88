/*
 * Turns a permission set into plain flags that say which menu commands show or are enabled; the
 * file menu also looks at the active child window. Each rights decision goes through allows(), and
 * the mode items follow the registered transport modes.
 */
#include "core/shell/menu_gating.h"

#include "core/security/access.h"

namespace vantrel {

using namespace security;

ModeMenuGating FileMenuGating::mode(TransportMode wanted) const
{
    for (const ModeMenuGating& item : modes)
        if (item.mode == wanted)
            return item;
    // A mode that is not registered gives closed items rather than an error.
    return {wanted, false, false};
}

FileMenuGating fileMenuGating(const PermissionSet& p, const ActiveChild& activeChild)
{
    FileMenuGating gating;
    // The rules of the operations: the services refuse what is not shown here.
    for (const TransportModeFacts* mode : transportModes())
        gating.modes.push_back({mode->mode, allows(p, Operation::OpenDeclarations, mode->mode),
                                allows(p, Operation::ChangeDeclarations, mode->mode)});
    gating.adr = false;
    // The print items depend only on the active declaration window's mode. With no such window
    // they keep their false defaults.
    if (activeChild.declarationMode) {
        const TransportModeFacts& active = transportModeFacts(*activeChild.declarationMode);
        gating.printFedExVisible = active.printsFedExWaybill;
        gating.printLabelsVisible = active.printsLabels;
        gating.autoPrintLabelsEnabled = active.autoPrintsLabels;
    }
    // Import/Export needs both the export and the import right.
    gating.importExportVisible = allows(p, Operation::ExportData) && allows(p, Operation::ImportData);
    gating.preferencesVisible = allows(p, Operation::ChangeDomainSettings);
    return gating;
}

SystemMenuGating systemMenuGating(const PermissionSet& p)
{
    SystemMenuGating gating;
    gating.usersVisible = allows(p, Operation::ManageUsers);
    gating.rolesVisible = allows(p, Operation::ManageUsers);
    return gating;
}

} // namespace vantrel
