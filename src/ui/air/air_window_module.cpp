/*
 * Registers the air transport mode with the main window. A function-local static record holds the
 * mode's menu and command texts and a pointer to createAirWindow. The first call to that factory
 * builds the shared reference lists and stores them in the window services. Every later call
 * reuses those lists for the new air declaration window it creates.
 */
#include "ui/air/air_window_module.h"

#include "core/air/iata_dm.h"
#include "core/data/main_dm.h"
#include "ui/air/ship_dec_iata.h"

namespace vantrel::ui {

namespace {

// The reference lists every air window reads, read once for all of them.
class AirWindowShared : public ModeWindowShared {
public:
    explicit AirWindowShared(data::DataModule& dataModule) : lists(dataModule.MainDB(), dataModule.CustDB()) {}
    air::AirReferenceLists lists;
};

DeclarationWindow* createAirWindow(const ChildFormContext& context, DeclarationWindowServices& services, int openMode)
{
    // The static_cast below assumes that any object already in services.shared is an
    // AirWindowShared, such as the one this function places there.
    if (!services.shared)
        services.shared = std::make_unique<AirWindowShared>(services.dataModule);
    auto& shared = static_cast<AirWindowShared&>(*services.shared);
    return new AirDeclarationWindow(context, services.dataModule.MainDB(), shared.lists, openMode);
}

} // namespace

const DeclarationWindowModule& airWindowModule()
{
    // A function-local static is built on the first call, and every later call returns the same
    // record.
    static const DeclarationWindowModule module{TransportMode::Air, QStringLiteral("&Air (ICAO)"),
                                                QStringLiteral("ShipDecIATA"),
                                                QStringLiteral("New &Air (ICAO) Declaration"), QStringLiteral("Air (&ICAO)"),
                                                &createAirWindow};
    return module;
}

} // namespace vantrel::ui
