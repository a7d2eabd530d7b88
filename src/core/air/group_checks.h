#pragma once
// The rules a group of air lines is checked against before it is closed: the
// segregation of classes packed together, the transport types of an
// all-packed-in-one, its Q value, the outer packagings every line allows,
// and whether cargo-aircraft-only packages may be overpacked. Plain
// functions over the lines' values; the operations read the lines and show
// the messages.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace vantrel::air {

// --- Segregation --------------------------------------------------------------------

// The class, subrisks and dangerous good of one line of a group.
struct SegregationLine {
    QString dgClass;       // DGClass
    QString subrisk;       // Subrisk: comma-separated
    QVariant dgRegID;      // DGRegID; lines of the same dangerous good are not checked against each other
};

// True when `dgClass` is among the classes a Disallowed text lists. The text
// lists each class enclosed in "_" ("_5.1__5.2_"); a list separated by
// commas or blanks ("5.1, 5.2") is read the same way. Whole classes only: "5"
// is not "5.1".
bool ClassDisallowed(const QString& disallowedText, const QString& dgClass);

struct SegregationConflict {
    QString first;     // X, whose Disallowed text names
    QString second;    // Y
};

// Every class and subrisk of the lines (blanks removed, split at ",") is an
// item of its line's dangerous good; the items are sorted. The first item X
// (in order) with an item Y of another dangerous good that X's Disallowed
// text names is the conflict.
std::optional<SegregationConflict> FindSegregationConflict(
    const std::vector<SegregationLine>& lines, const std::function<QString(const QString&)>& disallowed);

// prefix ("This All packed in one " / "This Overpack ") + "is disallowed
// because it mixes dangerous goods of classes " + CR LF + X + " and " + Y + ...
QString SegregationMessage(const QString& prefix, const SegregationConflict& conflict);

inline const QString kAllPackedInOnePrefix = QStringLiteral("This All packed in one ");
inline const QString kOverpackPrefix = QStringLiteral("This Overpack ");

// --- Transport types of an all-packed-in-one --------------------------------------------

struct TransportTypeCheck {
    enum class Outcome { Fine, MixedWarning, Refused };
    Outcome outcome = Outcome::Fine;
    QString text;
    QString caption;   // empty: the application title
};

// The distinct IATA_TransportTypeID values of the package's lines (nullopt
// for a line without one): one value must be 1, 2 or 3; several values
// refuse when one is missing and otherwise warn (the closing goes on). No
// value at all (an empty package) refuses like a missing type.
TransportTypeCheck CheckAllPackedInOneTransportTypes(const std::vector<std::optional<int>>& distinctTypes);

// --- Q value --------------------------------------------------------------------------

// One line of an all-packed-in-one as the Q value reads it.
struct QValueLine {
    QString unNumber;                     // UN_Number
    QString packingGroup;                 // PackingGroup
    double innersPerOuter = 1;            // ISNULL(NoOfInnersPerOuter, 1)
    double qtyPerInner = 0;               // QtyPerInner (null: 0)
    std::optional<int> transportType;     // IATA_TransportTypeID
    std::optional<double> ltdQtyMaxQty;   // LtdQtyMaxQty
    std::optional<double> paxMaxQty;      // PAX_MaxQty
    std::optional<double> caoMaxQty;      // CAO_MaxQty
};

// Dry ice is left out of the Q value and of the combinations that print it.
inline const QString kDryIceUnNumber = QStringLiteral("UN1845");

// The sum over the lines other than dry ice of inners × quantity per inner
// divided by the line's maximum for its transport type, rounded up to one
// decimal place. A line whose maximum is missing, 0 or negative (no limit)
// has no share of the package's allowance and adds 0; so does a line without
// transport type. Rounding up ignores the error of binary fractions: a sum
// computed as 0.39999999 is 0.4, 0.4333 is 0.5.
double QValue(const std::vector<QValueLine>& lines);

// A value rounded up to one decimal place, within the error of binary fractions.
double RoundUpToTenth(double value);

// "Q=" + the value in its shortest decimal form ("Q=0.5", "Q=1").
QString QValueText(double q);

// True when the package holds at least two different combinations of UN
// number and packing group other than dry ice: only then is the Q text printed.
bool PrintsQValue(const std::vector<QValueLine>& lines);

// "Cannot close this All packed in one because the Q-Value computes to " + text + ...
QString QValueTooHighMessage(const QString& qText);

// --- Outer packaging ------------------------------------------------------------------

// The outer packagings (PackageTypeSingular) every line allows: the
// intersection of the lines' lists over the lines that have one, trimmed,
// sorted and without duplicates. Empty when no line has a list or the lists
// have nothing in common: the packaging is then typed freely.
QStringList IntersectOuterPackagings(const std::vector<QStringList>& perLine);

// --- Cargo aircraft only in an overpack -------------------------------------------------

// One line of an overpack as the restriction reads it.
struct CaoOverpackLine {
    int sortOrder = 0;
    std::optional<int> allPackedInOne;    // its package number; nullopt in none
    std::optional<int> transportType;     // IATA_TransportTypeID
    QString dgClass;
    QString subrisk;
    QString packingGroup;
    std::optional<int> noOfOuters;        // packages of a line in no all-packed-in-one (null: 1)
    std::optional<int> noOfAllPackedInOnes;   // packages of an all-packed-in-one (null: 1)
};

// True when the dangerous good need not be accessible in flight, so that a
// cargo-aircraft-only package of it may be overpacked with others: class 3
// in packing group III without a subsidiary risk other than 3, and classes
// 6.1, 6.2, 7 and 9.
bool CaoAccessibilityExempt(const QString& dgClass, const QString& subrisk, const QString& packingGroup);

// The rule of IATA 5.0.1.5.1 to 5.0.1.5.3 as far as the declaration can tell
// it: packages bearing the "Cargo Aircraft Only" label must not be
// overpacked unless the overpack holds only one package, or the packages
// need not be accessible (CaoAccessibilityExempt for every line of the
// package). A package bears the label when one of its lines is of transport
// type 3; an all-packed-in-one is one package (times its count), every other
// line its number of outers. The exception for packages placed so that they
// stay visible and accessible cannot be judged from the declaration, so it is
// not granted here: such an overpack is refused and the packages travel
// outside an overpack or in overpacks of their own.
// True (result 1) when the overpack breaks the rule.
bool CaoOverpackRestricted(const std::vector<CaoOverpackLine>& lines);

} // namespace vantrel::air
