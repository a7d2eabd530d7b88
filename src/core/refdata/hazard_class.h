#pragma once
// The hazard class of an entry as the reference stores it and as a document
// prints it. The 49 CFR table writes "Comb liq" for a combustible liquid
// (NA1993 Combustible liquid, n.o.s.), which is longer than the class a
// goods line holds (five characters): the reference stores the short code
// kCombustibleLiquidClass, and a description prints the class as 49 CFR
// 172.101(d)(4) names it, "Combustible liquid", without the word "Class"
// (which stands only before a class or division number). An entry without
// a class (UN0190 Samples, explosive) keeps an empty class and prints none.

#include <QString>

namespace vantrel::refdata {

// The stored class of a combustible liquid (five characters at most).
inline const QString kCombustibleLiquidClass = QStringLiteral("Comb");

// The class as stored from the table's column 3: "Comb liq" (and "Combustible
// liquid") become kCombustibleLiquidClass; any other class is kept, trimmed.
QString StoredHazardClass(const QString& tableClass);

// True for the stored code and for the table's and the printed forms, in any case.
bool IsCombustibleLiquidClass(const QString& dgClass);

// The class as a document prints it: "Combustible liquid" for a combustible
// liquid, otherwise the class trimmed ("3", "2.3", "1.1D", "" for none).
QString PrintedHazardClass(const QString& dgClass);

// The class with its word, as a description prints it: "Class 3",
// "Class 1.1D", "Combustible liquid"; empty for an entry without a class
// (never "Class " alone).
QString HazardClassPhrase(const QString& dgClass);

} // namespace vantrel::refdata
