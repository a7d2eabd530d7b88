/*
 * Moves the preferences dialog's values between the settings store and a PreferencesValues struct.
 * loadPreferences reads each setting with its default. checkPreferences finds the rule that blocks
 * saving, and savePreferences writes everything in one transaction, then refreshes the cached
 * contact texts. Per-mode settings are keyed by each transport mode's prefix, giving one page per
 * registered mode. Show Hint and the recent-entity count are per-user settings; the others read
 * here, apart from the password length, are per-domain.
 */
#include "core/shell/preferences.h"

#include "core/data/cached_settings.h"
#include "core/data/connection.h"
#include "core/data/settings.h"
#include "core/data/transaction.h"
#include "core/base/errors.h"
#include "core/base/text_utils.h"
#include "core/security/password_policy.h"

#include <cmath>

namespace vantrel {

bool storedShowHints(const data::Settings& settings)
{
    return settings.GetUserBool(QStringLiteral("Show Hint"), true);
}

namespace {
const QString kPaperSizeKey = QStringLiteral("Paper Size");
}

QString storedPaperSize(const data::Settings& settings)
{
    // The stored size is trimmed and matched to the listed spelling in any case. An unknown or
    // missing value falls back to the first listed size, so the result is always a member of
    // kPaperSizes.
    const QString stored = settings.GetDomainString(kPaperSizeKey, kPaperSizes.first()).trimmed();
    for (const QString& size : kPaperSizes)
        if (size.compare(stored, Qt::CaseInsensitive) == 0)
            return size;
    return kPaperSizes.first();
}

ModePreferences& PreferencesValues::mode(TransportMode wanted)
{
    for (ModePreferences& page : modes)
        if (page.mode == wanted)
            return page;
    // Asking for a mode that has no page is a usage error, not an empty page.
    throw UsageError(QStringLiteral("The preferences have no page of the transport mode %1.").arg(int(wanted)));
}

const ModePreferences& PreferencesValues::mode(TransportMode wanted) const
{
    // The const overload reuses the non-const search, which only reads.
    return const_cast<PreferencesValues&>(*this).mode(wanted);
}

namespace {

// A mode's setting: its prefix and the setting's name.
QString modeKey(const TransportModeFacts& mode, const char* name)
{
    // The setting's name follows the prefix directly, with no separator.
    return mode.settingsPrefix + QLatin1String(name);
}

} // namespace

PreferencesValues loadPreferences(const data::Settings& s)
{
    PreferencesValues v;
    v.showHints = storedShowHints(s);
    v.allowFreeformAddress = s.GetDomainBool(QStringLiteral("Allow Freeform Address Entry"), false);
    v.contactPrefix = s.GetDomainString(QStringLiteral("Contact Prefix"), QStringLiteral("Attn:"));
    v.phoneAbbreviation = s.GetDomainString(QStringLiteral("Phone Abbreviation"), QStringLiteral("Ph."));
    v.faxAbbreviation = s.GetDomainString(QStringLiteral("Fax Abbreviation"), QStringLiteral("Fx."));
    v.showStartupForm = s.GetDomainBool(QStringLiteral("Show Startup Form"), true);
    v.alwaysPrintErf = s.GetDomainBool(QStringLiteral("Always Print ERF"), true);
    v.companyName = s.GetDomainString(QStringLiteral("CompanyName"), {});
    v.paperSize = storedPaperSize(s);
    // The minimum password length is read through the security module from the connection, not
    // through a key here.
    v.minimumPasswordLength = security::minimumPasswordLength(s.connection());
    v.overpackPrefix = s.GetDomainString(QStringLiteral("OverpackPrefix"), {});
    v.numberAbbreviation = s.GetDomainString(QStringLiteral("NumberAbbr"), QStringLiteral("No."));
    v.roundingNumber = s.GetDomainString(QStringLiteral("RoundingNumber"), QStringLiteral("5"));
    v.recentlyUsedEntities = s.GetUserInt(QStringLiteral("IATA_NumberOfRecentlyUsedEntities"), 15);
    v.referencePrefix = s.GetDomainString(QStringLiteral("VantrelRefNumber"), QStringLiteral("VTL-"));
    v.iataSecondAddressLine = s.GetDomainBool(QStringLiteral("IATA_ShowSecondAddressOnSeparateLine"), false);
    v.iataMultipleSignatories = s.GetDomainBool(QStringLiteral("IATA_AllowMultipleSignatories"), false);
    v.iataDisclaimer = s.GetDomainBool(QStringLiteral("IATA_AdditionalHandlingDisclaimer"), true);
    v.iataEmergencyPopup = s.GetDomainBool(QStringLiteral("IATA_DisplayEmergencyContactPopup"), false);
    for (const TransportModeFacts* mode : transportModes()) {
        ModePreferences page;
        page.mode = mode->mode;
        page.emergencyInfo = s.GetDomainString(modeKey(*mode, "EmergencyContactInfo"), {});
        page.includeEmergencyInfo = s.GetDomainBool(modeKey(*mode, "DisplayEmergencyContactInfo"), false);
        page.consigneeInfo = s.GetDomainBool(modeKey(*mode, "DisplayConsigneeContactInfo"), false);
        // appendDescription is read only for modes that offer it; for the others it keeps the
        // struct's default.
        if (mode->preferences.offersAppendDescription)
            page.appendDescription = s.GetDomainBool(modeKey(*mode, "AppendDescriptionToPSN"), false);
        v.modes.push_back(page);
    }
    return v;
}

std::optional<QString> checkPreferences(const PreferencesValues& v)
{
    // Only the first mode with an empty emergency text is reported, and text made only of spaces
    // counts as empty.
    for (const ModePreferences& page : v.modes)
        if (page.includeEmergencyInfo && page.emergencyInfo.trimmed().isEmpty())
            return QStringLiteral("You have checked that emergency contact information be included\n"
                                  "in the %1 Shipper's Declaration, but no such information has been\n"
                                  "provided.")
                .arg(transportModeFacts(page.mode).shortName);
    return std::nullopt;
}

void savePreferences(const data::Settings& s, const PreferencesValues& v, data::CachedSettings& cached)
{
    // Values that fail checkPreferences are not written at all.
    if (checkPreferences(v))
        return;
    // All writes below go through this one transaction, committed only after the last of them.
    data::Transaction transaction(s.connection());
    // Texts are written only when they changed, and then trimmed.
    const auto storeChanged = [&s](const char* key, const QString& text) {
        const QString name = QString::fromLatin1(key);
        // The comparison uses the untrimmed text, so " Acme" against a stored "Acme" counts as
        // changed and is stored as "Acme".
        if (text != s.GetDomainString(name, {}))
            s.SetDomainString(name, text.trimmed());
    };
    storeChanged("CompanyName", v.companyName);
    storeChanged("VantrelRefNumber", v.referencePrefix);
    storeChanged("OverpackPrefix", v.overpackPrefix);
    storeChanged("NumberAbbr", v.numberAbbreviation);
    // The rounding number is stored only when it reads as a number and differs from the stored
    // text.
    if (IsNumeric(v.roundingNumber) && v.roundingNumber != s.GetDomainString(QStringLiteral("RoundingNumber"), {}))
        s.SetDomainString(QStringLiteral("RoundingNumber"), v.roundingNumber.trimmed());

    s.SetDomainBool(QStringLiteral("Allow Freeform Address Entry"), v.allowFreeformAddress);
    s.SetDomainBool(QStringLiteral("Show Startup Form"), v.showStartupForm);
    s.SetDomainBool(QStringLiteral("Always Print ERF"), v.alwaysPrintErf);
    // A paper size that is not in the list is not stored, and the old value stays.
    if (kPaperSizes.contains(v.paperSize))
        s.SetDomainString(kPaperSizeKey, v.paperSize);
    // The length is passed through boundedMinimumPasswordLength before it is stored.
    s.SetDomainInt(security::kMinimumPasswordLengthSetting,
                   security::boundedMinimumPasswordLength(v.minimumPasswordLength));
    s.SetDomainBool(QStringLiteral("IATA_AdditionalHandlingDisclaimer"), v.iataDisclaimer);
    s.SetDomainBool(QStringLiteral("IATA_DisplayEmergencyContactPopup"), v.iataEmergencyPopup);
    s.SetDomainBool(QStringLiteral("IATA_AllowMultipleSignatories"), v.iataMultipleSignatories);
    s.SetDomainBool(QStringLiteral("IATA_ShowSecondAddressOnSeparateLine"), v.iataSecondAddressLine);
    for (const ModePreferences& page : v.modes) {
        const TransportModeFacts& mode = transportModeFacts(page.mode);
        s.SetDomainBool(modeKey(mode, "DisplayConsigneeContactInfo"), page.consigneeInfo);
        // An emergency text is stored only while it is to be included.
        if (page.includeEmergencyInfo)
            s.SetDomainString(modeKey(mode, "EmergencyContactInfo"), page.emergencyInfo);
        s.SetDomainBool(modeKey(mode, "DisplayEmergencyContactInfo"), page.includeEmergencyInfo);
        if (mode.preferences.offersAppendDescription)
            s.SetDomainBool(modeKey(mode, "AppendDescriptionToPSN"), page.appendDescription);
    }

    s.SetUserInt(QStringLiteral("IATA_NumberOfRecentlyUsedEntities"), v.recentlyUsedEntities);
    s.SetUserBool(QStringLiteral("Show Hint"), v.showHints);

    s.SetDomainString(QStringLiteral("Contact Prefix"), v.contactPrefix);
    s.SetDomainString(QStringLiteral("Phone Abbreviation"), v.phoneAbbreviation);
    s.SetDomainString(QStringLiteral("Fax Abbreviation"), v.faxAbbreviation);
    // The cached texts are set only after the commit returns, so they follow what was written.
    transaction.commit();
    cached.ContactPrefix = v.contactPrefix;
    cached.PhoneAbbreviation = v.phoneAbbreviation;
    cached.FaxAbbreviation = v.faxAbbreviation;
}

RoundingCorrection correctRoundingEdit(const QString& text, const QString& stored)
{
    if (!IsNumeric(text))
        return {QStringLiteral("2"), {}};
    const double value = text.trimmed().toDouble();
    // A number outside 1 to 5, such as "7", gives back the stored value, or "5" when none is
    // stored, together with the range message. "3" is kept as typed.
    if (value < 1 || value > 5)
        return {stored.isEmpty() ? QStringLiteral("5") : stored, kRoundingRangeMessage};
    return {text, {}};
}

} // namespace vantrel
