#include "core/shell/preferences.h"

#include "core/data/cached_settings.h"
#include "core/data/connection.h"
#include "core/data/settings.h"
#include "core/data/transaction.h"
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
    const QString stored = settings.GetDomainString(kPaperSizeKey, kPaperSizes.first()).trimmed();
    for (const QString& size : kPaperSizes)
        if (size.compare(stored, Qt::CaseInsensitive) == 0)
            return size;
    return kPaperSizes.first();
}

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
    v.minimumPasswordLength = security::minimumPasswordLength(s.connection());
    v.overpackPrefix = s.GetDomainString(QStringLiteral("OverpackPrefix"), {});
    v.numberAbbreviation = s.GetDomainString(QStringLiteral("NumberAbbr"), QStringLiteral("No."));
    v.roundingNumber = s.GetDomainString(QStringLiteral("RoundingNumber"), QStringLiteral("5"));
    v.recentlyUsedEntities = s.GetUserInt(QStringLiteral("IATA_NumberOfRecentlyUsedEntities"), 15);
    v.referencePrefix = s.GetDomainString(QStringLiteral("VantrelRefNumber"), QStringLiteral("VTL-"));
    v.iataAppendDescription = s.GetDomainBool(QStringLiteral("IATA_AppendDescriptionToPSN"), false);
    v.iataSecondAddressLine = s.GetDomainBool(QStringLiteral("IATA_ShowSecondAddressOnSeparateLine"), false);
    v.iataMultipleSignatories = s.GetDomainBool(QStringLiteral("IATA_AllowMultipleSignatories"), false);
    v.iataDisclaimer = s.GetDomainBool(QStringLiteral("IATA_AdditionalHandlingDisclaimer"), true);
    v.iataEmergencyInfo = s.GetDomainString(QStringLiteral("IATA_EmergencyContactInfo"), {});
    v.iataIncludeEmergencyInfo = s.GetDomainBool(QStringLiteral("IATA_DisplayEmergencyContactInfo"), false);
    v.iataEmergencyPopup = s.GetDomainBool(QStringLiteral("IATA_DisplayEmergencyContactPopup"), false);
    v.iataConsigneeInfo = s.GetDomainBool(QStringLiteral("IATA_DisplayConsigneeContactInfo"), false);
    v.imoEmergencyInfo = s.GetDomainString(QStringLiteral("IMO_EmergencyContactInfo"), {});
    v.imoIncludeEmergencyInfo = s.GetDomainBool(QStringLiteral("IMO_DisplayEmergencyContactInfo"), false);
    v.imoConsigneeInfo = s.GetDomainBool(QStringLiteral("IMO_DisplayConsigneeContactInfo"), false);
    v.imoAppendDescription = s.GetDomainBool(QStringLiteral("IMO_AppendDescriptionToPSN"), false);
    v.cfrEmergencyInfo = s.GetDomainString(QStringLiteral("CFR_EmergencyContactInfo"), {});
    v.cfrIncludeEmergencyInfo = s.GetDomainBool(QStringLiteral("CFR_DisplayEmergencyContactInfo"), false);
    v.cfrConsigneeInfo = s.GetDomainBool(QStringLiteral("CFR_DisplayConsigneeContactInfo"), false);
    return v;
}

std::optional<QString> checkPreferences(const PreferencesValues& v)
{
    const auto missing = [](const char* mode) {
        return QStringLiteral("You have checked that emergency contact information be included\n"
                              "in the %1 Shipper's Declaration, but no such information has been\n"
                              "provided.")
            .arg(QString::fromLatin1(mode));
    };
    if (v.iataIncludeEmergencyInfo && v.iataEmergencyInfo.trimmed().isEmpty())
        return missing("IATA");
    if (v.imoIncludeEmergencyInfo && v.imoEmergencyInfo.trimmed().isEmpty())
        return missing("IMO");
    if (v.cfrIncludeEmergencyInfo && v.cfrEmergencyInfo.trimmed().isEmpty())
        return missing("CFR");
    return std::nullopt;
}

void savePreferences(const data::Settings& s, const PreferencesValues& v, data::CachedSettings& cached)
{
    if (checkPreferences(v))
        return;
    data::Transaction transaction(s.connection());
    // Texts are written only when they changed, and then trimmed.
    const auto storeChanged = [&s](const char* key, const QString& text) {
        const QString name = QString::fromLatin1(key);
        if (text != s.GetDomainString(name, {}))
            s.SetDomainString(name, text.trimmed());
    };
    storeChanged("CompanyName", v.companyName);
    storeChanged("VantrelRefNumber", v.referencePrefix);
    storeChanged("OverpackPrefix", v.overpackPrefix);
    storeChanged("NumberAbbr", v.numberAbbreviation);
    if (IsNumeric(v.roundingNumber) && v.roundingNumber != s.GetDomainString(QStringLiteral("RoundingNumber"), {}))
        s.SetDomainString(QStringLiteral("RoundingNumber"), v.roundingNumber.trimmed());

    s.SetDomainBool(QStringLiteral("Allow Freeform Address Entry"), v.allowFreeformAddress);
    s.SetDomainBool(QStringLiteral("Show Startup Form"), v.showStartupForm);
    s.SetDomainBool(QStringLiteral("Always Print ERF"), v.alwaysPrintErf);
    if (kPaperSizes.contains(v.paperSize))
        s.SetDomainString(kPaperSizeKey, v.paperSize);
    s.SetDomainInt(security::kMinimumPasswordLengthSetting,
                   security::boundedMinimumPasswordLength(v.minimumPasswordLength));
    s.SetDomainBool(QStringLiteral("IATA_AdditionalHandlingDisclaimer"), v.iataDisclaimer);
    s.SetDomainBool(QStringLiteral("IATA_DisplayConsigneeContactInfo"), v.iataConsigneeInfo);
    s.SetDomainBool(QStringLiteral("IMO_DisplayConsigneeContactInfo"), v.imoConsigneeInfo);
    s.SetDomainBool(QStringLiteral("CFR_DisplayConsigneeContactInfo"), v.cfrConsigneeInfo);
    s.SetDomainBool(QStringLiteral("IATA_DisplayEmergencyContactPopup"), v.iataEmergencyPopup);
    s.SetDomainBool(QStringLiteral("IATA_AllowMultipleSignatories"), v.iataMultipleSignatories);

    // An emergency text is stored only while it is to be included.
    if (v.iataIncludeEmergencyInfo)
        s.SetDomainString(QStringLiteral("IATA_EmergencyContactInfo"), v.iataEmergencyInfo);
    if (v.imoIncludeEmergencyInfo)
        s.SetDomainString(QStringLiteral("IMO_EmergencyContactInfo"), v.imoEmergencyInfo);
    if (v.cfrIncludeEmergencyInfo)
        s.SetDomainString(QStringLiteral("CFR_EmergencyContactInfo"), v.cfrEmergencyInfo);

    s.SetDomainBool(QStringLiteral("IATA_AppendDescriptionToPSN"), v.iataAppendDescription);
    s.SetDomainBool(QStringLiteral("IMO_AppendDescriptionToPSN"), v.imoAppendDescription);
    s.SetDomainBool(QStringLiteral("IATA_ShowSecondAddressOnSeparateLine"), v.iataSecondAddressLine);
    s.SetDomainBool(QStringLiteral("IATA_DisplayEmergencyContactInfo"), v.iataIncludeEmergencyInfo);
    s.SetDomainBool(QStringLiteral("IMO_DisplayEmergencyContactInfo"), v.imoIncludeEmergencyInfo);
    s.SetDomainBool(QStringLiteral("CFR_DisplayEmergencyContactInfo"), v.cfrIncludeEmergencyInfo);

    s.SetUserInt(QStringLiteral("IATA_NumberOfRecentlyUsedEntities"), v.recentlyUsedEntities);
    s.SetUserBool(QStringLiteral("Show Hint"), v.showHints);

    s.SetDomainString(QStringLiteral("Contact Prefix"), v.contactPrefix);
    s.SetDomainString(QStringLiteral("Phone Abbreviation"), v.phoneAbbreviation);
    s.SetDomainString(QStringLiteral("Fax Abbreviation"), v.faxAbbreviation);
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
    if (value < 1 || value > 5)
        return {stored.isEmpty() ? QStringLiteral("5") : stored, kRoundingRangeMessage};
    return {text, {}};
}

} // namespace vantrel
