#pragma once
// Which commands of the main window's menus a user may reach: the rules read
// the user's permission set and the kind of the active child window, never a
// widget.

#include "core/security/permissions.h"

namespace vantrel {

// The kind of the active child window, as far as the menus care.
enum class ActiveChildKind { None, AirDeclaration, OceanDeclaration, RoadDeclaration, Other };

struct FileMenuGating {
    bool air = false;      // Create New / Search-Open ▸ Air
    bool ocean = false;
    bool road = false;
    bool adr = false;      // never
    bool printFedExVisible = false;
    bool printLabelsVisible = false;
    bool autoPrintLabelsEnabled = false;
    bool importExportVisible = false;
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
