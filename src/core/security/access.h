#pragma once
// What a role may do. The menus show a command only when the user's
// permission set allows its operation, and the services refuse the same
// operation for everybody else, so that the command line cannot do what the
// windows do not offer.

#include "core/base/transport_mode.h"
#include "core/security/dg_user.h"

#include <QString>

namespace vantrel::security {

enum class Operation {
    OpenDeclarations,      // search, open, show and print declarations of a mode
    ChangeDeclarations,    // create, edit, clone and delete declarations of a mode
    SignDeclarations,      // sign declarations of a mode
    ChangeRegister,        // add, change, move and delete companies and contacts
    ManageUsers,           // users, roles and their permissions
    ChangeDomainSettings,  // the settings of the whole installation
    ExportData,            // the customer data to a backup file
    ImportData,            // the customer data from a backup file
    ImportReferenceData,   // the regulatory reference data
};

// The shipper and signer permissions of a transport mode.
TDGUserPermission shipperPermission(TransportMode mode);
TDGUserPermission signerPermission(TransportMode mode);

// True when the permission set allows the operation (on declarations of the
// mode, for the three declaration operations):
//  - None blocks every declaration of every mode, whatever else the role grants;
//  - Read Only or Full Access, or the mode's shipper or signer, open a mode;
//  - Full Access, or the mode's shipper or signer, change a mode; Read Only
//    without Full Access reads only;
//  - the mode's signer signs (and may also change, as signing changes the declaration);
//  - whoever may change declarations of some mode may change the register;
//  - users, roles, the installation's settings, export and both imports need Full Access.
bool allows(const PermissionSet& permissions, Operation operation, TransportMode mode = TransportMode::Air);

// The refusal: "The user CLERK may not <what the operation does>."
QString refusalMessage(const LogonUser& user, Operation operation, TransportMode mode = TransportMode::Air);

// Throws AccessError with refusalMessage unless the user's set allows the operation.
void requireOperation(const LogonUser& user, Operation operation, TransportMode mode = TransportMode::Air);

} // namespace vantrel::security
