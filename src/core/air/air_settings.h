#pragma once
// The settings an air declaration window (or command) reads once when it
// starts: those every declaration reads, and the air ones.

#include "core/declaration/declaration_settings.h"

#include <QString>
#include <QStringList>

namespace vantrel::data {
class Settings;
}

namespace vantrel::air {

struct AirSettings : declaration::DeclarationSettings {
    bool showSecondAddressOnSeparateLine = false;   // "IATA_ShowSecondAddressOnSeparateLine" (kept, unused)
    int rounding = 5;                          // "RoundingNumber", limited to 1..7
    bool allowMultipleSignatories = false;     // "IATA_AllowMultipleSignatories"
    // "IATA_SignatoryName1" … "IATA_SignatoryName8", as stored (blank slots kept).
    QStringList signatoryNames;
};

// Reads them; the user settings only when the settings have a user.
AirSettings readAirSettings(const data::Settings& settings);

} // namespace vantrel::air
