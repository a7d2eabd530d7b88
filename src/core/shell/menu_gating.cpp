#include "core/shell/menu_gating.h"

#include "core/security/access.h"

namespace vantrel {

using namespace security;

FileMenuGating fileMenuGating(const PermissionSet& p, ActiveChildKind activeChild)
{
    FileMenuGating gating;
    // The rules of the operations: the services refuse what is not shown here.
    gating.air = allows(p, Operation::OpenDeclarations, TransportMode::Air);
    gating.ocean = allows(p, Operation::OpenDeclarations, TransportMode::Ocean);
    gating.road = allows(p, Operation::OpenDeclarations, TransportMode::Road);
    gating.newAir = allows(p, Operation::ChangeDeclarations, TransportMode::Air);
    gating.newOcean = allows(p, Operation::ChangeDeclarations, TransportMode::Ocean);
    gating.newRoad = allows(p, Operation::ChangeDeclarations, TransportMode::Road);
    gating.adr = false;
    gating.printFedExVisible = activeChild == ActiveChildKind::AirDeclaration;
    gating.printLabelsVisible = activeChild == ActiveChildKind::AirDeclaration
                                || activeChild == ActiveChildKind::OceanDeclaration
                                || activeChild == ActiveChildKind::RoadDeclaration;
    gating.autoPrintLabelsEnabled = activeChild == ActiveChildKind::AirDeclaration
                                    || activeChild == ActiveChildKind::OceanDeclaration;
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
