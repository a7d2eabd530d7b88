/*
 * Fills AirSettings once from the domain settings. It reads the settings shared by every
 * declaration kind first, then the air values whose keys come from the air kind's settingKey, then
 * the signatory names slot by slot.
 */
#include "core/air/air_settings.h"

#include "core/air/quantity_rounding.h"
#include "core/data/settings.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/signatory_list.h"
#include "core/air/air_kind.h"

namespace vantrel::air {

AirSettings readAirSettings(const data::Settings& s)
{
    const declaration::DeclarationKind& kind = air::airKind();
    AirSettings a;
    declaration::readDeclarationSettings(s, kind, a);
    a.showSecondAddressOnSeparateLine = s.GetDomainBool(kind.settingKey(QStringLiteral("ShowSecondAddressOnSeparateLine")), false);
    // "RoundingNumber" is passed as it is rather than through kind.settingKey, unlike the other
    // air keys.
    a.rounding = RoundingFromSetting(s.GetDomainString(QStringLiteral("RoundingNumber")));
    a.allowMultipleSignatories = s.GetDomainBool(kind.settingKey(QStringLiteral("AllowMultipleSignatories")), false);
    // Appends one entry for each slot from 1 to kSignatorySlots, blank ones included, so index i
    // of signatoryNames holds slot i + 1.
    for (int slot = 1; slot <= declaration::kSignatorySlots; ++slot)
        a.signatoryNames << s.GetDomainString(declaration::SignatorySlotKey(kind, slot));
    return a;
}

} // namespace vantrel::air
