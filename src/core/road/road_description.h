#pragma once
// The description of a road line as the bill of lading prints it (49 CFR
// 172.202 order): the identification number, the proper shipping name with
// the technical name of an n.o.s. entry in parentheses, the hazard class
// with the subsidiary hazards in parentheses and the packing group; "RQ"
// before it for a hazardous substance in a reportable quantity, " Ltd. Qty."
// after it for a limited quantity. The text is composed when the line is
// added and stored whole; the marks are added and taken off later.

#include <QString>

namespace vantrel::road {

// What the description is made of, as the entry and the clerk give it.
struct DescriptionParts {
    QString unNumber;       // "UN1090"
    QString psn;            // "Acetone"
    QString technicalPart;  // TechnicalNamePart(): " " or " (xylene, toluene) "
    QString dgClass;        // "3"
    QString subrisks;       // "6.1, 8" or empty
    QString packingGroup;   // "II" or empty
};

// A single blank for an entry that needs no technical name, or when none was
// given; otherwise the trimmed name in parentheses (unless it has them) with
// a blank on each side.
QString TechnicalNamePart(bool nos, const QString& technicalName);

// "UN1090 Acetone  Class 3  PG II"; "UN2920 Corrosive liquid, flammable, n.o.s. (caprylyl chloride)  Class 8 (3)  PG II".
QString ComposeDescription(const DescriptionParts& parts);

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
