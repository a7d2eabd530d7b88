#pragma once
// The description of a road line as the bill of lading prints it (49 CFR
// 172.202 order): the identification number, the proper shipping name the
// shipper chose with the technical name of an n.o.s. entry in parentheses,
// the hazard class with the subsidiary hazards in parentheses (an entry
// without a class has no class part) and the packing group, then the
// inhalation hazard wording of 172.203(m); "RQ" before it for a hazardous
// substance in a reportable quantity, " Ltd. Qty." after it for a limited
// quantity. The text is composed when the line is added and stored whole;
// the marks are added and taken off later. "MARINE POLLUTANT" (172.203(l))
// is added when the bill of lading is printed, from the line's answer.

#include <QString>

#include <optional>

namespace vantrel::road {

// What the description is made of, as the entry and the clerk give it.
struct DescriptionParts {
    QString unNumber;       // "UN1090"
    QString psn;            // "Acetone"
    QString technicalPart;  // TechnicalNamePart(): " " or " (xylene, toluene) "
    QString dgClass;        // "3"
    QString subrisks;       // "6.1, 8" or empty
    QString packingGroup;   // "II" or empty
    QString inhalationHazard;   // "Poison-Inhalation Hazard Zone B" or empty
};

// A single blank for an entry that needs no technical name, or when none was
// given; otherwise the trimmed name in parentheses (unless it has them) with
// a blank on each side.
QString TechnicalNamePart(bool nos, const QString& technicalName);

// "UN1090 Acetone  Class 3  PG II"; "UN2920 Corrosive liquid, flammable, n.o.s. (caprylyl chloride)  Class 8 (3)  PG II";
// "UN1017 Chlorine  Class 2.3 (5.1, 8)  Poison-Inhalation Hazard Zone B"; "UN0190 Samples, explosive".
QString ComposeDescription(const DescriptionParts& parts);

// The stored description as the bill of lading prints it: "  MARINE
// POLLUTANT" after the description (before " Ltd. Qty.") for a marine
// pollutant in bulk packaging; by highway a marine pollutant in non-bulk
// packaging is not regulated as one (49 CFR 171.4), so nothing is added.
QString PrintedDescription(const QString& stored, bool marinePollutant, bool bulk);

// The proper shipping name a stored description prints, with the technical
// name after it, when the description still has the composed form for an
// entry of that ID number and class: "Gasoline" and "" from "UN1203
// Gasoline  Class 3  PG II", "Flammable liquid, n.o.s." and "(xylene)" from
// "RQ UN1993 Flammable liquid, n.o.s. (xylene)  Class 3  PG II Ltd. Qty."
// (technicalAsked: whether a technical name may follow the name). Nullopt
// when the clerk has rewritten it.
struct DescribedName {
    QString name;
    QString technicalName;   // with its parentheses, or empty
};
std::optional<DescribedName> NameInDescription(const QString& description, const QString& idNumber,
                                               const QString& dgClass, bool technicalAsked);

// The description with " Ltd. Qty." at its end (ticked) or nowhere (any
// case, every one taken off), trimmed at the end.
QString WithLimitedQuantity(const QString& description, bool limitedQuantity);
// The description with "RQ " in front (ticked) or without it.
QString WithReportableQuantity(const QString& description, bool reportableQuantity);
bool HasLimitedQuantityMark(const QString& description);
bool HasReportableQuantityMark(const QString& description);

// Whether an entry's limited-quantity column (the exceptions sections of
// the hazardous materials table, "173.150") allows limited quantities: a
// section must be named; empty (the table's "None"), "None" and "No" do not.
bool LimitedQuantityPermitted(const QString& ltdQty);

} // namespace vantrel::road
