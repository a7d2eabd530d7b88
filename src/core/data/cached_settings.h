#pragma once
// The domain settings read once at start-up and kept for the whole run. The
// Default Settings dialog updates the contact prefix and the two
// abbreviations when it stores new ones; the others stay as read.

#include <QString>

namespace vantrel::data {

class Settings;

inline const QString kReferencePrefixKey = QStringLiteral("VantrelRefNumber");
inline const QString kReferenceFieldsVersionKey = QStringLiteral("VTLOPS DB Version");
inline const QString kContactPrefixKey = QStringLiteral("Contact Prefix");
inline const QString kPhoneAbbreviationKey = QStringLiteral("Phone Abbreviation");
inline const QString kFaxAbbreviationKey = QStringLiteral("Fax Abbreviation");

struct CachedSettings {
    QString ReferencePrefix = QStringLiteral("VTL-");
    // The declaration windows show the reference-number fields (and offer
    // them as search columns) only when this is true.
    bool ReferenceFieldsShown = false;
    QString ContactPrefix = QStringLiteral("Attn:");
    QString PhoneAbbreviation = QStringLiteral("Ph.");
    QString FaxAbbreviation = QStringLiteral("Fx.");
};

// Reads the five values from the domain settings, each with its default;
// the reference fields are shown when "VTLOPS DB Version" is greater than 0.
CachedSettings ReadCachedSettings(const Settings& settings);

} // namespace vantrel::data
