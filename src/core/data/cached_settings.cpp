#include "core/data/cached_settings.h"

#include "core/data/settings.h"

namespace vantrel::data {

// Builds the cached settings for the run by reading each domain value with the struct's own
// default as the fallback.
CachedSettings ReadCachedSettings(const Settings& settings)
{
    const CachedSettings defaults;
    CachedSettings cached;
    cached.ReferencePrefix = settings.GetDomainString(kReferencePrefixKey, defaults.ReferencePrefix);
    // Any positive version shows the reference fields. The fallback is 0, so version 3 shows them
    // and 0 hides them.
    cached.ReferenceFieldsShown = settings.GetDomainInt(kReferenceFieldsVersionKey, 0) > 0;
    cached.ContactPrefix = settings.GetDomainString(kContactPrefixKey, defaults.ContactPrefix);
    cached.PhoneAbbreviation = settings.GetDomainString(kPhoneAbbreviationKey, defaults.PhoneAbbreviation);
    cached.FaxAbbreviation = settings.GetDomainString(kFaxAbbreviationKey, defaults.FaxAbbreviation);
    return cached;
}

} // namespace vantrel::data
