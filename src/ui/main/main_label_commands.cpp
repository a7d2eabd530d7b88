/*
 * Wires the label menu items and the tool bar's label pop-up to three runs on the active
 * declaration window: automatic printing, the manual label dialog of the mode, and the sheet label
 * window. Each run first builds an ActiveJob by testing the active child against the air, ocean
 * and road window types and reading that declaration's label lines, and it ends there when there
 * is none. The label destination is read from the user's stored settings and turned into a
 * LabelStation, whose environment, tied to the declaration's archive, is what the run or dialog
 * prints through. connectLabelCommands finds its items by object name, so the menus and the tool
 * bar must exist before it is called.
 */
#include "ui/main/main_label_commands.h"

#include "core/air/air_declaration.h"
#include "core/air/label_items.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/base/transport_mode.h"
#include "core/data/main_dm.h"
#include "core/data/settings.h"
#include "core/labels/label_printer_choice.h"
#include "core/labels/label_runs.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_labels.h"
#include "core/printing/printed_copies.h"
#include "core/road/road_declaration.h"
#include "core/road/road_labels.h"
#include "label_output/label_station.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/labels/label_dialog.h"
#include "ui/labels/sheet_label_form.h"
#include "ui/labels/ship_label_dialog.h"
#include "ui/main/main_form.h"
#include "ui/ocean/ship_dec_imo.h"
#include "ui/road/ship_dec_cfr.h"

#include <QAction>
#include <QSettings>
#include <QStatusBar>

#include <optional>

namespace vantrel::ui {

namespace {

// How long the status line shows what a run printed.
constexpr int kLabelSummarySeconds = 20;

// The label job of the active declaration window, fresh from its stored
// lines; for air also the overpack items. Nothing when the active window is
// not a declaration or its job could not be read (the reason shown).
struct ActiveJob {
    declaration::LabelJob job;
    std::vector<declaration::LabelItem> overpacks;   // none for ocean and road
    TransportMode mode = TransportMode::Air;
    // Set only when the active window is an air declaration window; ocean and road leave it null.
    AirDeclarationWindow* airWindow = nullptr;
    declaration::Declaration* declaration = nullptr;   // the window's; its labels go to the shipper's archive
};

// What tells the archive of the active declaration's labels.
labels::LabelDelivered archiveOf(const ActiveJob& active)
{
    // Without a declaration the run gets a default-constructed LabelDelivered instead of the
    // declaration's archive.
    return active.declaration ? printing::ArchiveLabelsOf(*active.declaration, active.job) : labels::LabelDelivered();
}

// manual only changes the air read (the manual label items instead of the automatic ones); ocean
// and road read the same items either way. The casts are tried in the order air, ocean, road, so
// the first that matches decides the mode.
std::optional<ActiveJob> activeJob(MainWindow& form, bool manual)
{
    ActiveJob active;
    try {
        if (auto* airWindow = dynamic_cast<AirDeclarationWindow*>(form.activeChild())) {
            air::AirDeclaration& declaration = airWindow->declaration();
            active.mode = TransportMode::Air;
            active.airWindow = airWindow;
            active.declaration = &declaration;
            active.job = manual ? air::GetManualLabelItems(declaration) : air::GetLabelItems(declaration);
            // Overpack items are read apart from the label lines, by the declaration's customer
            // and id.
            active.overpacks = air::GetOverpackLabelItems(declaration.customer(), declaration.id());
        } else if (auto* oceanWindow = dynamic_cast<OceanDeclarationWindow*>(form.activeChild())) {
            active.mode = TransportMode::Ocean;
            active.declaration = &oceanWindow->declaration();
            active.job = ocean::OceanLabelItems(oceanWindow->declaration());
        } else if (auto* roadWindow = dynamic_cast<RoadDeclarationWindow*>(form.activeChild())) {
            active.mode = TransportMode::Road;
            active.declaration = &roadWindow->declaration();
            active.job = road::RoadLabelItems(roadWindow->declaration());
        } else {
            return std::nullopt;
        }
    } catch (const Error& error) {
        form.prompter().ShowError(QStringLiteral("The labels of this declaration cannot be read."), error.message());
        return std::nullopt;
    }
    return active;
}

// The label printer chosen in Preferences.
labels::LabelDestination labelDestination(MainWindow& form)
{
    // Read anew on each run from the customer database's settings of the current user, so a change
    // made in Preferences applies to the next run.
    return labels::storedLabelDestination(data::Settings(form.dataModule().CustDB(), form.currentUser().ID));
}

// combined is true for the "Combined" and 7-inch items and false for the "Separated" and 4-inch
// ones, as connectLabelCommands wires them.
void autoPrint(MainWindow& form, bool combined)
{
    const std::optional<ActiveJob> active = activeJob(form, false);
    if (!active)
        return;
    const labels::LabelDestination destination = labelDestination(form);
    const labels::LabelStation station(destination);
    // The overpacks go only with an air job; ocean and road pass a null pointer.
    const labels::LabelRunReport report =
        labels::AutoPrintLabels(station.environment(form.prompter(), archiveOf(*active)), active->job, combined,
                                active->mode == TransportMode::Air ? &active->overpacks : nullptr);
    // What went where; a run that stopped has said so in its message.
    if (report.completed)
        form.statusBar()->showMessage(report.printed.empty() ? QStringLiteral("No label was printed: the declaration "
                                                                             "has no label to print.")
                                                             : labels::LabelRunSummary(report, destination),
                                      kLabelSummarySeconds * 1000);
}

void manualLabels(MainWindow& form)
{
    const std::optional<ActiveJob> active = activeJob(form, true);
    if (!active)
        return;
    const labels::LabelDestination destination = labelDestination(form);
    const labels::LabelStation station(destination);
    // Air opens LabelPrintDialog while ocean and road share ShipLabelDialog; both run modally and
    // start on the stored destination.
    if (active->mode == TransportMode::Air) {
        LabelPrintDialog dialog(active->job, station.environment(form.prompter(), archiveOf(*active)), form.prompter(),
                                &form);
        dialog.setDestination(destination);
        dialog.exec();
    } else {
        ShipLabelDialog dialog(active->job, station.environment(form.prompter(), archiveOf(*active)), form.prompter(),
                               &form);
        dialog.setDestination(destination);
        dialog.exec();
    }
}

// "Sheet Labels...": the sheet label window on the active declaration's labels.
void sheetLabels(MainWindow& form)
{
    const std::optional<ActiveJob> active = activeJob(form, false);
    if (!active)
        return;
    // A default QSettings is the workstation's own store; the window gets it beside the per-user
    // database settings. The overpacks are empty for ocean and road.
    QSettings workstation;
    SheetLabelWindow window(active->job, active->overpacks, active->mode,
                           data::Settings(form.dataModule().CustDB(), form.currentUser().ID), workstation,
                           form.prompter(), &form);
    window.exec();
}

} // namespace

void connectLabelCommands(MainWindow& form)
{
    // Each run has two items, one in the menu and one in the tool bar pop-up; an item that is not
    // found is skipped. The form is the connection's context, so the connections end with it.
    MainWindow* f = &form;
    for (const char* name : {"AutoPrintSeparatedItem", "Print4Item"})
        if (QAction* item = form.menuItem(QString::fromLatin1(name)))
            QObject::connect(item, &QAction::triggered, f, [f] { autoPrint(*f, false); });
    for (const char* name : {"AutoPrintCombinedItem", "Print7Item"})
        if (QAction* item = form.menuItem(QString::fromLatin1(name)))
            QObject::connect(item, &QAction::triggered, f, [f] { autoPrint(*f, true); });
    for (const char* name : {"ManualLabelsItem", "CustomizeLabelsItem"})
        if (QAction* item = form.menuItem(QString::fromLatin1(name)))
            QObject::connect(item, &QAction::triggered, f, [f] { manualLabels(*f); });
    // "Create Sheet Labels..." of the label button's menu opens the same window.
    for (const char* name : {"SheetLabelsItem", "CreateSheetLabelsItem"})
        if (QAction* item = form.menuItem(QString::fromLatin1(name)))
            QObject::connect(item, &QAction::triggered, f, [f] { sheetLabels(*f); });
}

} // namespace vantrel::ui
