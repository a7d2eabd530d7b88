#pragma once
// The installation-wide defaults of the Preferences dialog and the two
// per-user options it shows: what the dialog reads, checks and stores.

#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel::data {
class Settings;
struct CachedSettings;
}

namespace vantrel {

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
    bool iataAppendDescription = false, iataSecondAddressLine = false, iataMultipleSignatories = false;
    // ICAO ▸ Default Text
    bool iataDisclaimer = true;
    QString iataEmergencyInfo;
    bool iataIncludeEmergencyInfo = false, iataEmergencyPopup = false, iataConsigneeInfo = false;
    // IMO
    QString imoEmergencyInfo;
    bool imoIncludeEmergencyInfo = false, imoConsigneeInfo = false, imoAppendDescription = false;
    // Road
    QString cfrEmergencyInfo;
    bool cfrIncludeEmergencyInfo = false, cfrConsigneeInfo = false;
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
// that is blank, in the order ICAO, IMO, Road.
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
