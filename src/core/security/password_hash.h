#pragma once
// Passwords are stored as salted Argon2id hashes. Older installations stored
// the Base64 text of the password; such a value is still accepted and is
// replaced by a hash at the next successful logon.

#include <QString>

namespace vantrel::security {

// A new salted Argon2id hash of the password ("$argon2id$...").
QString hashPassword(const QString& password);

// True when the stored value is an Argon2id hash.
bool isPasswordHash(const QString& stored);

// True when the password matches the stored value: a hash, or (from older
// installations) the Base64 text of the password. A stored value that is
// neither never matches.
bool verifyPassword(const QString& stored, const QString& password);

} // namespace vantrel::security
