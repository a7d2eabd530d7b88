#pragma once
// Which commands of the main window's menus a user may reach: the rules read
// the user's permission set and the kind of the active child window, never a
// widget.

#include "core/security/permissions.h"

namespace vantrel {

// The kind of the active child window, as far as the menus care.
enum class ActiveChildKind { None, AirDeclaration, OceanDeclaration, RoadDeclaration, Other };

struct FileMenuGating {
    bool air = false;      // Search/Open ▸ Air
    bool ocean = false;
    bool road = false;
    bool adr = false;      // never
    bool newAir = false;   // Create New ▸ Air: only for a role that may change declarations of the mode
    bool newOcean = false;
    bool newRoad = false;
    bool printFedExVisible = false;
    bool printLabelsVisible = false;
    bool autoPrintLabelsEnabled = false;
    bool importExportVisible = false;
    bool preferencesVisible = false;   // the installation's settings
};

FileMenuGating fileMenuGating(const security::PermissionSet& permissions, ActiveChildKind activeChild);

struct SystemMenuGating {
    bool usersVisible = false;
    bool rolesVisible = false;
    bool changePasswordVisible = true;
    bool changeContactInfoVisible = false;
};

SystemMenuGating systemMenuGating(const security::PermissionSet& permissions);

} // namespace vantrel
