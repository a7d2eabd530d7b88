#pragma once
// The settings a declaration window (or command) of any mode reads once when
// it starts. The mode's own settings are its prefix ("IATA_", "IMO_", "CFR_")
// plus a name; the others are the installation's.

#include "core/companies/party_block.h"

#include <QString>

namespace vantrel::data {
class Settings;
}

namespace vantrel::declaration {

struct DeclarationKind;

struct DeclarationSettings {
    bool partNumberEnabled = false;            // "Part Number Enabled"
    bool allowFreeformAddressEntry = false;    // "Allow Freeform Address Entry"
    bool appendDescriptionToPSN = false;       // prefix + "AppendDescriptionToPSN"
    bool displayConsigneeContactInfo = false;  // prefix + "DisplayConsigneeContactInfo"
    bool displayEmergencyContactInfo = false;  // prefix + "DisplayEmergencyContactInfo"
    QString emergencyContactInfo;              // prefix + "EmergencyContactInfo"
    bool operationsMode = false;               // "VTLOPS DB Version" > 0
    bool lockSignedDeclarations = false;       // "Lock Signed Declarations"
    companies::PartyPrefixes prefixes;         // "Contact Prefix", "Phone Abbreviation"
    // User settings (need a logged-on user).
    int recentlyUsedCount = 15;                // prefix + "NumberOfRecentlyUsedEntities"
    QString recentShippers;                    // prefix + "MostRecentShippers"
    QString recentConsignees;                  // prefix + "MostRecentConsignees"
};

// Fills the shared settings of the kind; the user settings only when the
// settings have a user.
void readDeclarationSettings(const data::Settings& settings, const DeclarationKind& kind, DeclarationSettings& into);

} // namespace vantrel::declaration
