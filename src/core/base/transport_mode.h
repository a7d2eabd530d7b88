#pragma once
// The transport modes of the program. A mode is a number (1 air, 2 ocean,
// 3 road): the declaration kinds, the reference tables' TransportModeID and
// the search hub's stored mode index all use it. Which modes exist is not
// written here: each mode's folder describes its mode, and
// core/modes/registered_modes.cpp lists the modes the program has.

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace vantrel {

// The modes' numbers. A new mode takes the next free number in its own
// folder (TransportMode(4)); the names here are those of the first three.
enum class TransportMode : int { Air = 1, Ocean = 2, Road = 3 };

// What every layer of the program may know about a mode: plain data, so
// that the data layer, security and the shell read it without knowing the
// declaration code. The mode's declaration kind (core/declaration) extends it.
struct TransportModeFacts {
    TransportMode mode = TransportMode::Air;
    QString name;               // "Air": the mode's name in menus, captions and messages
    QString commandName;        // "air": the mode's word on the command line (--mode air)
    QString settingsPrefix;     // "IATA_": the mode's settings are this plus a name
    // "IATA", "IMO", "CFR": the mode's short name in its permissions
    // ("upIATA_Shipper", "upIATA_Signer") and the settings messages.
    QString shortName;
    int shipperPermission = 0;  // Permissions.ID of who may prepare and change the mode's declarations
    int signerPermission = 0;   // Permissions.ID of who may sign them

    // --- The reference data ----------------------------------------------------------
    // The mode whose rows of the reference data the mode reads (its own, or
    // another's list: a mode may read the road list), and that mode's table
    // prefix in the reference database ("IATA": IATA_PackingGroup).
    TransportMode referenceMode = TransportMode::Air;
    QString referencePrefix;

    // --- Tables ----------------------------------------------------------------
    QString headerTable;        // "ShipDecIATA"
    QString lineTable;          // "ShipDecIATA_Detail"
    QString lineKeyColumn;      // the line column naming its declaration: "ShipDecIATA_ID"
    // Further tables keyed by lineKeyColumn that go with the declaration
    // when it is deleted or backed up (the air overpack marks), and what a
    // backup check calls their rows ("an overpack's marks").
    QStringList childTables;
    QStringList childRowNames;

    // --- The mode's page of the Preferences dialog ---------------------------------
    struct PreferencesPage {
        QString tab;               // "ICAO", "IMO", "Road"
        QString menuName;          // "ICAO": the item "ICAO Emergency Info" of the Preferences menu
        QString emergencyPrompt;   // what the page says above the emergency contact text
        QString includeCaption;    // the box that puts the text on the declaration by default
        bool offersAppendDescription = false;   // "Append Description to PSN for all DG's"
    } preferences;

    // --- The main window's File menu while the mode's window is active ------------
    bool printsLabels = false;        // Print Labels
    bool autoPrintsLabels = false;    // Auto Print Labels
    bool printsFedExWaybill = false;  // Print FedEx Waybill
};

// The modes the program has, in the order of its menus and lists.
std::span<const TransportModeFacts* const> transportModes();

// The facts of a registered mode; UsageError for a number no mode has.
const TransportModeFacts& transportModeFacts(TransportMode mode);

// "Air", "Ocean", "Road".
QString transportModeName(TransportMode mode);
// A mode's command word or name ("air", "Ocean", any case) or its number;
// nothing for other text.
std::optional<TransportMode> transportModeFromText(const QString& text);
// The registered mode of a number; nothing for another number.
std::optional<TransportMode> transportModeFromNumber(int number);
// "air|ocean|road": the command words, for usage texts.
QString transportModeChoices();

} // namespace vantrel
