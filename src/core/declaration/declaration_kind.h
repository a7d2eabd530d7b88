#pragma once
// What makes a declaration of one transport mode: its tables and keys, who
// may sign it, where its settings live, which report prints it and the texts
// its operations show. The shared declaration code (load, save, parties,
// delete, clone, sign, search) works on any kind; a mode adds its descriptor
// here and its own line rules in its folder.

#include "core/base/transport_mode.h"
#include "core/security/permissions.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>

namespace vantrel::declaration {

// The mode's name, tables, settings prefix and permissions are its
// TransportModeFacts; the rest is what the declaration code needs.
struct DeclarationKind : TransportModeFacts {
    QString lineOrder;          // ORDER BY of the lines as the windows show them

    // --- Documents and people -----------------------------------------------
    QString documentColumn;     // the transport document number: Waybill, BookingNo, BillOfLadingNo
    QString documentCaption;    // its caption in the searches: "Waybill", "Booking No.", "Bill of Lading"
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
    // The search hub: the caption of the document number box, and the line
    // column its grid shows as the quantity.
    QString hubDocumentCaption;   // "AWB #:"
    QString hubQuantityColumn;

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

    // --- Output ----------------------------------------------------------------------
    bool offersTsca = false;          // the output options offer "TSCA" with its copies
    bool offersBookingCopy = false;   // "Booking Copy"
    bool offersHatching = false;      // "Show Hatching Bars"
    // The transport document as the emergency response forms name it
    // ("Air Waybill"); the document caption when empty.
    QString emergencyFormDocument;

    // The settings key of a mode setting: settingsPrefix + name.
    QString settingKey(const QString& settingName) const { return settingsPrefix + settingName; }
    security::TDGUserPermission shipper() const { return security::TDGUserPermission(shipperPermission); }
    security::TDGUserPermission signer() const { return security::TDGUserPermission(signerPermission); }
};

// The kinds of the registered modes (core/modes/registered_modes.cpp), in
// the order of the menus; one object per mode for the life of the program.
std::span<const DeclarationKind* const> declarationKinds();
// The kind of a registered mode; UsageError for another number.
const DeclarationKind& declarationKind(TransportMode mode);

// The pieces of the kinds that several modes share.
QStringList columnList(std::initializer_list<QLatin1StringView> columns);
QStringList partyHeaderColumns();               // the structured party columns, both contact IDs included
QString packedLineSearchColumns();              // searchLineColumns of lines with a packing text
QString cloneModifiedNotSavedMessage();
QString cloneNoDetailLinesMessage();
QString deleteDeclarationQuestion(const QString& modeName);
QString deleteLinesQuestionText();              // several lines where no grouping goes with them; %1 their number
QString deleteLineQuestionText();

// The document number a clone carries: "CLONED BY " and the logon ID.
QString clonedByText(const QString& logonID);

} // namespace vantrel::declaration
