/*
 * Decides which operations a permission set allows and builds the refusal for the others. The
 * shipper and signer permissions of a mode come from that mode's facts. changesMode ranks None,
 * then Full Access, then Read Only, before looking for those two permissions. allows routes each
 * operation through these checks, and requireOperation throws AccessError with refusalMessage's
 * text when allows says no.
 */
#include "core/security/access.h"

#include "core/base/errors.h"

namespace vantrel::security {

TDGUserPermission shipperPermission(TransportMode mode)
{
    return TDGUserPermission(transportModeFacts(mode).shipperPermission);
}

TDGUserPermission signerPermission(TransportMode mode)
{
    return TDGUserPermission(transportModeFacts(mode).signerPermission);
}

namespace {

bool changesMode(const PermissionSet& p, TransportMode mode)
{
    // None is checked first so that it wins even over Full Access in the same set. Read Only is
    // checked after Full Access, so a set holding both may still change.
    if (p.contains(upNone))
        return false;
    if (p.contains(upFullAccess))
        return true;
    if (p.contains(upReadOnly))
        return false;
    return p.containsAny({shipperPermission(mode), signerPermission(mode)});
}

} // namespace

bool allows(const PermissionSet& p, Operation operation, TransportMode mode)
{
    switch (operation) {
    case Operation::OpenDeclarations:
        return !p.contains(upNone)
               && p.containsAny({upReadOnly, upFullAccess, shipperPermission(mode), signerPermission(mode)});
    case Operation::ChangeDeclarations:
        return changesMode(p, mode);
    case Operation::SignDeclarations:
        // Signing also needs the right to change, so a signer permission alongside None, or
        // alongside Read Only without Full Access, cannot sign.
        return changesMode(p, mode) && p.contains(signerPermission(mode));
    case Operation::ChangeRegister:
        // A set holding only one mode's shipper permission already changes the register, because
        // one mode that may change is enough.
        for (const TransportModeFacts* m : transportModes())
            if (changesMode(p, m->mode))
                return true;
        return false;
    case Operation::ManageUsers:
    case Operation::ChangeDomainSettings:
    case Operation::ExportData:
    case Operation::ImportData:
    case Operation::ImportReferenceData:
        return p.contains(upFullAccess);
    }
    // Reached only for a value outside the listed operations, which is refused.
    return false;
}

QString refusalMessage(const LogonUser& user, Operation operation, TransportMode mode)
{
    // The mode name is lowercased to fit mid-sentence, as in "open air declarations".
    const QString modeName = transportModeName(mode).toLower();
    QString what;
    switch (operation) {
    case Operation::OpenDeclarations:
        what = QStringLiteral("open %1 declarations").arg(modeName);
        break;
    case Operation::ChangeDeclarations:
        what = QStringLiteral("create or change %1 declarations").arg(modeName);
        break;
    case Operation::SignDeclarations:
        what = QStringLiteral("sign %1 declarations").arg(modeName);
        break;
    case Operation::ChangeRegister:
        what = QStringLiteral("change the shippers and consignees");
        break;
    case Operation::ManageUsers:
        what = QStringLiteral("maintain users and roles (Full Access)");
        break;
    case Operation::ChangeDomainSettings:
        what = QStringLiteral("change the settings of the installation (Full Access)");
        break;
    case Operation::ExportData:
        what = QStringLiteral("export the customer data (Full Access)");
        break;
    case Operation::ImportData:
        what = QStringLiteral("import customer data (Full Access)");
        break;
    case Operation::ImportReferenceData:
        what = QStringLiteral("import reference data (Full Access)");
        break;
    }
    // For example, "The user CLERK may not sign air declarations."
    return QStringLiteral("The user %1 may not %2.").arg(user.LogonID, what);
}

void requireOperation(const LogonUser& user, Operation operation, TransportMode mode)
{
    if (!allows(user.Permissions, operation, mode))
        throw AccessError(refusalMessage(user, operation, mode));
}

} // namespace vantrel::security
