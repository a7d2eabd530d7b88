#pragma once
// Deleting a stored declaration by its key, for the windows that list
// declarations without opening them (the search hub) and for the
// declaration windows themselves: one way to delete, with the same rights,
// lock and history whoever asks.

#include "core/base/transport_mode.h"

namespace vantrel::data {
class Connection;
}
namespace vantrel::security {
struct LogonUser;
}

namespace vantrel::declaration {

// True when the declaration is signed (a signatory and a date of signing).
bool isStoredDeclarationSigned(const data::Connection& customer, TransportMode mode, int declarationID);

// Deletes the declaration's lines, the rows that go with them and its header
// in one transaction, and records the deletion in its history. Throws
// AccessError for a user who may not change declarations of the mode, and
// RuleError (kSignedDeclarationLocked) for a signed declaration while signed
// declarations are locked. False when there was no such declaration.
bool deleteStoredDeclaration(data::Connection& customer, TransportMode mode, int declarationID,
                             const security::LogonUser& user, bool lockSignedDeclarations);

} // namespace vantrel::declaration
