/*
 * Hashes new passwords into libsodium's Argon2id string format and checks a typed password against
 * either such a hash or a stored Base64 value. Hashing and checking a hash both call ensureSodium
 * first, while the Base64 path needs no library state.
 */
#include "core/security/password_hash.h"

#include "core/base/errors.h"

#include <QByteArray>

#include <sodium.h>

namespace vantrel::security {

namespace {

void ensureSodium()
{
    // The function-local static runs sodium_init only once. libsodium returns 1 when it is already
    // initialised, so any non-negative result counts as ready. A failure is kept, and every later
    // call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw Error(QStringLiteral("The password library could not be initialised."));
}

} // namespace

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw Error(QStringLiteral("Not enough memory to protect the password."));
    // The library writes a NUL-terminated ASCII string into out, so reading it as Latin-1 stops at
    // the terminator.
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool verifyPassword(const QString& stored, const QString& password)
{
    const QByteArray plain = password.toUtf8();
    if (isPasswordHash(stored)) {
        ensureSodium();
        const QByteArray hash = stored.toLatin1();
        return crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                        static_cast<unsigned long long>(plain.size()))
               == 0;
    }
    // Older installations: standard Base64 of the password text.
    const QByteArray encoded = stored.trimmed().toLatin1();
    if (encoded.isEmpty())
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const QByteArray& bytes = *decoded;
    // Older texts were 8-bit in the Windows code page; accept either reading.
    return bytes == plain || QString::fromLatin1(bytes) == password;
}

} // namespace vantrel::security
