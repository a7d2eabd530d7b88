#pragma once
// What a goods line's package labels carry besides its name, shared by the
// label items of every mode: the pictures, as label codes of the
// shipped pictures (data/reference/labels/index.csv and data/labels/marks):
// the hazard label of its class, its subsidiary hazard labels, then the
// marks and handling labels its data calls for. Only what the line's stored
// data shows is decided here; a mark that depends on what only the licensed
// manuals hold (a lithium battery section, a package's exemption) is shown
// only when the line states it.

#include <QString>
#include <QStringList>

namespace vantrel::declaration {

// Label codes of the marks and handling labels.
inline const QString kCargoAircraftOnlyCode = QStringLiteral("cargo-aircraft-only");
inline const QString kLimitedQuantityCode = QStringLiteral("limited-quantity");
inline const QString kLimitedQuantityAirCode = QStringLiteral("limited-quantity-air");
inline const QString kOrientationArrowsCode = QStringLiteral("orientation-arrows");
inline const QString kLithiumBatteryMarkCode = QStringLiteral("lithium-battery-mark");
inline const QString kMarinePollutantCode = QStringLiteral("marine-pollutant");
inline const QString kUn3373Code = QStringLiteral("un3373");
inline const QString kLithiumBatteryLabelCode = QStringLiteral("9A");

enum class LabelTransport { Air, Ocean, Road };

// What a line's stored data says about its labels.
struct LineLabelFacts {
    LabelTransport transport = LabelTransport::Air;
    QString dgClass;            // "3", "1.4S", "6.1", "3 (8)"
    QString subrisk;            // "8", "8, 6.1", "(8)"; empty: none
    QString unNumber;           // "UN3373"
    bool cargoAircraftOnly = false;   // air transport type 3
    bool limitedQuantity = false;     // air transport type 1; the ocean and road limited quantity tick
    bool liquidInCombinationPackaging = false;   // a liquid in inner packagings within an outer one
    bool marinePollutant = false;
    QString packingInstruction;       // air: "965 IB", "968 II"; names the lithium battery section
};

// The subsidiary classes of a line: the numbers in parentheses of its class
// ("3 (8)") and those of its subsidiary risk column, split at commas and
// blanks, without the class itself and without repeats.
QStringList SubsidiaryClasses(const QString& dgClass, const QString& subrisk);

// The codes of a line's package labels, in the order they are shown:
//  - the hazard label of the class (its first word: "3", "2.1", "1.4S");
//    for UN3373 the UN3373 mark instead of the class 6.2 label; for the
//    lithium batteries UN3090, UN3091, UN3480 and UN3481 the class 9 lithium
//    battery label (9A) instead of the plain 9;
//  - the subsidiary hazard labels;
//  - the lithium battery mark when the packing instruction names section IB
//    or II; cargo aircraft only; the limited quantity mark ("Y" for air);
//    the orientation arrows; the marine pollutant mark.
// A limited quantity by sea or road carries the limited quantity mark in
// place of hazard labels (its packages are not labelled); by air it carries
// both. Blank-separated; empty for a line without class.
QString LabelCodesOfLine(const LineLabelFacts& facts);

// Several lines' codes (an overpack's, or one package's "|"-separated parts)
// as one list: each code once, in the order first met.
QString MergeLabelCodes(const QStringList& codeLists);

// A quantity as a label prints it: at most two decimals from 1 up (1.66667
// gives 1.67), three significant digits below 1 (0.0052, 0.123), never more
// decimals than maxDecimals (the declaration's rounding; negative: no cap),
// trailing zeros dropped.
QString LabelQuantity(double value, int maxDecimals = -1);

// An overpack mark item's text: "OVERPACK " + the mark + "#13#10" + "QTY. " +
// the net quantity, the mark spelled as the numbered overpack labels spell
// it ("No.5" becomes "No. 5").
QString OverpackMarkText(const QString& mark, const QString& netQuantity);

} // namespace vantrel::declaration
