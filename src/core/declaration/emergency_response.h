#pragma once
// The emergency response telephone number as a declaration prints it: with
// the name or contract number of the person registered with the emergency
// response provider right after it, where one is given (49 CFR 172.604(b)
// wants it before, after, above or below the number, clearly visible).

#include <QString>

namespace vantrel::declaration {

// "CHEMTREC 1-800-424-9300  Registrant: CCN 12345"; the number alone
// without a registrant; the registrant alone without a number.
QString EmergencyResponseText(const QString& number, const QString& registrant);

} // namespace vantrel::declaration
