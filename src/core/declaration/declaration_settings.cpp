/*
 * Copies the installation's settings and, when a user is logged on, that user's settings into a
 * DeclarationSettings in one pass. Names built through kind.settingKey are the mode's own; the
 * rest are read under fixed names.
 */
#include "core/declaration/declaration_settings.h"

#include "core/data/settings.h"
#include "core/declaration/declaration_kind.h"

namespace vantrel::declaration {

void readDeclarationSettings(const data::Settings& s, const DeclarationKind& kind, DeclarationSettings& into)
{
    into.partNumberEnabled = s.GetDomainBool(QStringLiteral("Part Number Enabled"), false);
    into.allowFreeformAddressEntry = s.GetDomainBool(QStringLiteral("Allow Freeform Address Entry"), false);
    into.appendDescriptionToPSN = s.GetDomainBool(kind.settingKey(QStringLiteral("AppendDescriptionToPSN")), false);
    into.displayConsigneeContactInfo =
        s.GetDomainBool(kind.settingKey(QStringLiteral("DisplayConsigneeContactInfo")), false);
    into.displayEmergencyContactInfo =
        s.GetDomainBool(kind.settingKey(QStringLiteral("DisplayEmergencyContactInfo")), false);
    into.emergencyContactInfo = s.GetDomainString(kind.settingKey(QStringLiteral("EmergencyContactInfo")));
    // Operations mode is on only for a positive version; a missing setting falls back to 0, which
    // gives false.
    into.operationsMode = s.GetDomainInt(QStringLiteral("VTLOPS DB Version"), 0) > 0;
    into.lockSignedDeclarations = s.GetDomainBool(QStringLiteral("Lock Signed Declarations"), false);
    into.prefixes = companies::partyPrefixesFrom(s);
    // Without a user the three user fields are left as `into` already held them, e.g. the struct
    // defaults of 15 and empty lists.
    if (s.hasUser()) {
        // 15 is the fallback when the user has no value stored for the kind.
        into.recentlyUsedCount = s.GetUserInt(kind.settingKey(QStringLiteral("NumberOfRecentlyUsedEntities")), 15);
        into.recentShippers = s.GetUserString(kind.settingKey(QStringLiteral("MostRecentShippers")));
        into.recentConsignees = s.GetUserString(kind.settingKey(QStringLiteral("MostRecentConsignees")));
    }
}

} // namespace vantrel::declaration
