#include "core/shell/menu_gating.h"

namespace vantrel {

using namespace security;

FileMenuGating fileMenuGating(const PermissionSet& p, ActiveChildKind activeChild)
{
    FileMenuGating gating;
    // upNone blocks every mode, whatever else the role grants.
    const bool blocked = p.contains(upNone);
    const bool any = p.containsAny({upReadOnly, upFullAccess});
    gating.air = !blocked && (any || p.containsAny({upIATA_Shipper, upIATA_Signer}));
    gating.ocean = !blocked && (any || p.containsAny({upIMO_Shipper, upIMO_Signer}));
    gating.road = !blocked && (any || p.containsAny({upCFR_Shipper, upCFR_Signer}));
    gating.adr = false;
    gating.printFedExVisible = activeChild == ActiveChildKind::AirDeclaration;
    gating.printLabelsVisible = activeChild == ActiveChildKind::AirDeclaration
                                || activeChild == ActiveChildKind::OceanDeclaration
                                || activeChild == ActiveChildKind::RoadDeclaration;
    gating.autoPrintLabelsEnabled = activeChild == ActiveChildKind::AirDeclaration
                                    || activeChild == ActiveChildKind::OceanDeclaration;
    gating.importExportVisible = p.contains(upFullAccess);
    return gating;
}

SystemMenuGating systemMenuGating(const PermissionSet& p)
{
    SystemMenuGating gating;
    gating.usersVisible = p.contains(upFullAccess);
    gating.rolesVisible = p.contains(upFullAccess);
    return gating;
}

} // namespace vantrel
