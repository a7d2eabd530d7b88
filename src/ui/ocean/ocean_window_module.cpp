/*
 * Registers the ocean declaration window. One static module ties TransportMode::Ocean to its menu
 * texts, the object name ShipDecIMO and a factory.
 */
#include "ui/ocean/ocean_window_module.h"

#include "core/data/main_dm.h"
#include "ui/ocean/ship_dec_imo.h"

namespace vantrel::ui {

namespace {

DeclarationWindow* createOceanWindow(const ChildFormContext& context, DeclarationWindowServices& services, int openMode)
{
    // The window gets the data module's main connection as its reference data.
    return new OceanDeclarationWindow(context, services.dataModule.MainDB(), openMode);
}

} // namespace

const DeclarationWindowModule& oceanWindowModule()
{
    static const DeclarationWindowModule module{TransportMode::Ocean, QStringLiteral("&Ocean (IMO)"),
                                                QStringLiteral("ShipDecIMO"),
                                                QStringLiteral("New &Ocean (IMO) Declaration"), QStringLiteral("Ocean (I&MO)"),
                                                &createOceanWindow};
    return module;
}

} // namespace vantrel::ui
