#pragma once
// The standard sentences that an air declaration's additional handling
// information carries while its lines call for them.

#include <QString>

namespace vantrel::air {

// Class 6.2 on any line.
QString PriorArrangementsSentence();     // ends in two blanks
// Special provision A20 on any line's dangerous good.
QString ProtectFromSunlightSentence();
// Aircraft batteries under A51: one battery, several batteries.
QString A51BatterySentence();
QString A51BatteriesSentence();

// What the declaration's lines say about the sentences.
struct HandlingInfoFacts {
    bool hasClass62 = false;     // a line of class "6.2"
    bool hasA20 = false;         // a line whose dangerous good has air special provision A20
    int acBatteries = 0;         // the sum of the lines' NoOfAC_Batteries
};

// The handling information after the three rules:
// 1 and 2: a sentence that is required and missing is appended after a blank
//   (no blank in front of an empty text); one that is present and not
//   required is removed wherever it occurs, with the blanks it leaves at
//   the end. Matching ignores case, and the sentence of rule 1 is recognised also when its two closing blanks were lost.
// 3: with batteries and neither battery sentence present, the one for one
//   battery (sum 1) or for several (sum above 1) is appended; without
//   batteries both are removed. A present sentence is kept when the sum
//   changes between one and more.
// The result equals the input when nothing needs to change.
QString RefreshHandlingInfo(const QString& addHandlingInfo, const HandlingInfoFacts& facts);

} // namespace vantrel::air
