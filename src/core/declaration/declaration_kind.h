#pragma once
// What makes a declaration of one transport mode: its tables and keys, who
// may sign it, where its settings live, which report prints it and the texts
// its operations show. The shared declaration code (load, save, parties,
// delete, clone, sign, search) works on any kind; a mode adds its descriptor
// here and its own line rules in its folder.

#include "core/base/transport_mode.h"
#include "core/data/keys.h"
#include "core/security/permissions.h"

#include <QString>
#include <QStringList>

namespace vantrel::declaration {

struct DeclarationKind {
    TransportMode mode;
    QString name;               // "Air", "Ocean", "Road"

    // --- Tables ----------------------------------------------------------------
    QString headerTable;        // "ShipDecIATA"
    QString lineTable;          // "ShipDecIATA_Detail"
    QString lineKeyColumn;      // the line column naming its declaration: "ShipDecIATA_ID"
    QString lineOrder;          // ORDER BY of the lines as the windows show them
    data::KeyedTable headerKey; // the key sequence of the header's ID
    data::LineTable lineSortOrder;   // the sequence of the lines' SortOrder
    // Further tables keyed by lineKeyColumn that go with the declaration
    // when it is deleted (the air overpack marks).
    QStringList childTables;

    // --- Documents and people -----------------------------------------------
    QString documentColumn;     // the transport document number: Waybill, BookingNo, BillOfLadingNo
    QString documentCaption;    // its caption in the searches: "Waybill", "Booking No.", "Bill of Lading"
    security::TDGUserPermission shipperPermission;
    security::TDGUserPermission signerPermission;
    QString settingsPrefix;     // "IATA_": the settings of the mode are this plus a name
    QString reportName;         // the report of the declaration in the report project
    QString logoFile;           // the company logo beside the report project
    QString documentTitle;      // the title of the printed declaration (PDF title)
    // The 24-hour emergency response number is required on every declaration
    // (49 CFR shipping papers), not only on those from or to the United States.
    bool emergencyNumberAlwaysRequired = false;
    // The check before printing as the window shows it: its title, and what
    // it says when the check found errors or only warnings.
    QString checkTitle;         // "Acceptance Check"
    QString checkRejects;       // "An airline's acceptance clerk would reject this declaration. ..."
    QString checkQueries;       // "An airline's acceptance clerk may query this declaration."

    // --- Searching stored declarations ---------------------------------------------
    QString searchDateColumn;   // the date the search's date box looks at
    bool searchesSigner = true; // "Signer" and "Signed at" are search fields
    // The line columns a search result shows: UN number, PSN, technical name,
    // quantity text, class, subsidiary risk (NULL where the mode has none).
    QString searchLineColumns;

    // --- Clone ---------------------------------------------------------------------
    // The header columns a copy takes over (the document column is set to
    // "CLONED BY " and the logon ID; keys, stamps and the rest stay empty).
    QStringList cloneHeaderColumns;
    // The message when the open declaration has unsaved changes.
    QString cloneUnsavedMessage;
    // A line being edited counts as an unsaved change too (otherwise only
    // the header's changes, while no line is being edited, stop a clone).
    bool cloneRefusesLineEdits = false;
    // A declaration without lines cannot be cloned (with this message), or
    // empty when it can.
    QString cloneNoLinesMessage;

    // --- Delete ---------------------------------------------------------------------
    QString deleteQuestion;     // "Please confirm that you wish to delete this Air Shipper's Declaration."
    QString deleteLinesQuestion;   // several lines: %1 is their number
    QString deleteLineQuestion;    // one line

    // The settings key of a mode setting: settingsPrefix + name.
    QString settingKey(const QString& settingName) const { return settingsPrefix + settingName; }
};

// The descriptor of each mode; one object per mode for the life of the program.
const DeclarationKind& declarationKind(TransportMode mode);
const DeclarationKind& airKind();
const DeclarationKind& oceanKind();
const DeclarationKind& roadKind();

// The document number a clone carries: "CLONED BY " and the logon ID.
QString clonedByText(const QString& logonID);

} // namespace vantrel::declaration
