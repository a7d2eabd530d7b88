#pragma once
// The settings an air declaration window (or command) reads once when it starts.

#include "core/companies/party_block.h"

#include <QString>
#include <QStringList>

namespace vantrel::data {
class Settings;
}

namespace vantrel::air {

struct AirSettings {
    bool partNumberEnabled = false;            // "Part Number Enabled"
    bool allowFreeformAddressEntry = false;    // "Allow Freeform Address Entry"
    bool appendDescriptionToPSN = false;       // "IATA_AppendDescriptionToPSN"
    bool showSecondAddressOnSeparateLine = false;   // "IATA_ShowSecondAddressOnSeparateLine" (kept, unused)
    int rounding = 5;                          // "RoundingNumber", limited to 1..7
    bool allowMultipleSignatories = false;     // "IATA_AllowMultipleSignatories"
    bool displayConsigneeContactInfo = false;  // "IATA_DisplayConsigneeContactInfo"
    bool displayEmergencyContactInfo = false;  // "IATA_DisplayEmergencyContactInfo"
    QString emergencyContactInfo;              // "IATA_EmergencyContactInfo"
    bool operationsMode = false;               // "VTLOPS DB Version" > 0
    companies::PartyPrefixes prefixes;         // "Contact Prefix", "Phone Abbreviation"
    // User settings (need a logged-on user).
    int recentlyUsedCount = 15;                // "IATA_NumberOfRecentlyUsedEntities"
    QString recentShippers;                    // "IATA_MostRecentShippers"
    QString recentConsignees;                  // "IATA_MostRecentConsignees"
    // "IATA_SignatoryName1" … "IATA_SignatoryName8", as stored (blank slots kept).
    QStringList signatoryNames;
};

// Reads them; the user settings only when the settings have a user.
AirSettings readAirSettings(const data::Settings& settings);

} // namespace vantrel::air
