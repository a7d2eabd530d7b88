#pragma once
// The installation-wide defaults of the Preferences dialog and the two
// per-user options it shows: what the dialog reads, checks and stores.

#include "core/base/transport_mode.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel::data {
class Settings;
struct CachedSettings;
}

namespace vantrel {

// The settings every mode has under its prefix ("IATA_", "IMO_", "CFR_"), as
// the mode's page of the dialog shows them.
struct ModePreferences {
    TransportMode mode = TransportMode::Air;
    QString emergencyInfo;               // <prefix>EmergencyContactInfo
    bool includeEmergencyInfo = false;   // <prefix>DisplayEmergencyContactInfo
    bool consigneeInfo = false;          // <prefix>DisplayConsigneeContactInfo
    bool appendDescription = false;      // <prefix>AppendDescriptionToPSN, where the mode offers it
};

struct PreferencesValues {
    // General ▸ Program Settings
    bool showHints = true;                // user "Show Hint"
    bool allowFreeformAddress = false;
    QString contactPrefix, phoneAbbreviation, faxAbbreviation;
    bool showStartupForm = true;
    bool alwaysPrintErf = true;
    QString paperSize = QStringLiteral("Letter");   // "Letter" or "A4": the paper every document prints on
    int minimumPasswordLength = 12;       // the fewest characters a new password has (8 to 64)
    // General ▸ Company Info
    QString companyName;
    // ICAO ▸ Presets
    QString overpackPrefix, numberAbbreviation, roundingNumber, referencePrefix;
    int recentlyUsedEntities = 15;        // user "IATA_NumberOfRecentlyUsedEntities"
    bool iataSecondAddressLine = false, iataMultipleSignatories = false;
    // ICAO ▸ Default Text, besides the air mode's ModePreferences
    bool iataDisclaimer = true;
    bool iataEmergencyPopup = false;
    // Every registered mode's page, in the registry's order.
    std::vector<ModePreferences> modes;

    // The page of a mode; UsageError for a mode that has none.
    ModePreferences& mode(TransportMode mode);
    const ModePreferences& mode(TransportMode mode) const;
};

// Every value as stored, with the defaults of the program.
PreferencesValues loadPreferences(const data::Settings& settings);

// The user's "Show Hint" (default true): whether the program shows tool tips
// and status-line hints for this user.
bool storedShowHints(const data::Settings& settings);

// The paper sizes an installation can print on, and the one it uses
// ("Letter" when nothing or something unknown is stored).
inline const QStringList kPaperSizes{QStringLiteral("Letter"), QStringLiteral("A4")};
QString storedPaperSize(const data::Settings& settings);

// The message that keeps the dialog open, if any: an included emergency text
// that is blank, the first mode's in the registry's order.
std::optional<QString> checkPreferences(const PreferencesValues& values);

// Stores the values (checked first: nothing is stored when checkPreferences
// answers) in one transaction, and updates the cached prefix and abbreviations.
void savePreferences(const data::Settings& settings, const PreferencesValues& values, data::CachedSettings& cached);

// The rounding edit after a change: "2" for a text that is no number; the
// stored value back, with the range message, for a number outside 1 to 5.
struct RoundingCorrection {
    QString text;
    QString message;   // empty when nothing is shown
};
RoundingCorrection correctRoundingEdit(const QString& text, const QString& stored);

inline const QString kRoundingRangeMessage = QStringLiteral("The range for rounding down decimals is between 1 and 5");

} // namespace vantrel
