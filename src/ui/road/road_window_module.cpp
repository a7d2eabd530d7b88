/*
 * Registers the road declaration window with the main window through one static module record: the
 * road transport mode, its menu and command texts, the form name, and a factory that builds a
 * RoadDeclarationWindow on the main database connection.
 */
#include "ui/road/road_window_module.h"

#include "core/data/main_dm.h"
#include "ui/road/ship_dec_cfr.h"

namespace vantrel::ui {

namespace {

DeclarationWindow* createRoadWindow(const ChildFormContext& context, DeclarationWindowServices& services, int openMode)
{
    return new RoadDeclarationWindow(context, services.dataModule.MainDB(), openMode);
}

} // namespace

const DeclarationWindowModule& roadWindowModule()
{
    static const DeclarationWindowModule module{TransportMode::Road, QStringLiteral("&Road (49CFR, TDG)"),
                                                QStringLiteral("ShipDecCFR"),
                                                QStringLiteral("New &Road (49CFR, TDG) Declaration"), QStringLiteral("Road (&49CFR, TDG)"),
                                                &createRoadWindow};
    return module;
}

} // namespace vantrel::ui
