#pragma once
// What the main window needs of each mode's window: how to make one, and the
// caption of its items in "Create New Declaration" and "Search/Open Existing
// Declaration". Each mode's window folder describes its own
// (ui/air/air_window_module.h); ui/main/registered_windows.cpp lists them.

#include "core/base/transport_mode.h"

#include <QString>

#include <memory>
#include <span>

namespace vantrel::data {
class DataModule;
}

namespace vantrel::ui {

class DeclarationWindow;
struct ChildFormContext;

// What a mode's windows share while the main window is open (the air
// windows' reference lists): made by the mode when its first window needs it.
class ModeWindowShared {
public:
    virtual ~ModeWindowShared() = default;
};

struct DeclarationWindowServices {
    data::DataModule& dataModule;
    std::unique_ptr<ModeWindowShared>& shared;   // the mode's; empty until its first window
};

struct DeclarationWindowModule {
    TransportMode mode = TransportMode::Air;
    QString menuCaption;   // "&Air (ICAO)"
    QString formName;      // "ShipDecIATA": the name its layout is remembered by
    QString hubNewCaption;      // the search hub's button: "New &Air (ICAO) Declaration"
    QString hubSearchCaption;   // the hub's advanced search: "Air (&ICAO)"
    // A new window of the mode in an open mode (DeclarationWindow::OpenMode);
    // throws Error when it cannot be made.
    DeclarationWindow* (*create)(const ChildFormContext& context, DeclarationWindowServices& services,
                                 int openMode) = nullptr;
};

// The windows of the registered modes, in menu order.
std::span<const DeclarationWindowModule* const> declarationWindowModules();
// The window of a mode; nullptr for a mode without one.
const DeclarationWindowModule* declarationWindowModule(TransportMode mode);

} // namespace vantrel::ui
