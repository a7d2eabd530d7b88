#pragma once
// Which commands of the main window's menus a user may reach: the rules read
// the user's permission set and the active child window, never a widget.

#include "core/base/transport_mode.h"
#include "core/security/permissions.h"

#include <optional>
#include <vector>

namespace vantrel {

// The active child window, as far as the menus care: none, a declaration
// window of a mode, or another window.
struct ActiveChild {
    bool present = false;
    std::optional<TransportMode> declarationMode;

    static ActiveChild none() { return {}; }
    static ActiveChild other() { return {true, std::nullopt}; }
    static ActiveChild declaration(TransportMode mode) { return {true, mode}; }
    bool operator==(const ActiveChild&) const = default;
};

// Search/Open ▸ <mode> and Create New ▸ <mode> of one mode.
struct ModeMenuGating {
    TransportMode mode = TransportMode::Air;
    bool open = false;     // Search/Open: a role that may open the mode's declarations
    bool create = false;   // Create New: only for a role that may change declarations of the mode
};

struct FileMenuGating {
    std::vector<ModeMenuGating> modes;   // every registered mode, in menu order
    bool adr = false;      // never
    bool printFedExVisible = false;
    bool printLabelsVisible = false;
    bool autoPrintLabelsEnabled = false;
    bool importExportVisible = false;
    bool preferencesVisible = false;   // the installation's settings

    // The items of a mode; closed items for a mode that is not registered.
    ModeMenuGating mode(TransportMode mode) const;
};

FileMenuGating fileMenuGating(const security::PermissionSet& permissions, const ActiveChild& activeChild);

struct SystemMenuGating {
    bool usersVisible = false;
    bool rolesVisible = false;
    bool changePasswordVisible = true;
    bool changeContactInfoVisible = false;
};

SystemMenuGating systemMenuGating(const security::PermissionSet& permissions);

} // namespace vantrel
