#include "core/air/air_settings.h"

#include "core/air/quantity_rounding.h"
#include "core/data/settings.h"

namespace vantrel::air {

AirSettings readAirSettings(const data::Settings& s)
{
    AirSettings a;
    a.partNumberEnabled = s.GetDomainBool(QStringLiteral("Part Number Enabled"), false);
    a.allowFreeformAddressEntry = s.GetDomainBool(QStringLiteral("Allow Freeform Address Entry"), false);
    a.appendDescriptionToPSN = s.GetDomainBool(QStringLiteral("IATA_AppendDescriptionToPSN"), false);
    a.showSecondAddressOnSeparateLine = s.GetDomainBool(QStringLiteral("IATA_ShowSecondAddressOnSeparateLine"), false);
    a.rounding = RoundingFromSetting(s.GetDomainString(QStringLiteral("RoundingNumber")));
    a.allowMultipleSignatories = s.GetDomainBool(QStringLiteral("IATA_AllowMultipleSignatories"), false);
    a.displayConsigneeContactInfo = s.GetDomainBool(QStringLiteral("IATA_DisplayConsigneeContactInfo"), false);
    a.displayEmergencyContactInfo = s.GetDomainBool(QStringLiteral("IATA_DisplayEmergencyContactInfo"), false);
    a.emergencyContactInfo = s.GetDomainString(QStringLiteral("IATA_EmergencyContactInfo"));
    a.operationsMode = s.GetDomainInt(QStringLiteral("VTLOPS DB Version"), 0) > 0;
    a.prefixes = companies::partyPrefixesFrom(s);
    for (int i = 1; i <= 8; ++i)
        a.signatoryNames << s.GetDomainString(QStringLiteral("IATA_SignatoryName%1").arg(i));
    if (s.hasUser()) {
        a.recentlyUsedCount = s.GetUserInt(QStringLiteral("IATA_NumberOfRecentlyUsedEntities"), 15);
        a.recentShippers = s.GetUserString(QStringLiteral("IATA_MostRecentShippers"));
        a.recentConsignees = s.GetUserString(QStringLiteral("IATA_MostRecentConsignees"));
    }
    return a;
}

} // namespace vantrel::air
