#pragma once
// Chemical groups that the class-by-class segregation tables do not show but
// the regulations name: cyanides and acids, which are never loaded or stowed
// together (49 CFR 177.848(c) by road, 176.83 on a vessel). The public data
// names no group of an entry, so both are read from what every mode has:
// the proper shipping name, the class and the subsidiary classes, and, for a
// generic corrosive, the clerk's answer that it is an acid.

#include <QString>

namespace vantrel::declaration {

// The shipping name names a cyanide, a cyanide mixture or solution.
// Ferricyanides, ferrocyanides and thiocyanates are not cyanides in this sense.
bool NamesCyanide(const QString& shippingName);

// A corrosive (class 8, or 8 among the subsidiary classes "6.1, 8" or
// "(3, 8)") whose shipping name says "acid", "acids" or "acidic".
bool IsNamedAcid(const QString& dgClass, const QString& subsidiaryClasses, const QString& shippingName);

} // namespace vantrel::declaration
